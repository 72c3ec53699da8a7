/*
 * Checks the helpers for 2D and 3D bounding boxes: growing a box point by point from an inverted
 * empty state, scaling it by a ratio, testing containment and listing corners. Initialize and
 * Extend change the box they are given, so the first test is one running sequence in which the
 * order of steps matters.
 */
#include <JovBasics/BboxHelpers.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using JovBasics::BboxHelpers;

namespace
{
void ExpectBox(const Bbox_2& b, double xmin, double ymin, double xmax, double ymax)
{
    EXPECT_DOUBLE_EQ(b.xmin(), xmin);
    EXPECT_DOUBLE_EQ(b.ymin(), ymin);
    EXPECT_DOUBLE_EQ(b.xmax(), xmax);
    EXPECT_DOUBLE_EQ(b.ymax(), ymax);
}
} // namespace

TEST(BboxHelpers, EmptyBoxBecomesTheFirstPoint)
{
    const double big = std::numeric_limits<double>::max();
    Bbox_2 b(0, 0, 1, 1);
    BboxHelpers::Initialize(b);
    // Minimums start at the largest double and maximums at its negative, so the first point
    // replaces all four bounds without a special case.
    ExpectBox(b, big, big, -big, -big);
    EXPECT_FALSE(BboxHelpers::IsValid(b));
    BboxHelpers::Extend(b, Point_2(3, 4));
    ExpectBox(b, 3, 4, 3, 4);
    EXPECT_FALSE(BboxHelpers::IsValid(b));
    BboxHelpers::Extend(b, Point_2(5, 4));
    EXPECT_FALSE(BboxHelpers::IsValid(b)); // width without height
    BboxHelpers::Extend(b, Point_2(-1, 9));
    ExpectBox(b, -1, 4, 5, 9);
    EXPECT_TRUE(BboxHelpers::IsValid(b));

    Bbox_3 b3(0, 0, 0, 1, 1, 1);
    BboxHelpers::Initialize(b3);
    EXPECT_FALSE(BboxHelpers::IsValid(b3));
    // Each extent is -max - max, which overflows to minus infinity.
    EXPECT_TRUE(std::isinf(BboxHelpers::Max(b3)) && BboxHelpers::Max(b3) < 0);
    BboxHelpers::Extend(b3, Point_3(1, 1, 1));
    BboxHelpers::Extend(b3, Point_3(3, 6, 4));
    EXPECT_TRUE(BboxHelpers::IsValid(b3));
    // The extents are 2, 5 and 3, and Max returns the largest.
    EXPECT_DOUBLE_EQ(BboxHelpers::Max(b3), 5);
    BboxHelpers::Extend(b3, Point_3(3, 6, 1));
    EXPECT_EQ(b3, Bbox_3(1, 1, 1, 3, 6, 4));
    BboxHelpers::Extend(b3, Point_3(2, 2, 2));
    EXPECT_EQ(b3, Bbox_3(1, 1, 1, 3, 6, 4));
}

TEST(BboxHelpers, FromPointsRatioAndInside)
{
    ExpectBox(BboxHelpers::BboxFromPoints({5, 1}, {2, 7}), 2, 1, 5, 7);
    ExpectBox(BboxHelpers::BboxFromPoints({2, 7}, {5, 1}), 2, 1, 5, 7);

    struct Case
    {
        Bbox_2 box;
        double ratio;
        Bbox_2 expected;
    };
    // Each side moves by ratio times the extent on its own axis: a 10 x 20 box at 0.1 moves 1 in x
    // and 2 in y. A negative ratio shrinks the box.
    const Case grows[] = {
        {{0, 0, 10, 20}, 0.1, {-1, -2, 11, 22}},
        {{0, 0, 100, 100}, 0.05, {-5, -5, 105, 105}},
        {{0, 0, 10, 10}, -0.1, {1, 1, 9, 9}},
        {{3, 0, 3, 10}, 0.5, {3, -5, 3, 15}}, // no extent in x: no growth in x
    };
    for (const Case& c : grows)
    {
        Bbox_2 b = c.box;
        BboxHelpers::Extend(b, c.ratio);
        ExpectBox(b, c.expected.xmin(), c.expected.ymin(), c.expected.xmax(), c.expected.ymax());
    }

    const Bbox_2 outer(0, 0, 10, 10);
    // Touching bounds count as inside, so a box contains itself.
    EXPECT_TRUE(BboxHelpers::IsInside(outer, outer));
    EXPECT_TRUE(BboxHelpers::IsInside(Bbox_2(0, 2, 10, 3), outer));
    EXPECT_FALSE(BboxHelpers::IsInside(Bbox_2(0, 2, 10.001, 3), outer));
    EXPECT_FALSE(BboxHelpers::IsInside(outer, Bbox_2(0, 2, 10, 3)));
    const Bbox_3 outer3(0, 0, 0, 1, 1, 1);
    EXPECT_TRUE(BboxHelpers::IsInside(outer3, outer3));
    EXPECT_FALSE(BboxHelpers::IsInside(Bbox_3(0, 0, -0.5, 1, 1, 1), outer3));
}

TEST(BboxHelpers, CornersBottomThenTop)
{
    double c[8][3];
    // Rows run counter-clockwise from the minimum corner at the lower z, then repeat at the upper
    // z.
    BboxHelpers::BBox_3ToArray(Bbox_3(1, 2, 3, 4, 5, 6), c);
    const double expected[8][3] = {{1, 2, 3}, {4, 2, 3}, {4, 5, 3}, {1, 5, 3},
                                   {1, 2, 6}, {4, 2, 6}, {4, 5, 6}, {1, 5, 6}};
    for (int r = 0; r < 8; ++r)
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(c[r][k], expected[r][k]) << "row " << r;
}
