/*
 * Checks the crossings of lines and arcs moved sideways by an offset, and the feet of
 * perpendiculars, on hand-picked values just inside and just outside each tolerance. The functions
 * under test return a status or a distance and write their points through pointers. In the
 * line-arc and arc-arc forms the first point is also read as the reference that decides which
 * crossing comes first, so it has to be set anew before a call whose order is checked. Outputs
 * preset to odd values show whether a call without a solution left them alone. The last test
 * compares bit patterns with a local copy of the line formula.
 */
#include <Database/CBddArc.h>
#include <Database/CBddSeg.h>
#include <Geometry/MathFunctions.h>
#include <Database/OffsetIntersections.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

namespace
{
// The segment is given by its middle, direction and half length; a half length of 0 makes the
// degenerate segment used further down.
CBddSeg OffsetSegment(float x, float y, float angle, float halfLength = 10.0f)
{
    return CBddSeg(x, y, angle, halfLength, 0, CListAsso(), 0, 0, 0, 0, 0);
}

// The default is a full circle from 0 degrees. The constructor takes the start before the radius
// and the sweep last, which this order of arguments hides.
CBddArc OffsetArc(float x, float y, float radius, float start = 0.0f, float sweep = 360.0f)
{
    return CBddArc(x, y, start, radius, 0, CListAsso(), 0, 0, 0, 0, 0, sweep);
}

// (Q - S) . left normal of the direction: positive on the left.
float LeftOf(float qx, float qy, float sx, float sy, float angle)
{
    // For direction 0 and a point one unit above the start this gives +1; a line moved by an
    // offset of 1 to its right therefore shows up as -1.
    return -(qx - sx) * SinDegF(angle) + (qy - sy) * CosDegF(angle);
}
} // namespace

TEST(OffsetLines, ParallelWithinFiveHundredthsOfADegreeHaveNoCrossing)
{
    struct Case
    {
        float angle2;
        bool crosses;
    };
    // The difference counts modulo 180: 179.96 is 0.04 short of parallel and has no crossing,
    // while 179.9 is 0.1 short and has one.
    const Case cases[] = {{0.05f, false}, {0.1f, true},     {179.96f, false}, {180.05f, false},
                          {179.9f, true}, {360.04f, false}, {30.0f, true}};
    const CBddSeg first = OffsetSegment(0.0f, 0.0f, 0.0f);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.angle2);
        // At 0.1 degrees this line meets the x axis some 573 units left of its middle, near x =
        // -568, far beyond both segments.
        const CBddSeg second = OffsetSegment(5.0f, 1.0f, c.angle2);
        // Marks the output: without a crossing, x must still be -7.
        float x = -7.0f;
        float y = -7.0f;
        EXPECT_EQ(IntersectOffsetLines(&first, &second, 0.0f, 0.0f, &x, &y), c.crosses ? 1 : 0);
        if (c.crosses)
            EXPECT_NEAR(y, 0.0f, 1e-3f);
        else
            EXPECT_EQ(x, -7.0f);
    }
}

TEST(OffsetLines, VerticalLinesAndOffsetsToTheRight)
{
    // Both segments end well short of the crossing at (5, 3): this one spans y from 30 to 50, the
    // horizontal one x from -30 to -10. They are treated as endless lines.
    const CBddSeg vertical = OffsetSegment(5.0f, 40.0f, 90.0f);
    const CBddSeg vertical2 = OffsetSegment(-5.0f, 0.0f, 270.0f);
    const CBddSeg horizontal = OffsetSegment(-20.0f, 3.0f, 0.0f);
    float x = 0.0f;
    float y = 0.0f;
    // 90 and 270 are the same direction modulo 180, so two verticals are parallel however they
    // point.
    EXPECT_EQ(IntersectOffsetLines(&vertical, &vertical2, 0.0f, 0.0f, &x, &y), 0);
    ASSERT_EQ(IntersectOffsetLines(&vertical, &horizontal, 0.0f, 0.0f, &x, &y), 1);
    EXPECT_FLOAT_EQ(x, 5.0f);
    EXPECT_FLOAT_EQ(y, 3.0f);
    // Right of 90 is +x, right of 0 is -y.
    ASSERT_EQ(IntersectOffsetLines(&vertical, &horizontal, 1.0f, 2.0f, &x, &y), 1);
    // The vertical moves from x = 5 to 6 and the horizontal from y = 3 to 1.
    EXPECT_NEAR(x, 6.0f, 1e-5f);
    EXPECT_NEAR(y, 1.0f, 1e-5f);
    // Swapping the lines together with their offsets must give the same point, though the
    // calculation now starts from the other line.
    ASSERT_EQ(IntersectOffsetLines(&horizontal, &vertical, 2.0f, 1.0f, &x, &y), 1);
    EXPECT_NEAR(x, 6.0f, 1e-5f);
    EXPECT_NEAR(y, 1.0f, 1e-5f);
}

TEST(OffsetLines, TheTwoOffsetConventions)
{
    // IntersectOffsetLines takes the direction modulo 180: 30 and 210 move to the same side;
    // IntersectOffsetLineArc takes it as stored: they move to opposite sides.
    const CBddSeg at30 = OffsetSegment(0.0f, 0.0f, 30.0f);
    const CBddSeg at210 = OffsetSegment(0.0f, 0.0f, 210.0f);
    const CBddSeg vertical = OffsetSegment(4.0f, 0.0f, 90.0f);
    float x30 = 0.0f, y30 = 0.0f, x210 = 0.0f, y210 = 0.0f;
    // Moved by 1 to the right, the line at 30 degrees meets x = 4 at y = 4 tan 30 - 1 / cos 30,
    // about 1.155; the one at 210 must give the same.
    ASSERT_EQ(IntersectOffsetLines(&at30, &vertical, 1.0f, 0.0f, &x30, &y30), 1);
    ASSERT_EQ(IntersectOffsetLines(&at210, &vertical, 1.0f, 0.0f, &x210, &y210), 1);
    EXPECT_FLOAT_EQ(y30, y210);
    EXPECT_NEAR(LeftOf(x30, y30, 0.0f, 0.0f, 30.0f), -1.0f, 1e-4f);

    const CBddArc circle = OffsetArc(0.0f, 0.0f, 5.0f);
    float a1 = 0.0f, b1 = 0.0f, a2 = 0.0f, b2 = 0.0f;
    ASSERT_EQ(IntersectOffsetLineArc(&at30, &circle, 1.0f, 0.0f, &a1, &b1, &a2, &b2), 1);
    // Both crossings lie on the moved line, so each is one unit right of the original.
    EXPECT_NEAR(LeftOf(a1, b1, 0.0f, 0.0f, 30.0f), -1.0f, 1e-4f);
    EXPECT_NEAR(LeftOf(a2, b2, 0.0f, 0.0f, 30.0f), -1.0f, 1e-4f);
    ASSERT_EQ(IntersectOffsetLineArc(&at210, &circle, 1.0f, 0.0f, &a1, &b1, &a2, &b2), 1);
    // Still measured against direction 30: the right of 210 is the left of 30, hence the changed
    // sign.
    EXPECT_NEAR(LeftOf(a1, b1, 0.0f, 0.0f, 30.0f), 1.0f, 1e-4f);
    EXPECT_NEAR(LeftOf(a2, b2, 0.0f, 0.0f, 30.0f), 1.0f, 1e-4f);
}

TEST(OffsetLineArc, TangencySnapsWithinTheToleranceAndTheReferenceOrdersThePair)
{
    const CBddArc circle = OffsetArc(0.0f, 0.0f, 10.0f);
    struct Case
    {
        // The line is horizontal and the circle centred on the origin, so the size of lineY is the
        // distance compared with the moved radius.
        float lineY;
        float radiusOffset;
        int result;
        bool tangent;
    };
    // Tolerance 0.05 from a radius of 5, else 1 % of the radius.
    const Case cases[] = {{10.03f, 0.0f, 1, true}, {-10.04f, 0.0f, 1, true}, {10.06f, 0.0f, 0, false},
                          {3.0f, 0.0f, 1, false},  {3.03f, -7.0f, 1, true},  {3.04f, -7.0f, 0, false},
                          {12.0f, 2.0f, 1, true},  {0.0f, -10.0f, 0, false}, {0.0f, -20.0f, 1, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.lineY << " " << c.radiusOffset);
        const CBddSeg line = OffsetSegment(-30.0f, c.lineY, 0.0f);
        // The reference far out on the +x side makes the crossing with the larger x come first.
        float x1 = 100.0f, y1 = 0.0f, x2 = 0.0f, y2 = 0.0f;
        ASSERT_EQ(IntersectOffsetLineArc(&line, &circle, 0.0f, c.radiusOffset, &x1, &y1, &x2, &y2), c.result);
        if (c.result == 0)
        {
            // Without a solution the reference stays in place.
            EXPECT_EQ(x1, 100.0f);
            continue;
        }
        // The moved radius counts by its size: an offset of -20 on a radius of 10 gives -10 and
        // still cuts as a circle of 10, whereas -10 gives 0 and has no solution.
        const float r = std::fabs(10.0f + c.radiusOffset);
        // A snapped tangency lies on the circle, not on the line: for the line at 10.03 the point
        // is 10 from the centre.
        EXPECT_NEAR(Distance2D(0.0f, 0.0f, x1, y1), r, 1e-4f);
        EXPECT_NEAR(Distance2D(0.0f, 0.0f, x2, y2), r, 1e-4f);
        // A tangency writes one point to both outputs, so exact float equality is the right test.
        EXPECT_EQ(x1 == x2 && y1 == y2, c.tangent);
        EXPECT_GE(x1, x2); // the reference lies on the +x side
    }
    const CBddSeg line = OffsetSegment(0.0f, 0.0f, 0.0f);
    // The same line and circle with the reference on the other side: the order of the pair turns
    // round.
    float x1 = -50.0f, y1 = 1.0f, x2 = 0.0f, y2 = 0.0f;
    ASSERT_EQ(IntersectOffsetLineArc(&line, &circle, 0.0f, 0.0f, &x1, &y1, &x2, &y2), 1);
    EXPECT_NEAR(x1, -10.0f, 1e-4f);
    EXPECT_NEAR(x2, 10.0f, 1e-4f);
}

TEST(OffsetArcs, SharedEndsTangencyAndTheReference)
{
    float x1 = 0.0f, y1 = 0.0f, x2 = 0.0f, y2 = 0.0f;
    // One circle: the end of the first arc is the start of the second.
    const CBddArc quarter1 = OffsetArc(0.0f, 0.0f, 10.0f, 0.0f, 90.0f);
    const CBddArc quarter2 = OffsetArc(0.0f, 0.0f, 10.0f, 90.0f, 90.0f);
    // Equal circles meet everywhere, so the shared end at 90 degrees, (0, 10), is the answer,
    // written to both outputs.
    ASSERT_EQ(IntersectOffsetArcs(&quarter1, &quarter2, 0.0f, 0.0f, &x1, &y1, &x2, &y2), 1);
    EXPECT_NEAR(x1, 0.0f, 1e-4f);
    EXPECT_NEAR(y1, 10.0f, 1e-4f);
    EXPECT_EQ(x1, x2);
    EXPECT_EQ(y1, y2);
    // Concentric, radii 0.01 apart: no crossing.
    const CBddArc wider = OffsetArc(0.0f, 0.0f, 10.01f, 90.0f, 90.0f);
    EXPECT_EQ(IntersectOffsetArcs(&quarter1, &wider, 0.0f, 0.0f, &x1, &y1, &x2, &y2), 0);

    struct Case
    {
        // Distance between the centres; both circles start with radius 10 and offset2 changes the
        // second.
        float dx;
        float offset2;
        int result;
        bool tangent;
    };
    // Outer tangency is at 20 for equal radii and holds at 20.004 but not at 20.02. With offset -5
    // the second radius is 5: at distance 5 it touches from inside, at 4 it lies wholly inside.
    // Distance 15 gives two crossings at x = 7.5, y about 6.61 up and down.
    const Case cases[] = {{20.0f, 0.0f, 1, true},    {20.004f, 0.0f, 1, true}, {20.02f, 0.0f, 0, false},
                          {15.0f, 0.0f, 1, false},   {5.0f, -5.0f, 1, true},   {4.0f, -5.0f, 0, false},
                          {15.0f, -10.0f, 0, false}, {15.0f, -12.0f, 0, false}};
    const CBddArc c1 = OffsetArc(0.0f, 0.0f, 10.0f);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.dx << " " << c.offset2);
        const CBddArc c2 = OffsetArc(c.dx, 0.0f, 10.0f);
        // Each call may overwrite the reference with a crossing, so it is set again for every
        // case.
        x1 = 0.0f;
        y1 = -100.0f;
        ASSERT_EQ(IntersectOffsetArcs(&c1, &c2, 0.0f, c.offset2, &x1, &y1, &x2, &y2), c.result);
        if (c.result == 0)
            continue;
        EXPECT_NEAR(Distance2D(0.0f, 0.0f, x1, y1), 10.0f, 1e-3f);
        // Looser than the check against the first circle, since a snapped tangency cannot lie on
        // both when they are 0.004 apart.
        EXPECT_NEAR(Distance2D(c.dx, 0.0f, x1, y1), 10.0f + c.offset2, 0.02f);
        EXPECT_EQ(x1 == x2 && y1 == y2, c.tangent);
        EXPECT_LE(y1, y2); // nearer to the reference below
    }
    // Inner tangency on the far side.
    const CBddArc big = OffsetArc(0.0f, 0.0f, 10.0f);
    // The centres are 6 apart, which is 10 - 4, so the circles touch at (-10, 0). With a single
    // point, the reference left over from above has no influence.
    const CBddArc small = OffsetArc(-6.0f, 0.0f, 4.0f);
    ASSERT_EQ(IntersectOffsetArcs(&big, &small, 0.0f, 0.0f, &x1, &y1, &x2, &y2), 1);
    EXPECT_NEAR(x1, -10.0f, 1e-4f);
    EXPECT_NEAR(y1, 0.0f, 1e-4f);
}

TEST(OffsetIntersections, DegenerateInputsHaveNoSolution)
{
    float x1 = 1.0f, y1 = 2.0f, x2 = 3.0f, y2 = 4.0f;
    // A half length of 0 leaves no line to cross, even though a direction is given.
    const CBddSeg point = OffsetSegment(0.0f, 0.0f, 45.0f, 0.0f);
    const CBddSeg line = OffsetSegment(0.0f, 0.0f, 0.0f);
    const CBddArc circle = OffsetArc(0.0f, 0.0f, 5.0f);
    EXPECT_EQ(IntersectOffsetLines(&point, &line, 0.0f, 0.0f, &x1, &y1), 0);
    EXPECT_EQ(IntersectOffsetLineArc(&point, &circle, 0.0f, 0.0f, &x1, &y1, &x2, &y2), 0);
    // A radius plus offset of 0 or below.
    EXPECT_EQ(IntersectOffsetLineArc(&line, &circle, 0.0f, -5.0f, &x1, &y1, &x2, &y2), 0);
    const CBddArc other = OffsetArc(3.0f, 0.0f, 5.0f);
    // The first radius shrinks to exactly 0.
    EXPECT_EQ(IntersectOffsetArcs(&circle, &other, -5.0f, 0.0f, &x1, &y1, &x2, &y2), 0);
    // The second radius becomes -2. Taken by size, a circle of 2 at distance 3 would touch the one
    // of 5 from inside, so the 0 shows that arcs, unlike the line-arc form, reject a negative
    // radius.
    EXPECT_EQ(IntersectOffsetArcs(&circle, &other, 0.0f, -7.0f, &x1, &y1, &x2, &y2), 0);
    // Identical circles reduced to radius 0 have no solution either; that they coincide makes no
    // difference.
    EXPECT_EQ(IntersectOffsetArcs(&circle, &circle, -5.0f, -5.0f, &x1, &y1, &x2, &y2), 0);
    // The calls above have left the first point untouched.
    EXPECT_EQ(x1, 1.0f);
    EXPECT_EQ(y1, 2.0f);
    // The two points that should span the line coincide. The line form answers with the huge
    // distance 1e10, the segment form with -1, so callers must test for different values.
    EXPECT_EQ(PerpendicularFootOnLine(1.0f, 1.0f, 2.0f, 2.0f, 2.0f, 2.0f, &x1, &y1), 1e10f);
    EXPECT_EQ(PerpendicularFootOnSegment(1.0f, 1.0f, 2.0f, 2.0f, 2.0f, 2.0f, &x1, &y1), -1.0f);
}

TEST(PerpendicularFoot, OnTheLine)
{
    float fx = 0.0f, fy = 0.0f;
    // The function returns the distance and writes the foot: (3, 4) drops to (3, 0), 4 away.
    EXPECT_NEAR(PerpendicularFootOnLine(3.0f, 4.0f, 0.0f, 0.0f, 10.0f, 0.0f, &fx, &fy), 4.0f, 1e-4f);
    EXPECT_NEAR(fx, 3.0f, 1e-4f);
    EXPECT_NEAR(fy, 0.0f, 1e-4f);
    // Beyond the points, and on the line itself.
    EXPECT_NEAR(PerpendicularFootOnLine(25.0f, -2.0f, 0.0f, 0.0f, 10.0f, 0.0f, &fx, &fy), 2.0f, 1e-3f);
    EXPECT_NEAR(fx, 25.0f, 1e-3f);
    EXPECT_FLOAT_EQ(PerpendicularFootOnLine(5.0f, 0.0f, 0.0f, 0.0f, 10.0f, 0.0f, &fx, &fy), 0.0f);
    EXPECT_NEAR(fx, 5.0f, 1e-4f);
    // The point is the first end itself: distance 0, and the foot is exactly that end.
    EXPECT_FLOAT_EQ(PerpendicularFootOnLine(0.0f, 0.0f, 0.0f, 0.0f, 10.0f, 0.0f, &fx, &fy), 0.0f);
    EXPECT_EQ(fx, 0.0f);
}

TEST(PerpendicularFoot, OnTheSegmentUpToHalfALengthBeyondAnEnd)
{
    // A segment of length 10 from A along each direction; the point 3 to its left, its foot at
    // a fraction of the length from A (0.9 and 1.1: 0.4 and 0.6 of the length beyond the end).
    struct Case
    {
        float direction;
        float fraction;
        bool onSegment;
    };
    // At 0.05 and 179.95 degrees the ends differ by less than 0.009 in y, so a position along the
    // segment judged from y would magnify rounding errors; these cases sit beside the plain
    // horizontals to show the same limits hold.
    const Case cases[] = {
        {0.0f, 0.5f, true},     {0.0f, 0.75f, true},   {0.0f, 1.4f, true},     {0.0f, 1.6f, false},
        {0.0f, -0.4f, true},    {0.0f, -0.6f, false},  {0.05f, 0.75f, true},   {0.05f, 1.4f, true},
        {0.05f, 1.6f, false},   {30.0f, 1.4f, true},   {30.0f, -0.6f, false},  {90.0f, 1.4f, true},
        {179.95f, 0.75f, true}, {179.95f, 1.4f, true}, {179.95f, -0.4f, true}, {179.95f, 1.6f, false},
        {180.0f, 1.4f, true},   {180.05f, 1.4f, true}, {359.95f, 1.4f, true},  {359.95f, -0.6f, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.direction << " at " << c.fraction);
        const float ax = 7.0f;
        const float ay = -2.0f;
        const float ux = CosDegF(c.direction);
        const float uy = SinDegF(c.direction);
        const float bx = ax + 10.0f * ux;
        const float by = ay + 10.0f * uy;
        // From A go the fraction along the segment, then 3 along the left normal (-uy, ux). For
        // direction 90 and fraction 1.4 the point is (4, 12) and its foot (7, 12).
        const float px = ax + 10.0f * c.fraction * ux - 3.0f * uy;
        const float py = ay + 10.0f * c.fraction * uy + 3.0f * ux;
        float fx = 1e6f, fy = 1e6f;
        // The foot is written even when the answer is -1; the start value of 1e6 would show up if
        // it were not.
        const float d = PerpendicularFootOnSegment(px, py, ax, ay, bx, by, &fx, &fy);
        EXPECT_NEAR(fx, ax + 10.0f * c.fraction * ux, 1e-3f);
        EXPECT_NEAR(fy, ay + 10.0f * c.fraction * uy, 1e-3f);
        if (c.onSegment)
            EXPECT_NEAR(d, 3.0f, 1e-3f);
        else
            EXPECT_EQ(d, -1.0f);
    }
}

namespace
{
// The crossing of the lines as computed with the offset moves written out, zero or not.
int32_t CrossingAsWrittenOut(const CBdd& a, const CBdd& b, float offset1, float offset2, float* x, float* y)
{
    // For a segment the radius is its half length, so this turns away segments reduced to a point.
    if (a.GetRadius() == 0.0f || b.GetRadius() == 0.0f)
        return 0;
    // Adding 360 lifts negative directions first: -45 becomes 315 and then 135.
    const float d1 = NormalizeAngle180(a.GetAngle() + 360.0f);
    const float d2 = NormalizeAngle180(b.GetAngle() + 360.0f);
    // A move by zero is not without effect on the bits: -0.0 + 0.0 is +0.0, and a direction that
    // is no number makes the middle no number too.
    const float x1 = a.GetX() + CosDegF(d1 - 90.0f) * offset1, y1 = a.GetY() + SinDegF(d1 - 90.0f) * offset1;
    const float x2 = b.GetX() + CosDegF(d2 - 90.0f) * offset2, y2 = b.GetY() + SinDegF(d2 - 90.0f) * offset2;
    const bool vertical1 = RoundToDecimals(-1, std::fabs(d1 - 90.0f)) == 0.0f;
    const bool vertical2 = RoundToDecimals(-1, std::fabs(d2 - 90.0f)) == 0.0f;
    if (!vertical1 && !vertical2)
    {
        // The extra 0.05 keeps differences just below 0 from wrapping round to nearly 180. For 0
        // and 0.04 degrees the sum 540.01 reduces to 0.01, less 0.05 is -0.04, hence parallel;
        // unshifted it would have been 179.96.
        if (std::fabs(NormalizeAngle180(d1 - d2 + 540.05f) - 0.05f) <= 0.05f)
            return 0;
        // Sets both line equations equal and solves for x, with the tangents in double; y then
        // follows from the first line in float. The result is compared bit for bit, so the types
        // and the order of operations matter.
        const double t1 = TanDeg(d1), t2 = TanDeg(d2);
        *x = static_cast<float>((x2 * t2 - x1 * t1 + (y1 - y2)) / (t2 - t1));
        *y = (*x - x1) * static_cast<float>(t1) + y1;
        return 1;
    }
    // At least one line is vertical here. If it is the second, x is simply its x and the first
    // line gives y, so the tangent of 90 is not needed; the next branch mirrors this.
    if (RoundToDecimals(-1, d1) != 90.0f)
    {
        *x = x2;
        *y = (x2 - x1) * TanDegF(d1) + y1;
        return 1;
    }
    if (RoundToDecimals(-1, d2) != 90.0f)
    {
        *x = x1;
        *y = (x1 - x2) * TanDegF(d2) + y2;
        return 1;
    }
    return 0;
}

uint32_t BitsOf(float v)
{
    // Comparing floats with == would accept -0.0 for 0.0 and reject two equal NaN values; the bits
    // avoid both.
    uint32_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}
} // namespace

// Without offsets the middles are taken as they are: the same crossing, bit for bit, as moving
// them by zero gives, for middles at zeros of either sign, below the normal numbers, far out,
// and for directions that are no number.
TEST(OffsetLines, ZeroOffsetsCrossAsTheWrittenOutMovesDo)
{
    const float middles[] = {0.0f, -0.0f, 1e-40f, -1e-40f, 3.25f, -7.5f, 1e30f, -123.456f};
    const float angles[] = {0.0f, 30.0f, 90.0f, 135.0f, 270.0f, -45.0f, 1e-30f, std::nanf(""), INFINITY};
    int32_t compared = 0;
    for (const float x : middles)
        for (const float y : middles)
            for (const float angle : angles)
            {
                const CBddSeg first = OffsetSegment(x, y, angle);
                // The middle is the first one turned by a quarter, so the negation also brings
                // zeros of the other sign into the second line. Direction 60 is parallel to none
                // of the finite directions tried.
                const CBddSeg second = OffsetSegment(y, -x, 60.0f);
                for (const float offset : {0.0f, -0.0f})
                {
                    SCOPED_TRACE(::testing::Message() << x << " " << y << " " << angle << " " << offset);
                    // Both pairs start with the same values, so the bit comparison also holds
                    // where neither calculation writes anything.
                    float ex = 11.0f, ey = 12.0f, gx = 11.0f, gy = 12.0f;
                    const int32_t expected = CrossingAsWrittenOut(first, second, offset, offset, &ex, &ey);
                    ASSERT_EQ(IntersectOffsetLines(&first, &second, offset, offset, &gx, &gy), expected);
                    EXPECT_EQ(BitsOf(gx), BitsOf(ex));
                    EXPECT_EQ(BitsOf(gy), BitsOf(ey));
                    compared += expected;
                }
            }
    // Expected is 1 for a crossing and 0 otherwise, so this counts crossings. The seven finite
    // directions alone give 64 * 7 * 2 = 896, well above the limit.
    EXPECT_GT(compared, 500);
}
