/*
 * Checks a bending curve against closed-form values and an outside quadrature, and its searches
 * and point sets against the curve itself. Initialize finds DL, the amount by which the chord must
 * be shortened for the arc to develop to the given length, and fits the curve to the shorter span;
 * BuildAngleVector brings DL up to date as well. Both can be called on a const law and still
 * change what F and DL return, so the order of calls matters. The searches report failure through
 * their return value.
 */
#include <JovBasics/BendingFunctionBeamDeflection.h>
#include <JovBasics/AngleMath.h>

#include <TestSupport/RunProcess.h>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <numeric>
#include <string>
#include <unistd.h>
#include <vector>

using JovBasics::BendingFunction;
using JovBasics::BendingFunctionBeamDeflection;

namespace
{
const double NaN = std::numeric_limits<double>::quiet_NaN();

TEST(BendingFunction, BeamLawHasItsSagAtMidSpanAndFlatEnds)
{
    const BendingFunctionBeamDeflection law(100, 10);
    EXPECT_NEAR(10.0, law.F(50), 1e-12);
    EXPECT_EQ(0.0, law.F(0));
    EXPECT_NEAR(0.0, law.F(100), 1e-12);
    EXPECT_EQ(0.0, law.ddF(0));
    EXPECT_NEAR(0.0, law.ddF(100), 1e-12);
    EXPECT_NEAR(0.0, law.dF(50), 1e-12);
    // k = 3.2 D / L^4; dF(0) = k L^3.
    EXPECT_NEAR(0.32, law.dF(0), 1e-12);
    EXPECT_NEAR(std::atan(0.32) * 180 / JovBasics::AngleMath::kPi, law.SlopeDeg(0), 1e-12);
    // The second derivative is zero at the support, so the radius there is infinite.
    EXPECT_TRUE(std::isinf(law.Radius(0)));
    // Radius at mid-span: 1 / |ddF| with ddF(50) = k (12 * 2500 - 12 * 5000).
    EXPECT_NEAR(1.0 / (3.2e-7 * 30000), law.Radius(50), 1e-12);
    EXPECT_EQ(JovBasics::AngleMath::kPi, BendingFunction::pi());
    // Nothing clamps x to the span.
    EXPECT_LT(law.F(-10), 0.0);
}

TEST(BendingFunction, InitializeFindsTheShorteningAndRefinesFromTheLastResult)
{
    const BendingFunctionBeamDeflection law(100, 10);
    EXPECT_EQ(0.0, law.DL());
    law.Initialize(100);
    EXPECT_NEAR(2.5019, law.DL(), 5e-5);
    // The curve over [0, L - DL] develops to L.
    EXPECT_NEAR(100.0, law.ArcLength(0, 100 - law.DL()), 1e-6);
    // The sag keeps its full size but moves to the middle of the shortened span, near x = 48.75.
    EXPECT_NEAR(10.0, law.F((100 - law.DL()) / 2), 1e-9);
    const double first = law.DL();
    // A second call starts from the DL already found and must settle on it again, not add another
    // shortening.
    law.Initialize(100);
    EXPECT_NEAR(first, law.DL(), 1e-9);

    // A copy takes over the fitted state and needs no Initialize of its own.
    const BendingFunctionBeamDeflection copy(law);
    EXPECT_EQ(law.DL(), copy.DL());
    EXPECT_EQ(law.F(20), copy.F(20));
}

TEST(BendingFunction, AngleVectorOfTheBeamLaw)
{
    const BendingFunctionBeamDeflection law(100, 10);
    std::vector<double> angles{42.0};
    law.BuildAngleVector(100, 100, angles);
    ASSERT_EQ(101u, angles.size()); // appended
    EXPECT_EQ(42.0, angles[0]);
    EXPECT_NEAR(18.1314, angles[1], 5e-5);
    // The entries are turns from strip to strip, so their sum is the direction of the last strip.
    // By symmetry the curve leaves at about +18 degrees and arrives at about -18.
    EXPECT_NEAR(-18.1577, std::accumulate(angles.begin() + 1, angles.end(), 0.0), 5e-5);
    EXPECT_NEAR(2.5019, law.DL(), 5e-5);
}

TEST(BendingFunction, FlatLawTurnsByTheResolutionOfTheAngleSearch)
{
    const BendingFunctionBeamDeflection law(100, 0);
    std::vector<double> angles;
    law.BuildAngleVector(100, 100, angles);
    ASSERT_EQ(100u, angles.size());
    for (double a : angles)
        EXPECT_EQ(0.0390625, std::fabs(a));
    EXPECT_EQ(-0.0390625, angles[0]);
}

TEST(BendingFunction, ArcLengthAgreesWithAdaptiveQuadrature)
{
    const BendingFunctionBeamDeflection law(100, 10);
    law.Initialize(100);
    const double span = 100 - law.DL();
    // The factor has to use the shortened span, because Initialize has refitted the curve to it.
    const double k = 3.2 * 10 / std::pow(span, 4);
    const std::vector<std::pair<double, double>> intervals = {{0, span},        {0, span / 2}, {10, 30},
                                                              {span / 3, span}, {0, 1},        {span, 0}};

    const std::string out =
        (std::filesystem::temp_directory_path() / ("beam_arc_length_" + std::to_string(getpid()) + ".txt")).string();
    std::vector<std::string> argv = {TestSupport::Python3(), std::string(JOV_TEST_DATA_DIR) + "/beam_arc_length.py",
                                     out, std::to_string(k), std::to_string(span)};
    // Full precision: std::to_string keeps six decimals only.
    argv[3] = [&] {
        // k is about 3.5e-7, which six decimals would turn into 0.000000.
        std::ostringstream s;
        s.precision(17);
        s << k;
        return s.str();
    }();
    argv[4] = [&] {
        std::ostringstream s;
        s.precision(17);
        s << span;
        return s.str();
    }();
    for (const auto& i : intervals)
        for (double v : {i.first, i.second})
        {
            std::ostringstream s;
            s.precision(17);
            s << v;
            argv.push_back(s.str());
        }
    ASSERT_EQ(0, TestSupport::RunProcess(argv));
    std::ifstream in(out);
    for (const auto& i : intervals)
    {
        double expected = NaN;
        ASSERT_TRUE(in >> expected);
        // The last interval runs backwards and may have a negative length; fabs keeps the
        // tolerance positive.
        EXPECT_NEAR(expected, law.ArcLength(i.first, i.second), 1e-3 * std::fabs(expected))
            << i.first << " .. " << i.second;
    }
    std::filesystem::remove(out);
}

TEST(BendingFunction, SearchesReportBracketsThatMissOrNeverClose)
{
    const BendingFunctionBeamDeflection law(100, 10);
    // A marker value: the failed searches must leave it as it is.
    double angle = 7.0;
    // Both ends above the curve at the origin: no straddle.
    EXPECT_FALSE(law.SearchAngleByDichotomy(0, 0, 1, 60, 80, angle));
    // Both ends below.
    EXPECT_FALSE(law.SearchAngleByDichotomy(0, 0, 1, -80, -60, angle));
    EXPECT_EQ(7.0, angle);
    // A bracket already within the height precision succeeds and leaves the angle alone.
    EXPECT_TRUE(law.SearchAngleByDichotomy(0, 0, 0.001, -10, 30, angle));
    EXPECT_EQ(7.0, angle);

    // NaN would halve for ever.
    EXPECT_FALSE(law.SearchAngleByDichotomy(0, 0, 1, NaN, 30, angle));
    EXPECT_FALSE(law.SearchAngleByDichotomy(0, 0, NaN, -10, 30, angle));
    double x = 0, y = 0;
    EXPECT_FALSE(law.SearchXYByDichotomy(0, 0, -30, NaN, 10, x, y));
    // A huge range still closes: the halves meet in doubles.
    EXPECT_TRUE(law.SearchXYByDichotomy(0, 0, -30, 0, 1e300, x, y));
}

TEST(BendingFunction, SearchesLandOnTheCurve)
{
    const BendingFunctionBeamDeflection law(100, 10);
    double angle = 0;
    // The caller may pass its output as a bound.
    angle = law.SlopeDeg(0);
    ASSERT_TRUE(law.SearchAngleByDichotomy(0, 0, 5, angle - 10, angle + 10, angle));
    double x, y;
    law.Point1(0, 0, 5, angle, x, y);
    // Point1 goes 5 along the angle found, so the point must lie on the curve and at a squared
    // distance of 25 from the origin.
    EXPECT_NEAR(law.F(x), y, 0.002);
    EXPECT_NEAR(25.0, x * x + y * y, 1e-9);

    // The level ray from x = 40 meets the symmetric curve again at x = 60.
    double rx = 1, ry = 1;
    // The range starts at 0.1 because the ray's own starting point also lies on the curve.
    EXPECT_TRUE(law.SearchXYByDichotomy(40, law.F(40), 0, 0.1, 50, rx, ry));
    EXPECT_NEAR(60.0, rx, 1e-4);
    EXPECT_EQ(law.F(40), ry);
    rx = 1;
    EXPECT_TRUE(law.SearchXYByDichotomy(0, 0, 0, 1, 1.00001, rx, ry));
    EXPECT_EQ(1.0, rx) << "a closed range leaves the outputs alone";
}

TEST(BendingFunction, PointSetsFollowTheCurve)
{
    const BendingFunctionBeamDeflection law(100, 10);
    law.Initialize(100);
    // Entries already there: the set goes on from what it appended itself.
    std::vector<std::pair<double, double>> points{{-5, -5}};
    std::vector<double> angles{99, 98};
    law.BuildEvenlySpacedPointSet(100, 20, points, angles);
    // Twenty steps append 21 points and 21 angles to the one point and two angles already there.
    ASSERT_EQ(22u, points.size());
    ASSERT_EQ(23u, angles.size());
    EXPECT_EQ(0.0, points[1].first);
    for (std::size_t i = 2; i < points.size(); ++i)
    {
        const double dx = points[i].first - points[i - 1].first, dy = points[i].second - points[i - 1].second;
        EXPECT_NEAR(5.0, std::hypot(dx, dy), 1e-9);
        EXPECT_NEAR(law.F(points[i].first), points[i].second, 0.002);
        // angles held one more entry than points beforehand, so the direction of the step that
        // ends at points[i] is angles[i + 1].
        EXPECT_NEAR(std::atan2(dy, dx) * 180 / JovBasics::AngleMath::kPi, angles[i + 1], 1e-9);
    }

    std::vector<std::pair<double, double>> constant;
    std::vector<double> directions;
    law.BuildConstantAnglePointSet(30, 2, constant, directions);
    // Makes sure that the loop below compares at least two steps.
    ASSERT_GE(constant.size(), 3u);
    ASSERT_EQ(constant.size(), directions.size());
    double length = 0;
    for (std::size_t i = 1; i < constant.size(); ++i)
    {
        // ddF(0) = 0: the directions decrease.
        EXPECT_DOUBLE_EQ(directions[i - 1] - 2, directions[i]);
        EXPECT_EQ(law.F(constant[i].first), constant[i].second);
        length += std::hypot(constant[i].first - constant[i - 1].first, constant[i].second - constant[i - 1].second);
    }
    // The set goes on until the chords have covered the requested length, so the last one may pass
    // it.
    EXPECT_GE(length, 30.0);
}
} // namespace
