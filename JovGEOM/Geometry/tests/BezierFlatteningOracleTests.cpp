// The polyline of a chain against an independent numpy float32 evaluation of the Bernstein
// form at t = k / 32 (data/bezier_oracle.py): the midpoint subdivision must land on the curve.
#include "BezierFixtures.h"

#include <TestSupport/RunProcess.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <locale>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
// Returns the script's points in chain order, as many per segment as chords says. The chain's
// first point is not among them, so point i here belongs to polyline point i + 1. The process id
// in the file name keeps test processes running at the same time from overwriting each other's
// input.
std::vector<CJovPoint> OraclePoints(const CBezierCurve& chain, int32_t chords)
{
    const std::string segments = testing::TempDir() + "bezier_oracle_" + std::to_string(getpid()) + ".txt";
    {
        // The inner block closes the file, and so flushes it, before the script reads it. Nine
        // significant digits carry a float through text unchanged, and the classic locale fixes
        // the form of the numbers.
        std::ofstream out(segments);
        out.imbue(std::locale::classic());
        out.precision(9);
        for (int32_t i = 0; i < chain.GetCount(); ++i)
        {
            const CBezier& s = chain.GetAt(i);
            out << s.GetStart().GetX() << ' ' << s.GetStart().GetY() << ' ' << s.GetEnd().GetX() << ' '
                << s.GetEnd().GetY() << ' ' << s.GetControl1().GetX() << ' ' << s.GetControl1().GetY() << ' '
                << s.GetControl2().GetX() << ' ' << s.GetControl2().GetY() << '\n';
        }
    }
    std::string output;
    const int status = TestSupport::RunProcess(
        {TestSupport::Python3(), JOV_TEST_DATA_DIR "/bezier_oracle.py", std::to_string(chords), segments}, output);
    std::remove(segments.c_str());
    EXPECT_EQ(status, 0) << "the numpy evaluation did not run: " << output;
    std::istringstream in(output);
    in.imbue(std::locale::classic());
    std::vector<CJovPoint> points;
    float x = 0.0f, y = 0.0f;
    // Reading stops at the first text that is not a pair of numbers. A failed run can thus give a
    // short list, and the caller's size check then ends the test.
    while (in >> x >> y)
        points.emplace_back(x, y);
    return points;
}
} // namespace

TEST(BezierFlatteningOracle, PolylinePointsLieOnTheFloat32Curve)
{
    ScopedDefinition settings(6);
    CBezierCurve chain = ThreeSegmentChain();
    // Far from the origin and large, where float rounding weighs most.
    chain.AddSegment(20.0f, 55.0f, 4000.5f, -2500.25f, -1000.0f, 3000.0f, 5000.0f, 100.0f);
    chain.AddSegment(4000.5f, -2500.25f, 4000.625f, -2500.125f, 4000.5f, -2500.0f, 4000.75f, -2500.5f);
    const std::vector<CJovPoint> polyline = chain.GetPolyline();
    ASSERT_EQ(polyline.size(), 32u * 5u + 1u);
    const std::vector<CJovPoint> expected = OraclePoints(chain, 32);
    ASSERT_EQ(expected.size() + 1, polyline.size());
    EXPECT_TRUE(SameBits(polyline[0], chain.GetAt(0).GetStart()));
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        const CJovPoint& got = polyline[i + 1];
        const CJovPoint& want = expected[i];
        // A few float roundings of the largest coordinate of the segment's control polygon.
        const CBezier& s = chain.GetAt(static_cast<int32_t>(i / 32));
        float scale = 1.0f;
        for (const CJovPoint& p : {s.GetStart(), s.GetEnd(), s.GetControl1(), s.GetControl2()})
            scale = std::max({scale, std::fabs(p.GetX()), std::fabs(p.GetY())});
        // The last factor is the float epsilon, so the tolerance grows with the segment: about
        // 2.9e-5 where the largest coordinate is 60, and about 0.0024 where a handle reaches 5000.
        const float tolerance = 4.0f * scale * 1.1920929e-7f;
        EXPECT_NEAR(got.GetX(), want.GetX(), tolerance) << "point " << i + 1;
        EXPECT_NEAR(got.GetY(), want.GetY(), tolerance) << "point " << i + 1;
    }
}
