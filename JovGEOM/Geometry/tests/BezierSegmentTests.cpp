/*
 * Pins down a single cubic segment: how it is flattened into chords, moved, compared and drawn.
 * Flattening halves the segment repeatedly, to a depth taken from the settings, and appends the
 * chord ends to the caller's array through a running count, which the tests check along with the
 * returned number of chords. An independent recursive version in this file supplies the reference
 * points. The drawing tests use a recording device and compare the calls it received as text.
 */
#include "BezierFixtures.h"

#include <Database/CBezier.h>
#include <Output/CEG.h>
#include <TestSupport/RecordingDC.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace
{
// The constructor takes start, end, control 1, control 2. The handles stand upright at both ends,
// so the arch stays within x 0 to 40 and y 0 to 30.
const CBezier kArch(0.0f, 0.0f, 40.0f, 0.0f, 0.0f, 30.0f, 40.0f, 30.0f);

// Flattens kArch from a count of 1 (start at index 0) into room for the deepest subdivision.
struct Flattened
{
    int32_t chords;
    int32_t count;
    std::vector<CJovPoint> points;
};

Flattened FlattenArch(int32_t startCount)
{
    Flattened f;
    // Room for the start, the most chord ends a flattening may give (2048) and one slot beyond.
    // The filler (-1, -1) lies off the arch, so a slot that was never written can be recognised.
    f.points.assign((1 << (CBezier::MaxFlatteningDepth - 1)) + 2, CJovPoint(-1.0f, -1.0f));
    // Flatten writes chord ends only, so the caller has to put the start in slot 0 and begin with
    // a count of 1.
    f.points[0] = kArch.GetStart();
    f.count = startCount;
    f.chords = kArch.Flatten(f.count, f.points.data());
    return f;
}

// The subdivision as first written, one recursive call per half, with Midpoint: the points
// the flattening must give bit for bit.
void Recurse(const CJovPoint& p0, const CJovPoint& p3, const CJovPoint& p1, const CJovPoint& p2, int32_t depth,
             int32_t limit, std::vector<CJovPoint>& out)
{
    // Requires depth below limit on entry, because the test is for equality and a larger depth
    // would step past it. From depth 0 it yields 2^(limit - 1) points: limit 3 gives 4.
    if (++depth == limit)
    {
        out.push_back(p3);
        return;
    }
    // De Casteljau at the middle of the segment. For kArch: q0 (0, 15), q1 (20, 30), q2 (40, 15),
    // then r0 (10, 22.5), r1 (30, 22.5) and s (20, 22.5), which is on the curve. Grouping the sums
    // differently could round differently, and the results are compared bit for bit.
    const CJovPoint q0 = CBezier::Midpoint(p0, p1), q1 = CBezier::Midpoint(p1, p2), q2 = CBezier::Midpoint(p3, p2),
                    r0 = CBezier::Midpoint(q0, q1), r1 = CBezier::Midpoint(q1, q2), s = CBezier::Midpoint(r0, r1);
    // The first half goes first so that the points come out in the direction of travel.
    Recurse(p0, s, q0, r0, depth, limit, out);
    Recurse(s, p3, r1, q2, depth, limit, out);
}
} // namespace

// The chord count is 2^(definition - 1) with the definition held within 1 to 12: 6 gives 32, while
// 20 counts as 12 and gives 2048.
TEST(BezierSegment, FlatteningDepthFollowsTheSettingsWithinBounds)
{
    struct Case
    {
        int32_t definition;
        int32_t chords;
    };
    // Below 1 the subdivision would never reach a leaf, above 12 the polyline explodes.
    const Case cases[] = {{1, 1},  {2, 2},     {6, 32},    {12, 2048},     {0, 1},
                          {-7, 1}, {13, 2048}, {20, 2048}, {1000000, 2048}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.definition);
        ScopedDefinition settings(c.definition);
        EXPECT_EQ(CBezier::ChordsPerSegment(), c.chords);
        const Flattened f = FlattenArch(1);
        EXPECT_EQ(f.chords, c.chords);
        ASSERT_EQ(f.count, c.chords + 1);
        EXPECT_TRUE(SameBits(f.points[f.count - 1], kArch.GetEnd()));
        // The first slot after the last chord end must still hold the filler from FlattenArch.
        EXPECT_EQ(f.points[f.count].GetX(), -1.0f) << "nothing written past the chords";
    }
}

TEST(BezierSegment, FlatteningGivesThePointsOfTheRecursiveSubdivision)
{
    // Uneven coordinates of very different size make the midpoints round, so a change in the order
    // of the arithmetic is likely to show.
    const CBezier odd(0.1f, -3.7f, 1234.567f, 89.01f, -55.5f, 1000.25f, 999.9f, -777.7f);
    for (int32_t definition = 1; definition <= CBezier::MaxFlatteningDepth; ++definition)
    {
        SCOPED_TRACE(definition);
        ScopedDefinition settings(definition);
        std::vector<CJovPoint> expected;
        Recurse(odd.GetStart(), odd.GetEnd(), odd.GetControl1(), odd.GetControl2(), 0, definition, expected);
        // One slot more than the reference, because Recurse does not output the start point;
        // results are therefore compared at i + 1.
        std::vector<CJovPoint> points(expected.size() + 1);
        int32_t count = 1;
        EXPECT_EQ(odd.Flatten(count, points.data()), static_cast<int32_t>(expected.size()));
        ASSERT_EQ(count, static_cast<int32_t>(points.size()));
        for (std::size_t i = 0; i < expected.size(); ++i)
            ASSERT_TRUE(SameBits(points[i + 1], expected[i])) << i;
        // From a depth inside the tree, as the first call of a half would be.
        if (definition > 2)
        {
            expected.clear();
            Recurse(odd.GetStart(), odd.GetEnd(), odd.GetControl1(), odd.GetControl2(), 2, definition, expected);
            count = 1;
            EXPECT_EQ(CBezier::Subdivide(nullptr, nullptr, odd.GetStart(), odd.GetEnd(), odd.GetControl1(),
                                         odd.GetControl2(), count, points.data(), 2),
                      static_cast<int32_t>(expected.size()));
            for (std::size_t i = 0; i < expected.size(); ++i)
                ASSERT_TRUE(SameBits(points[i + 1], expected[i])) << i;
        }
    }
}

TEST(BezierSegment, ACountOfZeroAppendsNothingYetCountsTheChords)
{
    ScopedDefinition settings(6);
    // With a count of 0 the full number of chords is still returned, but neither the count nor the
    // array changes. A missing array, by contrast, answers -1.
    const Flattened f = FlattenArch(0);
    EXPECT_EQ(f.chords, 32);
    EXPECT_EQ(f.count, 0);
    EXPECT_EQ(f.points[1].GetX(), -1.0f);
    int32_t count = 1;
    EXPECT_EQ(kArch.Flatten(count, nullptr), -1);
    EXPECT_EQ(count, 1);
}

TEST(BezierSegment, SubdivisionFromAnyDepthEnds)
{
    ScopedDefinition settings(3);
    std::vector<CJovPoint> points(8);
    struct Case
    {
        int32_t depth;
        int32_t chords;
    };
    // Depth 0 is the first call; a depth at or past the settings' is a leaf at once.
    const Case cases[] = {{0, 4}, {1, 2}, {2, 1}, {3, 1}, {50, 1}, {-4, 4}, {std::numeric_limits<int32_t>::max(), 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.depth);
        int32_t count = 1;
        EXPECT_EQ(CBezier::Subdivide(nullptr, nullptr, kArch.GetStart(), kArch.GetEnd(), kArch.GetControl1(),
                                     kArch.GetControl2(), count, points.data(), c.depth),
                  c.chords);
        EXPECT_EQ(count, c.chords + 1);
    }
}

TEST(BezierSegment, AStraightSegmentIsEvenOnlyWithHandlesAtTheThirds)
{
    ScopedDefinition settings(3);
    struct Case
    {
        CBezier segment;
        bool even;
    };
    // Handles at 4 and 8 make x = 12 t, so four chords end at 3, 6, 9 and 12. With handles at 1
    // and 11 the points stay on the line but bunch towards the ends: the first lands at 2.15625.
    const Case cases[] = {
        {CBezier(0.0f, 0.0f, 12.0f, 0.0f, 4.0f, 0.0f, 8.0f, 0.0f), true},
        {CBezier(0.0f, 0.0f, 12.0f, 0.0f, 1.0f, 0.0f, 11.0f, 0.0f), false},
    };
    for (const Case& c : cases)
    {
        std::vector<CJovPoint> points(5);
        points[0] = c.segment.GetStart();
        int32_t count = 1;
        c.segment.Flatten(count, points.data());
        bool even = true;
        for (int i = 0; i < 5; ++i)
        {
            EXPECT_EQ(points[i].GetY(), 0.0f);
            even = even && points[i].GetX() == 3.0f * i;
        }
        EXPECT_EQ(even, c.even);
    }
}

TEST(BezierSegment, TransformationsMoveAllFourPoints)
{
    const CBezier s(1.0f, 0.0f, 3.0f, 4.0f, -2.0f, 5.0f, 0.5f, -1.5f);
    const CJovPoint origin(0.0f, 0.0f);
    const CJovPoint centre(2.0f, -1.0f);

    CBezier moved = s;
    const CJovPoint by(10.0f, -20.0f);
    EXPECT_TRUE(moved.Translate(&by));
    EXPECT_TRUE(SameBits(moved, CBezier(11.0f, -20.0f, 13.0f, -16.0f, 8.0f, -15.0f, 10.5f, -21.5f)));
    EXPECT_FALSE(moved.Translate(nullptr));

    CBezier turned = s;
    EXPECT_TRUE(turned.Rotate(&centre, 0.0f));
    EXPECT_TRUE(SameBits(turned, s)) << "cos 0 and sin 0 are exactly 1 and 0";
    // The angle is in degrees and counter-clockwise: (1, 0) goes to (0, 1) and (3, 4) to (-4, 3),
    // within rounding.
    EXPECT_TRUE(turned.Rotate(&origin, 90.0f));
    // cos 90 through the truncated degree factor is about 8.9e-10, not 0.
    EXPECT_NE(turned.GetStart().GetX(), 0.0f);
    EXPECT_NEAR(turned.GetStart().GetX(), 8.9e-10f, 1e-10f);
    EXPECT_EQ(turned.GetStart().GetY(), 1.0f);
    EXPECT_NEAR(turned.GetEnd().GetX(), -4.0f, 1e-6f);
    EXPECT_NEAR(turned.GetEnd().GetY(), 3.0f, 1e-6f);

    CBezier mirrored = s;
    EXPECT_TRUE(mirrored.Mirror(origin, 0.0f));
    EXPECT_TRUE(SameBits(mirrored, CBezier(1.0f, 0.0f, 3.0f, -4.0f, -2.0f, -5.0f, 0.5f, 1.5f)));
    mirrored = s;
    mirrored.Mirror(centre, 90.0f); // x' = 2 cx - x
    EXPECT_NEAR(mirrored.GetControl1().GetX(), 6.0f, 1e-5f);
    EXPECT_NEAR(mirrored.GetControl1().GetY(), 5.0f, 1e-5f);
    mirrored = s;
    mirrored.Mirror(centre, 33.0f);
    mirrored.Mirror(centre, 33.0f);
    // Two reflections about the same axis cancel out only up to rounding, so the tolerant operator
    // is used here and not SameBits.
    EXPECT_FALSE(mirrored != s);

    CBezier scaled = s;
    EXPECT_TRUE(scaled.ScaleAbout(centre, 2.0f));
    // Each point becomes centre + 2 x (point - centre); the start (1, 0) gives (2 - 2, -1 + 2) =
    // (0, 1).
    EXPECT_TRUE(SameBits(scaled, CBezier(0.0f, 1.0f, 4.0f, 9.0f, -6.0f, 11.0f, -1.0f, -2.0f)));
    scaled = s;
    EXPECT_TRUE(scaled.Scale(2.0f, -1.0f));
    // The start's y is written as -0.0f because 0 x -1 is negative zero, whose bits differ from
    // those of 0.
    EXPECT_TRUE(SameBits(scaled, CBezier(2.0f, -0.0f, 6.0f, -4.0f, -4.0f, -5.0f, 1.0f, 1.5f)));
}

TEST(BezierSegment, EqualityIsWithinTheEpsilonOnEachPoint)
{
    const CBezier s(1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f, 8.0f);
    struct Case
    {
        CBezier other;
        bool equal;
    };
    // The unequal cases with a shifted value each disturb a different point, so leaving one out of
    // the comparison would be noticed. The epsilon lies between the accepted 5e-7 and the rejected
    // 1e-5.
    const Case cases[] = {
        {s, true},
        {CBezier(1.0000005f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f, 8.0f), true},
        {CBezier(1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f, 8.00001f), false},
        {CBezier(1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.00001f, 7.0f, 8.0f), false},
        {CBezier(1.0f, 2.0f, 3.0f, 4.00001f, 5.0f, 6.0f, 7.0f, 8.0f), false},
        {CBezier(1.0f, 2.0f, 3.0f, 4.0f, 7.0f, 8.0f, 5.0f, 6.0f), false}, // handles swapped
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(s == c.other, c.equal);
        EXPECT_EQ(s != c.other, !c.equal);
    }
    // The accessors and setters keep the storage order.
    CBezier built;
    built.SetStart(CJovPoint(1.0f, 2.0f));
    built.SetEnd(CJovPoint(3.0f, 4.0f));
    built.SetControl1(CJovPoint(5.0f, 6.0f));
    built.SetControl2(CJovPoint(7.0f, 8.0f));
    EXPECT_TRUE(SameBits(built, s));
    EXPECT_TRUE(SameBits(
        CBezier(CJovPoint(1.0f, 2.0f), CJovPoint(3.0f, 4.0f), CJovPoint(5.0f, 6.0f), CJovPoint(7.0f, 8.0f)), s));
}

TEST(BezierSegment, DrawsTheExactCubicInPolygonOrder)
{
    CEG engine;
    engine.SetDeviceSize(200, 100, 100.0f); // device x = 2 x, device y = 100 - 2 y
    const CBezier s(10.0f, 5.0f, 40.0f, 20.0f, 15.0f, 30.0f, 35.0f, 0.0f);
    TestSupport::RecordingDC dc;
    s.Draw(&dc, &engine);
    // PolyBezier wants start, control 1, control 2, end, whereas the segment is built as start,
    // end, control 1, control 2. Control 1 (15, 30) therefore comes second, as 30 40.
    EXPECT_EQ(dc.Calls(), (std::vector<std::string>{"MoveTo 20 90", "PolyBezier 20 90 30 40 70 100 80 60"}));
    dc.Clear();
    s.Draw(nullptr, &engine);
    s.Draw(&dc, nullptr);
    EXPECT_TRUE(dc.Calls().empty());
}

TEST(BezierSegment, DrawFlattenedDrawsTheChordsOrFillsAnArray)
{
    ScopedDefinition settings(2);
    CEG engine;
    engine.SetDeviceSize(200, 100, 100.0f);
    // Handles at the thirds: the middle of the line is exactly (20, 10).
    const CBezier s(10.0f, 5.0f, 30.0f, 15.0f, 16.0f, 8.0f, 24.0f, 12.0f);
    TestSupport::RecordingDC dc;
    int32_t count = 0;
    EXPECT_EQ(s.DrawFlattened(&dc, &engine, count, nullptr), 2);
    // Each chord is drawn with its own MoveTo, so the middle (20, 10) appears twice, as 40 80.
    EXPECT_EQ(dc.Calls(), (std::vector<std::string>{"MoveTo 20 90", "LineTo 40 80", "MoveTo 40 80", "LineTo 60 70"}));
    EXPECT_EQ(count, 0);

    dc.Clear();
    std::vector<CJovPoint> points(3);
    count = 1;
    EXPECT_EQ(s.DrawFlattened(&dc, &engine, count, points.data()), 2);
    EXPECT_TRUE(dc.Calls().empty()) << "an array with a positive count is filled instead";
    EXPECT_EQ(count, 3);
    EXPECT_TRUE(SameBits(points[1], CJovPoint(20.0f, 10.0f)));

    // Device and engine are required even when the array would be filled, unlike in Subdivide,
    // which accepts null for both above. The count stays as it was.
    EXPECT_EQ(s.DrawFlattened(nullptr, &engine, count, points.data()), -1);
    EXPECT_EQ(s.DrawFlattened(&dc, nullptr, count, points.data()), -1);
    EXPECT_EQ(count, 3);
}
