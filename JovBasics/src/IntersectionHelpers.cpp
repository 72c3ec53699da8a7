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

Point_3 ToPoint(const float p[3])
{
    return Point_3(p[0], p[1], p[2]);
}

// Runs the single-precision test; true, with the ends, for a crossing of triangles that are
// not coplanar.
bool CrossingSegment(const FloatTriangle& a, const FloatTriangle& b, float end1[3], float end2[3])
{
    int coplanar = 0;
    const int hit = TriangleTriangleIntersect(a.v[0], a.v[1], a.v[2], b.v[0], b.v[1], b.v[2], &coplanar, end1, end2);
    return hit == 1 && coplanar == 0;
}

typedef CGAL::Box_intersection_d::Box_with_info_d<double, 3, std::uint32_t,
                                                  CGAL::Box_intersection_d::ID_FROM_BOX_ADDRESS>
    IndexedBox;

// Closed boxes around the single-precision vertices, so that the box test never drops a pair
// that the triangle test would see crossing.
std::vector<IndexedBox> Boxes(const std::vector<FloatTriangle>& triangles)
{
    std::vector<IndexedBox> boxes;
    boxes.reserve(triangles.size());
    for (std::size_t i = 0; i < triangles.size(); ++i)
    {
        const FloatTriangle& t = triangles[i];
        double lo[3], hi[3];
        for (int k = 0; k < 3; ++k)
        {
            lo[k] = std::min({t.v[0][k], t.v[1][k], t.v[2][k]});
            hi[k] = std::max({t.v[0][k], t.v[1][k], t.v[2][k]});
        }
        boxes.emplace_back(lo, hi, static_cast<std::uint32_t>(i));
    }
    return boxes;
}

// The pairs (index in A, index in B) whose boxes meet, in the order of the all-pairs loop.
std::vector<std::pair<std::uint32_t, std::uint32_t>> CandidatePairs(const std::vector<FloatTriangle>& A,
                                                                     const std::vector<FloatTriangle>& B)
{
    std::vector<IndexedBox> boxesA = Boxes(A);
    std::vector<IndexedBox> boxesB = Boxes(B);
    // The algorithm reorders what it is given; pointers keep the boxes' addresses (their ids).
    std::vector<const IndexedBox*> ptrA, ptrB;
    ptrA.reserve(boxesA.size());
    ptrB.reserve(boxesB.size());
    for (const IndexedBox& b : boxesA)
        ptrA.push_back(&b);
    for (const IndexedBox& b : boxesB)
        ptrB.push_back(&b);

    std::vector<std::pair<std::uint32_t, std::uint32_t>> pairs;
    CGAL::box_intersection_d(ptrA.begin(), ptrA.end(), ptrB.begin(), ptrB.end(),
                             [&pairs](const IndexedBox* a, const IndexedBox* b) {
                                 pairs.emplace_back(a->info(), b->info());
                             });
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
                                                          Vector_3 normal, std::vector<Segment_3>& out,
                                                          JovJob* /*job*/)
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
