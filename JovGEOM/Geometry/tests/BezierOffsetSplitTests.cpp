#include "BezierFixtures.h"

#include <Database/CBezierCurve.h>
#include <Geometry/MathFunctions.h>
#include <Database/CBezierConfig.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
float SplitDist(const CJovPoint& a, const CJovPoint& b) { return std::hypot(a.GetX() - b.GetX(), a.GetY() - b.GetY()); }

void ExpectSplitNear(const CJovPoint& p, float x, float y, float tol = 1e-4f)
{
    EXPECT_NEAR(p.GetX(), x, tol);
    EXPECT_NEAR(p.GetY(), y, tol);
}

// A straight chain of four segments along +x, nodes at 0, 10, 20, 30, 40, handles 3 long.
CBezierCurve FourStraightSegments()
{
    CBezierCurve chain;
    for (int i = 0; i < 4; ++i)
    {
        const float x = 10.0f * static_cast<float>(i);
        chain.AddSegment(x, 0.0f, x + 10.0f, 0.0f, x + 3.0f, 0.0f, x + 7.0f, 0.0f);
    }
    return chain;
}

class BezierSplit : public ::testing::Test
{
protected:
    BezierSplit()
    {
        GetBezierConfig() = CBezierConfig();
        GetBezierConfig().Courbure = 25;
        GetBezierConfig().Definition = 6;
    }
    ~BezierSplit() override { GetBezierConfig() = CBezierConfig(); }

    std::vector<CBezierCurve> Split(const CBezierCurve& chain, const std::vector<CJovPoint>& points,
                                    bool expected = true)
    {
        std::vector<CBezierCurve> pieces;
        EXPECT_EQ(chain.SplitAtPoints(points, pieces), expected);
        return pieces;
    }
};
} // namespace

TEST(BezierOffset, OneSegmentMovesRigidlyAlongTheChordNormal)
{
    CBezierCurve chain;
    chain.AddSegment(0.0f, 0.0f, 10.0f, 0.0f, 3.0f, 4.0f, 7.0f, -4.0f);
    const CBezierCurve before = chain;
    chain.Offset(2.0f, true);
    // +d along +x goes towards -y.
    ExpectSplitNear(chain.GetAt(0).GetStart(), 0.0f, -2.0f);
    ExpectSplitNear(chain.GetAt(0).GetControl1(), 3.0f, 2.0f);
    ExpectSplitNear(chain.GetAt(0).GetControl2(), 7.0f, -6.0f);
    ExpectSplitNear(chain.GetAt(0).GetEnd(), 10.0f, -2.0f);

    // A slanted chord: all four points move by the same vector, of length |d|.
    CBezierCurve slanted;
    slanted.AddSegment(1.0f, 2.0f, 7.0f, 10.0f, 0.0f, 8.0f, 9.0f, 3.0f);
    CBezierCurve moved = slanted;
    moved.Offset(-5.0f, false);
    const CBezier& s = slanted.GetAt(0);
    const CBezier& m = moved.GetAt(0);
    const float dx = m.GetStart().GetX() - s.GetStart().GetX();
    const float dy = m.GetStart().GetY() - s.GetStart().GetY();
    EXPECT_NEAR(std::hypot(dx, dy), 5.0f, 1e-4f);
    // Left of travel for a negative distance: the chord runs at atan(8/6), its left normal is (-0.8, 0.6).
    EXPECT_NEAR(dx, -4.0f, 1e-4f);
    EXPECT_NEAR(dy, 3.0f, 1e-4f);
    for (const auto& [a, b] : {std::pair{s.GetEnd(), m.GetEnd()}, std::pair{s.GetControl1(), m.GetControl1()},
                               std::pair{s.GetControl2(), m.GetControl2()}})
    {
        EXPECT_NEAR(b.GetX() - a.GetX(), dx, 1e-4f);
        EXPECT_NEAR(b.GetY() - a.GetY(), dy, 1e-4f);
    }

    chain = before;
    chain.Offset(0.0f, true);
    EXPECT_TRUE(SameBits(chain, before));
    CBezierCurve empty;
    empty.Offset(3.0f, true);
    EXPECT_EQ(empty.GetCount(), 0);
}

TEST(BezierOffset, InnerNodeMovesExactlyTheDistanceTowardsTheShiftedLinesCrossing)
{
    // A right-angle corner at (10, 0): +x then +y. With d = 1 both lines move right of travel,
    // to y = -1 and x = 11; they meet at (11, -1), so the node moves |d| along the diagonal.
    CBezierCurve chain;
    chain.AddSegment(0.0f, 0.0f, 10.0f, 0.0f, 3.0f, 0.0f, 8.0f, 0.0f);
    chain.AddSegment(10.0f, 0.0f, 10.0f, 20.0f, 10.0f, 2.0f, 10.0f, 15.0f);
    const CBezierCurve before = chain;
    chain.Offset(1.0f, true);
    const CJovPoint node = chain.GetAt(0).GetEnd();
    EXPECT_NEAR(SplitDist(node, before.GetAt(0).GetEnd()), 1.0f, 1e-5f);
    const float r = 1.0f / std::sqrt(2.0f);
    ExpectSplitNear(node, 10.0f + r, -r);
    EXPECT_TRUE(SameBits(chain.GetAt(1).GetStart(), node));
    // Chord 0 (10) is shorter than chord 1 (20): control 2 of segment 0 lengthens by |d| / 2;
    // the new chords |P J'| < |J' R| again lengthen control 1 of segment 1.
    EXPECT_NEAR(SplitDist(chain.GetAt(0).GetControl2(), node), 2.0f + 0.5f, 1e-4f);
    EXPECT_NEAR(SplitDist(chain.GetAt(1).GetControl1(), node), 2.0f + 0.5f, 1e-4f);
    // Ends shift along their own chord's normal.
    ExpectSplitNear(chain.GetAt(0).GetStart(), 0.0f, -1.0f);
    ExpectSplitNear(chain.GetAt(1).GetEnd(), 11.0f, 20.0f);

    // Any angle: the node moves exactly |d|.
    CBezierCurve sharp = ThreeSegmentChain();
    const CBezierCurve original = sharp;
    sharp.Offset(-3.0f, false);
    for (int32_t t = 0; t + 1 < sharp.GetCount(); ++t)
        EXPECT_NEAR(SplitDist(sharp.GetAt(t).GetEnd(), original.GetAt(t).GetEnd()), 3.0f, 1e-4f) << t;
}

TEST(BezierOffset, CollinearChordsFallBackToTheFirstChordsNormal)
{
    CBezierCurve chain = FourStraightSegments();
    chain.Offset(2.0f, true);
    for (int32_t t = 0; t < 4; ++t)
    {
        ExpectSplitNear(chain.GetAt(t).GetStart(), 10.0f * static_cast<float>(t), -2.0f);
        ExpectSplitNear(chain.GetAt(t).GetEnd(), 10.0f * static_cast<float>(t + 1), -2.0f);
    }
}

TEST(BezierOffset, ShortenedHandleEndsOnItsNodeAndMinusDDoesNotRestore)
{
    // Chord 0 (20) longer than chord 1 (10): control 2 of segment 0 (0.2 long) shrinks by
    // |d| / 2 = 1 and is clamped onto the node.
    CBezierCurve chain;
    chain.AddSegment(0.0f, 0.0f, 20.0f, 0.0f, 5.0f, 0.0f, 19.8f, 0.0f);
    chain.AddSegment(20.0f, 0.0f, 20.0f, 10.0f, 20.0f, 3.0f, 20.0f, 7.0f);
    const CBezierCurve before = chain;
    chain.Offset(2.0f, true);
    EXPECT_TRUE(SameBits(chain.GetAt(0).GetControl2(), chain.GetAt(0).GetEnd()));

    // Back by -d: the inner handles do not come back, the shrink or growth follows the chord
    // lengths, not the sign.
    chain.Offset(-2.0f, true);
    EXPECT_GT(SplitDist(chain.GetAt(1).GetControl1(), before.GetAt(1).GetControl1()), 0.5f);
    EXPECT_GT(SplitDist(chain.GetAt(0).GetControl2(), before.GetAt(0).GetControl2()), 0.1f);
}

TEST_F(BezierSplit, OnePointInSegmentTwoOfFour)
{
    const CBezierCurve chain = FourStraightSegments();
    const CJovPoint cut(25.0f, 0.0f);
    const std::vector<CBezierCurve> pieces = Split(chain, {cut});
    ASSERT_EQ(pieces.size(), 2u);
    ASSERT_EQ(pieces[0].GetCount(), 3);
    ASSERT_EQ(pieces[1].GetCount(), 2);
    EXPECT_TRUE(SameBits(pieces[0].GetAt(0), chain.GetAt(0)));
    EXPECT_TRUE(SameBits(pieces[0].GetAt(1), chain.GetAt(1)));
    const CBezier& first = pieces[0].GetAt(2);
    ExpectSplitNear(first.GetStart(), 20.0f, 0.0f);
    ExpectSplitNear(first.GetEnd(), 25.0f, 0.0f);
    // Ratio 1/2: control 1 at A + 3/4 (B - A); control 2 back along the chain, 25 % of 5.
    ExpectSplitNear(first.GetControl1(), 22.25f, 0.0f);
    ExpectSplitNear(first.GetControl2(), 23.75f, 0.0f);
    const CBezier& second = pieces[1].GetAt(0);
    ExpectSplitNear(second.GetStart(), 25.0f, 0.0f);
    ExpectSplitNear(second.GetControl1(), 26.25f, 0.0f);
    ExpectSplitNear(second.GetControl2(), 27.75f, 0.0f);
    ExpectSplitNear(second.GetEnd(), 30.0f, 0.0f);
    EXPECT_TRUE(SameBits(pieces[1].GetAt(1), chain.GetAt(3)));
    // The chain itself is not changed.
    EXPECT_TRUE(SameBits(chain, FourStraightSegments()));
}

TEST_F(BezierSplit, TwoPointsInOneSegmentAndThePointTwice)
{
    const CBezierCurve chain = FourStraightSegments();
    std::vector<CBezierCurve> pieces = Split(chain, {CJovPoint(22.0f, 0.0f), CJovPoint(26.0f, 0.0f)});
    ASSERT_EQ(pieces.size(), 3u);
    ASSERT_EQ(pieces[1].GetCount(), 1);
    const CBezier& middle = pieces[1].GetAt(0);
    ExpectSplitNear(middle.GetStart(), 22.0f, 0.0f);
    ExpectSplitNear(middle.GetEnd(), 26.0f, 0.0f);
    // Its first handle is the one made at the first cut (25 % of 8 = 2 along +x), shortened by
    // ratio 4 / 8: 2 x 3/4.
    ExpectSplitNear(middle.GetControl1(), 23.5f, 0.0f);
    ExpectSplitNear(middle.GetControl2(), 25.0f, 0.0f);

    pieces = Split(chain, {CJovPoint(25.0f, 0.0f), CJovPoint(25.0f, 0.0f)});
    ASSERT_EQ(pieces.size(), 3u);
    ASSERT_EQ(pieces[1].GetCount(), 1);
    ExpectSplitNear(pieces[1].GetAt(0).GetStart(), 25.0f, 0.0f);
    ExpectSplitNear(pieces[1].GetAt(0).GetEnd(), 25.0f, 0.0f);
}

TEST_F(BezierSplit, PointOnAJointAndAtTheStart)
{
    const CBezierCurve chain = FourStraightSegments();
    std::vector<CBezierCurve> pieces = Split(chain, {CJovPoint(20.0f, 0.0f)});
    ASSERT_EQ(pieces.size(), 2u);
    // Found in the earlier segment: its first control point kept (ratio 1).
    ASSERT_EQ(pieces[0].GetCount(), 2);
    ExpectSplitNear(pieces[0].GetAt(1).GetControl1(), 13.0f, 0.0f);
    ExpectSplitNear(pieces[0].GetAt(1).GetControl2(), 17.5f, 0.0f);
    // The next piece starts with a segment of zero length, control 2 halfway along the handle.
    ASSERT_EQ(pieces[1].GetCount(), 3);
    const CBezier& zero = pieces[1].GetAt(0);
    ExpectSplitNear(zero.GetStart(), 20.0f, 0.0f);
    ExpectSplitNear(zero.GetControl1(), 20.0f, 0.0f);
    ExpectSplitNear(zero.GetEnd(), 20.0f, 0.0f);
    ExpectSplitNear(zero.GetControl2(), 18.5f, 0.0f);

    pieces = Split(chain, {CJovPoint(0.0f, 0.0f)});
    ASSERT_EQ(pieces.size(), 2u);
    ASSERT_EQ(pieces[0].GetCount(), 1);
    const CBezier& start = pieces[0].GetAt(0);
    ExpectSplitNear(start.GetEnd(), 0.0f, 0.0f);
    ExpectSplitNear(start.GetControl1(), 1.5f, 0.0f);
    ExpectSplitNear(start.GetControl2(), 0.0f, 0.0f);
    ASSERT_EQ(pieces[1].GetCount(), 4);
    ExpectSplitNear(pieces[1].GetAt(0).GetControl2(), 7.0f, 0.0f);
}

TEST_F(BezierSplit, SkippedPointsBackwardPointsAndNoPoints)
{
    const CBezierCurve chain = FourStraightSegments();
    // Off the chain: skipped, the other point still cuts.
    std::vector<CBezierCurve> pieces = Split(chain, {CJovPoint(15.0f, 3.0f), CJovPoint(35.0f, 0.0f)});
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0].GetCount(), 4);
    // A point in an earlier segment than the last cut's is skipped.
    pieces = Split(chain, {CJovPoint(35.0f, 0.0f), CJovPoint(5.0f, 0.0f)});
    EXPECT_EQ(pieces.size(), 2u);
    // Two points in one segment against the chain's direction: a piece that runs backwards.
    pieces = Split(chain, {CJovPoint(27.0f, 0.0f), CJovPoint(23.0f, 0.0f)});
    ASSERT_EQ(pieces.size(), 3u);
    ExpectSplitNear(pieces[1].GetAt(0).GetStart(), 27.0f, 0.0f);
    ExpectSplitNear(pieces[1].GetAt(0).GetEnd(), 23.0f, 0.0f);

    Split(chain, {CJovPoint(15.0f, 3.0f)}, false);
    Split(chain, {}, false);
    Split(CBezierCurve(), {CJovPoint(0.0f, 0.0f)}, false);
}

TEST_F(BezierSplit, CourbureZeroPutsBothNewHandlesOnTheCut)
{
    GetBezierConfig().Courbure = 0;
    const std::vector<CBezierCurve> pieces = Split(FourStraightSegments(), {CJovPoint(25.0f, 0.0f)});
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_TRUE(SameBits(pieces[0].GetAt(2).GetControl2(), CJovPoint(25.0f, 0.0f)));
    EXPECT_TRUE(SameBits(pieces[1].GetAt(0).GetControl1(), CJovPoint(25.0f, 0.0f)));
}

TEST_F(BezierSplit, SegmentThatStartsWhereItEndsKeepsItsHandles)
{
    // A loop from (0, 0) back to (0, 0): no chord, so no ratio; the outer handles stay.
    CBezierCurve loop;
    loop.AddSegment(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 40.0f, 40.0f, 0.0f);
    const std::vector<CJovPoint> polyline = loop.GetPolyline();
    const CJovPoint cut = polyline[polyline.size() / 2];
    const std::vector<CBezierCurve> pieces = Split(loop, {cut});
    ASSERT_EQ(pieces.size(), 2u);
    for (const CBezierCurve& piece : pieces)
        for (int32_t i = 0; i < piece.GetCount(); ++i)
        {
            const CBezier& s = piece.GetAt(i);
            for (const CJovPoint& p : {s.GetStart(), s.GetEnd(), s.GetControl1(), s.GetControl2()})
                EXPECT_TRUE(std::isfinite(p.GetX()) && std::isfinite(p.GetY()));
        }
    EXPECT_TRUE(SameBits(pieces[0].GetAt(0).GetControl1(), CJovPoint(0.0f, 40.0f)));
    EXPECT_TRUE(SameBits(pieces[1].GetAt(0).GetControl2(), CJovPoint(40.0f, 0.0f)));
}
