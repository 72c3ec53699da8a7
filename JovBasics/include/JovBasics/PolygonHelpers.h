#pragma once

#include <JovBasics/JovKernel.h>

#include <CGAL/Polygon_2.h>

#include <string>
#include <vector>

// Simple 2D polygons of the suite; the edges of q0 ... q(n-1) run q0-q1, ..., q(n-1)-q0.
typedef CGAL::Polygon_2<JovKernel::K, std::vector<Point_2>> Polygon_2;

namespace JovBasics
{
class PolygonHelpers
{
public:
    // Appends the stretches of boundary P and Q share (P's edges outer, Q's inner, each
    // oriented like P's edge); the list is not cleared. True when it holds any segment.
    static bool EvalSharedSegments(const Polygon_2& p, const Polygon_2& q, std::vector<Segment_2>& shared,
                                   const double& eps);
    // Whether s shares a stretch of non-zero length with an edge of p.
    static bool EvalSegmentOnPolygon(const Polygon_2& p, const Segment_2& s, const double& eps);
    // Area centroid, whatever the orientation; NaN or infinite for a polygon without area.
    static Point_2 Centroid(const Polygon_2& polygon);
    // A point strictly inside a simple polygon: the first average of three consecutive
    // vertices that lies inside. pt is untouched for fewer than 3 vertices or a polygon
    // that is not simple, and holds the last candidate when none is inside.
    static bool FindPointInside(const Polygon_2& polygon, Point_2& pt);
    // An unchanged copy.
    static Polygon_2 MakePolygonSimple(const Polygon_2& polygon);
    // "{ (x,y) (x,y) }" in the stream's default number format.
    static std::string PgnToString(const Polygon_2& polygon);
};
} // namespace JovBasics
