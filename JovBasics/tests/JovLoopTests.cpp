/*
 * Checks a closed loop of 2D points in which a point's flag tells whether the edge leaving it is a
 * fold (true) or a cut (false). The last point's flag belongs to the edge back to the first, so a
 * loop of n points has n edges. Small loops with totals worked out by hand fix the empty case, the
 * shortest edge that still counts, and copying.
 */
#include <JovBasics/JovLoop.h>

#include <gtest/gtest.h>

#include <limits>

using JovBasics::JovLoop;

namespace
{
JovLoop MakeLoop(const std::vector<std::pair<Point_2, bool>>& entries)
{
    JovLoop loop;
    for (const auto& e : entries)
        loop.AddPoint(e);
    return loop;
}
} // namespace

TEST(JovLoop, EmptyLoop)
{
    JovLoop loop;
    EXPECT_EQ(loop.size(), 0u);
    EXPECT_EQ(loop.countCutSegments(), 0u);
    EXPECT_EQ(loop.countFoldSegments(), 0u);
    EXPECT_EQ(loop.GetArea(), 0.0);
    EXPECT_TRUE(loop.GetPolygon().is_empty());
    // With no points the box is inside out: its minimum is the largest double and its maximum the
    // lowest one. Taking the min and max with a first point then gives that point's own
    // coordinates.
    const double big = std::numeric_limits<double>::max();
    const Bbox_2 box = loop.Bbox();
    EXPECT_EQ(box.xmin(), big);
    EXPECT_EQ(box.ymin(), big);
    EXPECT_EQ(box.xmax(), -big);
    EXPECT_EQ(box.ymax(), -big);
}

TEST(JovLoop, UnitSquareCountsAreaAndBoxInEitherOrientation)
{
    const std::vector<Point_2> ccw{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (bool reversed : {false, true})
    {
        std::vector<Point_2> pts = ccw;
        if (reversed)
            std::reverse(pts.begin(), pts.end());
        JovLoop loop;
        loop.AddPoint(pts[0], true);
        for (int i = 1; i < 4; ++i)
            loop.AddPoint(pts[i], false);
        // The one flag set is that of pts[0], so the fold is the bottom side in the first round
        // and, after the reversal, the top side (0,1)-(1,1). The counts must not depend on which.
        EXPECT_EQ(loop.countFoldSegments(), 1u);
        EXPECT_EQ(loop.countCutSegments(), 3u);
        EXPECT_DOUBLE_EQ(loop.GetArea(), 2.0); // twice the area, by design
        const Point_2 c = loop.GetCentroid();
        EXPECT_NEAR(c.x(), 0.5, 1e-12);
        EXPECT_NEAR(c.y(), 0.5, 1e-12);
        const Bbox_2 box = loop.Bbox();
        EXPECT_EQ(box, Bbox_2(0, 0, 1, 1));
        const Polygon_2 polygon = loop.GetPolygon();
        ASSERT_EQ(polygon.size(), 4u);
        EXPECT_EQ(polygon.vertex(3), pts[3]);
    }
}

TEST(JovLoop, ShortEdgesAreNotCounted)
{
    // Closing edge 0.01 long: counted by neither.
    JovLoop closing = MakeLoop({{{0, 0}, false}, {{1, 0}, false}, {{1, 1}, false}, {{0, 0.01}, true}});
    EXPECT_EQ(closing.countCutSegments(), 3u);
    EXPECT_EQ(closing.countFoldSegments(), 0u);

    // An edge exactly 0.05 long on an axis counts (equal to the threshold).
    JovLoop exact = MakeLoop({{{0, 0}, true}, {{0.05, 0}, false}, {{0.05, 1}, false}});
    // The first edge lies on the x axis from 0, so its length is 0.05 with no rounding and meets
    // the limit exactly. The other two edges are cuts and leave the fold count alone.
    EXPECT_EQ(exact.countFoldSegments(), 1u);

    // 0.0499 does not.
    JovLoop below = MakeLoop({{{0, 0}, true}, {{0.0499, 0}, false}, {{0.0499, 1}, false}});
    EXPECT_EQ(below.countFoldSegments(), 0u);

    // A single point is one zero-length edge.
    JovLoop single = MakeLoop({{{3, 4}, true}});
    EXPECT_EQ(single.countFoldSegments(), 0u);
    EXPECT_EQ(single.countCutSegments(), 0u);
}

TEST(JovLoop, ClosingEdgeTakesTheLastEntrysFlag)
{
    JovLoop loop = MakeLoop({{{0, 0}, false}, {{2, 0}, false}, {{2, 2}, true}});
    // Edges: (0,0)-(2,0) cut, (2,0)-(2,2) cut, (2,2)-(0,0) fold.
    EXPECT_EQ(loop.countFoldSegments(), 1u);
    EXPECT_EQ(loop.countCutSegments(), 2u);
}

TEST(JovLoop, CopiesAreIndependent)
{
    JovLoop a = MakeLoop({{{0, 0}, true}, {{1, 0}, false}});
    JovLoop b(a);
    b.AddPoint(Point_2(1, 1), false);
    EXPECT_EQ(a.size(), 2u);
    EXPECT_EQ(b.size(), 3u);
    a = b;
    EXPECT_EQ(a.size(), 3u);
    EXPECT_EQ(a[2].first, Point_2(1, 1));
    EXPECT_TRUE(a[0].second);
    std::size_t n = 0;
    for (const auto& e : a)
        n += e.second ? 1 : 0;
    EXPECT_EQ(n, 1u);
}
