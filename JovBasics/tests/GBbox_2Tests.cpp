/*
 * Checks a bounding box with a free orientation in the plane. Points, added singly or taken from a
 * loop, are projected on a direction and on its perpendicular; the box keeps the extremes and
 * rebuilds its corners from them. In a corner's name the first digit picks the end along direction
 * 1 and the second the end along direction 0, so Pt01 is the maximum along direction 0 and the
 * minimum along direction 1.
 */
#include <JovBasics/GBbox_2.h>
#include <JovBasics/JovLoop.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using JovBasics::GBbox_2;

namespace
{
void ExpectPoint(const Point_2& expected, const Point_2& actual)
{
    EXPECT_NEAR(expected.x(), actual.x(), 1e-12);
    EXPECT_NEAR(expected.y(), actual.y(), 1e-12);
}

struct BoxCase
{
    Vector_2 direction;
    std::vector<Point_2> points;
    Vector_2 d0, d1;
    Point_2 pt00, pt01, pt10, pt11;
};

TEST(GBbox_2, CornersFollowTheProjectionsOnBothDirections)
{
    const std::vector<BoxCase> cases = {
        // A direction of length 2 is normalised.
        {{2, 0}, {{1, 1}, {3, -1}}, {1, 0}, {0, 1}, {1, -1}, {3, -1}, {1, 1}, {3, 1}},
        // Direction 1 is the quarter turn counter-clockwise: extents [-4, -2] and [1, 5].
        {{0, 1}, {{-5, -2}, {-1, -4}}, {0, 1}, {-1, 0}, {-1, -4}, {-1, -2}, {-5, -4}, {-5, -2}},
        // All projections negative: negative maxima.
        {{1, 0}, {{-3, 0}, {-2, 0}}, {1, 0}, {0, 1}, {-3, 0}, {-2, 0}, {-3, 0}, {-2, 0}},
    };
    for (const BoxCase& c : cases)
    {
        GBbox_2 box(c.direction);
        for (const Point_2& p : c.points)
            box.Extend(p);
        EXPECT_EQ(c.d0, box.Direction0());
        EXPECT_EQ(c.d1, box.Direction1());
        // In the second case the minima are -4 and 1, so Pt00 is -4 * (0, 1) + 1 * (-1, 0) = (-1,
        // -4).
        ExpectPoint(c.pt00, box.Pt00());
        ExpectPoint(c.pt01, box.Pt01());
        ExpectPoint(c.pt10, box.Pt10());
        ExpectPoint(c.pt11, box.Pt11());
    }
}

TEST(GBbox_2, OrientedBoxOfALoopIsItsRotatedRectangle)
{
    // A 4 x 2 rectangle turned by 45 degrees, boxed along its own long side.
    const double h = std::sqrt(0.5);
    // Unit vectors, v a quarter turn counter-clockwise from u, so they equal the box's two
    // directions once (3, 3) is normalised.
    const Vector_2 u(h, h), v(-h, h);
    const Point_2 o(10, -3);
    JovBasics::JovLoop loop;
    loop.AddPoint(o, false);
    loop.AddPoint(o + 4 * u, true);
    loop.AddPoint(o + 4 * u + 2 * v, false);
    loop.AddPoint(o + 2 * v, false);
    const GBbox_2 box(Vector_2(3, 3), loop);
    ExpectPoint(o, box.Pt00());
    ExpectPoint(o + 4 * u, box.Pt01());
    ExpectPoint(o + 2 * v, box.Pt10());
    ExpectPoint(o + 4 * u + 2 * v, box.Pt11());

    // Starts with another direction, so the checks show that assignment replaces the direction as
    // well as the extents.
    GBbox_2 copy(Vector_2(1, 0));
    copy = box;
    ExpectPoint(box.Pt11(), copy.Pt11());
    EXPECT_EQ(box.Direction0(), copy.Direction0());
}

TEST(GBbox_2, NewBoxIsEmptyAndTinyDirectionStaysUnchanged)
{
    // Too short to be normalised, so it is kept as given.
    const GBbox_2 box(Vector_2(1e-9, 0));
    EXPECT_EQ(Vector_2(1e-9, 0), box.Direction0());

    // Minima at the largest double, maxima at its negative: the first point sets all four.
    GBbox_2 empty(Vector_2(1, 0));
    const double big = std::numeric_limits<double>::max();
    EXPECT_EQ(big, empty.Pt00().x());
    EXPECT_EQ(-big, empty.Pt11().x());
    empty.Extend(Point_2(7, 8));
    ExpectPoint(Point_2(7, 8), empty.Pt00());
    ExpectPoint(Point_2(7, 8), empty.Pt11());
}
} // namespace
