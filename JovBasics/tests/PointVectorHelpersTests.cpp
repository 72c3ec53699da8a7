/*
 * Pins down the numeric edges of the point, vector and axis helpers: where tolerances flip, which
 * range and sign an angle has, how ties between axes are settled and which message bad input
 * throws. Several tests walk a table of inputs and expected results, so a new edge case is often
 * just one more row. The tests share no state; two small functions compare vectors and turn an
 * exception into its text.
 */
#include <JovBasics/PointHelpers.h>
#include <JovBasics/AngleMath.h>
#include <JovBasics/ReferenceHelpers.h>
#include <JovBasics/VectorHelpers.h>

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

using JovBasics::PointHelpers;
using JovBasics::ReferenceHelpers;
using JovBasics::VectorHelpers;

namespace
{
void ExpectVector(const Vector_3& actual, const Vector_3& expected)
{
    EXPECT_DOUBLE_EQ(actual.x(), expected.x());
    EXPECT_DOUBLE_EQ(actual.y(), expected.y());
    EXPECT_DOUBLE_EQ(actual.z(), expected.z());
}

// Returns a fixed text when f throws nothing, so a missing exception shows up as a plain string
// mismatch. Exceptions not derived from std::exception pass through to the test runner.
template <typename F>
std::string ThrownMessage(F f)
{
    try
    {
        f();
    }
    catch (const std::exception& e)
    {
        return e.what();
    }
    return "(nothing thrown)";
}
} // namespace

TEST(PointHelpers, ToleranceBoundariesAreStrict)
{
    struct Case
    {
        Point_2 p, q, r;
        double eps;
        bool aligned;
    };
    // Away from p the tolerance is compared with the sine of the angle at p, not with a distance:
    // (5, 0.004) lies 0.004 off the line, four times eps, and still counts as aligned since 0.004
    // / 5 = 0.0008. In the last row 0.01 / 5 = 0.002 is too much.
    const Case cases[] = {
        {{0, 0}, {10, 0}, {5, 0.004}, 0.001, true},       // sine 0.0008 < eps
        {{0, 0}, {10, 0}, {5, 0.006}, 0.001, false},      // sine 0.0012
        {{0, 0}, {0, 0}, {3, 7}, 0.001, true},            // p2 on p1: no direction to compare
        {{0, 0}, {10, 0}, {0.0005, 0.0005}, 0.001, true}, // p3 within eps of p1
        {{0, 0}, {10, 0}, {-5, 0.001}, 0.001, true},      // behind p1 still on the line
        {{0, 0}, {0, 10}, {0.01, 5}, 0.001, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PointHelpers::PointsAligned(c.p, c.q, c.r, c.eps), c.aligned) << c.r;

    // Strictly below eps squared.
    EXPECT_FALSE(PointHelpers::AreEqual({0, 0}, {0.5, 0}, 0.5));
    EXPECT_TRUE(PointHelpers::AreEqual({0, 0}, {0.4999999, 0}, 0.5));
}

TEST(PointHelpers, AverageMiddleAndArray)
{
    const Point_2 avg = PointHelpers::Average({{0, 0}, {4, 0}, {2, 6}});
    EXPECT_DOUBLE_EQ(avg.x(), 2.0);
    EXPECT_DOUBLE_EQ(avg.y(), 2.0);
    // An empty list gives NaN and no exception, so the caller has to guard against it.
    EXPECT_TRUE(std::isnan(PointHelpers::Average({}).x()));

    const Point_3 m = PointHelpers::MiddlePoint({1, 2, 3}, {3, 6, -3});
    double a[3];
    PointHelpers::PointToArray(m, a);
    EXPECT_EQ(a[0], 2.0);
    EXPECT_EQ(a[1], 4.0);
    EXPECT_EQ(a[2], 0.0);
}

TEST(VectorHelpers, NormalizeLeavesTinyVectorsAlone)
{
    EXPECT_EQ(VectorHelpers::Precision(), 1e-6);
    EXPECT_EQ(&VectorHelpers::Precision(), &VectorHelpers::Precision());
    // A length of 1e-7 is below the precision, so the vector comes back unscaled and is not a unit
    // vector.
    const Vector_2 tiny = VectorHelpers::Normalize(Vector_2(1e-7, 0));
    EXPECT_EQ(tiny.x(), 1e-7);
    const Vector_2 u = VectorHelpers::Normalize(Vector_2(3, 4));
    EXPECT_DOUBLE_EQ(u.x(), 0.6);
    EXPECT_DOUBLE_EQ(u.y(), 0.8);
    ExpectVector(VectorHelpers::Normalize(Vector_3(0, 0, 0)), Vector_3(0, 0, 0));
    ExpectVector(VectorHelpers::Normalize(Vector_3(0, 0, -2)), Vector_3(0, 0, -1));
}

TEST(VectorHelpers, Colinearity)
{
    EXPECT_TRUE(VectorHelpers::AreColinear({1, 0}, {-2, 0}, 1e-6));
    EXPECT_TRUE(VectorHelpers::AreColinear({0, 0}, {1, 1}, 1e-9));
    // Lengths are divided out: 0.5 / 1000 = 0.0005 passes the 0.001 limit, while 1.5 / 1000 =
    // 0.0015 does not.
    EXPECT_TRUE(VectorHelpers::AreColinear({1, 0}, {1000, 0.5}, 0.001));
    EXPECT_FALSE(VectorHelpers::AreColinear({1, 0}, {1000, 1.5}, 0.001));
}

TEST(VectorHelpers, AnglesInDegrees)
{
    struct Case2
    {
        Vector_2 a, b;
        double degrees;
    };
    // Angles run counter-clockwise from a to b on a scale of 0 to 360, so swapping the vectors
    // turns 90 into 270.
    const Case2 between2[] = {
        {{1, 0}, {0, 1}, 90},   {{0, 1}, {1, 0}, 270}, {{1, 0}, {1e-4, 0}, 0}, // second vector too short
        {{1, 0}, {-1, 0}, 180}, {{2, 0}, {3, 0}, 0},   {{1, 1}, {-1, 1}, 90},
    };
    for (const Case2& c : between2)
        EXPECT_NEAR(VectorHelpers::AngleDegBetweenVectors2(c.a, c.b), c.degrees, 1e-12) << c.a << " / " << c.b;

    struct Case3
    {
        Vector_3 a, b, reference;
        double degrees;
    };
    // The reference picks the sign: x cross y is +z, so a reference along +z gives 90 and one
    // along -z gives -90. A zero reference leaves the angle positive.
    const Case3 between3[] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, 90},
        {{1, 0, 0}, {0, 1, 0}, {0, 0, -1}, -90},
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 0}, 90},
        {{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, -180}, // s = 0 takes the negative sign
        {{1, 0, 0}, {0, 0.0005, 0}, {0, 0, 1}, 0},
    };
    for (const Case3& c : between3)
        EXPECT_NEAR(VectorHelpers::AngleDegBetweenVectors3(c.a, c.b, c.reference), c.degrees, 1e-12) << c.b;

    // The direction runs from the second point to the first: (0, 0) - (1, 0) = (-1, 0). Straight
    // left comes out as -180 here, but as 180 from vecToAngleDeg.
    EXPECT_NEAR(VectorHelpers::AngleDegFromPoints({0, 0}, {1, 0}), -180, 1e-12);
    EXPECT_NEAR(VectorHelpers::AngleDegFromPoints({0, 1}, {0, 0}), 90, 1e-12);
    EXPECT_NEAR(VectorHelpers::AngleDegFromPoints({0, -1}, {0, 0}), -90, 1e-12);
    EXPECT_NEAR(VectorHelpers::vecToAngleDeg({0, -1}), 270, 1e-12);
    EXPECT_NEAR(VectorHelpers::vecToAngleDeg({-1, 0}), 180, 1e-12);
    EXPECT_NEAR(VectorHelpers::vecToAngleDeg({1, 0}), 0, 1e-12);
    EXPECT_TRUE(std::isnan(VectorHelpers::vecToAngleRad({0, 0})));
}

// (Anti)parallel unit vectors whose dot product rounds just past +-1 must still give an angle.
TEST(VectorHelpers, ParallelVectorsNeverGiveNaN)
{
    int checked = 0;
    for (int i = 1; i < 2000; ++i)
    {
        const double angle = i * 0.0031;
        const Vector_2 a(std::cos(angle) * 7.3, std::sin(angle) * 7.3);
        const Vector_2 same = a * 1.37;
        const Vector_3 a3(a.x(), a.y(), 0.3 * i);
        const double r2 = VectorHelpers::AngleRadBetweenVectors2(a, same);
        const double r2opposite = VectorHelpers::AngleRadBetweenVectors2(a, -same);
        const double r3 = VectorHelpers::AngleRadBetweenVectors3(a3, a3 * 3.1, Vector_3(0, 0, 1));
        const double r3opposite = VectorHelpers::AngleRadBetweenVectors3(a3, -a3, Vector_3(0, 0, 0));
        const double fromPoints = VectorHelpers::AngleRadFromPoints(Point_2(a.x(), 0), Point_2(-a.x(), 0));
        const double direction = VectorHelpers::vecToAngleRad(Vector_2(a.x(), 0));
        for (double r : {r2, r2opposite, r3, r3opposite, fromPoints, direction})
            ASSERT_FALSE(std::isnan(r)) << i;
        // The angle between equal directions may fall just above 0 or wrap to just below two pi,
        // depending on rounding.
        EXPECT_TRUE(r2 < 1e-6 || r2 > 2 * JovBasics::AngleMath::kPi - 1e-6) << i;
        EXPECT_NEAR(r2opposite, JovBasics::AngleMath::kPi, 1e-6) << i;
        EXPECT_NEAR(std::fabs(r3), 0.0, 1e-6) << i;
        EXPECT_NEAR(r3opposite, JovBasics::AngleMath::kPi, 1e-6) << i;
        ++checked;
    }
    EXPECT_EQ(checked, 1999);
}

TEST(VectorHelpers, MediantLineIsThePerpendicularBisector)
{
    Line_2 line(1, 1, 1);
    VectorHelpers::ComputeMediantLine({1, 1}, {5, 3}, line);
    // The coefficients are the first point minus the second, (1 - 5, 1 - 3) = (-4, -2), and c puts
    // the midpoint (3, 2) on the line: -12 - 4 + 16 = 0. Swapping the points would flip the line's
    // direction.
    EXPECT_DOUBLE_EQ(line.a(), -4);
    EXPECT_DOUBLE_EQ(line.b(), -2);
    EXPECT_DOUBLE_EQ(line.c(), 4 * 3 + 2 * 2);
    EXPECT_EQ(line.oriented_side(Point_2(3, 2)), CGAL::ON_ORIENTED_BOUNDARY);
    const Direction_2 d = line.direction();
    EXPECT_DOUBLE_EQ(d.dx(), -2);
    EXPECT_DOUBLE_EQ(d.dy(), 4);
}

TEST(VectorHelpers, NearestAndSuggestedAxes)
{
    struct Case
    {
        Vector_3 v, axis;
    };
    // The component with the largest magnitude wins and keeps its sign. On a tie the earlier axis
    // is taken, so (0, -2, 2) gives -Y; the zero vector ends up as -X.
    const Case nearest[] = {
        {{1, 1, 0}, {1, 0, 0}},       {{0, -2, 2}, {0, -1, 0}}, {{0, 0, 0}, {-1, 0, 0}},
        {{0.1, 0.2, -3}, {0, 0, -1}}, {{-5, 1, 1}, {-1, 0, 0}}, {{0, 2, 2}, {0, 1, 0}},
    };
    for (const Case& c : nearest)
        ExpectVector(VectorHelpers::NearestAxis(c.v), c.axis);

    // The first suggested axis is the next one in the cycle X, Y, Z, X with the sign kept; the
    // second is the cross product of the input and the first.
    const Case following[] = {
        {{1, 0, 0}, {0, 1, 0}},   {{0, 1, 0}, {0, 0, 1}},   {{0, 0, 1}, {1, 0, 0}},
        {{-1, 0, 0}, {0, -1, 0}}, {{0, -1, 0}, {0, 0, -1}}, {{0, 0, -1}, {-1, 0, 0}},
    };
    for (const Case& c : following)
    {
        Vector_3 u, v;
        VectorHelpers::SuggestAxes(c.v, u, v);
        ExpectVector(u, c.axis);
        ExpectVector(v, CGAL::cross_product(c.v, c.axis));
    }
    Vector_3 u, v;
    // The input is not normalized: (0, 0, 5) cross (1, 0, 0) = (0, 5, 0), so v carries its length.
    VectorHelpers::SuggestAxes({0, 0, 5}, u, v);
    ExpectVector(u, {1, 0, 0});
    ExpectVector(v, {0, 5, 0});
}

TEST(ReferenceHelpers, AxesByIndex)
{
    // Index / 2 selects X, Y or Z, and odd indices are the positive directions.
    const char* names[] = {"-X", "+X", "-Y", "+Y", "-Z", "+Z"};
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_EQ(ReferenceHelpers::IndexToName(i), names[i]);
        EXPECT_EQ(ReferenceHelpers::VectorToIndex(ReferenceHelpers::IndexToVector(i)), i);
    }
    EXPECT_EQ(ReferenceHelpers::VectorToIndex({0, 0, 1.0005}), 5);
    EXPECT_EQ(ReferenceHelpers::VectorToIndex({1, 5, 0}), 1);
    // The third axis is the cross product of the two, so order matters: X cross Y is +Z, index 5,
    // and Y cross X is -Z, index 4.
    EXPECT_EQ(ReferenceHelpers::GetThirdAxis(1, 3), 5);
    EXPECT_EQ(ReferenceHelpers::GetThirdAxis(3, 1), 4);
    EXPECT_EQ(ReferenceHelpers::GetThirdAxis(5, 1), 3);
}

TEST(ReferenceHelpers, BadInputThrowsItsMessage)
{
    const std::string badVector = "ReferenceHelpers::VectorToIndex() failed.";
    const std::string badIndex = "ReferenceHelpers::IndexToVector() : invalid index";
    EXPECT_EQ(ThrownMessage([] { ReferenceHelpers::VectorToIndex({0, 0, 2}); }), badVector);
    // Indices 0 and 1 are -X and +X, whose cross product is zero, so the failure surfaces as
    // VectorToIndex's message.
    EXPECT_EQ(ThrownMessage([] { ReferenceHelpers::GetThirdAxis(0, 1); }), badVector);
    EXPECT_EQ(ThrownMessage([] { ReferenceHelpers::IndexToVector(6); }), badIndex);
    EXPECT_EQ(ThrownMessage([] { ReferenceHelpers::IndexToVector(-1); }), badIndex);
    EXPECT_EQ(ThrownMessage([] { ReferenceHelpers::GetThirdAxis(1, 7); }), badIndex);
    EXPECT_EQ(ThrownMessage([] { ReferenceHelpers::IndexToName(6); }),
              "ReferenceHelpers::IndexToName() : invalid index");
}
