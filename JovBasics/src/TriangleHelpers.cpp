/*
 * Computes unit normals of triangles and the points where rays hit them. Normals are the cross
 * product of two edges divided by its length, with a fixed fallback in SafeNormal. Ray hits are
 * left to IntersectRayTriangle, whose weights rebuild the point from the vertices.
 */
#include <JovBasics/JovRay.h>
#include <JovBasics/PointHelpers.h>
#include <JovBasics/TriangleHelpers.h>

#include "TriangleIntersection.h"

#include <cmath>

namespace JovBasics
{
namespace
{
const double SAFE_NORMAL_MIN_SQUARED_LENGTH = 1e-6;
} // namespace

Vector_3 TriangleHelpers::Normal(const Triangle_3& t) { return Normal(t.vertex(0), t.vertex(1), t.vertex(2)); }

Vector_3 TriangleHelpers::Normal(const Point_3& p0, const Point_3& p1, const Point_3& p2)
{
    const Vector_3 n = CGAL::cross_product(p1 - p0, p2 - p0);
    // Needs a triangle with area, since collinear points give a zero length here.
    return n / std::sqrt(n.squared_length());
}

Vector_3 TriangleHelpers::SafeNormal(const Triangle_3& t) { return SafeNormal(t.vertex(0), t.vertex(1), t.vertex(2)); }

Vector_3 TriangleHelpers::SafeNormal(const Point_3& p0, const Point_3& p1, const Point_3& p2)
{
    const Vector_3 n = CGAL::cross_product(p1 - p0, p2 - p0);
    const double squaredLength = n.squared_length();
    // The cross product's length is twice the area, so areas below 0.0005 get the fallback.
    if (squaredLength < SAFE_NORMAL_MIN_SQUARED_LENGTH)
        return Vector_3(1, 0, 0);
    return n / std::sqrt(squaredLength);
}

bool TriangleHelpers::Intersect(const Triangle_3& t, const JovRay& ray, Point_3& point)
{
    double origin[3], direction[3], v0[3], v1[3], v2[3];
    ray.ToArray(origin, direction);
    PointHelpers::PointToArray(t.vertex(0), v0);
    PointHelpers::PointToArray(t.vertex(1), v1);
    PointHelpers::PointToArray(t.vertex(2), v2);
    double s, u, v;
    if (!IntersectRayTriangle(origin, direction, v0, v1, v2, &s, &u, &v))
        return false;
    const Point_3& p0 = t.vertex(0);
    // u weighs the edge to vertex 1 and v the edge to vertex 2. On a miss, point is left
    // unchanged.
    point = p0 + u * (t.vertex(1) - p0) + v * (t.vertex(2) - p0);
    return true;
}
} // namespace JovBasics
