/*
 * Checks how a NURBS definition becomes a list of points, using curves whose shape is known:
 * circle arcs, a Bezier cubic and a polyline. A call takes degree, control points, knots, weights
 * and the number of intervals per knot span, and appends its samples to the caller's vector.
 * Unusable definitions must yield the control points themselves and one logged warning. A
 * CapturingAppender created before the call makes the log countable.
 */
#include <JovBasics/NurbsHelpers.h>

#include <TestSupport/CapturingAppender.h>

#include <gtest/gtest.h>

#include <cmath>

using JovBasics::NurbsHelpers;

namespace
{
// The cosine of 45 degrees, the middle weight that turns a quadratic with a right-angled control
// polygon into an exact quarter circle. Halfway, x is (0.25 + 0.5 * 0.7071) / (0.5 + 0.5 * 0.7071)
// = 0.7071, which lies on the unit circle.
const double kHalfSqrt2 = std::sqrt(2.0) / 2.0;
const char* const kFunction = "JovBasics::NurbsHelpers::Nurbs2Points";

// Gives 0 for an empty list, so callers assert the number of points first.
double MaxRadiusError(const std::vector<Point_2>& points, double radius)
{
    double worst = 0.0;
    for (const Point_2& p : points)
        worst = std::max(worst, std::fabs(std::hypot(p.x(), p.y()) - radius));
    return worst;
}
} // namespace

TEST(NurbsHelpers, QuarterCircleLiesOnTheCircle)
{
    TestSupport::CapturingAppender log;
    std::vector<Point_2> points = {{42, 42}}; // appended to, not cleared
    EXPECT_TRUE(
        NurbsHelpers::Nurbs2Points(2, {{1, 0}, {1, 1}, {0, 1}}, {0, 0, 0, 1, 1, 1}, {1, kHalfSqrt2, 1}, 16, points));
    ASSERT_EQ(points.size(), 1u + 17u);
    // The old point (42, 42) is about 58.4 off the unit circle and has to go before the radius
    // check.
    points.erase(points.begin());
    EXPECT_LT(MaxRadiusError(points, 1.0), 1e-9);
    EXPECT_EQ(points.front(), Point_2(1, 0));
    EXPECT_EQ(points.back(), Point_2(0, 1));
    // The samples run from (1, 0) to (0, 1) counter-clockwise, never back.
    for (size_t i = 1; i < points.size(); ++i)
        EXPECT_GT(std::atan2(points[i].y(), points[i].x()), std::atan2(points[i - 1].y(), points[i - 1].x()));
    EXPECT_EQ(log.Count(), 0u);
}

TEST(NurbsHelpers, FullCircleOverFourSpans)
{
    const double w = kHalfSqrt2;
    const double r = 2.5;
    const std::vector<Point_2> cps = {{r, 0}, {r, r}, {0, r}, {-r, r}, {-r, 0}, {-r, -r}, {0, -r}, {r, -r}, {r, 0}};
    // Nine control points and degree 2 need 9 + 2 + 1 = 12 knots. The doubled inner knots make the
    // curve pass through every second control point.
    const std::vector<double> knots = {0, 0, 0, 0.25, 0.25, 0.5, 0.5, 0.75, 0.75, 1, 1, 1};
    std::vector<Point_2> points;
    NurbsHelpers::Nurbs2Points(2, cps, knots, {1, w, 1, w, 1, w, 1, w, 1}, 10, points);
    ASSERT_EQ(points.size(), 41u); // ten per span, plus the end
    EXPECT_LT(MaxRadiusError(points, r), 1e-9);
    EXPECT_NEAR(points[20].x(), -r, 1e-12); // span boundaries are the interpolated points
    EXPECT_NEAR(points[20].y(), 0, 1e-12);
}

TEST(NurbsHelpers, NonRationalCurvesKeepTheirShape)
{
    // A clamped cubic with a single span is the Bezier curve of its control points.
    const std::vector<Point_2> cps = {{0, 0}, {1, 2}, {3, 2}, {4, 0}};
    std::vector<Point_2> points;
    NurbsHelpers::Nurbs2Points(3, cps, {0, 0, 0, 0, 1, 1, 1, 1}, {1, 1, 1, 1}, 4, points);
    ASSERT_EQ(points.size(), 5u);
    // Index 2 of 4 intervals is t = 0.5, where x is (0 + 3*1 + 3*3 + 4) / 8 = 2.
    EXPECT_NEAR(points[2].x(), 2.0, 1e-12);
    EXPECT_NEAR(points[2].y(), 1.5, 1e-12); // (0 + 3*2 + 3*2 + 0) / 8
    // Degree 1: the polyline through its control points, knots in any scale.
    points.clear();
    NurbsHelpers::Nurbs2Points(1, {{0, 0}, {2, 0}, {2, 2}}, {10, 10, 20, 30, 30}, {1, 1, 1}, 2, points);
    const std::vector<Point_2> expected = {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}};
    ASSERT_EQ(points.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_NEAR(points[i].x(), expected[i].x(), 1e-12);
        EXPECT_NEAR(points[i].y(), expected[i].y(), 1e-12);
    }
}

TEST(NurbsHelpers, MalformedDefinitionsFallBackToTheControlPolygon)
{
    const std::vector<Point_2> cps = {{0, 0}, {1, 2}, {3, 2}};
    struct Case
    {
        const char* what;
        unsigned int degree;
        std::vector<double> knots;
        std::vector<double> weights;
    };
    // Three control points of degree 2 need six knots. The degree 3 row has its matching 3 + 3 + 1
    // = 7 knots, so only the degree is at fault.
    const Case cases[] = {
        {"no knots", 2, {}, {1, 1, 1}},
        {"too few knots", 2, {0, 0, 1, 1, 1}, {1, 1, 1}},
        {"decreasing knots", 2, {0, 0, 0, 1, 0.5, 1}, {1, 1, 1}},
        {"empty domain", 2, {0, 0, 0, 0, 0, 0}, {1, 1, 1}},
        {"NaN knot", 2, {0, 0, 0, NAN, 1, 1}, {1, 1, 1}},
        {"degree above the control points", 3, {0, 0, 0, 0, 1, 1, 1}, {1, 1, 1}},
        {"missing weight", 2, {0, 0, 0, 1, 1, 1}, {1, 1}},
        {"zero weight", 2, {0, 0, 0, 1, 1, 1}, {1, 0, 1}},
    };
    for (const Case& c : cases)
    {
        TestSupport::CapturingAppender log;
        std::vector<Point_2> points;
        EXPECT_TRUE(NurbsHelpers::Nurbs2Points(c.degree, cps, c.knots, c.weights, 10, points));
        EXPECT_EQ(points, cps) << c.what;
        EXPECT_EQ(log.Count(), 1u) << c.what;
        EXPECT_TRUE(log.Contains(nsCLog::WARNING, kFunction, "Malformed")) << c.what;
    }

    TestSupport::CapturingAppender log;
    std::vector<Point_2> points;
    // No control points is not malformed: the call succeeds, adds nothing and stays silent.
    EXPECT_TRUE(NurbsHelpers::Nurbs2Points(2, {}, {}, {}, 10, points));
    EXPECT_TRUE(points.empty());
    EXPECT_EQ(log.Count(), 0u);
}
