// The line and arc cases of the offset intersections against CGAL's exact circular kernel on
// random inputs kept away from the parallel and tangency tolerances.
#include <Database/CBddArc.h>
#include <Database/CBddSeg.h>
#include <Geometry/MathFunctions.h>
#include <Database/OffsetIntersections.h>

#include <CGAL/Exact_circular_kernel_2.h>
#include <CGAL/intersections.h>

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <random>
#include <utility>
#include <vector>

namespace
{
using K = CGAL::Exact_circular_kernel_2;
using OraclePoint = K::Point_2;
using ArcPoint = K::Circular_arc_point_2;
using Crossing = std::pair<double, double>;

constexpr double Pi = 3.14159265358979323846;

// The line through (x, y) along the direction in degrees, both taken as exact rationals.
K::Line_2 ExactLine(double x, double y, double degrees)
{
    // The cosine and sine are rounded to double before CGAL takes them as exact, so the direction
    // is off by about 1e-16, far below the 1e-3 the tests allow. It need not have unit length.
    const double a = degrees * Pi / 180.0;
    return K::Line_2(OraclePoint(x, y), K::Direction_2(std::cos(a), std::sin(a)));
}

K::Circle_2 ExactCircle(double x, double y, double radius)
{
    // Circle_2 takes the squared radius. Squaring in K::FT keeps the product exact, where a double
    // product would already be rounded.
    return K::Circle_2(OraclePoint(x, y), K::FT(radius) * K::FT(radius));
}

template <class A, class B>
std::vector<Crossing> Crossings(const A& a, const B& b)
{
    using Result = typename CGAL::CK2_Intersection_traits<K, A, B>::type;
    std::vector<Result> results;
    CGAL::intersection(a, b, std::back_inserter(results));
    std::vector<Crossing> points;
    for (const Result& r : results)
    {
        // Two equal circles would give a whole circle instead of points; the pointer form of get
        // answers null for it and the loop passes on. The unsigned is the multiplicity, so a
        // tangency gives one entry, not two.
        if (const auto* p = boost::get<std::pair<ArcPoint, unsigned>>(&r))
            points.emplace_back(CGAL::to_double(p->first.x()), CGAL::to_double(p->first.y()));
    }
    return points;
}

double Apart(const Crossing& p, float x, float y) { return std::hypot(p.first - x, p.second - y); }

// Two crossings found, in either order; the first output is the one nearer the reference.
void ExpectPair(const std::vector<Crossing>& exact, float refX, float refY, float x1, float y1, float x2, float y2)
{
    // Guards the indexing below. A failed ASSERT leaves this helper but not the calling test,
    // whose loop goes on.
    ASSERT_EQ(exact.size(), 2u);
    // Of the two possible pairings, take the one with the smaller total distance, so the order in
    // which CGAL lists its points has no influence.
    const bool straight =
        Apart(exact[0], x1, y1) + Apart(exact[1], x2, y2) < Apart(exact[1], x1, y1) + Apart(exact[0], x2, y2);
    const Crossing& first = straight ? exact[0] : exact[1];
    const Crossing& second = straight ? exact[1] : exact[0];
    EXPECT_LT(Apart(first, x1, y1), 1e-3);
    EXPECT_LT(Apart(second, x2, y2), 1e-3);
    const double near1 = std::hypot(first.first - refX, first.second - refY);
    const double near2 = std::hypot(second.first - refX, second.second - refY);
    // With the reference almost equally far from both crossings, float rounding may order them
    // either way, so the order is left unchecked.
    if (std::fabs(near1 - near2) > 1e-2)
    {
        EXPECT_LT(near1, near2);
    }
}

struct Random
{
    // The fixed seed repeats the same inputs on each run, and each test makes its own engine, so
    // the tests don't depend on the order they run in.
    std::mt19937 engine{56};
    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(engine); }
};
} // namespace

TEST(OffsetIntersectionCgal, LinesMovedModulo180)
{
    Random random;
    int compared = 0;
    for (int i = 0; i < 400; ++i)
    {
        float angle[2];
        float x[2], y[2], offset[2];
        for (int k = 0; k < 2; ++k)
        {
            // A few exactly vertical lines; none within a degree of vertical otherwise.
            angle[k] = i % 10 == k ? 90.0f + 180.0f * static_cast<float>(i % 3 == 0) : random.Uniform(0, 360);
            x[k] = random.Uniform(-40, 40);
            y[k] = random.Uniform(-40, 40);
            offset[k] = random.Uniform(-5, 5);
        }
        // Directions are compared as undirected lines: 10 and 189 degrees give 179 here, and the
        // smaller of 179 and 1 puts them within the 2 degrees that are skipped below.
        const double apart = std::fmod(std::fabs(angle[0] - angle[1]), 180.0);
        const bool nearVertical = [&] {
            for (float a : angle)
            {
                // Exactly 90 or 270 gives 0 and is kept; 90.4 gives 0.4 and is dropped. Just
                // beside the vertical the tangent is steep, already about 57 at one degree off,
                // and magnifies float errors.
                const double v = std::fabs(std::fmod(a, 180.0f) - 90.0);
                if (v > 0.0 && v < 1.0)
                    return true;
            }
            return false;
        }();
        if (std::min(apart, 180.0 - apart) < 2.0 || nearVertical)
            continue;
        const CBddSeg s1(x[0], y[0], angle[0], 10.0f, 0, CListAsso(), 0, 0, 0, 0, 0);
        const CBddSeg s2(x[1], y[1], angle[1], 10.0f, 0, CListAsso(), 0, 0, 0, 0, 0);
        float rx = 0.0f, ry = 0.0f;
        ASSERT_EQ(IntersectOffsetLines(&s1, &s2, offset[0], offset[1], &rx, &ry), 1) << i;
        K::Line_2 lines[2];
        for (int k = 0; k < 2; ++k)
        {
            // The side of the offset follows the direction reduced modulo 180, as
            // IntersectOffsetLines has it: 210 becomes 30, and its right is then at -60 degrees.
            const double d = NormalizeAngle180(angle[k] + 360.0f);
            const double right = (d - 90.0) * Pi / 180.0;
            lines[k] = ExactLine(x[k] + std::cos(right) * offset[k], y[k] + std::sin(right) * offset[k], d);
        }
        const auto crossing = CGAL::intersection(lines[0], lines[1]);
        ASSERT_TRUE(crossing);
        // Two coincident lines would give a line instead of a point, and p would be null.
        const OraclePoint* p = boost::get<OraclePoint>(&*crossing);
        ASSERT_NE(p, nullptr);
        const double px = CGAL::to_double(p->x());
        const double py = CGAL::to_double(p->y());
        // Lines crossing at a small angle can meet far away, where floats are coarser, so the
        // tolerance grows with the distance: 1e-3 up to 100 units from the origin, 5e-3 at 500.
        EXPECT_LT(std::hypot(px - rx, py - ry), 1e-3 * std::max(1.0, std::hypot(px, py) / 100.0)) << i;
        ++compared;
    }
    // Keeps the test from passing with hardly any comparison made, should the filters drop too
    // many rounds.
    EXPECT_GT(compared, 300);
}

TEST(OffsetIntersectionCgal, LineAndCircleMovedAsStored)
{
    Random random;
    int secant = 0;
    int apartCount = 0;
    for (int i = 0; i < 400; ++i)
    {
        const float angle = random.Uniform(0, 360);
        const float sx = random.Uniform(-40, 40), sy = random.Uniform(-40, 40);
        const float cx = random.Uniform(-40, 40), cy = random.Uniform(-40, 40);
        const float radius = random.Uniform(1, 40), lineOffset = random.Uniform(-5, 5);
        // In every fourth round the offset is negated and can outweigh the radius: 2 with -4.5
        // gives -2.5, which counts as a circle of 2.5. In the other rounds the sum stays positive,
        // at least 1 - 0.9.
        const float radiusOffset = random.Uniform(-0.9f, 5) * (i % 4 == 0 ? -1.0f : 1.0f);
        const double e = RoundToDecimals(-3, angle);
        // Unlike in the line test, the direction is not reduced modulo 180, so 30 and 210 move to
        // opposite sides.
        const double right = (e - 90.0) * Pi / 180.0;
        const K::Line_2 line = ExactLine(sx + std::cos(right) * lineOffset, sy + std::sin(right) * lineOffset, e);
        const double r = std::fabs(static_cast<double>(radius) + radiusOffset);
        // Signed distance of the circle's centre from the moved line, positive on the left; at 0
        // degrees it is simply cy minus the moved y.
        const double w = (cy - (sy + std::sin(right) * lineOffset)) * std::cos(e * Pi / 180.0) -
                         (cx - (sx + std::cos(right) * lineOffset)) * std::sin(e * Pi / 180.0);
        // Near tangency the function snaps to one touching point, where exact arithmetic finds two
        // or none; half a unit stays well clear of that tolerance.
        if (std::fabs(std::fabs(w) - r) < 0.5)
            continue;
        const CBddSeg segment(sx, sy, angle, 10.0f, 0, CListAsso(), 0, 0, 0, 0, 0);
        const CBddArc arc(cx, cy, 0.0f, radius, 0, CListAsso(), 0, 0, 0, 0, 0, 360.0f);
        const float refX = random.Uniform(-60, 60), refY = random.Uniform(-60, 60);
        // The first pair is input and output: it carries the reference in and the nearer crossing
        // out.
        float x1 = refX, y1 = refY, x2 = 0.0f, y2 = 0.0f;
        const int32_t found = IntersectOffsetLineArc(&segment, &arc, lineOffset, radiusOffset, &x1, &y1, &x2, &y2);
        const std::vector<Crossing> exact = Crossings(line, ExactCircle(cx, cy, r));
        SCOPED_TRACE(i);
        // The function answers 1 for a solution, not the number of points; ExpectPair checks that
        // there are two.
        ASSERT_EQ(found, exact.empty() ? 0 : 1);
        if (found == 0)
        {
            ++apartCount;
            continue;
        }
        ExpectPair(exact, refX, refY, x1, y1, x2, y2);
        ++secant;
    }
    // Both outcomes must have come up often enough for the comparison to mean something.
    EXPECT_GT(secant, 100);
    EXPECT_GT(apartCount, 50);
}

TEST(OffsetIntersectionCgal, CirclesMovedByTheirOffsets)
{
    Random random;
    int secant = 0;
    int apartCount = 0;
    for (int i = 0; i < 400; ++i)
    {
        const float c1x = random.Uniform(-30, 30), c1y = random.Uniform(-30, 30);
        const float c2x = random.Uniform(-30, 30), c2y = random.Uniform(-30, 30);
        const float r1 = random.Uniform(1, 30), r2 = random.Uniform(1, 30);
        // With radii from 1 and offsets from -0.5, both moved radii stay at 0.5 or more, so
        // vanishing radii don't occur here.
        const float o1 = random.Uniform(-0.5f, 5), o2 = random.Uniform(-0.5f, 5);
        const double b = static_cast<double>(r1) + o1;
        const double j = static_cast<double>(r2) + o2;
        const double d = std::hypot(static_cast<double>(c2x) - c1x, static_cast<double>(c2y) - c1y);
        // Skips outer tangency, inner tangency and nearly concentric circles. For radii 10 and 4,
        // distances within 0.5 of 14 or of 6 are left out; between those bands there are two
        // crossings, outside them none.
        if (std::fabs(d - (b + j)) < 0.5 || std::fabs(d - std::fabs(b - j)) < 0.5 || d < 0.5)
            continue;
        const CBddArc arc1(c1x, c1y, 0.0f, r1, 0, CListAsso(), 0, 0, 0, 0, 0, 360.0f);
        const CBddArc arc2(c2x, c2y, 0.0f, r2, 0, CListAsso(), 0, 0, 0, 0, 0, 360.0f);
        const float refX = random.Uniform(-60, 60), refY = random.Uniform(-60, 60);
        float x1 = refX, y1 = refY, x2 = 0.0f, y2 = 0.0f;
        const int32_t found = IntersectOffsetArcs(&arc1, &arc2, o1, o2, &x1, &y1, &x2, &y2);
        const std::vector<Crossing> exact = Crossings(ExactCircle(c1x, c1y, b), ExactCircle(c2x, c2y, j));
        SCOPED_TRACE(i);
        ASSERT_EQ(found, exact.empty() ? 0 : 1);
        if (found == 0)
        {
            ++apartCount;
            continue;
        }
        ExpectPair(exact, refX, refY, x1, y1, x2, y2);
        ++secant;
    }
    EXPECT_GT(secant, 100);
    EXPECT_GT(apartCount, 50);
}
