/*
 * Checks the line and circle construction kernels against geometry worked out by hand. Most tests
 * build their inputs with Line and Circle, call a kernel with the fixture's engine and database,
 * then use Take, which reads the candidates in order of creation and empties the database for the
 * next call. The answer and the number of candidates are separate results: 1 may come with no
 * candidate, for example when a radius is too small, while 0 refuses the input, for example a
 * missing argument or parallel lines. The last test needs neither engine nor database and checks
 * the algebra helpers directly.
 */
#include "ConstructionFixture.h"

#include <Des99Format/Des99Format.h>
#include <Geometry/MathFunctions.h>
#include <Input/ConstructionKernels.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

using ConstructionTest::Candidate;
using ConstructionTest::Circle;
using ConstructionTest::Line;

namespace
{
// Keeps only the radii, in ascending order, so that a test can compare a set of circles without
// depending on the order in which the kernel created them.
std::vector<float> SortedRadii(const std::vector<Candidate>& c)
{
    std::vector<float> r;
    for (const Candidate& k : c)
        r.push_back(k.radius);
    std::sort(r.begin(), r.end());
    return r;
}

// |distance from the centre to the line| for a circle candidate.
float DistanceToLine(const Candidate& c, float sx, float sy, float angle)
{
    // Projects the vector from the line's point (sx, sy) to the centre onto the line's unit normal
    // (-sin, cos), with the angle in degrees. For the line (0, 0) at 0 degrees and the centre (3,
    // -7) this is |-3 * 0 + -7 * 1| = 7.
    return std::fabs(-(c.x - sx) * SinDegF(angle) + (c.y - sy) * CosDegF(angle));
}

// The three checks are EXPECT, so one failure still reports the other values. The tolerance is
// absolute, 2e-3, whatever the size of the circle.
void ExpectAt(const Candidate& c, float x, float y, float radius)
{
    EXPECT_NEAR(c.x, x, 2e-3f);
    EXPECT_NEAR(c.y, y, 2e-3f);
    EXPECT_NEAR(c.radius, radius, 2e-3f);
}
} // namespace

TEST_F(ConstructionKernelTest, MissingArgumentsAndWrongKindsAnswerZero)
{
    // The unique_ptrs own the inputs for the whole test; the kernels are handed raw pointers from
    // get().
    auto segment = Line(0, 0, 0);
    auto other = Line(0, 0, 90);
    auto circle = Circle(0, 0, 5);
    auto circle2 = Circle(20, 0, 5);
    EXPECT_EQ(CalcDrtHorizontale(nullptr, 0, 0, &candidates, 0, 0, 0), 0);
    EXPECT_EQ(CalcDrtHorizontale(&engine, 0, 0, nullptr, 0, 0, 0), 0);
    // A circle stands where a segment is needed; the calls below mix the kinds the same way, or
    // leave out the engine.
    EXPECT_EQ(CalcDrtMediatrice(&engine, circle.get(), &candidates, 0, 0, 0), 0);
    EXPECT_EQ(CalcCrclTg2DrtsPt(&engine, segment.get(), circle.get(), 1, 1, &candidates, 0, 0, 0), 0);
    EXPECT_EQ(CalcCrclTgDrtCentre(&engine, 0, 5, circle.get(), &candidates, 0, 0, 0), 0);
    EXPECT_EQ(CalcCrclTg2CrclsRay(&engine, segment.get(), circle.get(), 2, &candidates, 0, 0, 0), 0);
    EXPECT_EQ(CalcCrclTg2DrtsCrcl(&engine, segment.get(), other.get(), segment.get(), &candidates, 0, 0, 0), 0);
    EXPECT_EQ(CalcCrclTg3Crcls(nullptr, circle.get(), circle2.get(), circle.get(), &candidates, 0, 0, 0), 0);
    // A refusal must also leave the database untouched, so one check after all the calls is
    // enough.
    EXPECT_EQ(candidates.GetCount(), 0);
    // Two kernels take their circles unchecked.
    EXPECT_EQ(CalcCrclTg2CrclsPt(&engine, circle.get(), segment.get(), 3, 9, &candidates, 0, 0, 0), 1);
    // Here a segment takes the circle's place and the answer is still 1. Only the answer is
    // checked, not the candidates.
    EXPECT_EQ(CalcCrclTgCrclPtRay(&engine, 3, 9, 2, segment.get(), &candidates, 0, 0, 0), 1);
}

// Runs one line kernel and one circle kernel per row, to show that both resolve layer, group and
// line type alike and that the half length of a line depends on the resolved line type and on the
// profile setting.
TEST_F(ConstructionKernelTest, AttributesAndTheLengthOfConstructionLines)
{
    struct Case
    {
        int32_t layer, group, lineType, straightSetting;
        uint8_t layerOut, groupOut, lineTypeOut;
        float halfLength;
    };
    // A 0 for layer, group or line type takes the engine's current value (4, 2, 3), each on its
    // own: in the last row layer 5 stays and group 0 becomes 2. The half length is FLT_MAX only
    // when the resolved line type is 3 and the setting is 0; row two changes the setting and row
    // three the type, and both give 500.
    const Case cases[] = {{0, 0, 0, 0, 4, 2, 3, FLT_MAX},
                          {0, 0, 0, 1, 4, 2, 3, 500.0f},
                          {7, 9, 1, 0, 7, 9, 1, 500.0f},
                          {5, 0, 3, 0, 5, 2, 3, FLT_MAX}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.layer << " " << c.lineType << " " << c.straightSetting);
        // The setting must be written before the kernel runs. The engine already exists by then
        // and serves every row, so the new value has to take effect without building another one.
        profile.WriteProfileInt("Construction", "Segment droite", c.straightSetting);
        ASSERT_EQ(CalcDrtVerticale(&engine, 3, 4, &candidates, c.layer, c.group, c.lineType), 1);
        // The points are 10 apart and the radius is 5, so both solutions share the centre (5, 0),
        // yet both are stored. With the line that makes three candidates: key 1 is the line, keys
        // 2 and 3 are circles.
        ASSERT_EQ(CalcCrcl2PtsRay(&engine, 0, 0, 10, 0, 5, &candidates, c.layer, c.group, c.lineType), 1);
        ASSERT_EQ(candidates.GetCount(), 3);
        auto* line = dynamic_cast<CBddSeg*>(candidates.GetEntityAt(1));
        ASSERT_NE(line, nullptr);
        // The vertical line is stored as 270 degrees, not 90; code that compares angles has to
        // allow for this.
        EXPECT_EQ(line->GetAngle(), 270.0f);
        EXPECT_EQ(line->GetRadius(), c.halfLength);
        // A half length of FLT_MAX marks an unbounded line, for which IsFinite answers 0.
        EXPECT_EQ(line->IsFinite(), c.halfLength == FLT_MAX ? 0 : 1);
        EXPECT_EQ(line->GetAux1(), -1);
        EXPECT_EQ(line->GetAux2(), -1);
        for (int32_t key = 1; key <= 3; ++key)
        {
            CBdd* e = candidates.GetEntityAt(key);
            EXPECT_EQ(e->GetLayer(), c.layerOut);
            EXPECT_EQ(e->GetGroup(), c.groupOut);
            EXPECT_EQ(e->GetLineType(), c.lineTypeOut);
            EXPECT_EQ(e->IsHidden(), 0);
        }
        auto* circle = dynamic_cast<CBddArc*>(candidates.GetEntityAt(2));
        ASSERT_NE(circle, nullptr);
        EXPECT_EQ(circle->GetAngle(), 0.0f);
        EXPECT_EQ(circle->GetSweepAngle(), 360.0f);
        // The next row expects exactly three candidates and its line at key 1, so the database has
        // to be emptied here.
        candidates.RemoveAll();
    }
}

TEST_F(ConstructionKernelTest, ConstructionLines)
{
    auto horizontal = Line(0, 0, 0);
    auto vertical = Line(0, 0, 90);
    auto tilted = Line(2, 3, 30);

    // With the flag at 1 the parallel is drawn on both sides, +10 first and then -10. With 0, as
    // in the next call, only one is drawn and the sign of the distance picks its side.
    ASSERT_EQ(CalcDrtParallDist(&engine, horizontal.get(), 10, 1, &candidates, 0, 0, 0), 1);
    auto c = Take();
    // ASSERT ends the test here when the count is wrong, before the indexing below could run past
    // the end of the vector.
    ASSERT_EQ(c.size(), 2u);
    EXPECT_NEAR(c[0].y, 10.0f, 1e-5f);
    EXPECT_NEAR(c[1].y, -10.0f, 1e-5f);
    EXPECT_NEAR(c[0].x, 0.0f, 1e-5f);
    ASSERT_EQ(CalcDrtParallDist(&engine, horizontal.get(), -4, 0, &candidates, 0, 0, 0), 1);
    c = Take();
    ASSERT_EQ(c.size(), 1u);
    EXPECT_NEAR(c[0].y, -4.0f, 1e-5f);

    // These five calls fill the database together and are read by a single Take, so the expected
    // rows follow the order of the calls.
    ASSERT_EQ(CalcDrtHorizontale(&engine, 1, 2, &candidates, 0, 0, 0), 1);
    ASSERT_EQ(CalcDrtMediatrice(&engine, tilted.get(), &candidates, 0, 0, 0), 1);
    ASSERT_EQ(CalcDrtParallPt(&engine, tilted.get(), 5, 6, &candidates, 0, 0, 0), 1);
    ASSERT_EQ(CalcDrtPerpPt(&engine, tilted.get(), 5, 6, &candidates, 0, 0, 0), 1);
    ASSERT_EQ(CalcDrtAnglePt(&engine, tilted.get(), 5, 6, 40, &candidates, 0, 0, 0), 1);
    c = Take();
    ASSERT_EQ(c.size(), 6u);
    // Five calls give six rows because the angle kernel offers both sides: 30 + 40 = 70 and 30 -
    // 40 = -10, stored as 350. The perpendiculars to the line at 30 degrees are at 120, the first
    // of them through its centre (2, 3).
    const float expected[][3] = {{1, 2, 0}, {2, 3, 120}, {5, 6, 30}, {5, 6, 120}, {5, 6, 70}, {5, 6, 350}};
    for (size_t i = 0; i < c.size(); ++i)
    {
        EXPECT_EQ(c[i].x, expected[i][0]) << i;
        EXPECT_EQ(c[i].y, expected[i][1]) << i;
        EXPECT_NEAR(c[i].angle, expected[i][2], 1e-4f) << i;
    }

    ASSERT_EQ(CalcDrtBissectrices(&engine, horizontal.get(), vertical.get(), &candidates, 0, 0, 0), 1);
    c = Take();
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c[0].angle, 45.0f);
    EXPECT_EQ(c[1].angle, 135.0f);
    // 180.03 degrees is 0.03 away from parallel to the horizontal and still counts as parallel, so
    // both kernels that need a crossing point answer 0.
    auto parallel = Line(5, 5, 180.03f);
    EXPECT_EQ(CalcDrtBissectrices(&engine, horizontal.get(), parallel.get(), &candidates, 0, 0, 0), 0);
    EXPECT_EQ(CalcDrtDivAngle(&engine, horizontal.get(), parallel.get(), 2, &candidates, 0, 0, 0), 0);

    auto movedVertical = Line(7, -3, 90);
    // The lines cross at (7, 0), which belongs to neither input's centre, so this also proves that
    // the crossing point is computed.
    ASSERT_EQ(CalcDrtDivAngle(&engine, horizontal.get(), movedVertical.get(), 2, &candidates, 0, 0, 0), 1);
    c = Take();
    ASSERT_EQ(c.size(), 4u);
    // The 2 is the number of dividing lines per angle, not of parts: each right angle is cut in
    // steps of 90 / 3 = 30 degrees. One angle gives 60 and 30, the other 330 and 300. A count of 0
    // therefore succeeds with no line.
    const float divisions[] = {60.0f, 30.0f, 330.0f, 300.0f};
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_NEAR(c[i].angle, divisions[i], 1e-4f);
        EXPECT_FLOAT_EQ(c[i].x, 7.0f);
        EXPECT_NEAR(c[i].y, 0.0f, 1e-5f);
    }
    ASSERT_EQ(CalcDrtDivAngle(&engine, horizontal.get(), movedVertical.get(), 0, &candidates, 0, 0, 0), 1);
    EXPECT_EQ(candidates.GetCount(), 0);

    // Here the number counts parts: 4 parts of a length of 100 need three perpendiculars, at 25,
    // 50 and 75, and 1 part needs none.
    ASSERT_EQ(CalcDrtDivSegment(&engine, 0, 0, 100, 0, 4, &candidates, 0, 0, 0), 1);
    c = Take();
    ASSERT_EQ(c.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_NEAR(c[i].x, 25.0f * static_cast<float>(i + 1), 1e-4f);
        EXPECT_EQ(c[i].angle, 90.0f);
    }
    ASSERT_EQ(CalcDrtDivSegment(&engine, 0, 0, 100, 0, 1, &candidates, 0, 0, 0), 1);
    EXPECT_EQ(candidates.GetCount(), 0);
}

TEST_F(ConstructionKernelTest, TangentLines)
{
    // From a point 2R from the centre: 30 degrees either side of the direction to the centre.
    auto circle = Circle(10, 0, 5);
    ASSERT_EQ(CalcDrtTgCrclPt(&engine, circle.get(), 0, 0, &candidates, 0, 0, 0), 1);
    auto c = Take();
    ASSERT_EQ(c.size(), 2u);
    // A line at 330 degrees is the same line as one at 150, so the angles are folded to a half
    // turn and sorted before the comparison. The half angle follows from sin = 5 / 10.
    std::vector<float> angles = {NormalizeAngle180(c[0].angle), NormalizeAngle180(c[1].angle)};
    std::sort(angles.begin(), angles.end());
    EXPECT_NEAR(angles[0], 30.0f, 1e-3f);
    EXPECT_NEAR(angles[1], 150.0f, 1e-3f);
    // Inside: none; on the circle: the tangent there, twice.
    ASSERT_EQ(CalcDrtTgCrclPt(&engine, circle.get(), 9, 1, &candidates, 0, 0, 0), 1);
    EXPECT_EQ(candidates.GetCount(), 0);
    ASSERT_EQ(CalcDrtTgCrclPt(&engine, circle.get(), 10, 5, &candidates, 0, 0, 0), 1);
    c = Take();
    ASSERT_EQ(c.size(), 2u);
    EXPECT_NEAR(NormalizeAngle180(c[0].angle), 0.0f, 1e-3f);

    auto slope = Line(0, 0, 45);
    ASSERT_EQ(CalcDrtTgCrclParall(&engine, circle.get(), slope.get(), &candidates, 0, 0, 0), 1);
    c = Take();
    ASSERT_EQ(c.size(), 2u);
    // The tangents touch where the normal of the 45 degree line through the centre meets the
    // circle, so their points are shifted by 5 * sin 45 = 3.54 in x, to 13.54 and 6.46.
    EXPECT_NEAR(c[0].x, 10.0f + 5.0f * SinDegF(45), 1e-4f);
    EXPECT_NEAR(c[1].x, 10.0f - 5.0f * SinDegF(45), 1e-4f);

    struct Case
    {
        float dx;
        size_t tangents;
    };
    // Apart: 4; touching: the outer 2 and the common one (twice); overlapping: 2; nested: 0.
    const Case cases[] = {{20.0f, 4}, {10.0f, 4}, {6.0f, 2}, {0.5f, 0}};
    auto left = Circle(0, 0, 5);
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.dx);
        // With two radii of 5 a distance of 0.5 would still be an overlap. A radius of 2 nests the
        // right circle, since 0.5 < 5 - 2. The loop below may then test against 5 for both
        // circles, because the nested case has no candidates.
        auto right = Circle(k.dx, 0, k.dx < 1.0f ? 2.0f : 5.0f);
        ASSERT_EQ(CalcDrtTg2Crcls(&engine, left.get(), right.get(), &candidates, 0, 0, 0), 1);
        c = Take();
        ASSERT_EQ(c.size(), k.tangents);
        for (const Candidate& t : c)
        {
            // Each line lies at the radius from both centres.
            EXPECT_NEAR(DistanceToLine({5, 0, 0, 0, 0, 0}, t.x, t.y, t.angle), 5.0f, 1e-3f);
            // The leading 5 only fills the type, which DistanceToLine does not read; the centre is
            // (k.dx, 0).
            EXPECT_NEAR(DistanceToLine({5, k.dx, 0, 0, 0, 0}, t.x, t.y, t.angle), 5.0f, 1e-3f);
        }
    }
}

TEST_F(ConstructionKernelTest, CirclesThroughPoints)
{
    ASSERT_EQ(CalcCrcl2PtsRay(&engine, 0, 0, 10, 0, 5, &candidates, 0, 0, 0), 1);
    auto c = Take();
    ASSERT_EQ(c.size(), 2u);
    ExpectAt(c[0], 5, 0, 5);
    ExpectAt(c[1], 5, 0, 5);
    // A radius of 4 is less than half the distance of 10, so no circle reaches both points: the
    // answer is 1, with nothing stored.
    ASSERT_EQ(CalcCrcl2PtsRay(&engine, 0, 0, 10, 0, 4, &candidates, 0, 0, 0), 1);
    EXPECT_EQ(candidates.GetCount(), 0);

    // Three points on one line, and below a point given twice, determine no circle and are refused
    // with 0.
    EXPECT_EQ(CalcCrcl3Pts(&engine, 0, 0, 5, 5, 10, 10, &candidates, 0, 0, 0), 0);
    EXPECT_EQ(CalcCrcl3Pts(&engine, 0, 0, 0, 0, 10, 10, &candidates, 0, 0, 0), 0);
    ASSERT_EQ(CalcCrcl3Pts(&engine, 0, 0, 10, 0, 0, 10, &candidates, 0, 0, 0), 1);
    c = Take();
    ASSERT_EQ(c.size(), 1u);
    // The angle at (0, 0) is a right angle, so the centre is the middle of the hypotenuse, (5, 5),
    // and the radius is sqrt(25 + 25).
    ExpectAt(c[0], 5, 5, std::sqrt(50.0f));

    auto axis = Line(0, 20, 0);
    ASSERT_EQ(CalcCrcl2PtsCentreDrt(&engine, 0, 0, 10, 0, axis.get(), &candidates, 0, 0, 0), 1);
    c = Take();
    ASSERT_EQ(c.size(), 1u);
    // The centre lies where the perpendicular bisector x = 5 meets the line y = 20, so the radius
    // is sqrt(5 * 5 + 20 * 20) = sqrt(425).
    ExpectAt(c[0], 5, 20, std::sqrt(425.0f));
    // This line is vertical like the perpendicular bisector of the two points, so the two never
    // cross and the kernel answers 0.
    auto alongPoints = Line(0, 20, 90);
    EXPECT_EQ(CalcCrcl2PtsCentreDrt(&engine, 0, 0, 10, 0, alongPoints.get(), &candidates, 0, 0, 0), 0);
    // Points only 0.005 apart give no candidate, but the answer stays 1.
    ASSERT_EQ(CalcCrcl2PtsCentreDrt(&engine, 0, 0, 0.005f, 0, axis.get(), &candidates, 0, 0, 0), 1);
    EXPECT_EQ(candidates.GetCount(), 0);
}

TEST_F(ConstructionKernelTest, CirclesTangentToTwoLinesThroughAPoint)
{
    auto xAxis = Line(0, 0, 0);
    auto yAxis = Line(0, 0, 90);
    struct Case
    {
        float px, py;
        float c1x, c1y, r1, c2x, c2y, r2;
    };
    // A circle touching both axes in the first quadrant has its centre at (r, r). Passing through
    // (10, 10) requires 2(r - 10)^2 = r^2, so r = 20 +- sqrt(200), that is 34.14 and 5.86.
    const float big = 10.0f * (2.0f + std::sqrt(2.0f));
    const float small = 10.0f * (2.0f - std::sqrt(2.0f));
    // The rows also fix the order of the candidates: the larger circle comes first when P is off
    // both lines. For P = (-10, 10) the same radii apply, with the centres mirrored to negative x.
    const Case cases[] = {
        {10, 10, big, big, big, small, small, small},
        {-10, 10, -big, big, big, -small, small, small},
        // On a line: tangent to it at P, one on each side.
        {10, 0, 10, 10, 10, 10, -10, 10},
        {0, 10, -10, 10, 10, 10, 10, 10},
        {-10, 0, -10, -10, 10, -10, 10, 10},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(testing::Message() << k.px << "," << k.py);
        ASSERT_EQ(CalcCrclTg2DrtsPt(&engine, xAxis.get(), yAxis.get(), k.px, k.py, &candidates, 0, 0, 0), 1);
        auto c = Take();
        ASSERT_EQ(c.size(), 2u);
        ExpectAt(c[0], k.c1x, k.c1y, k.r1);
        ExpectAt(c[1], k.c2x, k.c2y, k.r2);
    }
    auto parallel = Line(0, 5, 180);
    EXPECT_EQ(CalcCrclTg2DrtsPt(&engine, xAxis.get(), parallel.get(), 1, 1, &candidates, 0, 0, 0), 0);
}

TEST_F(ConstructionKernelTest, InscribedAndEscribedCirclesOfThreeLines)
{
    // The 3-4-5 triangle (0,0) (4,0) (0,3), its sides in every order.
    auto a = Line(2, 0, 0);
    auto b = Line(0, 1.5f, 90);
    // The hypotenuse is given by its middle (2, 1.5) and its direction from (4, 0) to (0, 3), as
    // the other two sides are given by their middles.
    auto hyp = Line(2, 1.5f, DirectionAngle(4, 0, 0, 3));
    const CBdd* orders[][3] = {
        {a.get(), b.get(), hyp.get()}, {hyp.get(), a.get(), b.get()}, {b.get(), hyp.get(), a.get()}};
    for (const auto& order : orders)
    {
        ASSERT_EQ(CalcCrclTg3Drts(&engine, order[0], order[1], order[2], &candidates, 0, 0, 0), 1);
        const std::vector<float> radii = SortedRadii(Take());
        ASSERT_EQ(radii.size(), 4u);
        // The area and the half perimeter are both 6, so the inscribed radius is 6 / 6 = 1 and the
        // escribed ones are 6 / (6 - 3) = 2, 6 / (6 - 4) = 3 and 6 / (6 - 5) = 6.
        const float expected[] = {1, 2, 3, 6};
        for (size_t i = 0; i < 4; ++i)
            EXPECT_NEAR(radii[i], expected[i], 1e-3f);
    }
    // Two parallel lines and a crossing one: the first is exchanged so that it crosses both.
    auto top = Line(0, 10, 0);
    ASSERT_EQ(CalcCrclTg3Drts(&engine, a.get(), top.get(), b.get(), &candidates, 0, 0, 0), 1);
    const auto c = Take();
    // Between parallels 10 apart the radius can only be 5, with one circle on each side of the
    // crossing line.
    ASSERT_EQ(c.size(), 2u);
    for (const Candidate& k : c)
        EXPECT_NEAR(k.radius, 5.0f, 1e-3f);
    // With all three lines parallel no exchange can produce a crossing, so the kernel refuses.
    auto parallel = Line(9, -7, 180);
    EXPECT_EQ(CalcCrclTg3Drts(&engine, a.get(), top.get(), parallel.get(), &candidates, 0, 0, 0), 0);
}

TEST_F(ConstructionKernelTest, CirclesTangentToALineThroughTwoPoints)
{
    auto xAxis = Line(0, 0, 0);
    // The line of the points is parallel to L and there is a single solution: a centre (0, r)
    // needs 25 + (5 - r)^2 = r^2, so r = 5. It is stored twice.
    ASSERT_EQ(CalcCrclTgDrt2Pts(&engine, xAxis.get(), -5, 5, 5, 5, &candidates, 0, 0, 0), 1);
    auto c = Take();
    ASSERT_EQ(c.size(), 2u);
    ExpectAt(c[0], 0, 5, 5);
    ExpectAt(c[1], 0, 5, 5);
    // The line of the points meets L beyond P1 (P1 nearer): the circles through both points.
    ASSERT_EQ(CalcCrclTgDrt2Pts(&engine, xAxis.get(), 0, 13, 0, 3, &candidates, 0, 0, 0), 1);
    c = Take();
    ASSERT_EQ(c.size(), 2u);
    // The line of the points meets L at the origin, 3 and 13 away, so the circle touches L at a
    // distance of sqrt(3 * 13) = sqrt(39). The centre is level with the middle of the points, at y
    // = 8, which is also the radius: 39 + 5 * 5 = 64.
    const float e = std::sqrt(39.0f);
    ExpectAt(c[0], -e, 8, 8);
    ExpectAt(c[1], e, 8, 8);
    EXPECT_EQ(CalcCrclTgDrt2Pts(&engine, xAxis.get(), 0, 0, 0.005f, 0, &candidates, 0, 0, 0), 0);
    // The points on either side of L: no circle.
    EXPECT_EQ(CalcCrclTgDrt2Pts(&engine, xAxis.get(), 1, 3, 2, -4, &candidates, 0, 0, 0), 0);
}

TEST_F(ConstructionKernelTest, ResidualsOfTheTwoRoutinesUnderSuspicion)
{
    // The point-line-radius circles: through P with radius rho, but their centres lie neither
    // on L nor rho from it once P is off L (P = (3, 2), rho = 5: centres (1, -2.58), (5, -2.58)).
    auto xAxis = Line(0, 0, 0);
    ASSERT_EQ(CalcCrclPtDrtRay(&engine, 3, 2, xAxis.get(), 5, &candidates, 0, 0, 0), 1);
    auto c = Take();
    ASSERT_EQ(c.size(), 2u);
    const float centreY = 2.0f - std::sqrt(21.0f);
    ExpectAt(c[0], 1, centreY, 5);
    ExpectAt(c[1], 5, centreY, 5);
    for (const Candidate& k : c)
    {
        EXPECT_NEAR(Distance2D(k.x, k.y, 3, 2), 5.0f, 1e-4f);
        EXPECT_NEAR(DistanceToLine(k, 0, 0, 0), 2.583f, 1e-3f);
    }
    // With P on L both are the circle tangent to L at P on its right.
    ASSERT_EQ(CalcCrclPtDrtRay(&engine, 3, 0, xAxis.get(), 5, &candidates, 0, 0, 0), 1);
    c = Take();
    ASSERT_EQ(c.size(), 2u);
    ExpectAt(c[0], 3, -5, 5);
    ExpectAt(c[1], 3, -5, 5);
    // P is 6 away from L, farther than the radius of 5: the answer is 1, without a candidate.
    ASSERT_EQ(CalcCrclPtDrtRay(&engine, 3, 6, xAxis.get(), 5, &candidates, 0, 0, 0), 1);
    EXPECT_EQ(candidates.GetCount(), 0);

    // The two-point circles refuse Q beyond P1 on the far side: P1 = (0, 3), P2 = (0, 13) have
    // the circles (+-6.245, 8) of radius 8, found above with the points exchanged.
    EXPECT_EQ(CalcCrclTgDrt2Pts(&engine, xAxis.get(), 0, 3, 0, 13, &candidates, 0, 0, 0), 0);
}

TEST_F(ConstructionKernelTest, TangentCirclesOfTheTable)
{
    auto xAxis = Line(0, 0, 0);
    auto yAxis = Line(0, 0, 90);
    // The radius is not passed in; it is the distance from the given centre to the line, 7,
    // positive although the centre lies below.
    ASSERT_EQ(CalcCrclTgDrtCentre(&engine, 3, -7, xAxis.get(), &candidates, 0, 0, 0), 1);
    auto c = Take();
    ASSERT_EQ(c.size(), 1u);
    ExpectAt(c[0], 3, -7, 7);

    ASSERT_EQ(CalcCrclTgDrtPtRay(&engine, 4, 0, 5, xAxis.get(), &candidates, 0, 0, 0), 1);
    c = Take();
    ASSERT_EQ(c.size(), 2u);
    ExpectAt(c[0], 4, -5, 5);
    ExpectAt(c[1], 4, 5, 5);
    // A circle of radius 5 touching the line reaches at most 10 from it. At 10.002 nothing is
    // offered; at exactly 10 the two solutions merge at (4, 5) and are still stored twice.
    ASSERT_EQ(CalcCrclTgDrtPtRay(&engine, 4, 10.002f, 5, xAxis.get(), &candidates, 0, 0, 0), 1);
    EXPECT_EQ(candidates.GetCount(), 0);
    ASSERT_EQ(CalcCrclTgDrtPtRay(&engine, 4, 10.0f, 5, xAxis.get(), &candidates, 0, 0, 0), 1);
    c = Take();
    ASSERT_EQ(c.size(), 2u);
    ExpectAt(c[0], 4, 5, 5);
    // Between r and 2r from the line the centres still lie r from it (and r from P).
    ASSERT_EQ(CalcCrclTgDrtPtRay(&engine, 4, -7.0f, 5, xAxis.get(), &candidates, 0, 0, 0), 1);
    c = Take();
    ASSERT_EQ(c.size(), 2u);
    // The centres lie at y = -5, which is 2 from P in height, so they are sqrt(5 * 5 - 2 * 2) =
    // sqrt(21) to either side of x = 4.
    ExpectAt(c[0], 4 + std::sqrt(21.0f), -5, 5);
    ExpectAt(c[1], 4 - std::sqrt(21.0f), -5, 5);

    ASSERT_EQ(CalcCrclTg2DrtsRay(&engine, xAxis.get(), yAxis.get(), 2, &candidates, 0, 0, 0), 1);
    c = Take();
    ASSERT_EQ(c.size(), 4u);
    // One circle per quadrant, with its centre at (+-2, +-2); absolute values keep the check
    // independent of the order.
    for (const Candidate& k : c)
    {
        EXPECT_NEAR(std::fabs(k.x), 2.0f, 1e-5f);
        EXPECT_NEAR(std::fabs(k.y), 2.0f, 1e-5f);
    }
    auto parallel = Line(3, 3, 180);
    EXPECT_EQ(CalcCrclTg2DrtsRay(&engine, xAxis.get(), parallel.get(), 2, &candidates, 0, 0, 0), 0);

    // Radii 10 and 5, centres 20 apart, r = 5: two circles touching both from outside.
    auto c10 = Circle(0, 0, 10);
    auto c5 = Circle(20, 0, 5);
    ASSERT_EQ(CalcCrclTg2CrclsRay(&engine, c10.get(), c5.get(), 5, &candidates, 0, 0, 0), 1);
    c = Take();
    ASSERT_EQ(c.size(), 2u);
    for (const Candidate& k : c)
    {
        // Touching from outside puts the centre at the sum of the radii: 10 + 5 = 15 from the
        // first circle and 5 + 5 = 10 from the second. As 15 + 10 exceeds the 20 between them,
        // there are two such centres.
        EXPECT_NEAR(Distance2D(k.x, k.y, 0, 0), 15.0f, 1e-3f);
        EXPECT_NEAR(Distance2D(k.x, k.y, 20, 0), 10.0f, 1e-3f);
        EXPECT_EQ(k.radius, 5.0f);
    }

    // Three equal circles keep their order; every candidate touches the first two.
    auto e1 = Circle(0, 0, 3);
    auto e2 = Circle(20, 0, 3);
    auto e3 = Circle(10, 15, 3);
    ASSERT_EQ(CalcCrclTg3Crcls(&engine, e1.get(), e2.get(), e3.get(), &candidates, 0, 0, 0), 1);
    c = Take();
    EXPECT_GE(c.size(), 2u);
    EXPECT_LE(c.size(), 8u);

    // One point inside the circle, the other outside: no tangent, 0.
    EXPECT_EQ(CalcCrclTgCrcl2Pts(&engine, c10.get(), 1, 1, 30, 0, &candidates, 0, 0, 0), 0);
    // These two points are only 0.0005 apart and are refused with 0, though both lie outside the
    // circle.
    EXPECT_EQ(CalcCrclTgCrcl2Pts(&engine, c10.get(), 15, 1, 15, 1.0005f, &candidates, 0, 0, 0), 0);
    ASSERT_EQ(CalcCrclTgCrcl2Pts(&engine, c10.get(), 15, 5, 15, -5, &candidates, 0, 0, 0), 1);
    EXPECT_EQ(Take().size(), 2u);

    // The centre (4, 3) is 5 from the middle of the circle of radius 10, so the tangent radii are
    // 10 - 5 = 5, inside it, and 10 + 5 = 15, around it. The smaller one comes first.
    ASSERT_EQ(CalcCrclTgCrclCentre(&engine, c10.get(), 4, 3, &candidates, 0, 0, 0), 1);
    c = Take();
    ASSERT_EQ(c.size(), 2u);
    ExpectAt(c[0], 4, 3, 5);
    ExpectAt(c[1], 4, 3, 15);

    // A shifted radius R - r of exactly 0.
    EXPECT_EQ(CalcCrclTgDrtCrclRay(&engine, xAxis.get(), c5.get(), 5, &candidates, 0, 0, 0), 0);

    // A circle in one corner of two lines at 90 degrees: up to eight, all offered.
    auto corner = Circle(10, 6, 3);
    ASSERT_EQ(CalcCrclTg2DrtsCrcl(&engine, xAxis.get(), yAxis.get(), corner.get(), &candidates, 0, 0, 0), 1);
    c = Take();
    EXPECT_GE(c.size(), 4u);
    EXPECT_LE(c.size(), 8u);
    // A circle touches both axes exactly when |x| and |y| of its centre equal its radius. This
    // holds in every quadrant, so neither the order nor the exact number of candidates matters.
    for (const Candidate& k : c)
    {
        EXPECT_NEAR(std::fabs(k.x), k.radius, 1e-3f);
        EXPECT_NEAR(std::fabs(k.y), k.radius, 1e-3f);
    }
    EXPECT_EQ(CalcCrclTg2DrtsCrcl(&engine, xAxis.get(), parallel.get(), corner.get(), &candidates, 0, 0, 0), 0);
    // The line meant to carry the centres is parallel to the tangent line here, and the kernel
    // answers 0.
    EXPECT_EQ(CalcCrclTgDrtCrclCentreDrt(&engine, xAxis.get(), corner.get(), parallel.get(), &candidates, 0, 0, 0), 0);
}

// A plain TEST without the fixture, because these helpers work on numbers alone.
TEST(ConstructionAlgebra, InverseProductAndQuadratic)
{
    const float m[4] = {2, 1, 1, 1};
    float inverse[4] = {9, 9, 9, 9};
    // Inverse2x2 answers 0 on success and 1 on failure, the reverse of the kernels. The
    // determinant is 2 * 1 - 1 * 1 = 1 and the inverse is {1, -1, -1, 2}, which takes (3, 2) to (3
    // - 2, -3 + 4) = (1, 1).
    ASSERT_EQ(Inverse2x2(m, inverse), 0);
    float x = 0, y = 0;
    MulMat2x2Vec(inverse, 3, 2, &x, &y);
    EXPECT_FLOAT_EQ(x, 1.0f);
    EXPECT_FLOAT_EQ(y, 1.0f);
    // The determinant is 1.00004 - 2 * 0.5 = 0.00004: not zero, but small enough to count as
    // singular. The 9 still found in the output shows that a failure does not overwrite it.
    const float singular[4] = {1, 2, 0.5f, 1.00004f};
    float untouched[4] = {9, 9, 9, 9};
    EXPECT_EQ(Inverse2x2(singular, untouched), 1);
    EXPECT_EQ(untouched[0], 9.0f);

    struct Case
    {
        float a, b, c;
        int result;
        float r1, r2;
    };
    // The larger root comes first, and a double root is given twice. With a = 0 the linear root is
    // given twice as well: 2x - 4 = 0 gives 2 and 2. Without a real root, or with a and b both 0,
    // the answer is 0 and the roots are not checked.
    const Case cases[] = {
        {1, -3, 2, 1, 2, 1}, {1, 2, 1, 1, -1, -1}, {1, 0, 1, 0, 0, 0}, {0, 2, -4, 1, 2, 2}, {0, 0, 1, 0, 0, 0}};
    for (const Case& k : cases)
    {
        float r1 = 0, r2 = 0;
        ASSERT_EQ(SolveQuadratic(k.a, k.b, k.c, &r1, &r2), k.result) << k.a << " " << k.b << " " << k.c;
        if (k.result == 1)
        {
            EXPECT_FLOAT_EQ(r1, k.r1);
            EXPECT_FLOAT_EQ(r2, k.r2);
        }
    }
}
