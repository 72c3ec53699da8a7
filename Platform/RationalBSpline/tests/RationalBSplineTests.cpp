/*
 * Tests curve evaluation against known geometry, hand-computed values and ezdxf, and checks that
 * malformed definitions are refused. The well-formed definitions sit in one shared table, which
 * some tests index by position and the ezdxf comparison walks in full.
 */
#include <RationalBSpline/RationalBSpline.h>

#include <TestSupport/RunProcess.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace
{
using RationalBSpline::CheckDefinition;
using RationalBSpline::MakePlanarCurve;

// The cosine of 45 degrees, the middle weight that turns a quadratic over a right-angled corner
// into an exact quarter circle.
const double kHalfSqrt2 = std::sqrt(2.0) / 2.0;

// Input for MakePlanarCurve: xy holds x, y pairs, so the point count is half its size, and knots
// is the full vector.
struct Definition
{
    const char* name;
    std::size_t degree;
    std::vector<double> xy;
    std::vector<double> knots;
    std::vector<double> weights;
};

// Tests take entries 0 and 1 by index, so new definitions belong at the end.
const std::vector<Definition>& Table()
{
    static const std::vector<Definition> table = {
        {"rational quarter circle", 2, {1, 0, 1, 1, 0, 1}, {0, 0, 0, 1, 1, 1}, {1, kHalfSqrt2, 1}},
        {"clamped cubic",
         3,
         {0, 0, 1, 3, 3, 4, 5, 1, 7, 2, 8, 0},
         {0, 0, 0, 0, 0.3, 0.7, 1, 1, 1, 1},
         {1, 1, 1, 1, 1, 1}},
        {"weighted cubic", 3, {0, 0, 2, 5, 6, 5, 8, 0}, {0, 0, 0, 0, 2, 2, 2, 2}, {1, 3, 0.5, 1}},
    };
    return table;
}

// The radius shows whether the weights are applied: with unit weights the midpoint would be (0.75,
// 0.75), at distance 1.06 from the centre instead of 1.
TEST(RationalBSpline, QuarterCircleLiesOnTheCircle)
{
    const Definition& d = Table()[0];
    const auto curve = MakePlanarCurve(d.degree, d.xy, d.knots, d.weights);
    for (int i = 0; i <= 20; ++i)
    {
        double p[2] = {};
        ASSERT_TRUE(curve.EvPoint(i / 20.0, p));
        EXPECT_NEAR(std::hypot(p[0], p[1]), 1.0, 1e-12) << i;
    }
}

// At 0.5 the quadratic basis is 0.25, 0.5, 0.25, which gives x = 0.25 + 0.5 = 0.75. Were the
// weight 5 used, x would be 2.75 / 3, about 0.917.
TEST(RationalBSpline, NonRationalCurveIgnoresTheWeights)
{
    RationalBSpline::Curve curve(2, false, 3, 3);
    const double xy[] = {1, 0, 1, 1, 0, 1};
    for (int i = 0; i < 3; ++i)
    {
        curve.SetCV(i, xy[2 * i], xy[2 * i + 1]);
        curve.SetWeight(i, i == 1 ? 5.0 : 1.0);
    }
    // Sets 0 0 1 1, which the curve pads to the full vector 0 0 0 1 1 1.
    for (int i = 0; i < curve.KnotCount(); ++i)
        curve.SetKnot(i, i < 2 ? 0.0 : 1.0);
    double p[2] = {};
    ASSERT_TRUE(curve.EvPoint(0.5, p));
    EXPECT_DOUBLE_EQ(p[0], 0.75);
    EXPECT_DOUBLE_EQ(p[1], 0.75);
}

TEST(RationalBSpline, DomainEndsAreTheEndPointsOfAClampedCurve)
{
    const Definition& d = Table()[1];
    const auto curve = MakePlanarCurve(d.degree, d.xy, d.knots, d.weights);
    // Starting values outside the expected domain, so outputs left unset would fail the
    // comparisons.
    double t0 = -1;
    double t1 = -1;
    ASSERT_TRUE(curve.GetDomain(t0, t1));
    EXPECT_EQ(t0, 0.0);
    EXPECT_EQ(t1, 1.0);
    double p[2] = {};
    // The upper end belongs to no half-open knot span, so this covers the span search's handling
    // of the last parameter.
    ASSERT_TRUE(curve.EvPoint(t1, p));
    EXPECT_DOUBLE_EQ(p[0], 8.0);
    EXPECT_DOUBLE_EQ(p[1], 0.0);
    ASSERT_TRUE(curve.EvPoint(t0, p));
    EXPECT_DOUBLE_EQ(p[0], 0.0);
}

TEST(RationalBSpline, MalformedDefinitionsAreReportedAndNotEvaluated)
{
    struct Case
    {
        const char* name;
        std::size_t degree;
        std::size_t count;
        std::vector<double> knots;
        std::vector<double> weights;
        const char* message;
    };
    // CheckDefinition returns the first problem it meets, so each row has to pass the checks that
    // come before the one it names. The first row, for example, has the 3 + 3 + 1 = 7 knots its
    // size calls for, and only then too few points.
    const std::vector<Case> cases = {
        {"too few points", 3, 3, {0, 0, 0, 0, 1, 1, 1}, {1, 1, 1}, "fewer control points"},
        {"short knot vector", 2, 3, {0, 0, 0, 1, 1}, {1, 1, 1}, "5 knots for 3"},
        {"decreasing knots", 2, 3, {0, 0, 1, 0.5, 1, 1}, {1, 1, 1}, "non-decreasing"},
        {"empty domain", 2, 3, {0, 0, 0, 0, 1, 1}, {1, 1, 1}, "empty parameter domain"},
        {"missing weight", 2, 3, {0, 0, 0, 1, 1, 1}, {1, 1}, "2 weights for 3"},
        {"zero weight", 2, 3, {0, 0, 0, 1, 1, 1}, {1, 0, 1}, "positive"},
        {"not a number", 2, 3, {0, 0, 0, NAN, 1, 1}, {1, 1, 1}, "non-decreasing"},
    };
    for (const Case& c : cases)
    {
        const std::string problem = CheckDefinition(c.degree, c.count, c.knots, c.weights);
        EXPECT_NE(problem.find(c.message), std::string::npos) << c.name << ": " << problem;
    }
    // The same refusal through a Curve: its knots are valid, so the zero weight alone stops the
    // evaluation.
    RationalBSpline::Curve zeroWeight(2, true, 3, 3);
    zeroWeight.SetWeight(1, 0.0);
    for (int i = 0; i < zeroWeight.KnotCount(); ++i)
        zeroWeight.SetKnot(i, i < 2 ? 0.0 : 1.0);
    double p[2] = {};
    EXPECT_FALSE(zeroWeight.EvPoint(0.5, p));
    EXPECT_FALSE(zeroWeight.Problem().empty());
    // One past the end in both cases: 3 points end at index 2, and 3 + 3 - 2 = 4 settable knots
    // end at index 3.
    EXPECT_FALSE(zeroWeight.SetCV(3, 0, 0));
    EXPECT_FALSE(zeroWeight.SetKnot(4, 0));
}

// ezdxf evaluates each definition of the table at the same parameters; every point agrees.
TEST(RationalBSpline, AgreesWithEzdxf)
{
    // 17 samples make 16 equal steps, with both ends of the domain included.
    const int samples = 17;
    for (const Definition& d : Table())
    {
        std::ostringstream script;
        // 17 significant digits carry a double through text unchanged, so Python works on the very
        // same numbers.
        script.precision(17);
        script << "from ezdxf.math import BSpline\n"
               << "cp=[";
        for (std::size_t i = 0; i + 1 < d.xy.size(); i += 2)
            script << "(" << d.xy[i] << "," << d.xy[i + 1] << "),";
        script << "]\nkn=[";
        for (double k : d.knots)
            script << k << ",";
        script << "]\nw=[";
        for (double w : d.weights)
            script << w << ",";
        // ezdxf takes the order, not the degree, and the full knot vector. The script reads the
        // domain from the same two knots as GetDomain, kn[degree] and kn[count].
        script << "]\ns=BSpline(cp, order=" << d.degree + 1 << ", knots=kn, weights=w)\n"
               << "t0,t1=kn[" << d.degree << "],kn[" << d.xy.size() / 2 << "]\n"
               << "for i in range(" << samples << "):\n"
               << "    p=s.point(t0+(t1-t0)*i/" << samples - 1 << ")\n"
               << "    print(repr(p.x), repr(p.y))\n";
        std::string output;
        // A failed run of the script fails the test instead of skipping it, so ezdxf has to be
        // installed where these tests run.
        ASSERT_EQ(TestSupport::RunProcess({TestSupport::Python3(), "-c", script.str()}, output), 0)
            << d.name << ": ezdxf (python3-ezdxf, installed by scripts/setup) did not run:\n"
            << output;
        const auto curve = MakePlanarCurve(d.degree, d.xy, d.knots, d.weights);
        double t0 = 0;
        double t1 = 0;
        ASSERT_TRUE(curve.GetDomain(t0, t1)) << d.name;
        std::istringstream lines(output);
        for (int i = 0; i < samples; ++i)
        {
            double ex = 0;
            double ey = 0;
            // The script prints one x y pair per sample; output that is short or not numeric stops
            // the test here.
            ASSERT_TRUE(lines >> ex >> ey) << d.name << ": " << output;
            double p[2] = {};
            ASSERT_TRUE(curve.EvPoint(t0 + (t1 - t0) * i / (samples - 1), p));
            EXPECT_NEAR(p[0], ex, 1e-6) << d.name << " sample " << i;
            EXPECT_NEAR(p[1], ey, 1e-6) << d.name << " sample " << i;
        }
    }
}
} // namespace
