/*
 * Tests the kernels that compute a fillet between two segments, a segment and an arc or two arcs,
 * and a chamfer between two segments. Each test builds entities from their ends, sets the clicked
 * point on the engine where the kernel needs a side to be chosen, calls the kernel, and compares
 * the trimmed entities and the new one with positions worked out independently by trigonometry. A
 * kernel returns 1 after changing both entities and the fillet or chamfer handed in, or 0 with
 * their geometry exactly as it was. The fillet and chamfer belong to the fixture and are reused
 * from case to case, so refusals are judged against a snapshot taken just before the call.
 */
#include "FilletFixture.h"

#include <Input/FilletKernels.h>
#include <TestSupport/MessageRecorder.h>
#include <TestSupport/TraceFile.h>

#include <cmath>
#include <string>
#include <vector>

using namespace FilletTest;

TEST_F(FilletKernelTest, MissingEngineAndWrongKindsAreRefusedUntouched)
{
    auto s1 = Seg({20, 0}, {0, 0});
    auto s2 = Seg({0, 20}, {0, 0});
    auto a1 = Arc({0, 0}, 10, 0, 90);
    auto a2 = Arc({15, 0}, 10, 90, 180);
    const Snapshot before(*s1);
    // Each call has one thing wrong: no engine, an entity of the wrong kind, or no chamfer to
    // write to. The order of the arguments counts too: the segment and arc kernel refuses the arc
    // handed first.
    EXPECT_EQ(CalcArrondiDrtDrt(nullptr, s1.get(), s2.get(), 5, &fillet, 0, 0, 0), 0);
    EXPECT_EQ(CalcArrondiDrtDrt(&engine, s1.get(), a1.get(), 5, &fillet, 0, 0, 0), 0);
    EXPECT_EQ(CalcArrondiDrtCrl(&engine, a1.get(), s1.get(), 5, &fillet, 0, 0, 0), 0);
    EXPECT_EQ(CalcArrondiCrlCrl(&engine, a1.get(), s2.get(), 5, &fillet, 0, 0, 0), 0);
    EXPECT_EQ(CalcArrondiCrlCrl(nullptr, a1.get(), a2.get(), 5, &fillet, 0, 0, 0), 0);
    EXPECT_EQ(CalcChanfrein(&engine, s1.get(), a2.get(), 5, 45, &chamfer, 0, 0, 0), 0);
    EXPECT_EQ(CalcChanfrein(&engine, s1.get(), s2.get(), 5, 45, nullptr, 0, 0, 0), 0);
    EXPECT_TRUE(Snapshot(*s1) == before);
    float direction = -1;
    int32_t flag = -1;
    // A segment is accepted, while the bare CBdd below, neither segment nor arc, gives 0.
    EXPECT_EQ(DirectionIntoEntity(0, 0, &direction, &flag, &chamfer), 1);
    auto point = std::make_unique<CBdd>(2);
    EXPECT_EQ(DirectionIntoEntity(0, 0, &direction, &flag, point.get()), 0);
}

TEST_F(FilletKernelTest, NearEndAndDirectionIntoTheEntity)
{
    auto s = Seg({0, 0}, {10, 0});
    auto a = Arc({0, 0}, 10, 0, 90);
    struct Case
    {
        const CBdd* entity;
        Pt p;
        int32_t flag;
        float direction;
    };
    // Flag 0 means the first end, or the arc's start, is nearer to the point; 1 means the other
    // end. For a segment the direction leads from that end into it: 0 from (0, 0), 180 from (10,
    // 0). For this arc it is 0 at both ends, so it is not the tangent, which would be 90 at the
    // start (10, 0).
    const Case cases[] = {
        {s.get(), {-1, 0}, 0, 0}, {s.get(), {11, 0}, 1, 180}, {s.get(), {5, 0}, 1, 180}, // a tie: second end
        {a.get(), {10, 1}, 0, 0}, {a.get(), {1, 10}, 1, 0},   {a.get(), {5, 5}, 1, 0},
    };
    for (const Case& c : cases)
    {
        // Values no case expects, so an output left unwritten fails the comparison.
        float direction = -1;
        int32_t flag = -1;
        ASSERT_EQ(DirectionIntoEntity(c.p.x, c.p.y, &direction, &flag, c.entity), 1);
        EXPECT_EQ(flag, c.flag) << c.p.x << " " << c.p.y;
        EXPECT_FLOAT_EQ(direction, c.direction);
    }
}

// Two segments leaving a corner at (3, -2) at every pair of directions, stored either way
// round, stopping short of the corner or running past it: the fillet joins both new near ends,
// sits in the corner, and each segment keeps its far end.
TEST_F(FilletKernelTest, LineLineFilletInEveryQuadrantAndSense)
{
    const Pt corner{3, -2};
    const float radius = 5;
    struct Case
    {
        float dir1, dir2;
        float nearGap; // distance of the near end from the corner (negative: past it)
    };
    // The pairs include openings measured across 0 degrees, such as 300 and 30, and a nearly
    // straight one of 179.5 degrees, where the fillet turns by only half a degree.
    const Case cases[] = {{0, 90, 0},   {90, 0, 0},       {0, 270, 3},   {45, 135, 0},  {200, 300, -2},
                          {10, 70, 10}, {350, 170.5f, 0}, {120, 250, 1}, {300, 30, -4}, {180, 45, 0}};
    for (const Case& c : cases)
        for (int reversed = 0; reversed < 4; ++reversed)
        {
            // Bit 0 of reversed stores the first segment from its near end to its far end, bit 1
            // does the same for the second, which gives the four combinations of sense.
            SCOPED_TRACE(testing::Message() << c.dir1 << " " << c.dir2 << " reversed " << reversed);
            auto along = [&](float dir, float d) {
                return Pt{corner.x + d * CosDegF(dir), corner.y + d * SinDegF(dir)};
            };
            const Pt far1 = along(c.dir1, 40);
            const Pt far2 = along(c.dir2, 40);
            const Pt near1 = along(c.dir1, c.nearGap);
            const Pt near2 = along(c.dir2, c.nearGap);
            auto s1 = (reversed & 1) ? Seg(near1, far1) : Seg(far1, near1);
            auto s2 = (reversed & 2) ? Seg(near2, far2) : Seg(far2, near2);
            ASSERT_EQ(CalcArrondiDrtDrt(&engine, s1.get(), s2.get(), radius, &fillet, 0, 0, 0), 1);

            // The angle between the two directions, folded to at most 180: directions 0 and 270
            // differ by 270 but open by 90.
            float opening = std::fabs(c.dir2 - c.dir1);
            if (opening > 180)
                opening = 360 - opening;
            // The tangent points lie radius / tan(opening / 2) from the corner. For directions 10
            // and 70 the opening is 60, so they lie 5 / tan(30) = 8.66 away, well short of the far
            // ends at 40; the arc then sweeps 180 - 60 = 120 and its centre is 5 / sin(30) = 10
            // from the corner.
            const float tangent = radius / std::tan(opening / 2 * static_cast<float>(M_PI) / 180);
            const Pt t1 = along(c.dir1, tangent);
            const Pt t2 = along(c.dir2, tangent);
            ExpectNear(OtherEnd(*s1, t1), far1);
            ExpectNear(OtherEnd(*s2, t2), far2);
            ExpectSegmentEndsAt(*s1, t1);
            ExpectSegmentEndsAt(*s2, t2);
            ExpectArcJoins(fillet, t1, t2);
            EXPECT_NEAR(fillet.GetSweepAngle(), 180 - opening, 2e-3f);
            EXPECT_NEAR(fillet.GetRadius(), radius, 1e-5f);
            EXPECT_NEAR(Dist({fillet.GetX(), fillet.GetY()}, corner),
                        radius / std::sin(opening / 2 * static_cast<float>(M_PI) / 180), 2e-3f);
            ExpectBulgesTowards(fillet, corner);
        }
}

TEST_F(FilletKernelTest, LineLineSpecialRadiiAndRefusals)
{
    TestSupport::TraceFile trace;
    {
        // Radius 5 in a right angle; the new arc takes the engine's attributes and is traced.
        auto s1 = Seg({20, 0}, {0, 0});
        auto s2 = Seg({0, 20}, {0, 0});
        ASSERT_EQ(CalcArrondiDrtDrt(&engine, s1.get(), s2.get(), 5, &fillet, 0, 0, 0), 1);
        ExpectNear({fillet.GetX(), fillet.GetY()}, {5, 5});
        // The arc starts at 180 degrees, the point (0, 5) on the second segment, and sweeps 90 to
        // (5, 0) on the first.
        EXPECT_FLOAT_EQ(fillet.GetAngle(), 180);
        EXPECT_FLOAT_EQ(fillet.GetSweepAngle(), 90);
        // The three zeros at the end of the call mean that layer, group and line type come from
        // the engine; the next block passes 7, 9 and 1 and gets those instead.
        EXPECT_EQ(fillet.GetLayer(), 4);
        EXPECT_EQ(fillet.GetGroup(), 2);
        EXPECT_EQ(fillet.GetLineType(), 3);
        EXPECT_EQ(trace.Lines(),
                  (std::vector<std::string>{"1: Arrondi construit ",
                                            "2:  x =5.000 y=5.000 dir=180.000 dim=5.000 Angle ouverture=90.000"}));
    }
    {
        // Radius 0: both segments end exactly at the corner.
        auto s1 = Seg({20, 0}, {4, 0});
        // The first segment stops 4 short of the corner and has to grow; this one runs 6 past it
        // and has to be cut. Both keep their stored sense, so the corner is still the second end.
        auto s2 = Seg({0, 20}, {0, -6});
        ASSERT_EQ(CalcArrondiDrtDrt(&engine, s1.get(), s2.get(), 0, &fillet, 7, 9, 1), 1);
        ExpectNear(Second(*s1), {0, 0});
        ExpectNear(Second(*s2), {0, 0});
        EXPECT_EQ(fillet.GetLayer(), 7);
        EXPECT_EQ(fillet.GetGroup(), 9);
        EXPECT_EQ(fillet.GetLineType(), 1);
    }
    struct Refused
    {
        const char* what;
        Pt a1, b1, a2, b2;
        float radius;
    };
    // In the last case the second segment, 40 long, has room for the tangent point, so one segment
    // that is too short is enough to refuse the pair, and the other must not have been trimmed by
    // then.
    const Refused refused[] = {
        {"parallel", {0, 0}, {20, 0}, {0, 5}, {20, 5}, 5},
        {"nearly parallel", {0, 0}, {20, 0}, {0, 5}, {20, 5.01f}, 5},
        // the tangent point would lie 20 from the corner, beyond the first far end at 10
        {"radius too big", {10, 0}, {0, 0}, {0, 40}, {0, 0}, 20},
    };
    for (const Refused& r : refused)
    {
        SCOPED_TRACE(r.what);
        auto s1 = Seg(r.a1, r.b1);
        auto s2 = Seg(r.a2, r.b2);
        // Snapshots are compared with ==, without a tolerance, so even a value recomputed with a
        // rounding difference counts as a change.
        const Snapshot before1(*s1), before2(*s2), beforeFillet(fillet);
        EXPECT_EQ(CalcArrondiDrtDrt(&engine, s1.get(), s2.get(), r.radius, &fillet, 0, 0, 0), 0);
        EXPECT_TRUE(Snapshot(*s1) == before1);
        EXPECT_TRUE(Snapshot(*s2) == before2);
        EXPECT_TRUE(Snapshot(fillet) == beforeFillet);
    }
}

// A segment on y = 0 crossing the left side of a circle of radius 10 about (20, 0) at (10, 0),
// where an arc of the circle ends (or nearly); the click picks one of the four fillets: above or
// below the line, inside or outside the circle. The arc is given either way round.
TEST_F(FilletKernelTest, LineArcFilletOnTheClickedSide)
{
    const Pt k{20, 0};
    const float big = 10;
    const float radius = 3;
    const Pt corner{10, 0};
    struct Case
    {
        Pt click;
        float start, sweep; // the arc
    };
    // The click (9, 4) is 11.7 from the circle's centre and so outside, (11, 2) is 9.2 from it and
    // so inside; the sign of y chooses the side of the line.
    const Case cases[] = {
        {{9, 4}, 90, 90},    {{11, 2}, 90, 90},    {{9, 4}, 180, -90},   {{11, 2}, 180, -90},
        {{11, -2}, 180, 90}, {{9, -4}, 180, 90},   {{11, -2}, 270, -90}, {{9, -4}, 270, -90},
        {{9, 4}, 100, 70},   {{11, -2}, 260, -70}, // arcs that must grow to reach the fillet
        {{11, 2}, 90, 110},  {{9, -4}, 160, 110},  // arcs running past the corner
    };
    for (const Case& c : cases)
        for (int reversed = 0; reversed < 2; ++reversed)
        {
            SCOPED_TRACE(testing::Message() << c.click.x << " " << c.click.y << " arc " << c.start << " " << c.sweep
                                            << " reversed " << reversed);
            // The segment runs 3 past the corner. A fillet outside the circle cuts it back to x =
            // 7.35, one inside lengthens it to x = 13.68.
            auto s = reversed ? Seg({13, 0}, {-20, 0}) : Seg({-20, 0}, {13, 0});
            auto a = Arc(k, big, c.start, c.sweep);
            // Found before the call, since the kernel changes the arc. The far end is the one
            // farther from the corner, whichever way the arc turns.
            const Pt farArcEnd = Dist(Start(*a), corner) > Dist(End(*a), corner) ? Start(*a) : End(*a);
            Click(c.click);
            ASSERT_EQ(CalcArrondiDrtCrl(&engine, s.get(), a.get(), radius, &fillet, 0, 0, 0), 1);

            const Pt f{fillet.GetX(), fillet.GetY()};
            const bool outside = Dist(c.click, k) > big;
            // The centre lies radius from the line and 10 + 3 or 10 - 3 from the circle's centre.
            // For the click (9, 4) that puts it at y = 3 and x = 20 - sqrt(169 - 9) = 7.35.
            EXPECT_NEAR(std::fabs(f.y), radius, 2e-3f);
            EXPECT_EQ(f.y > 0, c.click.y > 0);
            EXPECT_NEAR(Dist(f, k), outside ? big + radius : big - radius, 2e-3f);
            const Pt onLine{f.x, 0};
            // Tangent circles touch on the line through their centres, so the fillet's centre is
            // projected from k onto the circle. From (7.35, 3) this gives (10.27, 2.31).
            const Pt onArc{k.x + (f.x - k.x) * big / Dist(f, k), k.y + (f.y - k.y) * big / Dist(f, k)};
            ExpectArcJoins(fillet, onLine, onArc);
            ExpectBulgesTowards(fillet, corner);
            ExpectNear(OtherEnd(*s, onLine), {-20, 0});
            ExpectSegmentEndsAt(*s, onLine);
            // The arc ends at the fillet, keeps its far end and turns as it did.
            EXPECT_EQ(a->GetSweepAngle() > 0, c.sweep > 0);
            EXPECT_LT(std::fmin(Dist(Start(*a), onArc), Dist(End(*a), onArc)), 2e-3f);
            EXPECT_LT(std::fmin(Dist(Start(*a), farArcEnd), Dist(End(*a), farArcEnd)), 2e-3f);
            EXPECT_LT(std::fabs(a->GetSweepAngle()), 360);
        }
}

TEST_F(FilletKernelTest, LineArcRefusalsChangeNothing)
{
    TestSupport::MessageRecorder messages;
    struct Case
    {
        const char* what;
        float radius;
        Pt click;
        float sweep;
        Pt lineEnd; // the segment runs from (-20, 0) to here
        bool boxShown;
    };
    // A click on the line or on the circle chooses no side, as (20, 10) is exactly 10 from the
    // centre. Radius 30 cannot fit inside a circle of 10. With radius 100 the tangent point would
    // be at x = 20 - sqrt(110 x 110 - 100 x 100) = -25.8, beyond the far end at -20.
    const Case cases[] = {
        {"radius 0", 0, {9, 4}, 180, {13, 0}, false},
        {"negative radius", -3, {9, 4}, 180, {13, 0}, false},
        {"click on the line", 3, {0, 0}, 180, {13, 0}, false},
        {"click on the circle", 3, {20, 10}, 180, {13, 0}, false},
        {"line misses the circle", 3, {9, 4}, 180, {-20, 30}, false},
        {"whole circle", 3, {9, 4}, 360, {13, 0}, true},
        {"whole circle run clockwise", 3, {9, 4}, -360, {13, 0}, true},
        {"radius too big for the inside of the circle", 30, {11, 2}, 180, {13, 0}, false},
        {"tangent point beyond the segment's far end", 100, {9, 4}, 180, {13, 0}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The recorder serves all the cases, so boxes of an earlier case must not be counted in
        // this one.
        messages.boxes.clear();
        auto s = Seg({-20, 0}, c.lineEnd);
        auto a = Arc({20, 0}, 10, 90, c.sweep);
        const Snapshot beforeS(*s), beforeA(*a), beforeFillet(fillet);
        Click(c.click);
        EXPECT_EQ(CalcArrondiDrtCrl(&engine, s.get(), a.get(), c.radius, &fillet, 0, 0, 0), 0);
        EXPECT_TRUE(Snapshot(*s) == beforeS);
        EXPECT_TRUE(Snapshot(*a) == beforeA);
        EXPECT_TRUE(Snapshot(fillet) == beforeFillet);
        // Only a whole circle, in either sense of rotation, is explained to the user; the other
        // refusals are silent.
        EXPECT_EQ(messages.Texts(), c.boxShown ? std::vector<std::string>{"cut the circle into arcs before this "
                                                                          "transformation"}
                                               : std::vector<std::string>{});
    }
}

// Circles of radius 10 about (0, 0) and (15, 0) crossing at (7.5, +-6.61); the click chooses the
// fillet inside or outside each circle. Both arcs end at the fillet afterwards, run
// counter-clockwise and keep their far ends.
TEST_F(FilletKernelTest, ArcArcFilletOnTheClickedSide)
{
    const float radius = 2;
    const Pt k1{0, 0}, k2{15, 0};
    // The upper crossing: its height is the root of 10 x 10 - 7.5 x 7.5, about 6.61. It lies at
    // 41.4 degrees on the first circle and 138.6 on the second.
    const Pt corner{7.5f, std::sqrt(100.0f - 56.25f)};
    struct Case
    {
        Pt click;
        float start1, sweep1, start2, sweep2;
    };
    // The four clicks of the first cases lie outside both circles, inside both, inside the first
    // only and inside the second only. Negative sweeps hand over one or both arcs clockwise.
    const Case cases[] = {
        {{7.5f, 8.5f}, -60, 120, 120, 120}, {{7.5f, 4.5f}, -60, 120, 120, 120},  {{5, 6.5f}, -60, 120, 120, 120},
        {{10, 6.5f}, -60, 120, 120, 120},   {{7.5f, 8.5f}, 60, -120, 240, -120}, {{5, 6.5f}, 60, -120, 120, 120},
        {{7.5f, 4.5f}, -60, 90, 150, 90}, // arc ends short of the corner: both grow
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.click.x << " " << c.click.y << " arcs " << c.start1 << " " << c.sweep1
                                        << " / " << c.start2 << " " << c.sweep2);
        auto a1 = Arc(k1, 10, c.start1, c.sweep1);
        auto a2 = Arc(k2, 10, c.start2, c.sweep2);
        // The far ends must be read before the call, which moves the other ends and may exchange
        // start and end.
        const Pt far1 = Dist(Start(*a1), corner) > Dist(End(*a1), corner) ? Start(*a1) : End(*a1);
        const Pt far2 = Dist(Start(*a2), corner) > Dist(End(*a2), corner) ? Start(*a2) : End(*a2);
        Click(c.click);
        ASSERT_EQ(CalcArrondiCrlCrl(&engine, a1.get(), a2.get(), radius, &fillet, 0, 0, 0), 1);

        const Pt f{fillet.GetX(), fillet.GetY()};
        const bool out1 = Dist(c.click, k1) > 10;
        const bool out2 = Dist(c.click, k2) > 10;
        // Outside both circles the fillet's centre is 12 from each of theirs, at (7.5, 9.37);
        // inside both it is 8 from each, at (7.5, 2.78).
        EXPECT_NEAR(Dist(f, k1), out1 ? 10 + radius : 10 - radius, 2e-3f);
        EXPECT_NEAR(Dist(f, k2), out2 ? 10 + radius : 10 - radius, 2e-3f);
        auto onCircle = [&](Pt k) {
            return Pt{k.x + (f.x - k.x) * 10 / Dist(f, k), k.y + (f.y - k.y) * 10 / Dist(f, k)};
        };
        const Pt t1 = onCircle(k1), t2 = onCircle(k2);
        ExpectArcJoins(fillet, t1, t2);
        ExpectBulgesTowards(fillet, corner);
        ExpectArcJoins(*a1, t1, far1);
        ExpectArcJoins(*a2, t2, far2);
        // A clockwise arc comes back counter-clockwise, unlike in the segment and arc kernel,
        // which keeps the arc's sense.
        EXPECT_GT(a1->GetSweepAngle(), 0);
        EXPECT_GT(a2->GetSweepAngle(), 0);
        // The end points alone do not tell an arc from its complement; the limit on the sweep
        // does. Outside both circles the first arc runs from -60 to 51.3 degrees, a sweep of
        // 111.3, where the complement would have 248.7.
        EXPECT_LT(a1->GetSweepAngle(), 180);
    }
}

TEST_F(FilletKernelTest, ArcArcRefusalsChangeNothing)
{
    TestSupport::MessageRecorder messages;
    struct Case
    {
        const char* what;
        float radius;
        Pt click;
        Pt centre2;
        float sweep1;
        bool boxShown;
    };
    // Centres 25 apart are too far for radius 2, since a fillet outside both circles reaches only
    // 12 + 12 = 24. The lens of the last case is 5 wide; a fillet of radius 9 inside both would
    // need its centre within 1 of each of two centres 15 apart.
    const Case cases[] = {
        {"radius 0", 0, {7.5f, 8.5f}, {15, 0}, 120, false},
        {"circles apart", 2, {7.5f, 8.5f}, {25, 0}, 120, false},
        {"click on a circle", 2, {10, 0}, {15, 0}, 120, false},
        {"whole circle", 2, {7.5f, 8.5f}, {15, 0}, 360, true},
        {"fillet too big for the lens", 9, {7.5f, 4.5f}, {15, 0}, 120, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        messages.boxes.clear();
        auto a1 = Arc({0, 0}, 10, -60, c.sweep1);
        auto a2 = Arc(c.centre2, 10, 120, 120);
        const Snapshot before1(*a1), before2(*a2), beforeFillet(fillet);
        Click(c.click);
        EXPECT_EQ(CalcArrondiCrlCrl(&engine, a1.get(), a2.get(), c.radius, &fillet, 0, 0, 0), 0);
        EXPECT_TRUE(Snapshot(*a1) == before1);
        EXPECT_TRUE(Snapshot(*a2) == before2);
        EXPECT_TRUE(Snapshot(fillet) == beforeFillet);
        EXPECT_EQ(messages.boxes.size(), c.boxShown ? 1u : 0u);
    }
}

// A right-angled corner at the origin: cuts at |length| on the first segment and |length| x
// tan(angle) on the second; the chamfer joins them.
TEST_F(FilletKernelTest, ChamferDistances)
{
    struct Case
    {
        float length, angle;
        float cut1, cut2;
    };
    // The sign of the length does not matter: -10 at 60 cuts 10 and 10 x tan(60) = 17.32. A length
    // of 0 is accepted and extends both segments to the corner, leaving a chamfer without length.
    const Case cases[] = {{10, 45, 10, 10}, {10, 30, 10, 5.7735f}, {-10, 60, 10, 17.3205f}, {0, 45, 0, 0}};
    for (const Case& c : cases)
        for (int reversed = 0; reversed < 2; ++reversed)
        {
            SCOPED_TRACE(testing::Message() << c.length << " at " << c.angle << " reversed " << reversed);
            // The near ends, 3 and 2 from the corner, do not affect the result, because the cuts
            // are measured from the point where the two lines cross.
            auto s1 = reversed ? Seg({3, 0}, {40, 0}) : Seg({40, 0}, {3, 0});
            auto s2 = Seg({0, -40}, {0, -2});
            ASSERT_EQ(CalcChanfrein(&engine, s1.get(), s2.get(), c.length, c.angle, &chamfer, 0, 0, 0), 1);
            const Pt e1{c.cut1, 0}, e2{0, -c.cut2};
            ExpectSegmentEndsAt(*s1, e1);
            ExpectSegmentEndsAt(*s2, e2);
            ExpectNear(OtherEnd(*s1, e1), {40, 0});
            ExpectNear(OtherEnd(*s2, e2), {0, -40});
            // The chamfer has a sense: it starts on the first segment handed in and ends on the
            // second.
            ExpectNear(First(chamfer), e1);
            ExpectNear(Second(chamfer), e2);
            // A segment's radius is half its length, hence the factor 2.
            EXPECT_NEAR(2 * chamfer.GetRadius(), Dist(e1, e2), 2e-3f);
            EXPECT_EQ(chamfer.GetLayer(), 4);
        }
    {
        SCOPED_TRACE("cut beyond a far end");
        auto s1 = Seg({40, 0}, {3, 0});
        // The second segment reaches only 8 from the corner and the cut at 45 degrees needs 10.
        // The first has room for its own cut but must stay unchanged as well.
        auto s2 = Seg({0, -8}, {0, -2});
        const Snapshot before1(*s1), before2(*s2), beforeChamfer(chamfer);
        EXPECT_EQ(CalcChanfrein(&engine, s1.get(), s2.get(), 10, 45, &chamfer, 0, 0, 0), 0);
        EXPECT_TRUE(Snapshot(*s1) == before1);
        EXPECT_TRUE(Snapshot(*s2) == before2);
        EXPECT_TRUE(Snapshot(chamfer) == beforeChamfer);
        // Parallel lines have no corner to measure the cuts from.
        auto parallel = Seg({0, 5}, {40, 5});
        EXPECT_EQ(CalcChanfrein(&engine, s1.get(), parallel.get(), 10, 45, &chamfer, 0, 0, 0), 0);
    }
}
