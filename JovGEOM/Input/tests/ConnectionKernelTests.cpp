/*
 * Runs two geometry kernels, CalcEchancrure and CalcConnexion, on small shapes whose results can
 * be worked out by hand. Both kernels edit the entities passed to them in place and report through
 * their return value, so the tests read the same objects again after the call. Refused inputs are
 * checked by taking Snapshots before the call and comparing them afterwards. When two pieces
 * merge, the survivor takes the outer ends and the other is flagged erased in its CSuperBase,
 * which is why those cases build a drawing first.
 */
#include "FilletFixture.h"

#include <Database/CSuperBase.h>
#include <Input/FilletKernels.h>
#include <Database/CSuperBaseListener.h>

#include <cmath>
#include <vector>

using namespace FilletTest;

namespace
{
// The entities the database reports erased.
struct ErasedRecorder : CSuperBaseListener
{
    void OnEntityRemoved(CBdd* entity) override { erased.push_back(entity); }
    // Holds plain pointers without owning them, so they can be compared or followed only while the
    // drawing that reported them is alive.
    std::vector<CBdd*> erased;
};
} // namespace

TEST_F(FilletKernelTest, NotchCentreTangentsAndArc)
{
    struct Case
    {
        const char* what;
        float dir1, dir2; // the segments leave the corner (0, 0) this way, 10 long
        Pt centre;
    };
    // The centre sits one radius from the corner, so the circle passes through it. When both
    // directions stay on one side of an axis, the centre goes straight up, down, right or left.
    // Directions 0 and 90 fit both "up" and "right", and up wins. Directions 60 and 250 share no
    // side: the smaller angle between them runs from 250 to 420, and its middle is 335.
    const Case cases[] = {
        {"both run up", 0, 90, {0, 1}},
        {"turned by 30: still straight above", 30, 120, {0, 1}},
        {"both run down", 200, 300, {0, -1}},
        {"both run right", 30, 330, {1, 0}},
        {"both run left", 150, 210, {-1, 0}},
        {"otherwise on the bisector",
         60,
         250,
         {std::cos(335 * static_cast<float>(M_PI) / 180), std::sin(335 * static_cast<float>(M_PI) / 180)}},
    };
    for (const Case& c : cases)
        for (int reversed = 0; reversed < 2; ++reversed)
        {
            SCOPED_TRACE(testing::Message() << c.what << " reversed " << reversed);
            const Pt far1{10 * CosDegF(c.dir1), 10 * SinDegF(c.dir1)};
            const Pt far2{10 * CosDegF(c.dir2), 10 * SinDegF(c.dir2)};
            // Only the first segment is stored both ways round; the second always runs from its
            // far end to the corner. Together the two passes cover segments stored in the same and
            // in opposite senses.
            auto s1 = reversed ? Seg({0, 0}, far1) : Seg(far1, {0, 0});
            auto s2 = Seg(far2, {0, 0});
            // Starts as a full 360 degree circle, so the sweep limit of 180.1 below also shows
            // that the kernel has rewritten the arc.
            CBddArc notch(0, 0, 0, 1, 0, CListAsso(), 0, 1, 0, 0, 0, 360);
            ASSERT_EQ(CalcEchancrure(&engine, s1.get(), s2.get(), 1, &notch, 0, 0, 0), 1);
            ExpectNear({notch.GetX(), notch.GetY()}, c.centre);
            EXPECT_FLOAT_EQ(notch.GetRadius(), 1);
            EXPECT_GT(notch.GetSweepAngle(), 0);
            EXPECT_LE(notch.GetSweepAngle(), 180.1f);
            // The layer argument was 0 and the notch ends on layer 4, whereas the worked corner
            // below passes 7 and gets 7.
            EXPECT_EQ(notch.GetLayer(), 4);
            // Each segment keeps its far end and is tangent to the notch circle at its new end,
            // where the notch arc ends.
            const Pt centre{notch.GetX(), notch.GetY()};
            const Pt t1 = OtherEnd(*s1, far1);
            const Pt t2 = OtherEnd(*s2, far2);
            // The kernel may leave the far end stored first or second, so the nearer of the two is
            // compared.
            ExpectNear(Dist(First(*s1), far1) < Dist(Second(*s1), far1) ? First(*s1) : Second(*s1), far1);
            ExpectNear(Dist(First(*s2), far2) < Dist(Second(*s2), far2) ? First(*s2) : Second(*s2), far2);
            for (const auto& [t, f] : {std::pair{t1, far1}, std::pair{t2, far2}})
            {
                EXPECT_NEAR(Dist(t, centre), 1, 2e-3f);
                // The radius to the tangent point must be perpendicular to the segment, so their
                // dot product is 0. The segment is about 10 long, which multiplies a position
                // error by 10; hence a tolerance ten times that of the distance check.
                EXPECT_NEAR((t.x - centre.x) * (t.x - f.x) + (t.y - centre.y) * (t.y - f.y), 0, 2e-2f);
            }
            ExpectArcJoins(notch, t1, t2);
        }
}

TEST_F(FilletKernelTest, NotchOfTheWorkedCorner)
{
    auto s1 = Seg({0, 0}, {10, 0});
    auto s2 = Seg({0, 0}, {0, 10});
    CBddArc notch(0, 0, 0, 1, 0, CListAsso(), 0, 1, 0, 0, 0, 360);
    ASSERT_EQ(CalcEchancrure(&engine, s1.get(), s2.get(), 1, &notch, 7, 0, 0), 1);
    ExpectNear({notch.GetX(), notch.GetY()}, {0, 1});
    // The tangent from (10, 0) touches the circle about (0, 1) at the corner itself, so this
    // segment keeps its length.
    ExpectSegmentEndsAt(*s1, {0, 0});
    // The far end (0, 10) is 9 from the centre, so the tangent point lies 1/9 above it: y = 1 +
    // 1/9 = 1.111 and x = -sqrt(1 - 1/81) = -0.994.
    ExpectSegmentEndsAt(*s2, {-0.994f, 1.111f});
    ExpectSegmentEndsAt(*s2, {0, 10});
    // The arc starts at the second segment's tangent point, at 173.62 degrees, and runs
    // counterclockwise to the corner at 270 degrees: 270 - 173.62 = 96.38.
    EXPECT_NEAR(notch.GetAngle(), 173.62f, 0.01f);
    EXPECT_NEAR(notch.GetSweepAngle(), 96.38f, 0.01f);
    EXPECT_EQ(notch.GetLayer(), 7);
}

TEST_F(FilletKernelTest, NotchRefusalsChangeNothing)
{
    struct Case
    {
        const char* what;
        Pt a1, b1, a2, b2;
        float radius;
    };
    // In the second case the centre would be (0, 2) with radius 2. The far end (0, 3) is only 1
    // from it, and no tangent can be drawn from a point inside a circle.
    const Case cases[] = {
        {"parallel", {0, 0}, {10, 0}, {0, 3}, {10, 3}, 1},
        {"a far end inside the notch circle", {10, 0}, {0, 0}, {0, 3}, {0, 0}, 2},
        {"no radius", {10, 0}, {0, 0}, {0, 10}, {0, 0}, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto s1 = Seg(c.a1, c.b1);
        auto s2 = Seg(c.a2, c.b2);
        const Snapshot before1(*s1), before2(*s2), beforeNotch(fillet);
        EXPECT_EQ(CalcEchancrure(&engine, s1.get(), s2.get(), c.radius, &fillet, 0, 0, 0), 0);
        EXPECT_TRUE(Snapshot(*s1) == before1);
        EXPECT_TRUE(Snapshot(*s2) == before2);
        EXPECT_TRUE(Snapshot(fillet) == beforeNotch);
    }
    auto s = Seg({0, 0}, {10, 0});
    auto a = Arc({0, 0}, 5, 0, 90);
    EXPECT_EQ(CalcEchancrure(&engine, s.get(), a.get(), 1, &fillet, 0, 0, 0), 0);
    EXPECT_EQ(CalcEchancrure(nullptr, s.get(), s.get(), 1, &fillet, 0, 0, 0), 0);
}

// Two segments whose lines meet at the origin: each goes to the crossing when that lengthens it
// or shortens it a little.
TEST_F(FilletKernelTest, ConnectionExtendsAndTrimsMeetingSegments)
{
    struct Case
    {
        const char* what;
        Pt a1, b1, a2, b2;
        bool moves1, moves2;
    };
    // An overshoot of 0.2 on a length of about 10 is trimmed on both segments, while an overshoot
    // of 1 is left on both. The last case shows that the order of the arguments matters: the
    // absolute limit helps only the second segment.
    const Case cases[] = {
        {"both short of the crossing", {-10, 0}, {-2, 0}, {0, -10}, {0, -3}, true, true},
        {"stored the other way round", {-2, 0}, {-10, 0}, {0, -3}, {0, -10}, true, true},
        {"past it by 2 %", {-10, 0}, {0.2f, 0}, {0, -10}, {0, 0.2f}, true, true},
        {"past it by 10 %", {-10, 0}, {1, 0}, {0, -10}, {0, 1}, false, false},
        // 8 % but less than 0.5: only the second one is taken back
        {"past it by 0.4", {-5, 0}, {0.4f, 0}, {0, -5}, {0, 0.4f}, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto s1 = Seg(c.a1, c.b1);
        auto s2 = Seg(c.a2, c.b2);
        const Snapshot before1(*s1), before2(*s2);
        // The result is 1 even in the 10 % case, where neither segment moves, so a return of 1
        // does not prove that the geometry changed.
        ASSERT_EQ(CalcConnexion(&engine, s1.get(), s2.get(), 0, 0, 0), 1);
        if (c.moves1)
        {
            ExpectSegmentEndsAt(*s1, {0, 0});
            // Picks the outer end whichever way the segment is stored: outer ends have x of -5 or
            // less and inner ones -2 or more, so -4 separates them.
            ExpectSegmentEndsAt(*s1, c.a1.x < -4 ? c.a1 : c.b1);
        }
        else
            EXPECT_TRUE(Snapshot(*s1) == before1);
        if (c.moves2)
            ExpectSegmentEndsAt(*s2, {0, 0});
        else
            EXPECT_TRUE(Snapshot(*s2) == before2);
    }
}

// Parallel segments: merged when they lie on one line with one line type and group; the second
// is erased in its database (its listeners told), the first spans both outer ends.
TEST_F(FilletKernelTest, ConnectionMergesCollinearSegments)
{
    struct Case
    {
        const char* what;
        Pt a1, b1, a2, b2;
        uint8_t group2, lineType2;
        bool merged;
        // The merged segment's first and second ends, in that order. The first is the end of
        // segment one that faces away from segment two, so with 10..20 and -5..3 the result runs
        // from 20 to -5.
        Pt outer1, outer2;
    };
    const Case cases[] = {
        {"gap of 5", {0, 0}, {10, 0}, {15, 0}, {25, 0}, 1, 1, true, {0, 0}, {25, 0}},
        {"second given backwards", {0, 0}, {10, 0}, {25, 0}, {15, 0}, 1, 1, true, {0, 0}, {25, 0}},
        {"second before the first", {10, 0}, {20, 0}, {-5, 0}, {3, 0}, 1, 1, true, {20, 0}, {-5, 0}},
        {"slightly above", {0, 0}, {10, 0}, {15, 0.01f}, {25, 0.01f}, 1, 1, true, {0, 0}, {25, 0.01f}},
        {"slightly below", {0, 0}, {10, 0}, {15, -0.01f}, {25, -0.01f}, 1, 1, true, {0, 0}, {25, -0.01f}},
        {"vertical", {0, 0}, {0, 10}, {0, 12}, {0, 20}, 1, 1, true, {0, 0}, {0, 20}},
        {"other group", {0, 0}, {10, 0}, {15, 0}, {25, 0}, 2, 1, false, {}, {}},
        {"other line type", {0, 0}, {10, 0}, {15, 0}, {25, 0}, 1, 6, false, {}, {}},
        {"side by side", {0, 0}, {10, 0}, {15, 1}, {25, 1}, 1, 1, false, {}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CSuperBase drawing;
        ErasedRecorder listener;
        drawing.AddListener(&listener);
        auto* s1 = Seg(c.a1, c.b1).release();
        auto* s2 = Seg(c.a2, c.b2).release();
        s2->SetGroup(c.group2);
        s2->SetLineType(c.lineType2);
        // Selected beforehand so that the later check proves the merge clears the selection.
        s2->SetSelected(1);
        drawing.AddEntity(s1);
        drawing.AddEntity(s2);
        const Snapshot before1(*s1), before2(*s2);
        ASSERT_EQ(CalcConnexion(&engine, s1, s2, 0, 0, 0), c.merged ? 1 : 0);
        if (c.merged)
        {
            ExpectNear(First(*s1), c.outer1);
            ExpectNear(Second(*s1), c.outer2);
            // The merge flags the second segment and does not delete it, so the pointer can still
            // be read here.
            EXPECT_TRUE(s2->IsErased());
            EXPECT_TRUE(s2->IsHidden());
            EXPECT_FALSE(s2->IsSelected());
            // Exact equality means one report for the second segment and none for the first.
            EXPECT_EQ(listener.erased, std::vector<CBdd*>{s2});
        }
        else
        {
            EXPECT_TRUE(Snapshot(*s1) == before1);
            EXPECT_TRUE(Snapshot(*s2) == before2);
            EXPECT_FALSE(s2->IsErased());
            EXPECT_TRUE(listener.erased.empty());
        }
        // The listener is declared after the drawing and so is destroyed before it; detaching it
        // first leaves the drawing no pointer to a dead object.
        drawing.RemoveListener(&listener);
    }
}

TEST_F(FilletKernelTest, ConnectionMovesTheSegmentEndOntoTheArc)
{
    auto arc = Arc({0, 0}, 10, 0, 90); // from (10, 0) to (0, 10)
    struct Case
    {
        Pt a, b;
        Pt moved, kept;
    };
    // The end moves onto the arc's own end point, and the other end stays put, so the segment may
    // tilt. In the first case the line x = 10.3 misses the circle of radius 10 altogether, yet its
    // end still goes to (10, 0).
    const Case cases[] = {
        {{10.3f, -20}, {10.3f, 0}, {10, 0}, {10.3f, -20}},
        {{0.3f, 10}, {-20, 10}, {0, 10}, {-20, 10}},
        {{-20, 10.2f}, {0.2f, 10.2f}, {0, 10}, {-20, 10.2f}},
    };
    for (const Case& c : cases)
        for (int order = 0; order < 2; ++order)
        {
            SCOPED_TRACE(testing::Message() << c.a.x << " " << c.a.y << " order " << order);
            auto s = Seg(c.a, c.b);
            const Snapshot arcBefore(*arc);
            // The segment is the one that moves in either argument order; the arc stays as it was.
            ASSERT_EQ(order == 0 ? CalcConnexion(&engine, s.get(), arc.get(), 0, 0, 0)
                                 : CalcConnexion(&engine, arc.get(), s.get(), 0, 0, 0),
                      1);
            ExpectSegmentEndsAt(*s, c.moved);
            ExpectSegmentEndsAt(*s, c.kept);
            EXPECT_TRUE(Snapshot(*arc) == arcBefore);
        }
}

TEST_F(FilletKernelTest, ConnectionOfTwoArcs)
{
    {
        SCOPED_TRACE("ends 0.5 apart on crossing circles");
        // Circles about (0, 0) and (14, 0), radius 10, cross at (7, +-7.14).
        const Pt cross{7, std::sqrt(51.0f)};
        const float a1 = std::atan2(cross.y, cross.x) * 180 / static_cast<float>(M_PI);
        const float a2 = 180 - a1;
        for (int clockwise = 0; clockwise < 2; ++clockwise)
        {
            // Both forms cover the same points, from -30 degrees to 2 degrees short of the
            // crossing; only the start and the sign of the sweep differ.
            auto arc1 = clockwise ? Arc({0, 0}, 10, a1 - 2, -(a1 - 2) - 30) : Arc({0, 0}, 10, -30, a1 - 2 + 30);
            auto arc2 = Arc({14, 0}, 10, a2 + 2.5f, 60);
            const Pt middle1 = Middle(*arc1);
            ASSERT_EQ(CalcConnexion(&engine, arc1.get(), arc2.get(), 0, 0, 0), 1);
            EXPECT_LT(std::fmin(Dist(Start(*arc1), cross), Dist(End(*arc1), cross)), 2e-3f);
            EXPECT_LT(std::fmin(Dist(Start(*arc2), cross), Dist(End(*arc2), cross)), 2e-3f);
            // A clockwise arc keeps its points: it is not replaced by the other side of its circle.
            EXPECT_LT(Dist(Middle(*arc1), middle1), 1.0f);
            EXPECT_FALSE(arc1->IsErased());
            EXPECT_FALSE(arc2->IsErased());
        }
    }
    {
        SCOPED_TRACE("two halves of one circle");
        CSuperBase drawing;
        auto* upper = Arc({5, 5}, 10, 0, 180).release();
        auto* lower = Arc({5, 5}, 10, 180, 180).release();
        drawing.AddEntity(upper);
        drawing.AddEntity(lower);
        ASSERT_EQ(CalcConnexion(&engine, upper, lower, 0, 0, 0), 1);
        EXPECT_FLOAT_EQ(upper->GetSweepAngle(), 360);
        EXPECT_TRUE(lower->IsErased());
    }
    {
        SCOPED_TRACE("nearly concentric pieces become one arc");
        CSuperBase drawing;
        auto* first = Arc({0, 0}, 10, 0, 80).release();
        auto* second = Arc({0.2f, 0}, 10, 81, 89).release();
        // Read before the call, because the merge rewrites the first arc and the outer ends could
        // no longer be taken from it.
        const Pt far1 = Start(*first), far2 = End(*second);
        drawing.AddEntity(first);
        drawing.AddEntity(second);
        ASSERT_EQ(CalcConnexion(&engine, first, second, 0, 0, 0), 1);
        ExpectArcJoins(*first, far1, far2);
        EXPECT_TRUE(second->IsErased());
        EXPECT_NEAR(first->GetSweepAngle(), 171, 1.0f);
    }
    struct Refused
    {
        const char* what;
        float centre2x, radius2, start2;
    };
    // In the first case the circles do cross, but the closest pair of arc ends is more than 6
    // apart. In the second the ends (0, 10) and (0, 10.5) are close enough, but concentric circles
    // of radius 10 and 10.5 have no common point to move to.
    const Refused refused[] = {
        {"ends farther apart than 1", 14, 10, 140},
        {"ends 0.5 apart, circles do not meet", 0, 10.5f, 90},
    };
    for (const Refused& r : refused)
    {
        SCOPED_TRACE(r.what);
        auto arc1 = Arc({0, 0}, 10, 0, 90);
        auto arc2 = Arc({r.centre2x, 0}, r.radius2, r.start2, 60);
        const Snapshot before1(*arc1), before2(*arc2);
        EXPECT_EQ(CalcConnexion(&engine, arc1.get(), arc2.get(), 0, 0, 0), 0);
        EXPECT_TRUE(Snapshot(*arc1) == before1);
        EXPECT_TRUE(Snapshot(*arc2) == before2);
    }
    auto s = Seg({0, 0}, {10, 0});
    auto point = std::make_unique<CBdd>(2);
    EXPECT_EQ(CalcConnexion(&engine, s.get(), point.get(), 0, 0, 0), 0);
    EXPECT_EQ(CalcConnexion(nullptr, s.get(), s.get(), 0, 0, 0), 0);
    // A segment paired with itself lies on one line with equal line type and group, which are the
    // conditions for a merge, yet the call must return 0.
    EXPECT_EQ(CalcConnexion(&engine, s.get(), s.get(), 0, 0, 0), 0);
}
