// The flat list of entries taken by runs against the ordered set of pairs it replaced, kept here
// as the oracle: on seeded lists (ties, signed zeros, ids added out of order, some never added)
// both answer every take and every run alike, a long list added in order (sorted by the values'
// bits) as well, and short ones (the doubles sorted by their bytes).
#include <Geometry/TakeList.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace take_list_test
{
namespace oracle
{
template <class Key>
std::vector<int32_t> TakeGroup(std::set<std::pair<Key, int32_t>>& remaining, double centre, double e)
{
    std::vector<int32_t> group;
    auto it = remaining.lower_bound({static_cast<Key>(centre - e), INT32_MIN});
    while (it != remaining.end() && it->first <= centre + e)
    {
        group.push_back(it->second);
        it = remaining.erase(it);
    }
    std::sort(group.begin(), group.end());
    return group;
}
} // namespace oracle

struct SeededList
{
    uint32_t seed;
    int32_t ids;
    int32_t distinctValues; // values drawn among so many, so that many tie
    double tolerance;
    bool shuffled = true; // ids added out of order; else ascending, as the merge adds them
};

template <class Key>
void Compare(const SeededList& c)
{
    std::mt19937 random(c.seed);
    std::uniform_int_distribution<int32_t> pick(0, c.distinctValues - 1);
    std::vector<Key> values(static_cast<std::size_t>(c.ids));
    std::set<std::pair<Key, int32_t>> set;
    TakeList<Key> list(static_cast<std::size_t>(c.ids));
    std::vector<int32_t> order(static_cast<std::size_t>(c.ids));
    for (int32_t i = 0; i < c.ids; ++i)
        order[static_cast<std::size_t>(i)] = i;
    if (c.shuffled)
        std::shuffle(order.begin(), order.end(), random);
    for (const int32_t id : order)
    {
        const int32_t v = pick(random);
        // Both zeros: they tie, and the ids order them.
        const Key value = v == 0 ? static_cast<Key>(random() % 2 ? -0.0 : 0.0) : static_cast<Key>(v * 0.37 - 4.0);
        values[static_cast<std::size_t>(id)] = value;
        if (random() % 10 == 0)
            continue; // never added
        set.insert({value, id});
        list.Add(value, id);
    }
    list.Seal();
    for (int32_t step = 0; step < 3 * c.ids; ++step)
    {
        const auto id = static_cast<int32_t>(random() % static_cast<uint32_t>(c.ids));
        const Key value = values[static_cast<std::size_t>(id)];
        ASSERT_EQ(list.Contains(id), set.count({value, id}) == 1) << step;
        if (random() % 3 == 0)
        {
            ASSERT_EQ(list.Take(id), set.erase({value, id}) == 1) << step;
            continue;
        }
        const double centre = static_cast<double>(value) + (random() % 5) * 0.1;
        ASSERT_EQ(list.TakeRange(static_cast<Key>(centre - c.tolerance), centre + c.tolerance),
                  oracle::TakeGroup(set, centre, c.tolerance))
            << step;
    }
}

TEST(TakeListOracle, SeededListsAreTakenAsTheOrderedSetTakesThem)
{
    const SeededList cases[] = {
        {1, 1, 1, 0.0},        // one entry
        {2, 50, 3, 0.0},       // runs of equal values only
        {3, 400, 40, 0.2},     // runs of a few neighbouring values
        {4, 2000, 2000, 1e-6}, // nearly every value alone
        {5, 3000, 7, 5.0},     // runs that take most of the list
        // Long lists added by ascending id, sorted by the values' bits.
        {6, 20000, 20000, 1e-6, false},
        {7, 9000, 30, 0.5, false},
        // Short lists added by ascending id, the doubles among them sorted by their bytes: at the
        // threshold, just under it, with ties, signed zeros and values of both signs.
        {8, 64, 64, 1e-6, false},
        {9, 63, 63, 1e-6, false},
        {10, 300, 300, 1e-6, false},
        {11, 400, 9, 0.4, false},
    };
    for (const SeededList& c : cases)
    {
        SCOPED_TRACE(c.seed);
        Compare<float>(c);
        Compare<double>(c);
    }
}
} // namespace take_list_test
