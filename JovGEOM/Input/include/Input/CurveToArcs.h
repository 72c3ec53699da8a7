#pragma once

#include <Geometry/CJovPoint.h>

#include <cstdint>
#include <vector>

class CBdd;
class CListe;
class CSuperBase;

namespace RationalBSpline
{
class Curve;
}

// Replacing a Bezier chain (type 7) or a NURBS curve (type 1000) by circular arcs and straight
// segments, for the cutting tables and formats that know nothing else. The curve is sampled at
// equal parameter steps; each step gets the arc through its start, middle and end points, or a
// straight piece where it turns by less than the straightness tolerance. A curve whose arcs all
// lie on one circle (within the radius error) becomes one arc, a curve of straight pieces only
// one segment.

// What the fitting reads; the first four values are taken from the curve settings
// (GetBezierConfig) at the start of every Nurbs2Circles.
struct ArcFitParameters
{
    double stepLength = 50.0;  // millimetres of curve per step
    double maxRadius = 1000.0; // carried, not read by the fitting
    bool useArcs = true;       // carried, not read by the fitting
    int32_t radiusError = 5;   // percent of the radius
    int32_t minimumSteps = 4;
    double straightTolerance = 1.0; // degrees
};
ArcFitParameters& GetArcFitParameters();

// A fitted arc: centre, radius, and start and end angles in radians, counter-clockwise from
// start to end (end >= start; the end may pass 2 pi).
struct FittedArc
{
    CJovPoint centre;
    double radius = 0.0;
    double start = 0.0;
    double end = 0.0;
};

// The fitting of one curve: the straight pieces as (start, end) pairs, and the arcs.
struct ArcFitResult
{
    std::vector<CJovPoint> pieces;
    std::vector<FittedArc> arcs;
};

// At most this many steps per curve: a tiny step on a long curve would otherwise ask for
// millions of entities.
constexpr int32_t MaxArcFitSteps = 100000;

// Converts one curve of the database: the new arcs and segments (with the curve's hidden flag,
// associations, layer, line type and group) are added to the database and referenced, in order
// of creation, in the list returned, which the caller owns; the curve is then unselected,
// hidden and erased (a Bezier chain without pieces too, with an empty list). Null, traced and
// with nothing changed, without a database or entity, for another kind of entity, and for a
// NURBS definition that cannot be evaluated.
CListe* Nurbs2Circles(CSuperBase* database, CBdd* entity);

// Fits a NURBS definition (the full knot vector, one weight per control point): 1, or 0 for a
// definition that cannot be evaluated (result left empty).
int32_t NurbsToArcs(int32_t degree, int32_t controlPointCount, const CJovPoint* controlPoints, int32_t weightCount,
                    const double* weights, int32_t knotCount, const double* knots, ArcFitResult& result);
// Fits one cubic Bezier piece given as start, control 1, control 2, end.
int32_t BezierSegmentToArcs(const CJovPoint points[4], ArcFitResult& result);
// Fits a curve that can be evaluated, with GetArcFitParameters; result is replaced.
int32_t FitArcsToCurve(const RationalBSpline::Curve& curve, ArcFitResult& result);

// The direction of (x, y) in radians in [0, 2 pi); 0 for the zero vector.
double AngleOfVector2Pi(double x, double y);
