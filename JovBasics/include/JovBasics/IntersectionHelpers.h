#pragma once

#include <JovBasics/JovKernel.h>

namespace JovBasics
{
class JovRay;

// Intersections of rays, planes and triangle sets.
class IntersectionHelpers
{
public:
    // Where the line of the ray meets the plane through point with normal (behind the ray's
    // start too). False, result untouched, when the ray is parallel to the plane
    // (|normal . direction| < 1e-4).
    static bool IntersectRayPlane(const Point_3& point, const Vector_3& normal, const JovRay& ray, Point_3& result);
};
} // namespace JovBasics
