// The lock bits of several entities at once: the three-state boxes merged from the entities, the
// boxes written back, and the command on the selection or on a framed window.
#include "DrawingCommandFixture.h"
#include "ScriptedEditDialogs.h"

#include <Edit/LockEntities.h>

#include <Database/CBddSeg.h>
#include <Database/CListAsso.h>
#include <Output/LineType.h>
#include <Des99Format/Des99Format.h>
#include <Database/CCurrentSelect.h>
#include <Database/CSelect.h>

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <vector>

namespace
{
CBddSeg* Segment(float x, float y, uint8_t locks)
{
    auto* s = new CBddSeg(x, y, 0, 10, 0, CListAsso(), 1, LineTypes::Cut, 1, 0, 0);
    s->SetLocks(locks);
    return s;
}

using States = std::array<int32_t, 8>;

LockBoxes Boxes(States states, int32_t clearAll = 0)
{
    LockBoxes b;
    b.states = states;
    b.clearAll = clearAll;
    return b;
}

using LockEntities = DrawingCommandTest;
} // namespace

// A bit is set (1) when every entity has it, clear (0) when none has, mixed (2) otherwise; written
// back, mixed bits keep each entity's own value and clear-all clears every bit.
TEST_F(LockEntities, BoxesMergedAndWrittenBack)
{
    const struct
    {
        const char* name;
        std::vector<uint8_t> locks;
        States merged;
        LockBoxes answer;
        std::vector<uint8_t> after;
    } cases[] = {
        {"all radius-locked, left as shown",
         {des99::kLockRadius, des99::kLockRadius, des99::kLockRadius},
         {0, 1, 0, 0, 0, 0, 0, 0},
         Boxes({0, 1, 0, 0, 0, 0, 0, 0}),
         {des99::kLockRadius, des99::kLockRadius, des99::kLockRadius}},
        {"one locked, left mixed",
         {des99::kLockAngle | des99::kLockErase, des99::kLockErase},
         {2, 0, 0, 0, 0, 0, 0, 1},
         Boxes({2, 0, 0, 0, 0, 0, 0, 1}),
         {des99::kLockAngle | des99::kLockErase, des99::kLockErase}},
        {"mixed made set, set made clear",
         {des99::kLockAngle | des99::kLockErase, des99::kLockErase},
         {2, 0, 0, 0, 0, 0, 0, 1},
         Boxes({1, 0, 1, 0, 0, 0, 0, 0}),
         {des99::kLockAngle | des99::kLockPosition, des99::kLockAngle | des99::kLockPosition}},
        {"clear all", {0xFF, 0x5A}, {2, 1, 2, 1, 1, 2, 1, 2}, Boxes({1, 1, 2, 2, 1, 1, 2, 2}, 1), {0, 0}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<std::unique_ptr<CBdd>> owned;
        std::vector<CBdd*> entities;
        for (uint8_t l : c.locks)
        {
            owned.emplace_back(Segment(0, 0, l));
            entities.push_back(owned.back().get());
        }
        EXPECT_EQ(MergeLockStates(entities.data(), static_cast<int32_t>(entities.size())).states, c.merged);
        for (size_t i = 0; i < entities.size(); ++i)
        {
            ApplyLockStates(c.answer, *entities[i]);
            EXPECT_EQ(entities[i]->GetLocks(), c.after[i]) << i;
        }
    }
}

// A selection that existed stays; the dialog is shown on its merged boxes; Cancel changes nothing.
TEST_F(LockEntities, OnTheSelection)
{
    CBddSeg* a = Add(Segment(-50, 0, des99::kLockRadius));
    CBddSeg* b = Add(Segment(50, 0, 0));
    CurSel.Toggle(a, 1);
    CurSel.Toggle(b, 1);
    ScriptedEditDialogs dialogs;
    dialogs.locks = {std::nullopt, Boxes({0, 1, 0, 0, 0, 0, 0, 0})};
    EXPECT_EQ(GVerrouillerEntites(view.get(), &engine), 0);
    EXPECT_EQ(b->GetLocks(), 0);
    EXPECT_EQ(GVerrouillerEntites(view.get(), &engine), 1);
    ASSERT_EQ(dialogs.locksShown.size(), 2u);
    EXPECT_EQ(dialogs.locksShown[0].states, (States{0, 2, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(dialogs.locksShown[0].clearAll, 0);
    EXPECT_EQ(a->GetLocks(), des99::kLockRadius);
    EXPECT_EQ(b->GetLocks(), des99::kLockRadius);
    EXPECT_EQ(CurSel.GetCount(), 2);
}

// Without a selection the user frames the entities; that selection is emptied afterwards and the
// selection method stays a crossing window. A cancelled window asks nothing.
TEST_F(LockEntities, OnAFramedWindow)
{
    CBddSeg* inside = Add(Segment(-100, 0, 0));
    CBddSeg* outside = Add(Segment(100, 0, 0));
    ScriptedEditDialogs dialogs;
    dialogs.locks = {Boxes({0, 0, 1, 0, 0, 0, 0, 1})};
    EXPECT_EQ(Drive({{-130, -20}, {-70, 20}}, [&] { return GVerrouillerEntites(view.get(), &engine); }), 1);
    EXPECT_EQ(inside->GetLocks(), des99::kLockPosition | des99::kLockErase);
    EXPECT_EQ(outside->GetLocks(), 0);
    EXPECT_EQ(CurSel.GetCount(), 0);
    EXPECT_EQ(CurSel.GetSelectionMode(), CSelect::WindowCrossing);

    dialogs.locksShown.clear();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(Drive({{nan, 0}}, [&] { return GVerrouillerEntites(view.get(), &engine); }), 0);
    EXPECT_TRUE(dialogs.locksShown.empty());
}
