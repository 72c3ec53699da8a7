#include <Database/CListSelect.h>

#include <Database/CBdd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace
{
class InstrumentedList : public CListSelect
{
public:
    using CListSelect::CListSelect;
    using CListSelect::LastPositionSteps;
};

// Entities told apart by their address only; the list never looks inside.
class SelectionList : public ::testing::Test
{
protected:
    CBdd* Entity(int i)
    {
        while (static_cast<int>(m_entities.size()) <= i)
            m_entities.push_back(std::make_unique<CBdd>(1));
        return m_entities[i].get();
    }
    int IndexOf(const CBdd* e) const
    {
        for (std::size_t i = 0; i < m_entities.size(); ++i)
            if (m_entities[i].get() == e)
                return static_cast<int>(i);
        return -1;
    }
    // The entities in list order, by their index, walked from the head with the cursor.
    std::vector<int> Order(CListSelect& list)
    {
        std::vector<int> order;
        if (list.GetCount() == 0)
            return order;
        list.First();
        order.push_back(IndexOf(list.GetCurrent()));
        while (list.HasNext())
            order.push_back(IndexOf(list.Next()));
        return order;
    }

private:
    std::vector<std::unique_ptr<CBdd>> m_entities;
};
} // namespace

TEST_F(SelectionList, ABoundedListKeepsTheNearestInKeyOrderAndDisplacesTheFarthest)
{
    // Entity i is inserted with keys[i]; after each insertion the list holds these entities.
    struct Step
    {
        int key;
        std::vector<int> entities;
        int largestKey;
    };
    const std::vector<Step> steps = {
        {7, {0}, 7},       {2, {1, 0}, 7},
        {9, {1, 0, 2}, 9}, {2, {1, 3, 0}, 7}, // full: 9 displaced; the second 2 goes after the first
        {5, {1, 3, 4}, 5},                    // 7 displaced
        {5, {1, 3, 4}, 5},                    // not below the largest key: refused
    };
    CListSelect list(3);
    EXPECT_EQ(list.IsBounded(), 1);
    EXPECT_EQ(list.GetCapacity(), 3);
    for (std::size_t i = 0; i < steps.size(); ++i)
    {
        list.Insert(Entity(static_cast<int>(i)), steps[i].key);
        EXPECT_EQ(Order(list), steps[i].entities) << "after insertion " << i + 1;
        EXPECT_EQ(list.GetLargestKey(), steps[i].largestKey) << "after insertion " << i + 1;
        EXPECT_LE(list.GetCount(), 3);
    }
}

TEST_F(SelectionList, CapacityOneKeepsTheFirstOfEqualKeysAndTakesANearerOne)
{
    CListSelect list(0); // at least 1
    EXPECT_EQ(list.GetCapacity(), 1);
    list.Insert(Entity(0), 4);
    list.Insert(Entity(1), 4);
    EXPECT_EQ(Order(list), std::vector<int>{0});
    list.Insert(Entity(2), 3);
    EXPECT_EQ(Order(list), std::vector<int>{2});
    EXPECT_EQ(list.GetLargestKey(), 3);
    EXPECT_EQ(list.GetCount(), 1);
}

TEST_F(SelectionList, SortedNumbersFollowTheListOnlyOnceRenumbered)
{
    CListSelect list(5);
    list.Insert(Entity(0), 7);
    list.Insert(Entity(1), 2);
    // Numbers are given in order of arrival: the farther entity is number 1 until renumbered.
    EXPECT_EQ(list.GetAt(1), Entity(0));
    list.Renumber();
    EXPECT_EQ(list.GetAt(1), Entity(1));
    EXPECT_EQ(list.GetAt(2), Entity(0));
    EXPECT_EQ(list.Last(), Entity(0));
}

TEST_F(SelectionList, AnUnboundedListKeepsArrivalOrderAndItsLargestKeyUntilEmptied)
{
    CListSelect list;
    EXPECT_EQ(list.IsBounded(), 0);
    list.Insert(Entity(0), 8);
    list.Insert(Entity(1), 3, 4);
    list.Insert(Entity(2), 5);
    EXPECT_EQ(Order(list), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(list.GetLargestKey(), 8);
    EXPECT_EQ(list.GetValueAt(1), 1);
    EXPECT_EQ(list.GetValueAt(2), 4);
    EXPECT_EQ(list.GetValueAt(9), 4); // no such number: the cursor entry's value

    list.MarkForRemoval(1);
    list.Compact();
    EXPECT_EQ(list.GetLargestKey(), 8); // compaction does not lower it
    list.RemoveAll();
    list.RemoveAll();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.GetAt(1), nullptr);
    EXPECT_EQ(list.GetValueAt(1), 0);
    list.Insert(Entity(3), 2);
    EXPECT_EQ(list.GetLargestKey(), 2); // the first insertion into an empty list sets it
}

TEST_F(SelectionList, MarkingHidesAnEntryFromFindAndCompactDeletesAndRenumbers)
{
    // Unbounded and bounded lists answer Find differently inside; both must agree.
    for (const bool bounded : {false, true})
    {
        SCOPED_TRACE(bounded ? "bounded" : "unbounded");
        std::unique_ptr<CListSelect> list =
            bounded ? std::make_unique<CListSelect>(10) : std::make_unique<CListSelect>();
        // Entity 0 twice, at numbers 1 and 3.
        for (int e : {0, 1, 0, 2})
            list->Insert(Entity(e), 0);
        int32_t number = 0;
        ASSERT_EQ(list->Find(Entity(0), &number), 1);
        EXPECT_EQ(number, 1);

        list->MarkForRemoval(1);
        EXPECT_EQ(list->GetCount(), 4);
        EXPECT_EQ(list->GetAt(1), Entity(0)); // still there, still numbered
        ASSERT_EQ(list->Find(Entity(0), &number), 1);
        EXPECT_EQ(number, 3);
        list->MarkForRemoval(3);
        list->MarkForRemoval(3); // twice is once
        EXPECT_EQ(list->Find(Entity(0), &number), 0);
        list->MarkForRemoval(42); // no such number: nothing else gets marked

        list->Compact();
        EXPECT_EQ(Order(*list), (std::vector<int>{1, 2}));
        EXPECT_EQ(list->GetCount(), 2);
        ASSERT_EQ(list->Find(Entity(2), &number), 1);
        EXPECT_EQ(number, 2);
        EXPECT_EQ(list->Find(Entity(0), nullptr), 0);

        // Entered again after compaction, it is found under its new number.
        list->Insert(Entity(0), 0);
        ASSERT_EQ(list->Find(Entity(0), &number), 1);
        EXPECT_EQ(number, 3);
        list->RemoveAll();
        EXPECT_EQ(list->Find(Entity(1), &number), 0);
    }
}

TEST_F(SelectionList, CompactWithNothingMarkedRenumbersAndPutsTheCursorOnTheHead)
{
    CListSelect list(4);
    for (int i = 0; i < 3; ++i)
        list.Insert(Entity(i), 3 - i); // arrives farthest first: numbers 3, 2, 1 in list order
    list.Compact();
    EXPECT_EQ(list.GetCurrent(), Entity(2));
    EXPECT_EQ(list.GetCurrentIndex(), 1);
    EXPECT_EQ(list.GetAt(3), Entity(0));

    list.MarkForRemoval(1);
    list.MarkForRemoval(2);
    list.MarkForRemoval(3);
    list.Compact();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.GetCurrent(), nullptr);
    EXPECT_EQ(list.SetPosition(1), 0);
}

TEST_F(SelectionList, SetPositionStartsFromTheNearestOfHeadCursorAndTail)
{
    InstrumentedList list;
    for (int i = 0; i < 10; ++i)
        list.Append(Entity(i));
    struct Case
    {
        int cursor;
        int target;
        int steps;
    };
    const Case cases[] = {
        {10, 2, 1}, // from the head
        {10, 7, 3}, // back from the cursor
        {5, 5, 0},  // already there
        {5, 6, 1},  // on from the cursor
        {5, 9, 1},  // back from the tail
        {3, 7, 3},  // (10 + 3) / 2 = 6 < 7: back from the tail
        {3, 6, 3},  // from the cursor
        {1, 10, 0}, // the tail itself
    };
    for (const Case& c : cases)
    {
        ASSERT_EQ(list.SetPosition(c.cursor), 1);
        ASSERT_EQ(list.SetPosition(c.target), 1);
        EXPECT_EQ(list.LastPositionSteps(), c.steps) << c.cursor << " to " << c.target;
        EXPECT_EQ(list.GetCurrent(), Entity(c.target - 1));
    }
    // A walk by increasing number moves one entry per call.
    for (int i = 1; i <= 10; ++i)
    {
        list.GetAt(i);
        EXPECT_LE(list.LastPositionSteps(), 1);
    }
    ASSERT_EQ(list.SetPosition(4), 1);
    EXPECT_EQ(list.SetPosition(11), 0);
    EXPECT_EQ(list.GetCurrentIndex(), 4);
    EXPECT_EQ(list.GetAt(0), Entity(3));
    InstrumentedList empty;
    EXPECT_EQ(empty.SetPosition(1), 0);
}

TEST_F(SelectionList, CursorWalksStayAtTheEndsAndAnswerTheNeighbour)
{
    CListSelect list;
    for (int i = 0; i < 3; ++i)
        list.Append(Entity(i));
    EXPECT_EQ(list.GetCurrent(), Entity(2));
    EXPECT_EQ(list.HasNext(), 0);
    EXPECT_EQ(list.HasPrev(), 1);
    EXPECT_EQ(list.HasCurrent(), 1);

    // On the last entry, GetAndMoveNext stays and answers the entry before.
    EXPECT_EQ(list.GetAndMoveNext(0), Entity(1));
    EXPECT_EQ(list.GetCurrent(), Entity(2));
    EXPECT_EQ(list.MoveNextOrStay(), Entity(2));

    EXPECT_EQ(list.First(), Entity(0));
    EXPECT_EQ(list.HasPrev(), 0);
    EXPECT_EQ(list.GetAndMovePrev(0), Entity(1));
    EXPECT_EQ(list.MovePrevOrStay(), Entity(0));
    EXPECT_EQ(list.GetAndMoveNext(0), Entity(0)); // moved to 1, answers the one before
    EXPECT_EQ(list.GetCurrent(), Entity(1));
    EXPECT_EQ(list.Prev(), Entity(0));
    EXPECT_EQ(list.Last(), Entity(2));
}

TEST_F(SelectionList, AppendIgnoresTheOrderOfABoundedList)
{
    CListSelect list(2);
    list.Insert(Entity(0), 5, 3);
    list.Append(Entity(1));
    EXPECT_EQ(Order(list), (std::vector<int>{0, 1}));
    EXPECT_EQ(list.GetValueAt(2), 1);
    EXPECT_EQ(list.GetCurrentIndex(), 2);
}

TEST_F(SelectionList, FindAgreesWithASearchFromTheHeadThroughLongRunsOfChanges)
{
    // A model of the list: the entity and mark of each entry, in list order.
    struct Entry
    {
        int entity;
        bool marked;
    };
    std::vector<Entry> model;
    CListSelect list;
    uint32_t seed = 12345;
    const auto next = [&seed](uint32_t bound) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % bound;
    };
    const int entities = 300; // enough to grow the index several times
    for (int step = 0; step < 20000; ++step)
    {
        const uint32_t what = next(100);
        if (what < 55)
        {
            const int e = static_cast<int>(next(entities));
            list.Insert(Entity(e), 0);
            model.push_back({e, false});
        }
        else if (what < 97 && !model.empty())
        {
            const int32_t number = static_cast<int32_t>(next(static_cast<uint32_t>(model.size()))) + 1;
            list.MarkForRemoval(number);
            model[number - 1].marked = true;
        }
        else if (what < 99)
        {
            list.Compact();
            model.erase(std::remove_if(model.begin(), model.end(), [](const Entry& x) { return x.marked; }),
                        model.end());
        }
        else
        {
            list.RemoveAll();
            model.clear();
        }
        if (step % 97 != 0)
            continue;
        for (int e = 0; e < entities; ++e)
        {
            int32_t expected = 0;
            for (std::size_t i = 0; i < model.size() && !expected; ++i)
                if (model[i].entity == e && !model[i].marked)
                    expected = static_cast<int32_t>(i) + 1;
            int32_t number = 0;
            ASSERT_EQ(list.Find(Entity(e), &number), expected ? 1 : 0) << "entity " << e << ", step " << step;
            if (expected)
            {
                ASSERT_EQ(number, expected) << "entity " << e << ", step " << step;
            }
        }
    }
}

// The index against the search from the head it replaced, walked over the entries' own links:
// through long runs of sorted inserts (a bounded list displacing its tail), appends, removals by
// number and by entry, compactions and clears, the entry found for every entity is the first
// unmarked one from the head, in a bounded list as in an unbounded one.
TEST_F(SelectionList, FindElementIsTheFirstFromTheHeadBoundedOrNot)
{
    for (const int32_t capacity : {0, 120, 7})
    {
        SCOPED_TRACE(capacity == 0 ? std::string("unbounded") : "capacity " + std::to_string(capacity));
        std::unique_ptr<CListSelect> list =
            capacity == 0 ? std::make_unique<CListSelect>() : std::make_unique<CListSelect>(capacity);
        uint32_t seed = 777u + static_cast<uint32_t>(capacity);
        const auto next = [&seed](uint32_t bound) {
            seed = seed * 1664525u + 1013904223u;
            return (seed >> 8) % bound;
        };
        const int entities = 90;
        for (int step = 0; step < 12000; ++step)
        {
            const uint32_t what = next(100);
            CBdd* e = Entity(static_cast<int>(next(entities)));
            if (what < 40)
                list->Insert(e, static_cast<int32_t>(next(50)), 1);
            else if (what < 50)
                list->Append(e);
            else if (what < 70 && list->GetCount() > 0)
                list->MarkForRemoval(static_cast<int32_t>(next(static_cast<uint32_t>(list->GetCount()))) + 1);
            else if (what < 96)
                list->MarkForRemoval(list->FindElement(e));
            else if (what < 99)
                list->Compact();
            else
                list->RemoveAll();
            if (step % 37 != 0)
                continue;
            const CListSelectELT* head = nullptr;
            for (int k = 0; k < entities && !head; ++k)
                if (const CListSelectELT* found = list->FindElement(Entity(k)))
                    for (head = found; head->previous; head = head->previous)
                    {
                    }
            for (int k = 0; k < entities; ++k)
            {
                const CListSelectELT* expected = head;
                while (expected && (expected->entity != Entity(k) || expected->marked))
                    expected = expected->next;
                ASSERT_EQ(list->FindElement(Entity(k)), expected) << "entity " << k << ", step " << step;
            }
        }
    }
}
