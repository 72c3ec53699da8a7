/*
 * Crosses pairs of entities after moving each sideways by its own offset, and checks which
 * crossing comes back for a given reference point. Small builders make segments, arcs and straight
 * Bezier chains whose chord joints fall at known places, so each expected point can be worked out
 * by hand. The first tests call the pair-specific functions directly; the last goes through the
 * dispatcher that accepts any two entities. Outputs are preset to -7 where a test must show that
 * nothing was written. The chord count comes from a global Bezier configuration, which the fixture
 * sets for each test.
 */
#include <Database/CBddArc.h>
#include <Database/CBddBezier.h>
#include <Database/CBddPoint.h>
#include <Database/CBddSeg.h>
#include <Database/CBezierConfig.h>
#include <Database/OffsetIntersections.h>

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace
{
// x and y are the middle of the segment, not an end: Segment(16.5, 50, 90, 1) runs from (16.5, 49)
// to (16.5, 51).
CBddSeg Segment(float x, float y, float angle, float halfLength = 10.0f)
{
    return CBddSeg(x, y, angle, halfLength, 0, CListAsso(), 0, 0, 0, 0, 0);
}

// The constructor takes the start angle before the radius and the sweep last, unlike the parameter
// order here. The defaults give a full circle.
CBddArc Arc(float x, float y, float radius, float start = 0.0f, float sweep = 360.0f)
{
    return CBddArc(x, y, start, radius, 0, CListAsso(), 0, 0, 0, 0, 0, sweep);
}

// Straight pieces through the nodes, handles at the thirds: at Definition 6 each piece is 32
// equal chords.
CBddBezier Chain(const std::vector<CJovPoint>& nodes)
{
    // With the handles at the thirds the cubic is linear in its parameter, so equal parameter
    // steps give equal chords. A piece 32 long therefore has joints exactly one unit apart, which
    // the expected values below rely on.
    CBezierCurve curve;
    // Written as i + 1 < size so that an empty list does not wrap the unsigned size; fewer than
    // two nodes add no piece.
    for (size_t i = 0; i + 1 < nodes.size(); ++i)
    {
        const CJovPoint& a = nodes[i];
        const CJovPoint& b = nodes[i + 1];
        const float dx = b.GetX() - a.GetX();
        const float dy = b.GetY() - a.GetY();
        curve.AddSegment(a.GetX(), a.GetY(), b.GetX(), b.GetY(), a.GetX() + dx / 3.0f, a.GetY() + dy / 3.0f,
                         a.GetX() + 2.0f * dx / 3.0f, a.GetY() + 2.0f * dy / 3.0f);
    }
    return CBddBezier(curve, 0, CListAsso(), 0, 0, 0);
}

class OffsetBezier : public ::testing::Test
{
protected:
    OffsetBezier()
    {
        // The reset comes first, since it would overwrite the Definition set after it.
        GetBezierConfig() = CBezierConfig();
        GetBezierConfig().Definition = 6;
    }
    // The configuration outlives the test, so the defaults are put back for whatever runs next in
    // the process.
    ~OffsetBezier() override { GetBezierConfig() = CBezierConfig(); }
};

struct Found
{
    int32_t result;
    float x1, y1, x2, y2;
};

Found Dispatch(const CBdd& a, const CBdd& b, float offset1, float offset2, float refX, float refY)
{
    // -7 is none of the coordinates expected below, so a value still at -7 shows that the call
    // left it alone.
    Found f{0, -7.0f, -7.0f, -7.0f, -7.0f};
    f.result = IntersectOffsetEntities(&a, &b, offset1, offset2, refX, refY, &f.x1, &f.y1, &f.x2, &f.y2);
    return f;
}
} // namespace

TEST_F(OffsetBezier, LineAndChainInEitherOrderWithTheirOwnOffsets)
{
    const CBddBezier chain = Chain({{0.0f, 0.0f}, {32.0f, 0.0f}});
    // It spans only y = 49 to 51 yet must meet the chain at y = 0: the segment counts as an
    // endless line.
    const CBddSeg vertical = Segment(16.5f, 50.0f, 90.0f, 1.0f);
    struct Case
    {
        float chainOffset, segmentOffset, x, y;
    };
    // A positive offset moves the chain (along +x) towards -y and the vertical line towards +x.
    for (const Case& c : {Case{0.0f, 0.0f, 16.5f, 0.0f}, Case{2.0f, 0.0f, 16.5f, -2.0f}, Case{0.0f, 1.0f, 17.5f, 0.0f},
                          Case{-1.0f, 0.5f, 17.0f, 1.0f}})
    {
        SCOPED_TRACE(testing::Message() << c.chainOffset << " " << c.segmentOffset);
        float x = 0.0f;
        float y = 0.0f;
        ASSERT_EQ(IntersectOffsetLineBezier(&chain, &vertical, c.chainOffset, c.segmentOffset, 0.0f, 0.0f, &x, &y), 1);
        EXPECT_NEAR(x, c.x, 1e-3f);
        EXPECT_NEAR(y, c.y, 1e-3f);
        // The offsets swap places along with the entities, because each belongs to the argument in
        // the same position.
        ASSERT_EQ(IntersectOffsetLineBezier(&vertical, &chain, c.segmentOffset, c.chainOffset, 0.0f, 0.0f, &x, &y), 1);
        EXPECT_NEAR(x, c.x, 1e-3f);
        EXPECT_NEAR(y, c.y, 1e-3f);
    }
    // Up to half a chord (0.5 here) beyond the chain's last chord, not further.
    float x = -7.0f;
    float y = -7.0f;
    // The chain ends at x = 32, so this line is 0.3 past it, within the half chord; the next one,
    // at 0.6, is not.
    const CBddSeg past = Segment(32.3f, 0.0f, 90.0f);
    EXPECT_EQ(IntersectOffsetLineBezier(&chain, &past, 0.0f, 0.0f, 0.0f, 0.0f, &x, &y), 1);
    const CBddSeg farther = Segment(32.6f, 0.0f, 90.0f);
    // The hit before wrote x, so it is preset again to show that a miss leaves it untouched.
    x = -7.0f;
    EXPECT_EQ(IntersectOffsetLineBezier(&chain, &farther, 0.0f, 0.0f, 0.0f, 0.0f, &x, &y), 0);
    EXPECT_EQ(x, -7.0f);
    // Two segments, or an arc in place of the segment: not this case.
    EXPECT_EQ(IntersectOffsetLineBezier(&vertical, &past, 0.0f, 0.0f, 0.0f, 0.0f, &x, &y), 0);
    const CBddArc circle = Arc(0.0f, 0.0f, 5.0f);
    EXPECT_EQ(IntersectOffsetLineBezier(&circle, &chain, 0.0f, 0.0f, 0.0f, 0.0f, &x, &y), 0);
}

TEST_F(OffsetBezier, NearestCrossingToTheReferenceWins)
{
    // A V: the line y = 8 crosses it at (8, 8) and (24, 8).
    const CBddBezier vee = Chain({{0.0f, 0.0f}, {16.0f, 16.0f}, {32.0f, 0.0f}});
    // From the reference (0, 0) the crossings are about 11.3 and 25.3 away, so (8, 8) wins; from
    // (30, 0) they are about 23.4 and 10 away, so (24, 8) wins.
    const CBddSeg line = Segment(16.0f, 8.0f, 0.0f);
    const CBddArc circle = Arc(16.0f, -4.0f, 15.0f);
    for (const auto& [refX, expectedX] : {std::pair{0.0f, 8.0f}, std::pair{30.0f, 24.0f}})
    {
        float x = 0.0f;
        float y = 0.0f;
        ASSERT_EQ(IntersectOffsetLineBezier(&vee, &line, 0.0f, 0.0f, refX, 0.0f, &x, &y), 1);
        EXPECT_NEAR(x, expectedX, 1e-3f);
        EXPECT_NEAR(y, 8.0f, 1e-3f);
        // The circle about (16, -4) of radius 15 meets each arm twice, on either side.
        ASSERT_EQ(IntersectOffsetArcBezier(&circle, &vee, 0.0f, 0.0f, refX, 0.0f, &x, &y), 1);
        // The left arm is met at x of about 2.46 and 9.54, the right one at the mirror images.
        // Only the side and the distance from the centre are checked, not which of the two on that
        // arm is returned.
        EXPECT_EQ(x < 16.0f, refX < 16.0f);
        EXPECT_NEAR(std::hypot(x - 16.0f, y + 4.0f), 15.0f, 1e-2f);
    }
}

TEST_F(OffsetBezier, ArcAndChainTakeTheMovedCircle)
{
    // Starting at -15.5 puts the joints on half units, so crossings at -10, 10 and 12 fall in the
    // middle of a chord.
    const CBddBezier chain = Chain({{-15.5f, 0.0f}, {16.5f, 0.0f}});
    // Only the circle counts, not the arc's sweep.
    const CBddArc arc = Arc(0.0f, 0.0f, 10.0f, 90.0f, 45.0f);
    struct Case
    {
        float refX, arcOffset, x;
    };
    // The arc covers 90 to 135 degrees, so none of these points lies on it. In the last case
    // offset 2 grows the radius from 10 to 12.
    for (const Case& c : {Case{20.0f, 0.0f, 10.0f}, Case{-20.0f, 0.0f, -10.0f}, Case{20.0f, 2.0f, 12.0f}})
    {
        float x = 0.0f;
        float y = 0.0f;
        ASSERT_EQ(IntersectOffsetArcBezier(&chain, &arc, 0.0f, c.arcOffset, c.refX, 0.0f, &x, &y), 1);
        EXPECT_NEAR(x, c.x, 1e-3f);
        EXPECT_NEAR(y, 0.0f, 1e-3f);
    }
    // Its lowest point is y = 3, so it does not reach the chain at y = 0.
    const CBddArc small = Arc(0.0f, 5.0f, 2.0f);
    float x = -7.0f;
    float y = -7.0f;
    EXPECT_EQ(IntersectOffsetArcBezier(&arc, &chain, 0.0f, 0.0f, 0.0f, 0.0f, &x, &y), 1);
    EXPECT_EQ(IntersectOffsetArcBezier(&small, &chain, 0.0f, 0.0f, 0.0f, 0.0f, &x, &y), 0);
}

TEST_F(OffsetBezier, TwoChainsMeetInsideChordsOnly)
{
    const CBddBezier horizontal = Chain({{0.0f, 0.0f}, {32.0f, 0.0f}});
    // Joints at half units in y, against whole units in x on the horizontal chain, put the
    // crossing (16.5, 0) mid-chord on both.
    const CBddBezier vertical = Chain({{16.5f, -15.5f}, {16.5f, 16.5f}});
    float x = 0.0f;
    float y = 0.0f;
    ASSERT_EQ(IntersectOffsetBeziers(&horizontal, &vertical, 0.0f, 0.0f, 0.0f, 0.0f, &x, &y), 1);
    EXPECT_NEAR(x, 16.5f, 1e-3f);
    EXPECT_NEAR(y, 0.0f, 1e-3f);
    // Each moved to the right of its travel: y = -1 and x = 17.5.
    ASSERT_EQ(IntersectOffsetBeziers(&horizontal, &vertical, 1.0f, 1.0f, 0.0f, 0.0f, &x, &y), 1);
    EXPECT_NEAR(x, 17.5f, 1e-3f);
    EXPECT_NEAR(y, -1.0f, 1e-3f);
    // At a joint of the horizontal chain: nothing.
    const CBddBezier onJoint = Chain({{16.0f, -15.5f}, {16.0f, 16.5f}});
    // x = 16 is where two horizontal chords meet. Unlike the line case, no overshoot past a chord
    // end is accepted here.
    x = -7.0f;
    EXPECT_EQ(IntersectOffsetBeziers(&horizontal, &onJoint, 0.0f, 0.0f, 0.0f, 0.0f, &x, &y), 0);
    EXPECT_EQ(x, -7.0f);
    const CBddSeg segment = Segment(16.5f, 0.0f, 90.0f);
    EXPECT_EQ(IntersectOffsetBeziers(&horizontal, &segment, 0.0f, 0.0f, 0.0f, 0.0f, &x, &y), 0);
}

TEST_F(OffsetBezier, DispatcherAnswersEveryPairOfSegmentsArcsAndChains)
{
    const CBddSeg segment = Segment(16.5f, 0.0f, 90.0f, 20.0f);
    const CBddSeg horizontal = Segment(0.0f, 3.0f, 0.0f, 20.0f);
    const CBddArc arc = Arc(16.5f, 0.0f, 4.0f);
    const CBddArc arc2 = Arc(22.5f, 0.0f, 4.0f);
    const CBddBezier chain = Chain({{0.0f, 3.0f}, {32.0f, 3.0f}});
    const CBddBezier chain2 = Chain({{16.5f, -15.5f}, {16.5f, 16.5f}});

    // Segment pairs: only the first pair is written.
    Found f = Dispatch(segment, horizontal, 0.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_EQ(f.result, 1);
    EXPECT_NEAR(f.x1, 16.5f, 1e-4f);
    EXPECT_NEAR(f.y1, 3.0f, 1e-4f);
    EXPECT_EQ(f.x2, -7.0f);

    // Segment and arc, either order, the segment keeping its own offset: both pairs, nearer to
    // the reference first.
    for (const bool segmentFirst : {true, false})
    {
        // Offset 1 makes the radius 5, so y = 3 is met at 16.5 - 4 and 16.5 + 4. The reference is
        // equally far from both, hence the check on their sum, 33, which holds in either order.
        // The crossing at 20.5 lies beyond the segment's end at x = 20 and still counts.
        f = segmentFirst ? Dispatch(horizontal, arc, 0.0f, 1.0f, 16.5f, 100.0f)
                         : Dispatch(arc, horizontal, 1.0f, 0.0f, 16.5f, 100.0f);
        EXPECT_EQ(f.result, 1);
        EXPECT_NEAR(f.y1, 3.0f, 1e-3f);
        EXPECT_NEAR(std::hypot(f.x1 - 16.5f, f.y1), 5.0f, 1e-3f);
        EXPECT_NEAR(f.x1 + f.x2, 33.0f, 1e-3f);
    }
    // No crossing: the reference stays in the first pair.
    f = Dispatch(horizontal, arc, 0.0f, -2.0f, 1.5f, 2.5f);
    EXPECT_EQ(f.result, 0);
    EXPECT_EQ(f.x1, 1.5f);
    EXPECT_EQ(f.y1, 2.5f);

    // The centres are 6 apart with radius 4, so the circles cross at x = 19.5, y = ±sqrt(16 - 9);
    // the high reference picks the upper point.
    f = Dispatch(arc, arc2, 0.0f, 0.0f, 19.5f, 100.0f);
    EXPECT_EQ(f.result, 1);
    EXPECT_NEAR(f.x1, 19.5f, 1e-3f);
    EXPECT_GT(f.y1, 0.0f);

    // The chain cases: the first pair only.
    const std::vector<std::pair<const CBdd*, const CBdd*>> chainPairs = {
        {&segment, &chain}, {&chain, &segment}, {&chain, &chain2}, {&chain2, &chain}};
    for (const auto& [a, b] : chainPairs)
    {
        f = Dispatch(*a, *b, 0.0f, 0.0f, 0.0f, 0.0f);
        EXPECT_EQ(f.result, 1);
        EXPECT_NEAR(f.x1, 16.5f, 1e-3f);
        EXPECT_NEAR(f.y1, 3.0f, 1e-3f);
        EXPECT_EQ(f.x2, -7.0f);
    }
    for (const auto& [a, b] : {std::pair<const CBdd*, const CBdd*>{&arc, &chain}, {&chain, &arc}})
    {
        f = Dispatch(*a, *b, 0.0f, 0.0f, 20.0f, 3.0f);
        EXPECT_EQ(f.result, 1);
        // Half the circle's chord at height 3 is sqrt(16 - 9), about 2.65, and the reference at x
        // = 20 selects the right-hand crossing.
        EXPECT_NEAR(f.x1, 16.5f + std::sqrt(7.0f), 1e-3f);
        EXPECT_NEAR(f.y1, 3.0f, 1e-3f);
        EXPECT_EQ(f.x2, -7.0f);
    }

    // Any other kind: nothing.
    const CBddPoint point;
    // The unsupported entity is tried in each position, since either argument can decide the case.
    EXPECT_EQ(Dispatch(point, segment, 0.0f, 0.0f, 0.0f, 0.0f).result, 0);
    EXPECT_EQ(Dispatch(chain, point, 0.0f, 0.0f, 0.0f, 0.0f).result, 0);
    EXPECT_EQ(IntersectOffsetEntities(nullptr, &segment, 0.0f, 0.0f, 0.0f, 0.0f, nullptr, nullptr, nullptr, nullptr),
              0);
}
