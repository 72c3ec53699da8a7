#pragma once

#include <JovBasics/JovKernel.h>

namespace JovBasics
{
class JovRay;

// Normals of 3D triangles and the crossing of a ray's line with a triangle.
class TriangleHelpers
{
public:
    // Unit normal by the right-hand rule; NaN components for a degenerate triangle.
    static Vector_3 Normal(const Triangle_3& t);
    static Vector_3 Normal(const Point_3& p0, const Point_3& p1, const Point_3& p2);
    // As Normal, but (1, 0, 0) when the cross product's squared length is below 1e-6.
    static Vector_3 SafeNormal(const Triangle_3& t);
    static Vector_3 SafeNormal(const Point_3& p0, const Point_3& p1, const Point_3& p2);
    // Whether the whole line of the ray (both directions) crosses the triangle, edges
    // included; the point is written only then.
    static bool Intersect(const Triangle_3& t, const JovRay& ray, Point_3& point);
};
} // namespace JovBasics
