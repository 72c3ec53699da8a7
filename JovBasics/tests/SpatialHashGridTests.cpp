#include <JovBasics/SpatialHashGrid.h>

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

using JovBasics::SpatialHashGrid;

// Whichever table holds the cells (the hashed one, or the dense one a large reservation over a
// small extent gives), a query reports every filed item whose box meets its own, also for items
// and queries beyond the extent, and the walk after an item reports every later one.
TEST(SpatialHashGrid, FindsEveryItemItsQueryBoxMeets)
{
    struct Case
    {
        const char* name;
        std::size_t reserved;
    };
    const Case cases[] = {{"hashed cells", 0}, {"dense cells", 100000}};
    const Bbox_2 extent(0.0, 0.0, 100.0, 60.0);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::mt19937 rng(7);
        // A fifth of the boxes lie partly or wholly outside the extent.
        std::uniform_real_distribution<double> x(-25.0, 125.0), y(-15.0, 75.0), size(0.0, 12.0);
        const auto randomBox = [&] {
            const double x0 = x(rng), y0 = y(rng);
            return Bbox_2(x0, y0, x0 + size(rng), y0 + size(rng));
        };
        SpatialHashGrid grid(extent, 1.0, 4.0);
        if (c.reserved > 0)
            grid.Reserve(c.reserved);
        std::vector<Bbox_2> boxes;
        for (std::size_t i = 0; i < 400; ++i)
        {
            boxes.push_back(randomBox());
            grid.Insert(i, boxes.back());
        }
        for (int q = 0; q < 300; ++q)
        {
            const Bbox_2 query = randomBox();
            const std::size_t after = static_cast<std::size_t>(q);
            std::set<std::size_t> all, later;
            grid.ForEachIn(query, [&](const std::size_t& i) { all.insert(i); });
            grid.ForEachAfter(query, after, [&](const std::size_t& i) { later.insert(i); });
            for (std::size_t i = 0; i < boxes.size(); ++i)
                if (CGAL::do_overlap(boxes[i], query))
                {
                    EXPECT_EQ(all.count(i), 1u) << "query " << q << " item " << i;
                    EXPECT_EQ(later.count(i), i > after ? 1u : 0u) << "query " << q << " item " << i;
                }
            EXPECT_TRUE(later.empty() || *later.begin() > after);
        }
    }
}
