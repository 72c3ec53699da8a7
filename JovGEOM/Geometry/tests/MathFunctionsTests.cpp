/*
 * Tests the degree-based angle, segment, arc and rounding functions against worked values, dense
 * sweeps and seeded random points. Many tests walk a local table and print the failing row. Exact
 * comparison is used where one particular float is required, and a tolerance where trigonometry
 * leaves a residue. Some tests lean on a second function: the segment ends give the geometry that
 * accepted points are measured against, and two reference routines built on fmod and modf judge
 * the reductions and the rounding bit for bit. No test changes state that another one reads, so
 * their order does not matter.
 */
#include <Geometry/MathFunctions.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace
{
struct AngleCase
{
    float in;
    float expected;
};

TEST(MathFunctions, DegreeTrigonometryUsesTheTruncatedFactor)
{
    // At 0 degrees the conversion factor has no influence, so these results must be exact.
    EXPECT_EQ(CosDegF(0.0f), 1.0f);
    EXPECT_EQ(SinDegF(0.0f), 0.0f);
    EXPECT_EQ(TanDegF(0.0f), 0.0f);
    EXPECT_EQ(CosDeg(0.0f), 1.0);
    // Not zero: 90 x 0.01745329251 falls short of pi/2 by about 9e-10.
    EXPECT_NEAR(CosDegF(90.0f), 8.95e-10f, 0.01e-10f);
    EXPECT_GT(CosDegF(90.0f), 0.0f);
    // The same shortfall doubled: 180 x 0.01745329251 misses pi by about 1.79e-9, and the sine of
    // so small a gap is the gap itself.
    EXPECT_NEAR(SinDegF(180.0f), 1.79e-9f, 0.01e-9f);
    EXPECT_NEAR(CosDeg(90.0f), 8.949e-10, 0.001e-10);
    EXPECT_EQ(AcosDeg(0.0f), 90.0f);
    EXPECT_EQ(AsinDeg(0.0f), 0.0f);
    EXPECT_NEAR(AsinDeg(0.5f), 30.0f, 1e-5f);
    EXPECT_NEAR(AcosDeg(-1.0f), 180.0f, 1e-4f);
}

// The arcs of the screen take both at once: their points must be those of the two apart.
TEST(MathFunctions, CosineAndSineTogetherEqualEachApart)
{
    // The first angle runs from -720 to 720 in tenths; the second covers about -98.6 to 98.6 in
    // steps of 0.0137, which adds values that are not round.
    for (int tenth = -7200; tenth <= 7200; ++tenth)
        for (const float a : {static_cast<float>(tenth) / 10.0f, static_cast<float>(tenth) * 0.0137f})
        {
            // No cosine or sine is 2, so an output that was never written fails the comparison.
            double cosine = 2.0, sine = 2.0;
            CosSinDeg(a, &cosine, &sine);
            ASSERT_EQ(cosine, CosDeg(a)) << a;
            ASSERT_EQ(sine, SinDeg(a)) << a;
            float c = 2.0f, s = 2.0f;
            CosSinDegF(a, &c, &s);
            ASSERT_EQ(c, CosDegF(a)) << a;
            ASSERT_EQ(s, SinDegF(a)) << a;
        }
}

TEST(MathFunctions, NormalizeAngle360ReducesAndSnaps)
{
    // Results within 0.001 of 0, 90, 180, 270 or a full turn snap to the round angle, while
    // 359.998 lies outside the window and stays. The sign of the input survives the reduction:
    // -450 gives -90, not 270.
    const AngleCase cases[] = {
        {359.9995f, 0.0f}, {-0.0005f, 0.0f},  {450.0f, 90.0f},      {720.0f, 0.0f},
        {90.0005f, 90.0f}, {-90.0f, -90.0f},  {269.9995f, 270.0f},  {180.0008f, 180.0f},
        {45.5f, 45.5f},    {-450.0f, -90.0f}, {359.998f, 359.998f}, {0.0f, 0.0f},
    };
    for (const AngleCase& c : cases)
        EXPECT_EQ(NormalizeAngle360(c.in), c.expected) << "angle " << c.in;
}

TEST(MathFunctions, NormalizeAngle180ReducesAndSnaps)
{
    // Here the turn is 180, so 270 becomes 90 and 179.9995 counts as a complete half turn, giving
    // 0. Negative angles are not lifted into the positive range: -100 stays -100.
    const AngleCase cases[] = {
        {179.9995f, 0.0f}, {270.0f, 90.0f},    {45.0f, 45.0f},    {-0.0001f, 0.0f},
        {360.0f, 0.0f},    {-100.0f, -100.0f}, {90.0009f, 90.0f},
    };
    for (const AngleCase& c : cases)
        EXPECT_EQ(NormalizeAngle180(c.in), c.expected) << "angle " << c.in;
}

TEST(MathFunctions, ArcTangentInDegrees)
{
    // The single-precision factor 57.2957763671875 makes 45 degrees fall just short.
    EXPECT_EQ(AtanDegF(1.0f, 1.0f), 44.999996185302734f);
    // In double precision the factor is fine enough for an exact 45.
    EXPECT_EQ(AtanDeg(1.0, 1.0), 45.0);
    // The y difference comes first. An x difference this close to zero counts as vertical, and
    // then y alone decides: 270 when it is negative, otherwise 90, even for the null vector.
    EXPECT_EQ(AtanDegF(0.0f, 0.0f), 90.0f);
    EXPECT_EQ(AtanDegF(-1.0f, 0.00005f), 270.0f);
    EXPECT_EQ(AtanDegF(1.0f, -0.00009f), 90.0f);
    EXPECT_EQ(AtanDeg(-3.0, 0.0), 270.0);
    // No quadrant correction.
    EXPECT_EQ(AtanDegF(-1.0f, -1.0f), 44.999996185302734f);
}

TEST(MathFunctions, SegmentDirectionAndLength)
{
    struct Case
    {
        float x1, y1, x2, y2;
        float angle, length;
    };
    // Coinciding points fall under the vertical rule and give 90 with length 0. The other rows
    // cover the full circle: from (1, 0) to (0, 1) the differences are -1 and 1, hence 135.
    const Case cases[] = {
        {3.0f, 4.0f, 3.0f, 4.0f, 90.0f, 0.0f},
        {1.0f, 0.0f, 0.0f, 1.0f, 135.0f, std::sqrt(2.0f)},
        {0.0f, 0.0f, 1.0f, -1.0f, 315.0f, std::sqrt(2.0f)},
        {0.0f, 0.0f, 1.0f, 1.0f, 44.999996185302734f, std::sqrt(2.0f)},
        {0.0f, 0.0f, -2.0f, 0.0f, 180.0f, 2.0f},
        {0.0f, 0.0f, 3.0f, 0.0f, 0.0f, 3.0f},
        // Nearly vertical vectors are exactly vertical whatever the sign of the x difference.
        {0.0f, 0.0f, 0.00005f, -3.0f, 270.0f, 3.0f},
        {0.0f, 0.0f, -0.00005f, 3.0f, 90.0f, 3.0f},
        {0.0f, 0.0f, -0.00005f, -3.0f, 270.0f, 3.0f},
    };
    for (const Case& c : cases)
    {
        // Neither result can be -1 in these cases, so an output left unwritten is noticed.
        float angle = -1.0f;
        float length = -1.0f;
        GetSegmentAngleLength(c.x1, c.y1, c.x2, c.y2, &angle, &length);
        EXPECT_EQ(angle, c.angle) << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2;
        EXPECT_FLOAT_EQ(length, c.length);
        // The single-purpose functions must give exactly the floats of the combined call, so
        // callers can use either without a difference in the last bit.
        EXPECT_EQ(DirectionAngle(c.x1, c.y1, c.x2, c.y2), angle);
        EXPECT_EQ(Distance2D(c.x1, c.y1, c.x2, c.y2), length);
    }
}

TEST(MathFunctions, SlopeAndQuadrant)
{
    // The x difference comes first. When it is zero the result is a fixed large finite number and
    // not an infinity; otherwise it is dy / dx, as in 1 / 2 = 0.5.
    EXPECT_EQ(Slope(0.0f, 5.0f), 8999999488.0f);
    EXPECT_EQ(Slope(2.0f, 1.0f), 0.5f);
    EXPECT_EQ(Slope(-4.0f, 1.0f), -0.25f);

    struct Case
    {
        float dx, dy;
        int quadrant;
    };
    // A vector on an axis belongs to one quadrant: up is 1, left 2, down 3 and right 4. The null
    // vector counts as 4.
    const Case cases[] = {{0, 0, 4}, {-1, 0, 2}, {0, -1, 3},  {0, 1, 1}, {1, 0, 4},
                          {1, 1, 1}, {-1, 1, 2}, {-1, -1, 3}, {1, -1, 4}};
    for (const Case& c : cases)
        EXPECT_EQ(Quadrant(c.dx, c.dy), c.quadrant) << c.dx << "," << c.dy;
}

TEST(MathFunctions, EndPointsOfStoredForms)
{
    float x1, y1, x2, y2;
    // The first end lies backwards along the direction: 1 - 2 = -1, then 1 + 2 = 3.
    SegmentEndsFromMiddle(1.0f, 1.0f, 0.0f, 2.0f, &x1, &y1, &x2, &y2);
    EXPECT_EQ(x1, -1.0f);
    EXPECT_EQ(y1, 1.0f);
    EXPECT_EQ(x2, 3.0f);
    EXPECT_EQ(y2, 1.0f);
    SegmentEndsFromMiddle(0.0f, 0.0f, 90.0f, 5.0f, &x1, &y1, &x2, &y2);
    // The cosine of 90 degrees is about 8.95e-10 here, so x is off by some 4.5e-9, while the sine
    // rounds to 1 and keeps y exact.
    EXPECT_NEAR(x1, 0.0f, 1e-6f);
    EXPECT_EQ(y1, -5.0f);
    EXPECT_EQ(y2, 5.0f);

    // The radius precedes the sweep in the arguments: centre (10, 0), start 0, radius 2, sweep 90,
    // so the arc runs from (12, 0) to (10, 2).
    ArcEndPoints(10.0f, 0.0f, 0.0f, 2.0f, 90.0f, &x1, &y1, &x2, &y2);
    EXPECT_EQ(x1, 12.0f);
    EXPECT_EQ(y1, 0.0f);
    EXPECT_NEAR(x2, 10.0f, 1e-6f);
    EXPECT_EQ(y2, 2.0f);

    // The start is in the drawing frame: with the axis turned by 90, a start of 90 is the
    // end of the major axis, and a quarter sweep ends on the minor axis.
    EllipseArcEndPoints(1.0f, 1.0f, 90.0f, 2.0f, 90.0f, 90.0f, 0.5f, &x1, &y1, &x2, &y2);
    // The major half axis is 2 and the ratio 0.5 makes the minor one 1. The start is therefore 1 +
    // 2 = 3 in y, and the end 1 - 1 = 0 in x.
    EXPECT_NEAR(x1, 1.0f, 1e-6f);
    EXPECT_EQ(y1, 3.0f);
    EXPECT_EQ(x2, 0.0f);
    EXPECT_NEAR(y2, 1.0f, 1e-6f);
}

TEST(MathFunctions, ArcFromCentreAndEnds)
{
    struct Case
    {
        float x1, y1, x2, y2;
        float start, sweep;
    };
    // An angle of 0.05 degrees in radians. The last row uses it to put the end point at direction
    // 89.95, just before the start at 90.
    const float cw = static_cast<float>(0.05 * 3.14159265358979 / 180.0);
    // Swapping the ends of a quarter gives the other three quarters, 270, and equal ends mean a
    // full circle of 360, not an empty arc.
    const Case cases[] = {
        {1, 0, 0, 1, 0.0f, 90.0f},
        {0, 1, 1, 0, 90.0f, 270.0f},
        {0, 2, 0, 2, 90.0f, 360.0f},
        // Just clockwise of the start: a small negative sweep, not one near 360.
        {0, 1, -std::sin(-cw), std::cos(-cw), 90.0f, -0.05f},
    };
    for (const Case& c : cases)
    {
        float start, sweep, radius;
        ArcFromCenterAndEnds(0.0f, 0.0f, c.x1, c.y1, c.x2, c.y2, &start, &sweep, &radius);
        EXPECT_EQ(start, c.start);
        EXPECT_NEAR(sweep, c.sweep, 1e-3f) << c.x2 << "," << c.y2;
        // The centre is the origin, so the distance of the first end from it is the expected
        // radius.
        EXPECT_FLOAT_EQ(radius, std::hypot(c.x1, c.y1));
    }
}

TEST(MathFunctions, PointOnSegment)
{
    struct Case
    {
        const char* what;
        float mx, my, angle, half, px, py;
        // With 0 the ends belong to the segment, with 1 they do not; the two rows with the point
        // at 10 differ in nothing else that matters.
        int endMode;
        float tol;
        int expected;
    };
    // The rows around 180 need directions compared modulo a half turn. At 3 along, 0.05 degrees is
    // 0.0026 aside, so those points lie on the line. An offset of 0.0524 is 1 degree, which is 1.5
    // away from 179.5 and is rejected. A null segment accepts a point near its middle even in mode
    // 1, and a negative half length works like its absolute value.
    const Case cases[] = {
        {"near the middle of a null segment", 5, 5, 30, 0, 5.0005f, 5, 1, 0.1f, 1},
        {"inside", 0, 0, 0, 10, 4, 0, 0, 0.001f, 1},
        {"inside, left half", 0, 0, 0, 10, -4, 0, 1, 0.001f, 1},
        {"at the end, ends included", 0, 0, 0, 10, 10, 0, 0, 0.01f, 1},
        {"at the end, ends excluded", 0, 0, 0, 10, 10, 0, 1, 0.01f, 0},
        {"beyond the end within the tolerance", 0, 0, 0, 10, 10.005f, 0, 0, 0.01f, 1},
        {"beyond the end past the tolerance", 0, 0, 0, 10, 10.5f, 0, 0, 0.01f, 0},
        {"beside the line", 0, 0, 0, 10, 5, 1, 0, 0.01f, 0},
        {"vertical, below the middle", 0, 0, 90, 10, 0, -7, 0, 0.01f, 1},
        {"direction 180 stored for a horizontal segment", 0, 0, 180, 10, 3, 0, 0, 0.01f, 1},
        {"direction just below 180, point ahead", 0, 0, 179.95f, 10, -3, 0.0026f, 0, 0.01f, 1},
        {"direction just below 180, point behind", 0, 0, 179.95f, 10, 3, -0.0026f, 0, 0.01f, 1},
        {"direction just above 0, point behind", 0, 0, 0.05f, 10, -3, -0.0026f, 0, 0.01f, 1},
        {"1.5 degrees off across 180", 0, 0, 179.5f, 10, 3, 0.0524f, 0, 0.01f, 0},
        {"negative half length", 0, 0, 0, -10, 9, 0, 1, 0.01f, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsPointOnSegment(c.mx, c.my, c.angle, c.half, c.px, c.py, c.endMode, c.tol), c.expected) << c.what;
}

// Every point the segment test accepts lies within the reach of the segment between its ends,
// up to the edges of the degree the test allows about the direction, which the points are drawn
// around (seeded).
TEST(MathFunctions, PointsOnASegmentLieWithinItsReach)
{
    struct Case
    {
        const char* what;
        float mx, my, angle, half, tol;
    };
    const Case cases[] = {
        {"short", 10, 20, 30, 2, 0.1f},
        {"long, far out on a sheet", 4800, 2900, 0.3f, 1500, 0.1f},
        {"negative half length", -300, 50, 135, -40, 0.1f},
        {"vertical, wide tolerance", 0, 0, 90, 25, 2.0f},
    };
    // The fixed seed draws the same points on each run, so a failure can be repeated.
    std::mt19937 random(5);
    for (const Case& c : cases)
    {
        float x1, y1, x2, y2;
        SegmentEndsFromMiddle(c.mx, c.my, c.angle, c.half, &x1, &y1, &x2, &y2);
        const double reach = PointOnSegmentReach(c.half, c.tol);
        // Distances are drawn up to 1.05 times this length, so some points fall beyond the end and
        // its tolerance. For the short case that is 2 + 0.1 = 2.1, drawn up to 2.205.
        const double extent = std::fabs(c.half) + c.tol;
        std::uniform_real_distribution<double> aside(-1.2, 1.2), out(0.0, 1.05 * extent);
        int accepted = 0;
        for (int k = 0; k < 20000; ++k)
        {
            // Up to 1.2 degrees aside covers both accepted and rejected directions. Odd draws add
            // a half turn, which puts them on the other side of the middle.
            const double turn = (c.angle + aside(random) + (k % 2 ? 180.0 : 0.0)) * M_PI / 180.0;
            const double d = out(random);
            const auto px = static_cast<float>(c.mx + d * std::cos(turn));
            const auto py = static_cast<float>(c.my + d * std::sin(turn));
            if (!IsPointOnSegment(c.mx, c.my, c.angle, c.half, px, py, 0, c.tol))
                continue;
            ++accepted;
            const double dx = x2 - x1, dy = y2 - y1;
            // The position of the nearest point as a fraction of the segment. The clamp makes it
            // an end for points that project beyond one. The half lengths are not zero, so neither
            // is the divisor.
            const double t = std::clamp(((px - x1) * dx + (py - y1) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
            EXPECT_LE(std::hypot(x1 + t * dx - px, y1 + t * dy - py), reach) << c.what << " " << px << " " << py;
        }
        // The check in the loop runs for accepted points alone; without this count a function that
        // rejected everything would pass.
        EXPECT_GT(accepted, 5000) << c.what;
    }
}

// One point tried against an arc of radius 5 around (1, 2). The direction and radius place the
// point; start and sweep describe the arc.
struct ArcCase
{
    const char* what;
    float start, sweep, direction, radius;
    int endMode;
    int expected;
    // Measured counter-clockwise from the start of the arc, whichever way the arc runs. For a
    // start of 90 and a point at 45 it is 45 - 90 + 360 = 315.
    float angleOut;
};

// GoogleTest finds this by the namespace of its argument, so it must stay beside ArcCase. Without
// it a failing case is printed as raw bytes.
void PrintTo(const ArcCase& c, std::ostream* os) { *os << c.what; }

class PointOnArc : public testing::TestWithParam<ArcCase>
{
};

TEST_P(PointOnArc, AcceptsPointsWithinTheSweep)
{
    const ArcCase& c = GetParam();
    const double t = c.direction * 3.14159265358979 / 180.0;
    const float px = static_cast<float>(1.0 + c.radius * std::cos(t));
    const float py = static_cast<float>(2.0 + c.radius * std::sin(t));
    float angle = -1.0f;
    EXPECT_EQ(IsPointOnArc(1.0f, 2.0f, c.start, 5.0f, c.sweep, px, py, c.endMode, 0.001f, &angle), c.expected);
    // The angle is compared for rejected points as well: it is reported even when the end mode,
    // the sweep or the radius rules the point out.
    EXPECT_NEAR(angle, c.angleOut, 1e-3f);
}

// A positive sweep accepts angles from 0 up to it: from 300, a point at 10 is at 70, within 120. A
// negative one accepts the top of the turn: for -90 that is 270 to 360, so 315 is in and 45 is
// out.
INSTANTIATE_TEST_SUITE_P(
    MathFunctions, PointOnArc,
    testing::Values(ArcCase{"inside a quarter", 0, 90, 45, 5, 0, 1, 45.0f},
                    ArcCase{"outside a quarter", 0, 90, 135, 5, 0, 0, 135.0f},
                    ArcCase{"end included", 0, 90, 90, 5, 0, 1, 90.0f},
                    ArcCase{"end excluded", 0, 90, 90, 5, 1, 0, 90.0f},
                    ArcCase{"start excluded", 0, 90, 0, 5, 1, 0, 0.0f},
                    ArcCase{"start included", 0, 90, 0, 5, 0, 1, 0.0f},
                    // The direction comes out a hair below 30: still the start, not 360 degrees away.
                    ArcCase{"start with rounding noise", 30, 90, 30, 5, 0, 1, 0.0f},
                    ArcCase{"clockwise start with rounding noise", 30, -90, 30, 5, 0, 1, 0.0f},
                    ArcCase{"across 0 degrees", 300, 120, 10, 5, 1, 1, 70.0f},
                    ArcCase{"negative start angle", -90, 90, 315, 5, 0, 1, 45.0f},
                    ArcCase{"full circle", 10, 360, 5, 5, 1, 1, 355.0f},
                    ArcCase{"wrong radius gives the direction only", 0, 90, 45, 5.01f, 0, 0, 45.0f},
                    // Clockwise arcs: from 90 down to 0.
                    ArcCase{"clockwise, inside", 90, -90, 45, 5, 0, 1, 315.0f},
                    ArcCase{"clockwise, outside", 90, -90, 135, 5, 0, 0, 45.0f},
                    ArcCase{"clockwise, end included", 90, -90, 0, 5, 0, 1, 270.0f},
                    ArcCase{"clockwise, end excluded", 90, -90, 0, 5, 1, 0, 270.0f},
                    ArcCase{"clockwise, start excluded", 90, -90, 90, 5, 1, 0, 0.0f},
                    ArcCase{"clockwise, start included", 90, -90, 90, 5, 0, 1, 0.0f},
                    ArcCase{"clockwise across 0 degrees", 20, -60, 340, 5, 1, 1, 320.0f},
                    ArcCase{"clockwise full circle", 0, -360, 200, 5, 1, 1, 200.0f}),
    [](const testing::TestParamInfo<ArcCase>& info) {
        std::string name;
        // Test names take letters, digits and underscores, so "inside a quarter" becomes
        // inside_a_quarter. Descriptions must stay distinct after this replacement, since
        // GoogleTest refuses duplicate names. The cast matters because isalnum is undefined for
        // negative char values.
        for (const char* p = info.param.what; *p; ++p)
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });

TEST(MathFunctions, DistanceToLine)
{
    float d = -1.0f;
    // The arguments are a point of the line, its direction and then the point measured. The second
    // call has the vertical line x = 1 and a point at x = 4, hence 3.
    EXPECT_EQ(DistancePointToLine(0, 0, 0, 3, 4, &d), 1);
    EXPECT_FLOAT_EQ(d, 4.0f);
    EXPECT_EQ(DistancePointToLine(1, 0, 90, 4, 7, &d), 1);
    EXPECT_NEAR(d, 3.0f, 1e-5f);
    EXPECT_EQ(DistancePointToLine(0, 0, 45, 1, 1, &d), 1);
    EXPECT_NEAR(d, 0.0f, 1e-5f);
}

TEST(MathFunctions, RoundToDecimals)
{
    struct Case
    {
        // The power of ten of the last digit kept, so -1 keeps one decimal. Values above 0 or
        // below -3 return the number unchanged, as the rows with 1 and -4 show.
        int n;
        float in, expected;
    };
    const Case cases[] = {
        {-1, 0.25f, 0.2f}, // an exact half goes toward zero
        {-1, -0.26f, -0.3f},      {-1, -0.25f, -0.2f},   {1, 3.14159f, 3.14159f},
        {-4, 3.14159f, 3.14159f}, {-2, 1.005f, 1.0f}, // the float product is exactly 100.5
        {0, 2.5f, 2.0f},          {0, 2.6f, 3.0f},       {0, -2.6f, -3.0f},
        {-3, 1.23456f, 1.235f},   {-1, 359.97f, 360.0f},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RoundToDecimals(c.n, c.in), c.expected) << c.n << " " << c.in;
}

// The reductions and the rounding as the library's fmod and modf give them, bit for bit: the
// functions reduce the usual angles without the calls.
float ReducedAsFmodGives(float a, double turn, float below, float snapAbove90)
{
    // fmod keeps the sign of its first argument, so -450 with a turn of 360 leaves -90. An
    // infinity or a NaN gives NaN, which fails the comparisons below and is returned as it is.
    const float r = static_cast<float>(std::fmod(static_cast<double>(a), turn));
    // Also turns -0.0 into +0.0, a difference that the comparison by bits would notice.
    if (r >= below || (-0.001f < r && r < 0.001f))
        return 0.0f;
    if (89.999f < r && r < 90.001f)
        return 90.0f;
    // A zero flag switches off the snaps at 270 and 180, which serve the full turn; a remainder of
    // 180 stays below them.
    if (snapAbove90 != 0.0f && 269.999f < r && r < 270.001f)
        return 270.0f;
    if (snapAbove90 != 0.0f && 179.999f < r && r < 180.001f)
        return 180.0f;
    return r;
}

float RoundedAsModfGives(int n, float value)
{
    if (n > 0 || n < -3)
        return value;
    // The guard above leaves 0 to -3, so -n is a valid index here.
    const float scales[] = {1.0f, 10.0f, 100.0f, 1000.0f};
    const float m = scales[-n];
    const double sign = value >= 0.0f ? 1.0 : -1.0;
    double whole = 0.0;
    // The product is rounded to float before it is split, while the division below is done in
    // double and rounded once at the end. For 1.23456 and n = -3: 1234.56 splits into 1234 and
    // 0.56, which gives 1235 / 1000 = 1.235.
    const double fraction = std::modf(static_cast<double>(value * m), &whole);
    return static_cast<float>(std::fabs(fraction) > 0.5 ? (whole + sign) / m : whole / m);
}

uint32_t Bits(float f)
{
    // Comparing patterns lets equal NaNs match and tells 0.0 from -0.0, which == on floats does
    // not.
    uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

TEST(MathFunctions, ReductionsAndRoundingAreTheLibraryCallsBitForBit)
{
    // The extremes a shortcut must handle like the library: both zeros, whole turns, magnitudes
    // far beyond one turn, the smallest denormal, infinities and NaN.
    std::vector<float> values = {0.0f,
                                 -0.0f,
                                 180.0f,
                                 360.0f,
                                 720.0f,
                                 1440.0f,
                                 -180.0f,
                                 9.0e15f,
                                 -9.0e15f,
                                 1.0e30f,
                                 std::numeric_limits<float>::denorm_min(),
                                 std::numeric_limits<float>::infinity(),
                                 -std::numeric_limits<float>::infinity(),
                                 std::numeric_limits<float>::quiet_NaN()};
    // Across every magnitude, and densely through the turns angles take.
    for (uint64_t bits = 0; bits <= 0xFFFFFFFFu; bits += 4099)
    {
        float f;
        // The counter has 64 bits because a 32-bit one could never exceed the limit and the loop
        // would not end. The step of 4099 yields about a million patterns, among them negatives,
        // denormals and NaNs.
        const auto b = static_cast<uint32_t>(bits);
        std::memcpy(&f, &b, sizeof f);
        values.push_back(f);
    }
    // The step stays under 0.001, so each snap window, 0.002 wide, receives values.
    for (float a = -1500.0f; a < 1500.0f; a = std::nextafter(a, 2000.0f) + 0.0007f)
        values.push_back(a);
    // Takes 64 neighbouring floats on each side of every edge, with both signs, where an error of
    // one unit in the last place would show.
    for (const float edge : {180.0f, 360.0f, 540.0f, 720.0f, 1080.0f, 1440.0f, 9.0e15f / 1000.0f})
        for (float a = edge, b = edge, k = 0; k < 64; ++k, a = std::nextafter(a, 0.0f), b = std::nextafter(b, 1e30f))
            values.insert(values.end(), {a, b, -a, -b});
    size_t differing = 0;
    for (const float v : values)
    {
        // The last two arguments are the limit from which the result becomes 0 and the flag for
        // the snaps at 180 and 270; the half-turn call below passes 0 for the flag.
        differing += Bits(NormalizeAngle360(v)) != Bits(ReducedAsFmodGives(v, 360.0, 359.999f, 1.0f));
        differing += Bits(NormalizeAngle180(v)) != Bits(ReducedAsFmodGives(v, 180.0, 179.999f, 0.0f));
        for (int n = 0; n >= -3; --n)
            differing += Bits(RoundToDecimals(n, v)) != Bits(RoundedAsModfGives(n, v));
    }
    EXPECT_EQ(differing, 0u) << "of " << values.size() << " values";
}

TEST(MathFunctions, SmallUtilities)
{
    // A half goes up here, whereas RoundToDecimals(0, 2.5f) gives 2. Values too large for an int
    // stop at INT_MAX, and NaN becomes 0.
    EXPECT_EQ(RoundToInt(2.5f), 3);
    EXPECT_EQ(RoundToInt(2.49f), 2);
    EXPECT_EQ(RoundToInt(0.0f), 0);
    EXPECT_EQ(RoundToInt(1e20f), INT_MAX);
    EXPECT_EQ(RoundToInt(std::numeric_limits<float>::quiet_NaN()), 0);

    // A difference of 0.0005 counts as equal and 0.002 does not. On such a tie the maximum returns
    // its first argument and the minimum its second, so neither result is the true extreme.
    EXPECT_EQ(MaxWithTolerance(1.0, 1.0005), 1.0);
    EXPECT_EQ(MaxWithTolerance(1.0, 1.002), 1.002);
    EXPECT_EQ(MinWithTolerance(1.0, 1.0005), 1.0005);
    EXPECT_EQ(MinWithTolerance(1.0, 1.002), 1.0);
    EXPECT_EQ(MinInt(3, -2), -2);
    EXPECT_EQ(MaxInt(3, -2), 3);
    int a = 1, b = 2;
    SwapInt(&a, &b);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
}
} // namespace
