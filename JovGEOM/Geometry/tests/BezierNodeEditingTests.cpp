/*
 * Checks how a chain of cubic segments reacts to editing: appending, inserting, deleting and
 * moving nodes, setting or turning handles, and dragging the curve itself. A test builds a chain,
 * applies an edit and compares the result with points worked out by hand or with a copy taken
 * beforehand, bit for bit where nothing may change. The expected results depend on settings
 * reached through GetBezierConfig(), which outlive a single test, so the fixture sets them before
 * a test body and puts the defaults back afterwards. Neighbouring segments store their shared node
 * twice, which is why several tests call ExpectJoined after an edit.
 */
#include "BezierFixtures.h"

#include <Database/CBezierCurve.h>
#include <Geometry/MathFunctions.h>
#include <Database/CBezierConfig.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{
// Courbure and ControlesSymetriques as a test sets them, the first values again afterwards.
class BezierEditing : public ::testing::Test
{
protected:
    BezierEditing()
    {
        // Assigning a default object first drops whatever ran before, including a
        // ControlesSymetriques left on; only then is Courbure set. At 25 a new handle gets 25 % of
        // a chord, and expected lengths such as 3.75 for a half chord of 15 rest on that.
        GetBezierConfig() = CBezierConfig();
        GetBezierConfig().Courbure = 25;
    }
    ~BezierEditing() override { GetBezierConfig() = CBezierConfig(); }
};

float Dist(const CJovPoint& a, const CJovPoint& b) { return std::hypot(a.GetX() - b.GetX(), a.GetY() - b.GetY()); }

// Twice the signed area of a, b, c: 0 for collinear points.
float Cross(const CJovPoint& a, const CJovPoint& b, const CJovPoint& c)
{
    // Cross product of b - a and c - a. It grows with the length of both sides, so the tests allow
    // it 1e-2 where they hold distances to 1e-3 or 1e-4.
    return (b.GetX() - a.GetX()) * (c.GetY() - a.GetY()) - (b.GetY() - a.GetY()) * (c.GetX() - a.GetX());
}

// A tolerance of 0 demands equal values and is used for points an edit should take over unchanged;
// the default leaves room for float rounding.
void ExpectNear(const CJovPoint& p, float x, float y, float tol = 1e-4f)
{
    EXPECT_NEAR(p.GetX(), x, tol);
    EXPECT_NEAR(p.GetY(), y, tol);
}

void ExpectJoined(const CBezierCurve& chain)
{
    // Starts at 1 because a joint is looked at from its later segment, so a chain of no or one
    // segment passes without a check. A joint that is off by rounding alone already fails.
    for (int32_t i = 1; i < chain.GetCount(); ++i)
        EXPECT_TRUE(SameBits(chain.GetAt(i - 1).GetEnd(), chain.GetAt(i).GetStart())) << "joint " << i;
}
} // namespace

TEST_F(BezierEditing, AppendNodeTurnsTheLastHandlesAlongTheChord)
{
    CBezierCurve empty;
    // There is no end to continue from, so the first node becomes a segment of zero length with
    // all four points on it.
    empty.AppendNode(4.0f, 5.0f);
    ASSERT_EQ(empty.GetCount(), 1);
    for (const CJovPoint& p : {empty.GetAt(0).GetStart(), empty.GetAt(0).GetEnd(), empty.GetAt(0).GetControl1(),
                               empty.GetAt(0).GetControl2()})
        ExpectNear(p, 4.0f, 5.0f, 0.0f);
    empty.AppendNode(nullptr);
    EXPECT_EQ(empty.GetCount(), 1);

    CBezierCurve chain;
    chain.AddSegment(0, 0, 10, 0, 0, 0, 10, 0);
    chain.AppendNode(20.0f, 10.0f);
    ASSERT_EQ(chain.GetCount(), 2);
    // The chord runs from the start of the last segment to the new node, (0, 0) to (20, 10), not
    // from the joint: its length is sqrt(400 + 100) = 22.36, and 25 % of it gives handles of 5.59.
    const float h = 0.25f * std::sqrt(500.0f);
    const CJovPoint q1 = chain.GetAt(0).GetControl2();
    const CJovPoint q2 = chain.GetAt(1).GetControl1();
    EXPECT_NEAR(Dist(q1, {10, 0}), h, 1e-4f);
    EXPECT_NEAR(Dist(q2, {10, 0}), h, 1e-4f);
    // Both handles lie on one line through the joint, parallel to that chord: atan(10 / 20) =
    // 26.5651 degrees. This keeps the curve smooth there.
    EXPECT_NEAR(DirectionAngle(q1.GetX(), q1.GetY(), q2.GetX(), q2.GetY()), 26.5651f, 1e-3f);
    ExpectJoined(chain);
    ExpectNear(chain.GetAt(1).GetEnd(), 20, 10, 0.0f);
    // The new segment has no handle at its far end yet: control 2 sits on the node itself.
    ExpectNear(chain.GetAt(1).GetControl2(), 20, 10, 0.0f);
    ExpectNear(chain.GetAt(0).GetControl1(), 0, 0, 0.0f);
}

TEST_F(BezierEditing, InsertNodeSplitsASegment)
{
    for (bool symmetric : {false, true})
    {
        SCOPED_TRACE(symmetric);
        // A straight segment with its handles at the thirds, split at its middle.
        CBezierCurve chain;
        chain.AddSegment(0, 0, 30, 0, 10, 0, 20, 0);
        // The arguments are the position, the tangent angle in degrees, the segment index and the
        // symmetric flag. The cut is at half the chord, so both new handles measure 0.25 x 15 =
        // 3.75 and the flag makes no difference here.
        chain.InsertNode({15, 0}, 0.0f, 0, symmetric);
        ASSERT_EQ(chain.GetCount(), 2);
        ExpectJoined(chain);
        for (int32_t i = 0; i < 2; ++i)
        {
            const CBezier& s = chain.GetAt(i);
            for (const CJovPoint& p : {s.GetStart(), s.GetEnd(), s.GetControl1(), s.GetControl2()})
                EXPECT_NEAR(p.GetY(), 0.0f, 1e-5f) << i;
        }
        // Handles at the new node are a quarter of the half chord; the outer ones halve.
        ExpectNear(chain.GetAt(0).GetControl2(), 15.0f - 3.75f, 0.0f);
        ExpectNear(chain.GetAt(1).GetControl1(), 15.0f + 3.75f, 0.0f);
        // The outer handles scale with their part of the chord: 10 x 15 / 30 = 5, measured from 0
        // at the start and back from 30 at the end.
        ExpectNear(chain.GetAt(0).GetControl1(), 5, 0);
        ExpectNear(chain.GetAt(1).GetControl2(), 25, 0);
    }
    // Off the middle, symmetric handles both take the first half's length.
    CBezierCurve chain;
    chain.AddSegment(0, 0, 40, 0, 10, 10, 30, 10);
    // The parts are 10 and 30 long. With the flag set, both handles take 0.25 x 10 = 2.5 and the
    // second part's own 7.5 is not used.
    chain.InsertNode({10, 0}, 0.0f, 0, true);
    EXPECT_NEAR(Dist(chain.GetAt(0).GetControl2(), {10, 0}), 2.5f, 1e-5f);
    EXPECT_NEAR(Dist(chain.GetAt(1).GetControl1(), {10, 0}), 2.5f, 1e-5f);
    // Index 1 is now the part from 10 to 40. Without the flag each side uses its own length: 0.25
    // x 20 = 5 before the node and 0.25 x 10 = 2.5 after it.
    chain.InsertNode({30, 0}, 0.0f, 1, false);
    EXPECT_NEAR(Dist(chain.GetAt(1).GetControl2(), {30, 0}), 5.0f, 1e-5f);
    EXPECT_NEAR(Dist(chain.GetAt(2).GetControl1(), {30, 0}), 2.5f, 1e-5f);

    // Out of range: the count does nothing, -1 appends.
    const CBezierCurve before = chain;
    chain.InsertNode({1, 1}, 0.0f, chain.GetCount(), true);
    EXPECT_TRUE(SameBits(chain, before));
    chain.InsertNode({50, 0}, 0.0f, -1, true);
    EXPECT_EQ(chain.GetCount(), before.GetCount() + 1);
    ExpectNear(chain.GetAt(chain.GetCount() - 1).GetEnd(), 50, 0, 0.0f);
}

TEST_F(BezierEditing, InsertNodeIntoAClosedSegmentKeepsItsOuterHandles)
{
    CBezierCurve loop;
    // Start and end coincide, so the chord length is 0 and gives no ratio for scaling the outer
    // handles; they must stay exactly as they were. The cut is the middle of the loop: y = (3 x 10
    // + 3 x 10) / 8 = 7.5, where the curve runs towards -x, hence 180 degrees.
    loop.AddSegment(0, 0, 0, 0, 10, 10, -10, 10);
    loop.InsertNode({0, 7.5f}, 180.0f, 0, false);
    ASSERT_EQ(loop.GetCount(), 2);
    ExpectNear(loop.GetAt(0).GetControl1(), 10, 10, 0.0f);
    ExpectNear(loop.GetAt(1).GetControl2(), -10, 10, 0.0f);
    // A division by the zero chord would show up here as an infinity or a NaN.
    for (int32_t i = 0; i < 2; ++i)
        for (const CJovPoint& p : {loop.GetAt(i).GetControl1(), loop.GetAt(i).GetControl2()})
            EXPECT_TRUE(std::isfinite(p.GetX()) && std::isfinite(p.GetY()));
}

TEST_F(BezierEditing, DeleteNode)
{
    const CBezierCurve three = ThreeSegmentChain();
    struct Case
    {
        // Kind 1 names the start of the segment and kind 4 its end; the other kinds tried, 0 and
        // 2, delete nothing. An inner joint can be named from either side: {1, 1} and {0, 4} are
        // the same node.
        int32_t index, kind;
        bool deleted;
        int32_t count;
    };
    const Case cases[] = {
        {0, 1, true, 2},   {2, 4, true, 2},  {1, 1, true, 2},  {0, 4, true, 2},
        {-1, 1, false, 3}, {3, 1, false, 3}, {1, 2, false, 3}, {1, 0, false, 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.index) + "/" + std::to_string(c.kind));
        CBezierCurve chain = three;
        // Refused calls leave the count at 3, while a deleted node costs one segment whether it
        // lies inside the chain or at one of its ends.
        EXPECT_EQ(chain.DeleteNode(c.index, c.kind), c.deleted);
        EXPECT_EQ(chain.GetCount(), c.count);
        ExpectJoined(chain);
    }
    // The end of segment 0 merges segments 0 and 1: the first start with its handle, the old
    // second end with its own.
    CBezierCurve merged = three;
    merged.DeleteNode(0, 4);
    const CBezier& m = merged.GetAt(0);
    EXPECT_TRUE(SameBits(m.GetStart(), three.GetAt(0).GetStart()));
    EXPECT_TRUE(SameBits(m.GetControl1(), three.GetAt(0).GetControl1()));
    EXPECT_TRUE(SameBits(m.GetControl2(), three.GetAt(1).GetControl2()));
    EXPECT_TRUE(SameBits(m.GetEnd(), three.GetAt(1).GetEnd()));
    // The segment after the merged pair moves down one index and is otherwise untouched.
    EXPECT_TRUE(SameBits(merged.GetAt(1), three.GetAt(2)));

    // A lone segment cannot survive without one of its nodes, so deleting either end empties the
    // chain.
    for (int32_t kind : {1, 4})
    {
        CBezierCurve one(three.GetAt(0));
        EXPECT_TRUE(one.DeleteNode(0, kind));
        EXPECT_EQ(one.GetCount(), 0);
    }
}

TEST_F(BezierEditing, MovePointKindsWithAndWithoutSymmetricControls)
{
    const CBezierCurve three = ThreeSegmentChain();
    const CJovPoint to(33, 14);
    struct Case
    {
        // Kinds 1 and 4 move the start and end node, 2 and 5 place control 1 and control 2 on the
        // position, 3 and 6 only turn those handles towards it.
        int32_t index, kind;
        // Which segments may change, by index; the others keep every bit.
        std::vector<int32_t> changedPlain, changedSymmetric;
    };
    // Moving a joint touches both segments that share it, whatever the setting. Moving a handle
    // touches the neighbour across its node only with symmetric controls, and at the outer ends of
    // the chain, as in {0, 2} and {2, 5}, there is no neighbour to touch.
    const Case cases[] = {
        {1, 1, {0, 1}, {0, 1}}, {0, 1, {0}, {0}},    {1, 2, {1}, {0, 1}}, {1, 3, {1}, {0, 1}}, {1, 4, {1, 2}, {1, 2}},
        {2, 4, {2}, {2}},       {1, 5, {1}, {1, 2}}, {1, 6, {1}, {1, 2}}, {0, 2, {0}, {0}},    {2, 5, {2}, {2}},
    };
    for (bool symmetric : {false, true})
        for (const Case& c : cases)
        {
            SCOPED_TRACE("kind " + std::to_string(c.kind) + " on " + std::to_string(c.index) +
                         (symmetric ? " symmetric" : ""));
            GetBezierConfig().ControlesSymetriques = symmetric;
            CBezierCurve chain = three;
            // These kinds have a single target, so it is passed for both positions; the difference
            // between the two matters for kind 7, tested further down.
            ASSERT_TRUE(chain.MovePoint(c.index, c.kind, to, to));
            ExpectJoined(chain);
            const std::vector<int32_t>& changed = symmetric ? c.changedSymmetric : c.changedPlain;
            for (int32_t i = 0; i < 3; ++i)
            {
                if (std::find(changed.begin(), changed.end(), i) == changed.end())
                {
                    EXPECT_TRUE(SameBits(chain.GetAt(i), three.GetAt(i))) << "segment " << i;
                }
            }
            const CBezier& s = chain.GetAt(c.index);
            const CBezier& old = three.GetAt(c.index);
            switch (c.kind)
            {
            case 1:
            case 4:
            {
                // The node lands on the position and its handles follow it.
                const CJovPoint node = c.kind == 1 ? s.GetStart() : s.GetEnd();
                ExpectNear(node, 33, 14);
                const CJovPoint handle = c.kind == 1 ? s.GetControl1() : s.GetControl2();
                const CJovPoint oldHandle = c.kind == 1 ? old.GetControl1() : old.GetControl2();
                const CJovPoint oldNode = c.kind == 1 ? old.GetStart() : old.GetEnd();
                // The handle is shifted by the same vector as its node, so its length and
                // direction relative to the node do not change.
                ExpectNear(handle, oldHandle.GetX() + 33 - oldNode.GetX(), oldHandle.GetY() + 14 - oldNode.GetY());
                break;
            }
            case 2:
            case 5:
                ExpectNear(c.kind == 2 ? s.GetControl1() : s.GetControl2(), 33, 14, 0.0f);
                break;
            case 3:
            case 6:
            {
                // Turned towards the position, its length kept.
                const CJovPoint node = c.kind == 3 ? s.GetStart() : s.GetEnd();
                const CJovPoint handle = c.kind == 3 ? s.GetControl1() : s.GetControl2();
                const CJovPoint oldHandle = c.kind == 3 ? old.GetControl1() : old.GetControl2();
                // The node stays put for these kinds, so its distance to the old control point is
                // still the old handle length.
                EXPECT_NEAR(Dist(node, handle), Dist(node, oldHandle), 1e-4f);
                EXPECT_NEAR(Cross(node, handle, to), 0.0f, 1e-2f);
                break;
            }
            default:
                break;
            }
            // Symmetric: the opposite handle at the node is the mirror image of the moved one.
            if (symmetric && (c.kind == 2 || c.kind == 3) && c.index > 0)
            {
                // The node is shared with the segment before, whose control 2 is the handle on its
                // other side; index 0 has no such segment and is left out above.
                const CJovPoint node = s.GetStart();
                const CJovPoint opposite = chain.GetAt(c.index - 1).GetControl2();
                EXPECT_NEAR(Dist(node, opposite), Dist(node, s.GetControl1()), 1e-3f);
                EXPECT_NEAR(Cross(opposite, node, s.GetControl1()), 0.0f, 1e-2f);
            }
            if (symmetric && (c.kind == 5 || c.kind == 6) && c.index < 2)
            {
                // The same check at the end node, where the opposite handle is control 1 of the
                // next segment.
                const CJovPoint node = s.GetEnd();
                const CJovPoint opposite = chain.GetAt(c.index + 1).GetControl1();
                EXPECT_NEAR(Dist(node, opposite), Dist(node, s.GetControl2()), 1e-3f);
                EXPECT_NEAR(Cross(opposite, node, s.GetControl2()), 0.0f, 1e-2f);
            }
        }

    // Out of range answers false; an unknown kind answers true and changes nothing.
    CBezierCurve chain = three;
    EXPECT_FALSE(chain.MovePoint(-1, 1, to, to));
    EXPECT_FALSE(chain.MovePoint(3, 1, to, to));
    EXPECT_TRUE(chain.MovePoint(1, 0, to, to));
    EXPECT_TRUE(chain.MovePoint(1, 8, to, to));
    EXPECT_TRUE(SameBits(chain, three));
}

TEST_F(BezierEditing, DraggingTheCurveLengthensBothHandles)
{
    // Handles of length 10 at both ends of a chord along x, on a chain of three segments.
    CBezierCurve base;
    base.AddSegment(-10, 0, 0, 0, -15, 5, -5, -5);
    // The middle segment has its chord on y = 0 and handles (6, 8) and (-6, 8) from their nodes,
    // each of length 10.
    base.AddSegment(0, 0, 30, 0, 6, 8, 24, 8);
    base.AddSegment(30, 0, 40, 0, 36, -8, 35, 0);
    for (bool symmetric : {false, true})
    {
        SCOPED_TRACE(symmetric);
        GetBezierConfig().ControlesSymetriques = symmetric;
        struct Case
        {
            CJovPoint from, to;
            // Signed distance of the new position from the chord minus that of the old one;
            // movement along the chord does not count. Crossing from y = 4 to y = -3 gives -7, not
            // the -1 that unsigned distances would give, and leaves handles of 10 - 7 = 3.
            float change;
        };
        const Case cases[] = {
            {{15, 4}, {15, 9}, 5.0f},   // 5 farther on the same side
            {{15, 9}, {15, 4}, -5.0f},  // nearer
            {{15, 4}, {15, 4}, 0.0f},   // not moved
            {{15, 4}, {12, -3}, -7.0f}, // across the chord
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.to.GetY());
            CBezierCurve chain = base;
            ASSERT_TRUE(chain.MovePoint(1, 7, c.from, c.to));
            ExpectJoined(chain);
            const CBezier& s = chain.GetAt(1);
            EXPECT_NEAR(Dist(s.GetStart(), s.GetControl1()), 10.0f + c.change, 1e-3f);
            EXPECT_NEAR(Dist(s.GetEnd(), s.GetControl2()), 10.0f + c.change, 1e-3f);
            // The handles keep their directions (a negative length turns them through the node).
            EXPECT_NEAR(Cross(s.GetStart(), s.GetControl1(), {6, 8}), 0.0f, 1e-2f);
            EXPECT_NEAR(Cross(s.GetEnd(), s.GetControl2(), {24, 8}), 0.0f, 1e-2f);
            if (symmetric)
            {
                // The neighbour's handle becomes the mirror image whatever it was before. In
                // segment 0 it starts as (-5, -5), 7.07 long and not in line with (6, 8), yet even
                // the case with no movement expects a length of 10.
                EXPECT_NEAR(Dist(chain.GetAt(0).GetControl2(), {0, 0}), std::fabs(10.0f + c.change), 1e-3f);
                EXPECT_NEAR(Dist(chain.GetAt(2).GetControl1(), {30, 0}), std::fabs(10.0f + c.change), 1e-3f);
                EXPECT_NEAR(Cross(chain.GetAt(0).GetControl2(), {0, 0}, s.GetControl1()), 0.0f, 1e-2f);
            }
            else
            {
                EXPECT_TRUE(SameBits(chain.GetAt(0), base.GetAt(0)));
                EXPECT_TRUE(SameBits(chain.GetAt(2), base.GetAt(2)));
            }
        }
    }
    // A segment that starts where it ends has no chord: nothing moves.
    CBezierCurve loop;
    loop.AddSegment(0, 0, 0, 0, 10, 10, -10, 10);
    const CBezierCurve before = loop;
    EXPECT_TRUE(loop.MovePoint(0, 7, {0, 5}, {0, 9}));
    EXPECT_TRUE(SameBits(loop, before));
}
