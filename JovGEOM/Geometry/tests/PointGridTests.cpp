// The grid holds every finite point where a query near it finds it, a stray point far out crowds
// no other bucket, and the grid filled at once holds what the grid filled point by point holds.
#include <Geometry/PointGrid.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <tuple>
#include <vector>

namespace
{
std::vector<uint32_t> Near(const PointGrid& grid, double x, double y, double distance)
{
    std::vector<uint32_t> ids;
    grid.ForEachNear(x, y, distance, [&](uint32_t id) { ids.push_back(id); });
    std::sort(ids.begin(), ids.end());
    return ids;
}

struct Point
{
    uint32_t id;
    double x, y;
};
} // namespace

TEST(PointGrid, FilledAtOnceHoldsWhatPointByPointHolds)
{
    for (const std::size_t threads : {std::size_t{1}, std::size_t{4}})
    {
        SCOPED_TRACE(::testing::Message() << threads << " threads");
        std::mt19937 random(11);
        std::uniform_real_distribution<float> place(-5.0f, 105.0f);
        std::vector<Point> points;
        for (uint32_t k = 0; k < 20000; ++k)
            // Crowded places, points far out and points that are not finite among them.
            points.push_back({k / 2,
                              k % 7 == 0    ? 3.0f
                              : k % 13 == 0 ? -3e15f
                                            : place(random),
                              k % 11 == 0 ? NAN : place(random)});
        PointGrid atOnce(2.5, 30000);
        PointGrid oneByOne(2.5, 30000);
        const std::vector<char> held = atOnce.InsertAll(
            points.size(),
            [&](size_t k) {
                return std::tuple{points[k].id, points[k].x, points[k].y};
            },
            threads);
        for (size_t k = 0; k < points.size(); ++k)
        {
            EXPECT_EQ(held[k] != 0, oneByOne.Insert(points[k].id, points[k].x, points[k].y)) << k;
            EXPECT_EQ(held[k] != 0, std::isfinite(points[k].y)) << k;
        }
        // Bucket by bucket in the same order, not only the same points.
        const auto inOrder = [](const PointGrid& grid, std::size_t b) {
            std::vector<uint32_t> ids;
            grid.ForEachInBucket(b, [&](uint32_t id) { ids.push_back(id); });
            return ids;
        };
        for (std::size_t b = 0; b < atOnce.Buckets(); ++b)
            ASSERT_EQ(inOrder(atOnce, b), inOrder(oneByOne, b)) << b;
        const auto same = [&] {
            for (int q = 0; q < 400; ++q)
            {
                const double x = q % 9 == 0 ? -3e15f : place(random), y = place(random);
                ASSERT_EQ(Near(atOnce, x, y, 3.0), Near(oneByOne, x, y, 3.0)) << x << ", " << y;
            }
        };
        same();
        for (uint32_t k = 0; k < 500; ++k)
        {
            const Point& p = points[k * 5];
            atOnce.Remove(p.id, p.x, p.y);
            oneByOne.Remove(p.id, p.x, p.y);
            const double x = place(random), y = place(random);
            atOnce.Insert(90000 + k, x, y);
            oneByOne.Insert(90000 + k, x, y);
        }
        same();
    }
}

// Every point within the distance of a place comes, and no other, on both sides
// of zero, across tiles, with a point near the far end of what a float holds, and every point
// but that one when the box is wider than the grid has buckets.
TEST(PointGrid, FindsEveryPointWithinTheDistanceAndAStrayPointCrowdsNothing)
{
    std::mt19937 random(5);
    std::uniform_real_distribution<float> place(-60.0f, 60.0f);
    std::vector<Point> points;
    for (uint32_t k = 0; k < 4000; ++k)
        points.push_back({k, place(random), place(random)});
    points.push_back({4000, 3e38f, -3e38f});
    PointGrid grid(1.0, 2 * points.size());
    grid.InsertAll(points.size(), [&](size_t k) { return std::tuple{points[k].id, points[k].x, points[k].y}; });
    for (int q = 0; q < 2000; ++q)
    {
        const double x = q == 0 ? 3e38f : place(random), y = q == 0 ? -3e38f : place(random);
        const double distance = q % 3 == 0 ? 0.5 : 0.25;
        std::vector<uint32_t> within;
        for (const Point& p : points)
            if (std::fabs(p.x - x) <= distance && std::fabs(p.y - y) <= distance)
                within.push_back(p.id);
        ASSERT_EQ(Near(grid, x, y, distance), within) << x << ", " << y;
        // The cells of a 120 x 120 field with 4 000 points hold a few each, whatever lies far out.
        std::size_t visited = 0;
        grid.ForEachBucketNear(x, y, distance,
                               [&](std::size_t b) { grid.ForEachInBucket(b, [&](uint32_t) { ++visited; }); });
        ASSERT_LT(visited, 60u) << x << ", " << y;
    }
    // A box wider than the grid has buckets: every bucket once, the stray point not within it.
    std::vector<std::size_t> buckets;
    grid.ForEachBucketNear(0.0, 0.0, 1e9, [&](std::size_t b) { buckets.push_back(b); });
    EXPECT_EQ(buckets.size(), grid.Buckets());
    EXPECT_EQ(Near(grid, 0.0, 0.0, 1e9).size(), points.size() - 1);
    EXPECT_TRUE(Near(grid, 0.0, NAN, 1.0).empty());
    EXPECT_TRUE(Near(grid, 0.0, 0.0, NAN).empty());
}
