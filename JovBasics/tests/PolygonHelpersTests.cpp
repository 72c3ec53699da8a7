/*
 * Exercises the polygon helpers on small shapes whose answers can be worked out by hand, with the
 * unit square as the usual subject. Some results come back through reference parameters, so the
 * tests also fix what happens to those on failure: a point stays as it was, and a list of shared
 * segments keeps its contents.
 */
#include <JovBasics/PolygonHelpers.h>

#include <gtest/gtest.h>

#include <cmath>

using JovBasics::PolygonHelpers;

namespace
{
// Keeps the points in the given order, which sets the orientation, and checks nothing, so flat and
// self-crossing polygons can be built too.
Polygon_2 MakePolygon(std::initializer_list<Point_2> points) { return Polygon_2(points.begin(), points.end()); }

const Polygon_2 UNIT_SQUARE = MakePolygon({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
} // namespace

TEST(PolygonHelpers, CentroidIgnoresOrientation)
{
    Polygon_2 cw = UNIT_SQUARE;
    cw.reverse_orientation();
    for (const Polygon_2& p : {UNIT_SQUARE, cw})
    {
        const Point_2 c = PolygonHelpers::Centroid(p);
        EXPECT_NEAR(c.x(), 0.5, 1e-15);
        EXPECT_NEAR(c.y(), 0.5, 1e-15);
    }
    // An L shape: area-weighted, not the vertex average.
    const Point_2 c = PolygonHelpers::Centroid(MakePolygon({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}));
    // Split into a 2 x 1 bar centred on x = 1 and a unit square centred on x = 0.5: (2 * 1 + 1 *
    // 0.5) / 3 = 5/6. The vertex average would be 1.
    EXPECT_NEAR(c.x(), 5.0 / 6.0, 1e-12);
    EXPECT_NEAR(c.y(), 5.0 / 6.0, 1e-12);
}

TEST(PolygonHelpers, CentroidOfDegeneratePolygonsIsNotFinite)
{
    const Point_2 empty = PolygonHelpers::Centroid(Polygon_2());
    EXPECT_FALSE(std::isfinite(empty.x()));
    // Points on one line enclose no area to divide by, and nothing is thrown, so callers must test
    // the result.
    const Point_2 flat = PolygonHelpers::Centroid(MakePolygon({{0, 0}, {1, 0}, {2, 0}}));
    EXPECT_FALSE(std::isfinite(flat.x()));
}

TEST(PolygonHelpers, FindPointInside)
{
    Point_2 pt(7, 7);
    ASSERT_TRUE(PolygonHelpers::FindPointInside(UNIT_SQUARE, pt));
    // The mean of the first three vertices (0, 0), (1, 0) and (1, 1).
    EXPECT_DOUBLE_EQ(pt.x(), 2.0 / 3.0);
    EXPECT_DOUBLE_EQ(pt.y(), 1.0 / 3.0);

    Point_2 untouched(7, 7);
    EXPECT_FALSE(PolygonHelpers::FindPointInside(MakePolygon({{0, 0}, {1, 0}}), untouched));
    EXPECT_EQ(untouched, Point_2(7, 7));
    // The edges (0,0)-(1,1) and (1,0)-(0,1) cross in the middle, so the polygon is not simple and
    // is refused.
    const Polygon_2 bowTie = MakePolygon({{0, 0}, {1, 1}, {1, 0}, {0, 1}});
    EXPECT_FALSE(PolygonHelpers::FindPointInside(bowTie, untouched));
    EXPECT_EQ(untouched, Point_2(7, 7));

    // A U shape whose first vertex triple averages into the notch: a later triple is used.
    const Polygon_2 u = MakePolygon({{1, 3}, {0, 3}, {0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}});
    ASSERT_TRUE(PolygonHelpers::FindPointInside(u, pt));
    EXPECT_EQ(u.bounded_side(pt), CGAL::ON_BOUNDED_SIDE);
}

TEST(PolygonHelpers, MakePolygonSimpleCopies)
{
    const Polygon_2 bowTie = MakePolygon({{0, 0}, {1, 1}, {1, 0}, {0, 1}});
    EXPECT_EQ(PolygonHelpers::MakePolygonSimple(bowTie), bowTie);
}

TEST(PolygonHelpers, PgnToString)
{
    EXPECT_EQ(PolygonHelpers::PgnToString(MakePolygon({{0, 0}, {1, 0}, {0.5, 2}})), "{ (0,0) (1,0) (0.5,2) }");
    EXPECT_EQ(PolygonHelpers::PgnToString(Polygon_2()), "{ }");
    // Numbers keep six significant digits, so the text can't restore the exact coordinates.
    EXPECT_EQ(PolygonHelpers::PgnToString(MakePolygon({{1234567, 1.0 / 3.0}})), "{ (1.23457e+06,0.333333) }");
}

TEST(PolygonHelpers, SharedSegmentsOfNeighbouringSquares)
{
    const Polygon_2 right = MakePolygon({{1, 0}, {2, 0}, {2, 1}, {1, 1}});
    std::vector<Segment_2> shared;
    ASSERT_TRUE(PolygonHelpers::EvalSharedSegments(UNIT_SQUARE, right, shared, 0.001));
    ASSERT_EQ(shared.size(), 1u);
    // Oriented like the first polygon's edge (1,0)-(1,1).
    EXPECT_EQ(shared[0], Segment_2(Point_2(1, 0), Point_2(1, 1)));

    // Seen from the other square, the same stretch runs the other way.
    shared.clear();
    ASSERT_TRUE(PolygonHelpers::EvalSharedSegments(right, UNIT_SQUARE, shared, 0.001));
    ASSERT_EQ(shared.size(), 1u);
    EXPECT_EQ(shared[0], Segment_2(Point_2(1, 1), Point_2(1, 0)));
}

TEST(PolygonHelpers, SharedSegmentsNeedLengthAndAppend)
{
    const Polygon_2 corner = MakePolygon({{1, 1}, {2, 1}, {2, 2}, {1, 2}});
    std::vector<Segment_2> shared;
    EXPECT_FALSE(PolygonHelpers::EvalSharedSegments(UNIT_SQUARE, corner, shared, 0.001));
    EXPECT_TRUE(shared.empty());

    // A list that already holds a segment keeps it and makes the answer true.
    shared.push_back(Segment_2(Point_2(5, 5), Point_2(6, 6)));
    // The answer only says whether the list is non-empty at the end. Clear the list first to learn
    // about this pair alone.
    EXPECT_TRUE(PolygonHelpers::EvalSharedSegments(UNIT_SQUARE, corner, shared, 0.001));
    EXPECT_EQ(shared.size(), 1u);

    // A neighbour 0.0005 away shares its edge within the tolerance, in P's edge order.
    const Polygon_2 near = MakePolygon({{1.0005, 0.5}, {2, 0.5}, {2, 2}, {1.0005, 2}});
    shared.clear();
    ASSERT_TRUE(PolygonHelpers::EvalSharedSegments(UNIT_SQUARE, near, shared, 0.001));
    ASSERT_EQ(shared.size(), 1u);
    // The stretch spans y from 0.5, where the neighbour starts, to 1, where the square ends.
    EXPECT_NEAR(shared[0].source().y(), 0.5, 1e-3);
    EXPECT_NEAR(shared[0].target().y(), 1.0, 1e-3);
}

TEST(PolygonHelpers, SegmentOnPolygon)
{
    struct Case
    {
        Segment_2 s;
        bool on;
    };
    // Being on the polygon means sharing a stretch with an edge, not lying within it: (-1,1)-(3,1)
    // sticks out on both sides and still counts, while touching one corner does not. The segment's
    // direction has no influence.
    const Case cases[] = {
        {Segment_2(Point_2(0.2, 0), Point_2(0.8, 0)), true},
        {Segment_2(Point_2(0.8, 0), Point_2(0.2, 0)), true},
        {Segment_2(Point_2(0.2, 0.5), Point_2(0.8, 0.5)), false},
        {Segment_2(Point_2(1, 1), Point_2(2, 2)), false},              // touches a corner only
        {Segment_2(Point_2(-1, 1), Point_2(3, 1)), true},              // covers the top edge
        {Segment_2(Point_2(0.2, 0.0004), Point_2(0.8, 0.0004)), true}, // within the tolerance
    };
    for (const Case& c : cases)
        EXPECT_EQ(PolygonHelpers::EvalSegmentOnPolygon(UNIT_SQUARE, c.s, 0.001), c.on) << c.s;
    EXPECT_FALSE(PolygonHelpers::EvalSegmentOnPolygon(Polygon_2(), cases[0].s, 0.001));
}
