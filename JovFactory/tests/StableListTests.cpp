#include <JovFactory/JovStableList.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using JovEntities::JovStableList;

namespace
{
// One step of a script run against the list and against a plain vector that erases in place.
struct Step
{
    char op; // 'a' add, 'r' remove, 'f' front, 'c' clear
    int item;
};

struct Script
{
    const char* name;
    std::vector<Step> steps;
};

std::vector<Step> RemoveFromFront(int count, int added)
{
    std::vector<Step> steps;
    for (int i = 0; i < count; ++i)
        steps.push_back({'a', i});
    for (int i = 0; i < count; ++i)
    {
        steps.push_back({'f', 0});
        steps.push_back({'r', i});
        // Additions between removals land behind the holes, in order.
        if (i < added)
            steps.push_back({'a', count + i});
    }
    return steps;
}

std::vector<Step> RemoveEveryOtherThenReadd(int count)
{
    std::vector<Step> steps;
    for (int i = 0; i < count; ++i)
        steps.push_back({'a', i});
    for (int i = 1; i < count; i += 2)
        steps.push_back({'r', i});
    for (int i = 0; i < count; i += 4)
        steps.push_back({'a', i}); // already listed: refused
    for (int i = 1; i < count; i += 4)
        steps.push_back({'a', i}); // back, at the end
    steps.push_back({'f', 0});
    for (int i = 0; i < count; i += 2)
        steps.push_back({'r', i});
    steps.push_back({'r', 1000}); // never listed
    return steps;
}
} // namespace

// Whatever the removals and additions, the list reads as the vector does: same items, same
// order, same answers to Contains, Front and Size, the holes never showing.
TEST(StableList, KeepsTheOrderOfAPlainVectorThroughRemovals)
{
    const std::vector<Script> scripts = {
        {"remove from the front", RemoveFromFront(40, 0)},
        {"remove from the front, adding meanwhile", RemoveFromFront(40, 25)},
        {"every other, then re-added", RemoveEveryOtherThenReadd(64)},
        {"remove from the back", {{'a', 1}, {'a', 2}, {'a', 3}, {'r', 3}, {'r', 2}, {'a', 4}, {'f', 0}, {'r', 1}}},
        {"clear and reuse", {{'a', 1}, {'a', 2}, {'r', 1}, {'c', 0}, {'a', 2}, {'a', 1}, {'f', 0}}},
    };
    for (const Script& script : scripts)
    {
        SCOPED_TRACE(script.name);
        std::vector<int> storage(2000);
        JovStableList<int> list;
        std::vector<int*> model;
        for (std::size_t s = 0; s < script.steps.size(); ++s)
        {
            const Step& step = script.steps[s];
            int* item = &storage[step.item];
            const bool listed = std::find(model.begin(), model.end(), item) != model.end();
            switch (step.op)
            {
            case 'a':
                EXPECT_EQ(list.Add(item), !listed) << "step " << s;
                if (!listed)
                    model.push_back(item);
                break;
            case 'r':
                EXPECT_EQ(list.Remove(item), listed) << "step " << s;
                model.erase(std::remove(model.begin(), model.end(), item), model.end());
                break;
            case 'f':
                ASSERT_FALSE(model.empty());
                EXPECT_EQ(list.Front(), model.front()) << "step " << s;
                break;
            case 'c':
                list.Clear();
                model.clear();
                break;
            }
            ASSERT_EQ(list.Size(), model.size()) << "step " << s;
            EXPECT_EQ(list.Empty(), model.empty());
            EXPECT_EQ(list.Contains(item), std::find(model.begin(), model.end(), item) != model.end());
            // Reading the whole list now and then, as callers do between removals.
            if (s % 7 == 0)
            {
                ASSERT_EQ(list.Items(), model) << "step " << s;
            }
        }
        EXPECT_EQ(list.Items(), model);
        EXPECT_FALSE(list.Add(nullptr)) << "null marks a hole: it is never listed";
    }
}
