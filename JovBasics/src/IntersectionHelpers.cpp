#include "TriangleIntersection.h"

#include <JovBasics/IntersectionHelpers.h>
#include <JovBasics/JovRay.h>

#include <CGAL/box_intersection_d.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace JovBasics
{
namespace
{
const double PARALLEL_TOLERANCE = 1e-4;
// Below this many boxes the box intersection scans instead of splitting further; measured on
// crossing meshes of 10^3 to 10^4 triangles (the default of 10 is about twice as slow).
const std::ptrdiff_t BOX_CUTOFF = 500;

// A triangle as the single-precision test takes it.
struct FloatTriangle
{
    float v[3][3];
};

FloatTriangle ToFloat(const Triangle_3& t)
{
    FloatTriangle f;
    for (int i = 0; i < 3; ++i)
    {
        f.v[i][0] = static_cast<float>(t[i].x());
        f.v[i][1] = static_cast<float>(t[i].y());
        f.v[i][2] = static_cast<float>(t[i].z());
    }
    return f;
}

Point_3 ToPoint(const float p[3]) { return Point_3(p[0], p[1], p[2]); }

// Runs the single-precision test; true, with the ends, for a crossing of triangles that are
// not coplanar.
bool CrossingSegment(const FloatTriangle& a, const FloatTriangle& b, float end1[3], float end2[3])
{
    int coplanar = 0;
    const int hit = TriangleTriangleIntersect(a.v[0], a.v[1], a.v[2], b.v[0], b.v[1], b.v[2], &coplanar, end1, end2);
    return hit == 1 && coplanar == 0;
}

// Boxes by value (the algorithm sorts them), identified by the address of their triangle.
typedef CGAL::Box_intersection_d::Box_with_handle_d<float, 3, const FloatTriangle*> TriangleBox;

// Closed boxes around the single-precision vertices, so that the box test never drops a pair
// that the triangle test would see crossing.
std::vector<TriangleBox> Boxes(const std::vector<FloatTriangle>& triangles)
{
    std::vector<TriangleBox> boxes;
    boxes.reserve(triangles.size());
    for (const FloatTriangle& t : triangles)
    {
        float lo[3], hi[3];
        for (int k = 0; k < 3; ++k)
        {
            lo[k] = std::min({t.v[0][k], t.v[1][k], t.v[2][k]});
            hi[k] = std::max({t.v[0][k], t.v[1][k], t.v[2][k]});
        }
        boxes.emplace_back(lo, hi, &t);
    }
    return boxes;
}

// The pairs (index in A, index in B) whose boxes meet, in the order of the all-pairs loop.
std::vector<std::pair<std::uint32_t, std::uint32_t>> CandidatePairs(const std::vector<FloatTriangle>& A,
                                                                    const std::vector<FloatTriangle>& B)
{
    std::vector<TriangleBox> boxesA = Boxes(A);
    std::vector<TriangleBox> boxesB = Boxes(B);
    std::vector<std::pair<std::uint32_t, std::uint32_t>> pairs;
    const FloatTriangle* baseA = A.data();
    const FloatTriangle* baseB = B.data();
    auto report = [&](const TriangleBox& a, const TriangleBox& b) {
        pairs.emplace_back(static_cast<std::uint32_t>(a.handle() - baseA),
                           static_cast<std::uint32_t>(b.handle() - baseB));
    };
    CGAL::box_intersection_d(boxesA.begin(), boxesA.end(), boxesB.begin(), boxesB.end(), report, BOX_CUTOFF);
    std::sort(pairs.begin(), pairs.end());
    return pairs;
}

// Ends of an edge in one fixed order, so that the two triangles sharing an edge compute the
// same crossing point to the last bit.
bool LexLess(const Point_3& p, const Point_3& q)
{
    if (p.x() != q.x())
        return p.x() < q.x();
    if (p.y() != q.y())
        return p.y() < q.y();
    return p.z() < q.z();
}

Point_3 EdgeCrossing(const Point_3& p, double sp, const Point_3& q, double sq)
{
    if (LexLess(q, p))
        return EdgeCrossing(q, sq, p, sp);
    const double t = sp / (sp - sq);
    return p + t * (q - p);
}
} // namespace

CGAL::Object IntersectionHelpers::intersection_3(const Triangle_3& t1, const Triangle_3& t2)
{
    float end1[3], end2[3];
    if (!CrossingSegment(ToFloat(t1), ToFloat(t2), end1, end2))
        return CGAL::Object();
    return CGAL::make_object(Segment_3(ToPoint(end1), ToPoint(end2)));
}

bool IntersectionHelpers::intersectTwoSetsOfTriangle_3(const std::vector<Triangle_3>& A,
                                                       const std::vector<Triangle_3>& B, std::vector<Segment_3>& out,
                                                       JovJob* /*job*/)
{
    std::vector<FloatTriangle> a, b;
    a.reserve(A.size());
    b.reserve(B.size());
    for (const Triangle_3& t : A)
        a.push_back(ToFloat(t));
    for (const Triangle_3& t : B)
        b.push_back(ToFloat(t));

    // Only pairs whose boxes meet can cross; the all-pairs loop would be O(|A| |B|).
    for (const auto& [i, j] : CandidatePairs(a, b))
    {
        float end1[3], end2[3];
        if (!CrossingSegment(a[i], b[j], end1, end2))
            continue;
        if (end1[0] == end2[0] && end1[1] == end2[1] && end1[2] == end2[2])
            continue;
        out.emplace_back(ToPoint(end1), ToPoint(end2));
    }
    return !out.empty();
}

bool IntersectionHelpers::intersectSetOfTriangleWithPlane(const std::vector<Triangle_3>& triangles, Point_3 point,
                                                          Vector_3 normal, std::vector<Segment_3>& out, JovJob* /*job*/)
{
    if (normal == CGAL::NULL_VECTOR)
        return false;
    for (const Triangle_3& t : triangles)
    {
        double s[3];
        for (int i = 0; i < 3; ++i)
            s[i] = normal * (t[i] - point);
        if (s[0] == 0 && s[1] == 0 && s[2] == 0)
            continue; // lying in the plane
        Point_3 ends[2];
        int count = 0;
        for (int i = 0; i < 3 && count < 2; ++i)
        {
            const int j = (i + 1) % 3;
            if (s[i] == 0)
                ends[count++] = t[i];
            else if ((s[i] < 0 && s[j] > 0) || (s[i] > 0 && s[j] < 0))
                ends[count++] = EdgeCrossing(t[i], s[i], t[j], s[j]);
        }
        if (count == 2 && ends[0] != ends[1])
            out.emplace_back(ends[0], ends[1]);
    }
    return !out.empty();
}

bool IntersectionHelpers::IntersectRayPlane(const Point_3& point, const Vector_3& normal, const JovRay& ray,
                                            Point_3& result)
{
    const Point_3& origin = ray.Point();
    const Vector_3& d = ray.Direction();
    const double s = normal * d;
    // A parallel ray has no crossing to report; callers keep their previous point.
    if (std::fabs(s) < PARALLEL_TOLERANCE)
        return false;
    const double t = normal * (point - origin) / s;
    result = origin + t * d;
    return true;
}
} // namespace JovBasics
