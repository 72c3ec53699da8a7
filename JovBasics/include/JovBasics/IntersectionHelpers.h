#pragma once

#include <JovBasics/JovKernel.h>

#include <CGAL/Object.h>

#include <vector>

namespace JovBasics
{
class JovJob;
class JovRay;

// Intersections of rays, planes and triangle sets. Jobs may be null: nothing here reports
// progress or looks at an abort request.
class IntersectionHelpers
{
public:
    // The segment where two triangles that are not coplanar cross (its ends may coincide);
    // empty for coplanar or separate triangles. Single-precision test.
    static CGAL::Object intersection_3(const Triangle_3& t1, const Triangle_3& t2);

    // Appends, for each crossing pair (a of A, b of B), the segment where they cross, ordered by
    // a, then b. Segments of zero length are left out. True when out holds a segment afterwards
    // (segments it held before count); out is never cleared.
    static bool intersectTwoSetsOfTriangle_3(const std::vector<Triangle_3>& A, const std::vector<Triangle_3>& B,
                                             std::vector<Segment_3>& out, JovJob* job);

    // Appends, triangle by triangle, the segment where each triangle meets the plane through
    // point with the given normal (of any length). Triangles lying in the plane, touching it at
    // one point or missing it add nothing. A null normal gives no plane and no segment. True
    // when out holds a segment afterwards; out is never cleared.
    static bool intersectSetOfTriangleWithPlane(const std::vector<Triangle_3>& triangles, Point_3 point,
                                                Vector_3 normal, std::vector<Segment_3>& out, JovJob* job);

    // Where the line of the ray meets the plane through point with normal (behind the ray's
    // start too). False, result untouched, when the ray is parallel to the plane
    // (|normal . direction| < 1e-4).
    static bool IntersectRayPlane(const Point_3& point, const Vector_3& normal, const JovRay& ray, Point_3& result);
};
} // namespace JovBasics
