/*
 * Checks triangle normals, line-triangle and triangle-triangle intersection, first on small
 * hand-worked cases and then on random pairs compared with CGAL. The triangle-triangle routine
 * takes raw float arrays, so those tests build their input with ToFloat and call it through
 * RunTriTri, which presets the outputs to marker values. The random test feeds identical
 * coordinates to both sides and drops the pairs that float precision cannot decide before it
 * compares hits and segment ends.
 */
#include <JovBasics/JovRay.h>
#include <JovBasics/TriangleHelpers.h>

#include "TriangleIntersection.h"

#include <CGAL/Exact_predicates_exact_constructions_kernel.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/intersections.h>

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using JovBasics::JovRay;
using JovBasics::TriangleHelpers;
using JovBasics::TriangleTriangleIntersect;

namespace
{
// A NaN component fails here, because no comparison with NaN holds. Tests that expect NaN
// therefore have to use std::isnan instead.
void ExpectVector(const Vector_3& v, double x, double y, double z)
{
    EXPECT_NEAR(v.x(), x, 1e-12);
    EXPECT_NEAR(v.y(), y, 1e-12);
    EXPECT_NEAR(v.z(), z, 1e-12);
}

struct FloatTriangle
{
    float v[3][3];
};

// Rounds each coordinate to the nearest float, so 0.001 becomes the float next to it. Takes at
// most three points of at most three coordinates; whatever a shorter list leaves out stays zero.
FloatTriangle ToFloat(std::initializer_list<std::initializer_list<double>> points)
{
    FloatTriangle t{};
    int i = 0;
    for (const auto& p : points)
    {
        int k = 0;
        for (double c : p)
            t.v[i][k++] = static_cast<float>(c);
        ++i;
    }
    return t;
}

struct TriTriResult
{
    int hit;
    int coplanar;
    float end1[3];
    float end2[3];
};

// The end points start at 12345 and coplanar at -1, values that the routine is not expected to
// produce for these inputs. A test can then tell an output that was written from one that was left
// alone.
TriTriResult RunTriTri(const FloatTriangle& a, const FloatTriangle& b)
{
    TriTriResult r{};
    const float untouched = 12345.0f;
    for (int i = 0; i < 3; ++i)
        r.end1[i] = r.end2[i] = untouched;
    r.coplanar = -1;
    r.hit = TriangleTriangleIntersect(a.v[0], a.v[1], a.v[2], b.v[0], b.v[1], b.v[2], &r.coplanar, r.end1, r.end2);
    return r;
}
} // namespace

TEST(TriangleHelpers, NormalFollowsTheRightHandRule)
{
    const Point_3 o(0, 0, 0), x(1, 0, 0), y(0, 1, 0);
    ExpectVector(TriangleHelpers::Normal(o, x, y), 0, 0, 1);
    ExpectVector(TriangleHelpers::Normal(o, y, x), 0, 0, -1);
    ExpectVector(TriangleHelpers::Normal(Triangle_3(o, x, y)), 0, 0, 1);
    // The legs of 3 and 7 give a cross product of (21, 0, 0), so an expected (1, 0, 0) shows that
    // the result is scaled to length one.
    ExpectVector(TriangleHelpers::Normal(Point_3(0, 0, 0), Point_3(0, 3, 0), Point_3(0, 0, 7)), 1, 0, 0);
    // Three points on one line have a zero cross product, which has no direction. Normal is
    // expected to answer with NaN in all three components, where SafeNormal gives a usable vector.
    const Vector_3 flat = TriangleHelpers::Normal(o, x, Point_3(2, 0, 0));
    EXPECT_TRUE(std::isnan(flat.x()) && std::isnan(flat.y()) && std::isnan(flat.z()));
}

TEST(TriangleHelpers, SafeNormalFallsBackForDegenerateTriangles)
{
    const Point_3 o(0, 0, 0);
    // Points on one line give a zero normal; the fallback is the x axis, not a zero vector or NaN.
    ExpectVector(TriangleHelpers::SafeNormal(o, Point_3(1, 0, 0), Point_3(2, 0, 0)), 1, 0, 0);
    // |n| = 2.5e-7: squared 6.25e-14, below 1e-6.
    ExpectVector(TriangleHelpers::SafeNormal(o, Point_3(0.0005, 0, 0), Point_3(0, 0.0005, 0)), 1, 0, 0);
    // |n| = 0.0011: squared 1.21e-6, just above.
    ExpectVector(TriangleHelpers::SafeNormal(Triangle_3(o, Point_3(0, 0.0011, 0), Point_3(1, 0, 0))), 0, 0, -1);
}

TEST(TriangleHelpers, IntersectTestsTheWholeLineOfTheRay)
{
    const Triangle_3 t(Point_3(0, 0, 0), Point_3(1, 0, 0), Point_3(0, 1, 0));
    struct Case
    {
        Point_3 from;
        Vector_3 direction;
        bool hit;
        // Read only when hit is true, so the missing cases can leave it default constructed.
        Point_3 expected;
    };
    const Case cases[] = {
        {{0.2, 0.2, 1}, {0, 0, -1}, true, {0.2, 0.2, 0}},
        {{0.2, 0.2, 1}, {0, 0, 1}, true, {0.2, 0.2, 0}},  // pointing away: the line still crosses
        {{0, 0, 1}, {0, 0, -1}, true, {0, 0, 0}},         // through a vertex
        {{0.5, 0.5, -2}, {0, 0, 1}, true, {0.5, 0.5, 0}}, // on the hypotenuse
        {{0.6, 0.6, 1}, {0, 0, -1}, false, {}},
        {{0.2, 0.2, 1}, {1, 0, 0}, false, {}}, // parallel to the plane
        {{-1, 0.2, 0}, {1, 0, 0}, false, {}},  // in the plane: parallel too
    };
    for (const Case& c : cases)
    {
        // On a miss the output point must keep the value it came in with. The sentinel lies
        // outside the triangle's plane, so no real intersection could equal it.
        const Point_3 sentinel(9, 9, 9);
        Point_3 out = sentinel;
        // JovRay is built here from two points, so the direction is added to the start to get the
        // second one.
        const JovRay ray(c.from, c.from + c.direction);
        EXPECT_EQ(TriangleHelpers::Intersect(t, ray, out), c.hit) << c.from << " / " << c.direction;
        if (c.hit)
            EXPECT_LT(CGAL::squared_distance(out, c.expected), 1e-24) << out;
        else
            EXPECT_EQ(out, sentinel);
    }
}

TEST(TriangleTriangleIntersect, PiercingTrianglesGiveTheirCommonSegment)
{
    // The second triangle lies in the plane y = 0.5 and cuts z = 0 where two of its edges change
    // sign: at (0.5, 0.5, 0) and halfway to (1, 0.5, 1), at (0.75, 0.5, 0). The first triangle
    // covers x from 0 to 1.5 at that y, so the whole piece is common. The checks fix the order of
    // the two ends as well.
    const TriTriResult r =
        RunTriTri(ToFloat({{0, 0, 0}, {2, 0, 0}, {0, 2, 0}}), ToFloat({{0.5, 0.5, -1}, {0.5, 0.5, 1}, {1, 0.5, 1}}));
    EXPECT_EQ(r.hit, 1);
    EXPECT_EQ(r.coplanar, 0);
    EXPECT_FLOAT_EQ(r.end1[0], 0.5f);
    EXPECT_FLOAT_EQ(r.end1[1], 0.5f);
    EXPECT_FLOAT_EQ(r.end1[2], 0.0f);
    EXPECT_FLOAT_EQ(r.end2[0], 0.75f);
    EXPECT_FLOAT_EQ(r.end2[1], 0.5f);
    EXPECT_FLOAT_EQ(r.end2[2], 0.0f);
}

TEST(TriangleTriangleIntersect, ParallelAndCoplanarTriangles)
{
    const FloatTriangle base = ToFloat({{0, 0, 0}, {2, 0, 0}, {0, 2, 0}});
    // Parallel planes 1e-3 apart.
    TriTriResult r = RunTriTri(base, ToFloat({{0, 0, 0.001}, {2, 0, 0.001}, {0, 2, 0.001}}));
    EXPECT_EQ(r.hit, 0);

    // Overlapping in one plane: coplanar, end points untouched.
    r = RunTriTri(base, ToFloat({{0.5, 0.5, 0}, {3, 0.5, 0}, {0.5, 3, 0}}));
    EXPECT_EQ(r.hit, 1);
    EXPECT_EQ(r.coplanar, 1);
    EXPECT_EQ(r.end1[0], 12345.0f);
    EXPECT_EQ(r.end2[2], 12345.0f);

    // One inside the other without crossing edges.
    r = RunTriTri(base, ToFloat({{0.1, 0.1, 0}, {0.5, 0.1, 0}, {0.1, 0.5, 0}}));
    // With no pair of edges crossing, only a point-in-triangle check can find this overlap.
    EXPECT_EQ(r.hit, 1);
    EXPECT_EQ(r.coplanar, 1);

    // Disjoint in one plane.
    r = RunTriTri(base, ToFloat({{3, 3, 0}, {5, 3, 0}, {3, 5, 0}}));
    EXPECT_EQ(r.hit, 0);
    EXPECT_EQ(r.coplanar, 1);

    // Coplanar in other planes exercise the other projections.
    r = RunTriTri(ToFloat({{0, 0, 0}, {0, 2, 0}, {0, 0, 2}}), ToFloat({{0, 0.5, 0.5}, {0, 3, 0.5}, {0, 0.5, 3}}));
    EXPECT_EQ(r.hit, 1);
    EXPECT_EQ(r.coplanar, 1);
    // These lie in y = 0 and are apart: the first has x + z of at most 2, while the second starts
    // at 3 + 3 = 6.
    r = RunTriTri(ToFloat({{0, 0, 0}, {2, 0, 0}, {0, 0, 2}}), ToFloat({{3, 0, 3}, {5, 0, 3}, {3, 0, 5}}));
    EXPECT_EQ(r.hit, 0);
    EXPECT_EQ(r.coplanar, 1);
}

TEST(TriangleTriangleIntersect, PlaneToleranceScalesWithTheNormal)
{
    // |N1| = 4: a vertex 1e-7 off the plane (4e-7 < 1e-6) lies on it; 1e-6 off does not.
    const FloatTriangle base = ToFloat({{0, 0, 0}, {2, 0, 0}, {0, 2, 0}});
    TriTriResult r = RunTriTri(base, ToFloat({{0.5, 0.5, 1e-7}, {0.5, 0.5, 1}, {1, 0.5, 1}}));
    EXPECT_EQ(r.hit, 1);
    EXPECT_EQ(r.coplanar, 0);
    // Now 4 * 1e-6 = 4e-6 exceeds the tolerance, so all three vertices count as being on the same
    // side of the plane and the pair is rejected.
    r = RunTriTri(base, ToFloat({{0.5, 0.5, 1e-6}, {0.5, 0.5, 1}, {1, 0.5, 1}}));
    EXPECT_EQ(r.hit, 0);
}

// Agreement with CGAL's exact predicates on random pairs, away from the cases that single
// precision cannot decide (a vertex within 1e-5 of the other plane, or an answer that
// changes when the triangles grow or shrink by 1e-5).
TEST(TriangleTriangleIntersect, AgreesWithExactPredicatesOnRandomPairs)
{
    // Epick keeps doubles as coordinates and decides predicates exactly; Epeck also constructs new
    // points exactly, which the reference segment needs.
    typedef CGAL::Exact_predicates_inexact_constructions_kernel Epick;
    typedef CGAL::Exact_predicates_exact_constructions_kernel Epeck;
    const double band = 1e-5;
    // The fixed seed repeats the same generator sequence in every run, so a reported pair number
    // can be reproduced with the same standard library.
    std::mt19937 rng(4242);
    std::uniform_real_distribution<double> coord(0.0, 1.0);

    // Moves each vertex away from the centroid by the distance "by", or towards it when negative,
    // whatever the triangle's size. For a vertex 0.5 from the centroid and by = 1e-5 the factor is
    // 1.00002, a shift of 1e-5. A vertex must not coincide with the centroid, as its distance is
    // the divisor.
    auto grown = [](const std::array<Epick::Point_3, 3>& t, double by) {
        const Epick::Point_3 c = CGAL::centroid(t[0], t[1], t[2]);
        std::array<Epick::Point_3, 3> r;
        for (int i = 0; i < 3; ++i)
        {
            const Epick::Vector_3 d = t[i] - c;
            r[i] = c + d * (1.0 + by / std::sqrt(d.squared_length()));
        }
        return Epick::Triangle_3(r[0], r[1], r[2]);
    };
    // True when a vertex of other lies closer than band to the plane of t. Dividing by the
    // normal's length turns the plane equation into a real distance; t must therefore have an
    // area.
    auto nearPlane = [band](const std::array<Epick::Point_3, 3>& t, const std::array<Epick::Point_3, 3>& other) {
        const Epick::Plane_3 plane(t[0], t[1], t[2]);
        const double n = std::sqrt(plane.orthogonal_vector().squared_length());
        for (const auto& p : other)
        {
            const double dist = std::fabs(plane.a() * p.x() + plane.b() * p.y() + plane.c() * p.z() + plane.d()) / n;
            if (dist < band)
                return true;
        }
        return false;
    };

    int compared = 0, intersecting = 0, segmentsChecked = 0;
    double worstEnd = 0;
    for (int pair = 0; pair < 10000; ++pair)
    {
        // All 18 coordinates are drawn before any pair is skipped, so the triangles of a given
        // pair number do not depend on the filters below.
        FloatTriangle f[2];
        std::array<Epick::Point_3, 3> t[2];
        for (int k = 0; k < 2; ++k)
            for (int i = 0; i < 3; ++i)
            {
                for (int c = 0; c < 3; ++c)
                    f[k].v[i][c] = static_cast<float>(coord(rng));
                // The exact side sees the very numbers the float test sees.
                t[k][i] = Epick::Point_3(f[k].v[i][0], f[k].v[i][1], f[k].v[i][2]);
            }
        const Epick::Triangle_3 a(t[0][0], t[0][1], t[0][2]), b(t[1][0], t[1][1], t[1][2]);
        // The degenerate checks come first because nearPlane divides by the length of the normal,
        // which is zero for a flat triangle.
        if (a.is_degenerate() || b.is_degenerate() || nearPlane(t[0], t[1]) || nearPlane(t[1], t[0]))
            continue;
        const bool exact = CGAL::do_intersect(a, b);
        if (CGAL::do_intersect(grown(t[0], band), grown(t[1], band)) !=
            CGAL::do_intersect(grown(t[0], -band), grown(t[1], -band)))
            continue;
        ++compared;
        const TriTriResult r = RunTriTri(f[0], f[1]);
        // A wrong hit ends the test at once, since there would be no matching segment to compare.
        ASSERT_EQ(r.hit == 1, exact) << "pair " << pair;
        if (!exact)
            continue;
        EXPECT_EQ(r.coplanar, 0);
        ++intersecting;
        auto toE = [](const Epick::Point_3& p) { return Epeck::Point_3(p.x(), p.y(), p.z()); };
        const auto result = CGAL::intersection(Epeck::Triangle_3(toE(t[0][0]), toE(t[0][1]), toE(t[0][2])),
                                               Epeck::Triangle_3(toE(t[1][0]), toE(t[1][1]), toE(t[1][2])));
        ASSERT_TRUE(result);
        // The intersection may hold a point, segment, triangle or polygon. With vertices off the
        // other plane and touching cases filtered out, a segment is expected. The pointer refers
        // into result.
        const Epeck::Segment_3* s = boost::get<Epeck::Segment_3>(&*result);
        ASSERT_NE(s, nullptr);
        const Epick::Point_3 s0(CGAL::to_double(s->source().x()), CGAL::to_double(s->source().y()),
                                CGAL::to_double(s->source().z()));
        const Epick::Point_3 s1(CGAL::to_double(s->target().x()), CGAL::to_double(s->target().y()),
                                CGAL::to_double(s->target().z()));
        const Epick::Point_3 e1(r.end1[0], r.end1[1], r.end1[2]), e2(r.end2[0], r.end2[1], r.end2[2]);
        // The two ends may come in either order, so both pairings are measured and the better one
        // counts. Within a pairing the worse end decides.
        const double same = std::max(CGAL::squared_distance(e1, s0), CGAL::squared_distance(e2, s1));
        const double swapped = std::max(CGAL::squared_distance(e1, s1), CGAL::squared_distance(e2, s0));
        const double err = std::sqrt(std::min(same, swapped));
        worstEnd = std::max(worstEnd, err);
        EXPECT_LT(err, 1e-4) << "pair " << pair;
        ++segmentsChecked;
    }
    // Lower bounds on the sample: filters that threw away nearly every pair would otherwise let
    // the test pass without checking much.
    EXPECT_GT(compared, 9000);
    EXPECT_GT(intersecting, 500);
    RecordProperty("worst_end_error", std::to_string(worstEnd));
    RecordProperty("compared", compared);
    RecordProperty("intersecting", intersecting);
}

TEST(IntersectRayTriangle, BarycentricsAndDistance)
{
    // The line meets z = 0 after 3 units at (0.25, 0.5). With v0 at the origin and unit edges
    // along x and y, that point is u = 0.25 along v1 and v = 0.5 along v2.
    const double o[3] = {0.25, 0.5, 3}, d[3] = {0, 0, -1};
    const double v0[3] = {0, 0, 0}, v1[3] = {1, 0, 0}, v2[3] = {0, 1, 0};
    double t = 0, u = 0, v = 0;
    ASSERT_EQ(JovBasics::IntersectRayTriangle(o, d, v0, v1, v2, &t, &u, &v), 1);
    EXPECT_DOUBLE_EQ(t, 3.0);
    EXPECT_DOUBLE_EQ(u, 0.25);
    EXPECT_DOUBLE_EQ(v, 0.5);
    // Seen from the other side (det < 0) and from behind (t < 0).
    const double back[3] = {0, 0, 1};
    ASSERT_EQ(JovBasics::IntersectRayTriangle(o, back, v0, v1, v2, &t, &u, &v), 1);
    // A negative distance is still a hit: the whole line is tested, not just the part in front of
    // the origin.
    EXPECT_DOUBLE_EQ(t, -3.0);
    EXPECT_DOUBLE_EQ(u, 0.25);
    // Here u = 0.75 and v = 0.5 are each within 0 to 1, but their sum of 1.25 lies beyond the edge
    // from v1 to v2. Both directions are tried so that each sign of the determinant has to reject
    // it.
    const double outside[3] = {0.75, 0.5, 3};
    EXPECT_EQ(JovBasics::IntersectRayTriangle(outside, d, v0, v1, v2, &t, &u, &v), 0);
    EXPECT_EQ(JovBasics::IntersectRayTriangle(outside, back, v0, v1, v2, &t, &u, &v), 0);
}
