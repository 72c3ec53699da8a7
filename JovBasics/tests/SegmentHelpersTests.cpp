#include <JovBasics/SegmentHelpers.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using JovBasics::SegmentHelpers;

namespace
{
void ExpectPoint(const Point_2& actual, const Point_2& expected, double tolerance = 1e-12)
{
    EXPECT_NEAR(actual.x(), expected.x(), tolerance) << actual;
    EXPECT_NEAR(actual.y(), expected.y(), tolerance) << actual;
}

// Same end points in either order.
void ExpectSameSegment(const Segment_2& actual, const Segment_2& expected, double tolerance = 1e-12)
{
    const bool forward = CGAL::squared_distance(actual.source(), expected.source()) <= tolerance * tolerance;
    ExpectPoint(actual.source(), forward ? expected.source() : expected.target(), tolerance);
    ExpectPoint(actual.target(), forward ? expected.target() : expected.source(), tolerance);
}

// Takes ownership of CutSegments' pieces.
struct Pieces
{
    Segment_2* raw[4] = {nullptr, nullptr, nullptr, nullptr};
    ~Pieces()
    {
        for (Segment_2* p : raw)
            delete p;
    }
};
} // namespace

TEST(SegmentHelpers, RoundSnapsDownToTheGrid)
{
    struct Case
    {
        double value, step, expected;
    };
    const Case cases[] = {{2.7, 1, 2}, {-2.3, 1, -3}, {4.0, 0.5, 4.0}, {2.0, 1, 2}, {-0.1, 0.25, -0.25}};
    for (const Case& c : cases)
        EXPECT_EQ(SegmentHelpers::Round(c.value, c.step), c.expected) << c.value;

    std::vector<Segment_2> list = {{{0.7, 1.2}, {3.9, -0.4}}, {{5.5, 5.5}, {6, 6}}};
    SegmentHelpers::Round(list, 1.0);
    EXPECT_EQ(list[0], Segment_2(Point_2(0, 1), Point_2(3, -1)));
    EXPECT_EQ(list[1], Segment_2(Point_2(5, 5), Point_2(6, 6)));
}

TEST(SegmentHelpers, RemoveShortSegmentsIsStrictAndKeepsOrder)
{
    std::vector<Segment_2> list = {{{0, 0}, {1.0001, 0}}, {{0, 0}, {1, 0}}, {{0, 0}, {0, 0.5}}, {{2, 2}, {2, 5}}};
    SegmentHelpers::RemoveShortSegments(list, 1.0);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].target(), Point_2(1.0001, 0));
    EXPECT_EQ(list[1].target(), Point_2(2, 5));
}

TEST(SegmentHelpers, TolerantTests)
{
    const Segment_2 s({0, 0}, {10, 0});
    EXPECT_TRUE(SegmentHelpers::SegmentsColinear(s, Segment_2({0, 5}, {-3, 5}), 1e-6));
    EXPECT_FALSE(SegmentHelpers::SegmentsColinear(s, Segment_2({0, 5}, {3, 6}), 1e-3));

    struct OnCase
    {
        Point_2 p;
        double eps;
        bool on;
    };
    const OnCase on[] = {
        {{10, 0.0005}, 0.001, true},  {{10.0005, 0}, 0.001, false}, {{0, 0}, 0.001, true},
        {{-0.0001, 0}, 0.001, false}, {{5, 0.02}, 0.001, false},    {{5, 0.009}, 0.002, true}, // sine 0.0018
    };
    for (const OnCase& c : on)
        EXPECT_EQ(SegmentHelpers::PointOnSegment(s, c.p, c.eps), c.on) << c.p;

    struct SupCase
    {
        Segment_2 other;
        bool superimposed;
    };
    const SupCase sup[] = {
        {{{10, 0}, {20, 0}}, true},    // end to end
        {{{11, 0}, {20, 0}}, false},   // gap
        {{{2, 0}, {3, 0}}, true},      // inside
        {{{-5, 0}, {15, 0}}, true},    // around: only s's ends lie on it
        {{{2, 0.5}, {3, 0.5}}, false}, // parallel, not on the line
        {{{5, 0}, {5, 3}}, false},     // one end on s, the other off its line
    };
    for (const SupCase& c : sup)
        EXPECT_EQ(SegmentHelpers::SegmentsSuperimposed(s, c.other, 0.001), c.superimposed) << c.other;
}

TEST(SegmentHelpers, FindNearestPoint)
{
    const std::vector<Segment_2> list = {{{0, 0}, {1, 0}}, {{5, 5}, {2, 2}}, {{2, 2}, {9, 9}}, {{2, 2}, {7, 0}}};
    int segment = 7, end = 7;
    SegmentHelpers::FindNearestPoint(list, {2.1, 2}, -1, segment, end);
    EXPECT_EQ(segment, 1); // ties keep the first end found
    EXPECT_EQ(end, 1);
    SegmentHelpers::FindNearestPoint(list, {2, 2}, 1, segment, end);
    EXPECT_EQ(segment, 2); // exact hit stops the search
    EXPECT_EQ(end, 0);
    SegmentHelpers::FindNearestPoint(list, {0.9, 0}, 0, segment, end);
    EXPECT_EQ(segment, 1);
    EXPECT_EQ(end, 1);

    const std::vector<Segment_2> single = {{{0, 0}, {1, 0}}};
    SegmentHelpers::FindNearestPoint(single, {0, 0}, 0, segment, end);
    EXPECT_EQ(segment, -1);
    EXPECT_EQ(end, -1);
}

TEST(SegmentHelpers, PrecisionMergeSnapsOrPushesEnds)
{
    // Precision 5: the grid is 0.5. A near-closed corner: the gap of 0.5 closes, the free
    // ends move out by 1 %, and a piece shorter than the grid disappears.
    std::vector<Segment_2> chain = {{{0, 0}, {10, 0}}, {{10.5, 0}, {10.5, 10}}, {{0, 0.2}, {0, 0.4}}};
    SegmentHelpers::PrecisionMerge(chain, 5.0);
    ASSERT_EQ(chain.size(), 2u);
    ExpectPoint(chain[0].source(), {-0.1, 0});
    ExpectPoint(chain[0].target(), {10.5, 0});
    ExpectPoint(chain[1].source(), {10.5, 0});
    ExpectPoint(chain[1].target(), {10.5, 10.1});

    // A lone segment has no other end to look at: both ends stay where they are.
    std::vector<Segment_2> lone = {{{1, 1}, {4, 5}}};
    SegmentHelpers::PrecisionMerge(lone, 5.0);
    ASSERT_EQ(lone.size(), 1u);
    EXPECT_EQ(lone[0], Segment_2(Point_2(1, 1), Point_2(4, 5)));

    // Against a reference list: segment i skips reference i, and pieces not longer than 1
    // are dropped after the merge.
    std::vector<Segment_2> list = {{{0.2, 0.3}, {5, 0}}, {{5, 0.3}, {5, 9}}, {{20, 20}, {20.5, 20}}};
    const std::vector<Segment_2> reference = {{{0, 0}, {5, 0}}, {{5, 0}, {5, 10}}};
    SegmentHelpers::PrecisionMerge(list, reference, 5.0);
    ASSERT_EQ(list.size(), 2u);
    ExpectPoint(list[0].source(), {-0.05, 0});
    ExpectPoint(list[0].target(), {5, 0}); // reference 1's source
    ExpectPoint(list[1].source(), {5, 0}); // reference 0's target
    ExpectPoint(list[1].target(), {5, 9.09});

    // The only reference segment is the skipped one: the snapped ends are kept.
    std::vector<Segment_2> alone = {{{0.2, 0.3}, {5, 0}}};
    SegmentHelpers::PrecisionMerge(alone, std::vector<Segment_2>{{{0, 0}, {5, 0}}}, 5.0);
    ASSERT_EQ(alone.size(), 1u);
    EXPECT_EQ(alone[0], Segment_2(Point_2(0, 0), Point_2(5, 0)));
}

TEST(SegmentHelpers, NearIntersection)
{
    const Segment_2 s({0, 0}, {10, 0});
    Segment_2 overlap;
    EXPECT_TRUE(SegmentHelpers::NearIntersection(s, Segment_2({5, 0.0005}, {15, 0.0005}), overlap, 0.001));
    ExpectSameSegment(overlap, Segment_2({5, 0}, {10, 0}));
    EXPECT_FALSE(SegmentHelpers::NearIntersection(s, Segment_2({5, 0.0005}, {15, 0.0005}), overlap, 0.0001));
    EXPECT_FALSE(SegmentHelpers::NearIntersection(s, Segment_2({0, 0}, {0, 10}), overlap, 0.001));

    struct Case
    {
        Segment_2 other;
        bool overlaps;
        Segment_2 expected;
    };
    const Case cases[] = {
        {{{2, 0}, {4, 0}}, true, {{2, 0}, {4, 0}}},             // exact, inside
        {{{12, 0}, {-3, 0}}, true, {{0, 0}, {10, 0}}},          // exact, around, reversed
        {{{10, 0}, {20, 0}}, false, {}},                        // touching end to end
        {{{11, 0.0001}, {20, 0.0001}}, false, {}},              // on the line, apart
        {{{-4, 0.0002}, {3, -0.0003}}, true, {{0, 0}, {3, 0}}}, // tilted across the line
        {{{0, 0.0001}, {0.0004, 0.0001}}, false, {}},           // too short
        {{{2, 0.1}, {4, 0.1}}, false, {}},                      // parallel, too far
    };
    for (const Case& c : cases)
    {
        const bool result = SegmentHelpers::NearIntersection(s, c.other, overlap, 0.001);
        EXPECT_EQ(result, c.overlaps) << c.other;
        if (result && c.overlaps)
            ExpectSameSegment(overlap, c.expected, 1e-6);
    }
}

TEST(SegmentHelpers, ExtensionAndStoredSegments)
{
    const Segment_2 s({0, 0}, {10, 0});
    EXPECT_EQ(SegmentHelpers::ExtendByPerc(s, 0.1), Segment_2(Point_2(-1, 0), Point_2(11, 0)));
    EXPECT_EQ(SegmentHelpers::Extend(s, 1.0), Segment_2(Point_2(-1, 0), Point_2(11, 0)));
    const Segment_2 diagonal = SegmentHelpers::Extend(Segment_2({1, 1}, {4, 5}), 5.0);
    ExpectPoint(diagonal.source(), {-2, -3});
    ExpectPoint(diagonal.target(), {7, 9});

    Point_2 a, b;
    SegmentHelpers::XYDimDirToPt2Pt2(5.f, 5.f, 2.f, 90.f, a, b);
    ExpectPoint(a, {5, 3});
    ExpectPoint(b, {5, 7});
    SegmentHelpers::XYDimDirToPt2Pt2(0.f, 0.f, 1.f, 180.f, a, b);
    ExpectPoint(a, {1, 0});
    ExpectPoint(b, {-1, 0});
}

TEST(SegmentHelpers, SegmentAgainstSquare)
{
    struct Case
    {
        Segment_2 s;
        Point_2 centre;
        double half;
        bool meets;
    };
    const Case cases[] = {
        {{{0, 0}, {10, 0}}, {5, 0.5}, 1, true},   {{{0, 0}, {10, 0}}, {5, 5}, 1, false},
        {{{4.9, 0}, {5.1, 0}}, {5, 0}, 1, false}, // wholly inside
        {{{6, -3}, {6, 3}}, {5, 0}, 1, true},     // along the east edge
        {{{3, 2}, {7, 2}}, {5, 1}, 1, true},      // along the north edge
    };
    for (const Case& c : cases)
        EXPECT_EQ(SegmentHelpers::SegmentSquareIntersection(c.s, c.centre, c.half), c.meets) << c.s;
}

TEST(SegmentHelpers, CutSegments)
{
    const Segment_2 s({0, 0}, {10, 0});
    {
        Pieces p;
        bool first = false, second = false;
        EXPECT_TRUE(SegmentHelpers::CutSegments(s, Segment_2({5, -5}, {5, 5}), 0.01, first, second, p.raw));
        EXPECT_TRUE(first);
        EXPECT_TRUE(second);
        for (Segment_2* piece : p.raw)
            ASSERT_NE(piece, nullptr);
        EXPECT_EQ(*p.raw[0], Segment_2(Point_2(0, 0), Point_2(5, 0)));
        EXPECT_EQ(*p.raw[1], Segment_2(Point_2(5, 0), Point_2(10, 0)));
        EXPECT_EQ(*p.raw[2], Segment_2(Point_2(5, -5), Point_2(5, 0)));
        EXPECT_EQ(*p.raw[3], Segment_2(Point_2(5, 0), Point_2(5, 5)));
    }
    {
        Pieces p;
        bool first = true, second = false;
        EXPECT_TRUE(SegmentHelpers::CutSegments(s, Segment_2({10, -5}, {10, 5}), 0.01, first, second, p.raw));
        EXPECT_FALSE(first);
        EXPECT_TRUE(second);
        EXPECT_NE(p.raw[0], nullptr);
        EXPECT_EQ(p.raw[1], nullptr);
    }
    {
        // Missing by less than eps: s is in effect lengthened to the crossing.
        Pieces p;
        bool first = true, second = false;
        EXPECT_TRUE(SegmentHelpers::CutSegments(s, Segment_2({10.005, -5}, {10.005, 5}), 0.01, first, second, p.raw));
        EXPECT_FALSE(first);
        EXPECT_TRUE(second);
        ASSERT_NE(p.raw[0], nullptr);
        ExpectPoint(p.raw[0]->source(), {0, 0});
        ExpectPoint(p.raw[0]->target(), {10.005, 0});
        EXPECT_EQ(p.raw[1], nullptr);
    }
    {
        // Parallel, or too far apart: nothing written.
        Segment_2 marker({1, 2}, {3, 4});
        Segment_2* untouched[4] = {&marker, &marker, &marker, &marker};
        bool first = true, second = true;
        EXPECT_FALSE(SegmentHelpers::CutSegments(s, Segment_2({0, 1}, {10, 1.01}), 0.01, first, second, untouched));
        EXPECT_FALSE(SegmentHelpers::CutSegments(s, Segment_2({10.1, -5}, {10.1, 5}), 0.01, first, second, untouched));
        EXPECT_TRUE(first && second);
        for (Segment_2* piece : untouched)
            EXPECT_EQ(piece, &marker);
    }
    {
        // Ends meeting at a corner: no piece is cut, so nothing to report.
        Pieces p;
        bool first = true, second = true;
        EXPECT_FALSE(SegmentHelpers::CutSegments(s, Segment_2({10, 0}, {10, 5}), 0.01, first, second, p.raw));
        EXPECT_FALSE(first);
        EXPECT_FALSE(second);
    }
}
