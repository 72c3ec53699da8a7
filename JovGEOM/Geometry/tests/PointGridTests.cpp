// The grid filled at once holds what the grid filled point by point holds: the same points
// refused, the same ids near every place, and both go on alike as points are added and removed.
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
} // namespace

TEST(PointGrid, FilledAtOnceHoldsWhatPointByPointHolds)
{
    std::mt19937 random(11);
    std::uniform_real_distribution<double> place(-5.0, 105.0);
    struct Point
    {
        uint32_t id;
        double x, y;
    };
    std::vector<Point> points;
    for (uint32_t k = 0; k < 3000; ++k)
        // Crowded corners, points outside the box and points that are not finite among them.
        points.push_back({k / 2, k % 7 == 0 ? 3.0 : place(random), k % 11 == 0 ? NAN : place(random)});
    PointGrid atOnce(0.0, 0.0, 100.0, 100.0, 2.5, 5000);
    PointGrid oneByOne(0.0, 0.0, 100.0, 100.0, 2.5, 5000);
    const std::vector<bool> held = atOnce.InsertAll(points.size(), [&](size_t k) {
        return std::tuple{points[k].id, points[k].x, points[k].y};
    });
    for (size_t k = 0; k < points.size(); ++k)
        EXPECT_EQ(held[k], oneByOne.Insert(points[k].id, points[k].x, points[k].y)) << k;
    const auto same = [&] {
        for (int q = 0; q < 400; ++q)
        {
            const double x = place(random), y = place(random);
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
        atOnce.Insert(9000 + k, x, y);
        oneByOne.Insert(9000 + k, x, y);
    }
    same();
}
