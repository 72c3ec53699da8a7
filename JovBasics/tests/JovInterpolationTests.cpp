/*
 * Checks a table of (x, y) pairs that interpolates linearly between neighbours and holds the end
 * values outside its range. The tests build tables through the constructor or AddPoint, then read
 * them back by value or by index. Order matters throughout, since pairs with equal x are all kept
 * and their positions decide which span answers a query.
 */
#include <JovBasics/JovInterpolation.h>

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

using JovBasics::JovInterpolation;

namespace
{
double inf() { return std::numeric_limits<double>::infinity(); }

std::vector<JovInterpolation::Pair> Pairs(const JovInterpolation& t)
{
    std::vector<JovInterpolation::Pair> out;
    for (int i = 0; i < static_cast<int>(t.GetSize()); ++i)
        out.push_back(t.GetPairAt(i));
    return out;
}
} // namespace

TEST(JovInterpolation, ValuesOfTables)
{
    struct Case
    {
        const char* what;
        std::vector<JovInterpolation::Pair> pairs;
        double x, expected;
    };
    // An empty table gives 0 and a single pair gives its y everywhere. In the second span, 0.75 is
    // halfway from 0.5 to 1, so the result is 30 + 0.5 * 60 = 60.
    const Case cases[] = {
        {"empty", {}, 0.3, 0.0},
        {"one pair", {{0, 10}}, -5, 10},
        {"one pair", {{0, 10}}, 7, 10},
        {"before", {{0, 0}, {1, 90}}, -1, 0},
        {"inside", {{0, 0}, {1, 90}}, 0.25, 22.5},
        {"after", {{0, 0}, {1, 90}}, 2, 90},
        {"at a point", {{0, 0}, {0.5, 30}, {1, 90}}, 0.5, 30},
        {"second span", {{0, 0}, {0.5, 30}, {1, 90}}, 0.75, 60},
        {"descending angles", {{0, 180}, {1, 0}}, 0.1, 162},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(JovInterpolation(c.pairs).GetValue(c.x), c.expected, 1e-12) << c.what << " at " << c.x;
}

// A pair whose x is already present goes in front of its equals and replaces nothing. The table
// then has a step at 0.5: the span on the left ends at the newest y, 60, and the one on the right
// starts from the oldest, 30.
TEST(JovInterpolation, InsertionKeepsAscendingXNewestFirst)
{
    JovInterpolation t;
    t.AddPoint(0, 0);
    t.AddPoint(0.5, 30);
    t.AddPoint(1, 90);
    t.AddPoint(0.5, 60);
    const std::vector<JovInterpolation::Pair> expected = {{0, 0}, {0.5, 60}, {0.5, 30}, {1, 90}};
    EXPECT_EQ(Pairs(t), expected);
    EXPECT_DOUBLE_EQ(t.GetValue(0.5), 60);  // between (0, 0) and (0.5, 60)
    EXPECT_DOUBLE_EQ(t.GetValue(0.75), 60); // between (0.5, 30) and (1, 90)
    EXPECT_DOUBLE_EQ(t.GetValue(0.25), 30);

    const JovInterpolation unordered({{1, 5}, {0, 3}, {0.5, 4}});
    EXPECT_EQ(Pairs(unordered), (std::vector<JovInterpolation::Pair>{{0, 3}, {0.5, 4}, {1, 5}}));
}

// The place of a new pair is found by halving the table; where an x is NaN (unordered with every
// x) the pairs go where the scan from the front always put them.
TEST(JovInterpolation, InsertionOrderOfAnyTable)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        const char* what;
        std::vector<double> xs; // inserted in this order, y = the insertion's number
        std::vector<double> ys; // the table's y in ascending order afterwards
    };
    // The scan puts a pair before the first one whose x is not less than the new x, and a
    // comparison with NaN is false, so it stops there. In the NaN case 0.5 stops at the NaN in
    // front, then 2 passes 0.5 and stops at the same NaN, giving 3, 4, 2, 0, 1.
    const Case cases[] = {
        {"ascending", {0, 1, 2, 3}, {0, 1, 2, 3}},
        {"descending", {3, 2, 1, 0}, {3, 2, 1, 0}},
        {"shuffled with equal x", {2, 0, 2, 1, 0, 3}, {4, 1, 3, 2, 0, 5}},
        {"infinities", {0, inf(), -inf(), 1}, {2, 0, 3, 1}},
        {"a NaN stops every later scan", {0, 1, nan, 0.5, 2}, {3, 4, 2, 0, 1}},
        {"NaN first", {nan, 1, 0}, {2, 1, 0}},
    };
    for (const Case& c : cases)
    {
        JovInterpolation t;
        for (std::size_t i = 0; i < c.xs.size(); ++i)
            t.AddPoint(c.xs[i], static_cast<double>(i));
        std::vector<double> ys;
        for (const JovInterpolation::Pair& p : Pairs(t))
            ys.push_back(p.second);
        EXPECT_EQ(ys, c.ys) << c.what;
    }

    // A fold's table of the largest length, built in ascending x, stays in that order.
    JovInterpolation steps;
    for (int i = 0; i <= 10000; ++i)
        steps.AddPoint(i / 10000.0, i);
    ASSERT_EQ(steps.GetSize(), 10001u);
    for (int i : {0, 1, 5000, 10000})
        EXPECT_EQ(steps.GetPairAt(i), JovInterpolation::Pair(i / 10000.0, i)) << i;
}

TEST(JovInterpolation, CopiesAreIndependentAndIndexIsChecked)
{
    JovInterpolation a({{0, 1}, {1, 2}});
    JovInterpolation b(a);
    JovInterpolation c;
    c = a;
    a.AddPoint(2, 10);
    EXPECT_EQ(a.GetSize(), 3u);
    EXPECT_EQ(b.GetSize(), 2u);
    EXPECT_EQ(c.GetSize(), 2u);
    // Past the end the last y is held: 2 in the copy, where the extended original would give 10.
    EXPECT_DOUBLE_EQ(c.GetValue(5), 2);

    // Index 2 is one past the end of b and -1 is below the start. The message text is checked as
    // well as the type, so rewording it breaks this test.
    for (int bad : {2, -1})
    {
        try
        {
            b.GetPairAt(bad);
            ADD_FAILURE() << "index " << bad << " accepted";
        }
        catch (const std::out_of_range& e)
        {
            EXPECT_EQ(std::string(e.what()), "invalid vector subscript");
        }
    }
}
