// The catalogue browsers' slots, scrolling and catalogue files, without their windows.
#include <Dialogs/CatalogueBrowser.h>

#include "CatalogueTestSupport.h"

#include <Compound/CBddSousDessin.h>

#include <gtest/gtest.h>

#include <filesystem>

using namespace cataloguetests;

// Checks two kinds of code: pure helpers run through tables of cases, and a CatalogueBrowserState
// working on a CSuperBase drawing whose catalogue names fill its slots. The catalogues it loads
// are written to a temporary folder first, so each load reads real files. Open ties the state to a
// drawing; after that, choosing, attaching and detaching change the chosen slot and the loaded
// items together, and attaching and detaching also change the drawing's names.
TEST(CatalogueScrollPosition, MovesByRowsAndStaysWithinTheItems)
{
    using S = CatalogueScroll;
    // Positions are the first visible item, in rows of four from 1 to 33. A line moves by 4 and a
    // page by 16, then the result is clamped: PageDown from 21 would give 37 and stops at 33.
    // ThumbTrack takes the thumb's value, while ThumbPosition ignores it.
    const struct
    {
        S code;
        int32_t from;
        int32_t thumb;
        int32_t to;
    } cases[] = {
        {S::LineUp, 1, 0, 1},         {S::LineUp, 9, 0, 5},    {S::Top, 5, 0, 1},          {S::LineDown, 33, 0, 33},
        {S::LineDown, 29, 0, 33},     {S::Bottom, 1, 0, 5},    {S::PageUp, 5, 0, 1},       {S::PageUp, 33, 0, 17},
        {S::PageDown, 21, 0, 33},     {S::PageDown, 1, 0, 17}, {S::ThumbTrack, 1, 13, 13}, {S::ThumbPosition, 1, 14, 1},
        {S::ThumbPosition, 9, 35, 9}, {S::EndScroll, 9, 0, 9}, {S::Other, 13, 0, 13},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CatalogueScrollPosition(c.code, c.from, c.thumb), c.to)
            << static_cast<int>(c.code) << " from " << c.from;
}

TEST(CatalogueSlotName, OnlyTheFileNamesLastDotStartsTheExtension)
{
    // The dot of the folder box.v2 must not count, so noextension yields an empty slot. Both kinds
    // of path separator end the folder part.
    const struct
    {
        const char* name;
        const char* slot;
        const char* shown;
    } cases[] = {
        {"/work/box.v2/Boxes.CD", "/work/box.v2/Boxes", "Boxes"},
        {"C:\\Cat\\lids.cd", "C:\\Cat\\lids", "lids"},
        {"/work/box.v2/noextension", "", ""},
        {"plain", "", ""},
        {"", "", ""},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(CatalogueSlotName(c.name), c.slot) << c.name;
        EXPECT_EQ(CatalogueShownName(CatalogueSlotName(c.name)), c.shown) << c.name;
    }
}

TEST(CatalogueBrowserState, OpensTheFirstCatalogueOfTheDrawingFoundIgnoringCase)
{
    ScopedProfile profile;
    std::filesystem::create_directories(profile.dir.Path() / "v1.2");
    const std::string path = (profile.dir.Path() / "v1.2" / "trays.cd").string();
    ASSERT_TRUE(WriteTestCatalogue(path, {1, 5}));
    CSuperBase drawing;
    // Slot 0 gets an unusable name and slot 1 none, so Open has to pass over both to reach slot 2.
    drawing.SetCatalogue("nodot", 0);
    drawing.SetCatalogue(path, 2);

    CatalogueBrowserState state;
    state.Open(&drawing);
    EXPECT_TRUE(state.SlotIsEmpty(0)) << "a name without an extension is an empty slot";
    EXPECT_EQ(state.slot, 2);
    EXPECT_FALSE(state.items.IsFilled(0));
    EXPECT_TRUE(state.items.IsFilled(1));
    EXPECT_EQ(state.items.FirstFilled(), 1);
    EXPECT_EQ(state.items.DescriptionOf(5), "Item 6");
    EXPECT_FLOAT_EQ(state.items.scales[5], 20.0f);
    // Cells: item first + cell, usable only when it holds a drawing and is an item.
    EXPECT_EQ(state.FilledItemAt(0, 1), 1);
    EXPECT_EQ(state.FilledItemAt(1, 4), 5);
    EXPECT_EQ(state.FilledItemAt(0, 0), -1);
    // Both sums, 32 + 3 and 0 + 35, give 35, one past the last item 34.
    EXPECT_EQ(state.FilledItemAt(32, 3), -1);
    EXPECT_EQ(state.FilledItemAt(0, 35), -1);

    // Choosing an empty slot must also drop the items loaded before, or the cells would still
    // offer those of slot 2.
    state.Choose(0);
    EXPECT_EQ(state.items.FirstFilled(), -1);
    EXPECT_EQ(state.FilledItemAt(0, 1), -1);
}

TEST(CatalogueBrowserState, AttachesToTheFirstEmptySlotAndDetachesOnlyWhatNoSubDrawingUses)
{
    ScopedProfile profile;
    const std::string path = profile.Path("lids.CD");
    ASSERT_TRUE(WriteTestCatalogue(path, {0}));
    CSuperBase drawing;
    for (int32_t s = 0; s < 7; ++s)
        drawing.SetCatalogue("/c/other" + std::to_string(s) + ".CD", s);
    CatalogueBrowserState state;
    state.Open(&drawing);
    // Tried while slot 7 is still free, so -2 can only come from the name and not from a lack of
    // slots.
    EXPECT_EQ(state.Attach(profile.Path("noext")), -2);
    ASSERT_EQ(state.Attach(path), 7);
    EXPECT_EQ(drawing.GetCatalogue(7), path);
    EXPECT_EQ(state.slot, 7);
    EXPECT_TRUE(state.items.IsFilled(0));
    EXPECT_EQ(state.Attach(path), -1) << "all eight slots hold catalogues";

    // A live sub-drawing from catalogue 8 keeps it attached; an erased one does not.
    auto* sub = new CBddSousDessin(0, 0, 0, 10, 10, "lids", new CSuperBase, 0, CListAsso(), 1, LineTypes::Cut, 0);
    // The reference counts catalogues from 1, so 8 means slot 7.
    sub->SetCatalogueRef(8, 1);
    drawing.AddEntity(sub);
    EXPECT_EQ(state.DetachChosen(), CatalogueBrowserState::Detach::InUse);
    EXPECT_EQ(drawing.GetCatalogue(7), path);
    sub->SetErased(1);
    EXPECT_EQ(state.DetachChosen(), CatalogueBrowserState::Detach::Detached);
    EXPECT_EQ(drawing.GetCatalogue(7), "");
    EXPECT_EQ(drawing.GetCatalogue(6), "/c/other6.CD");
    EXPECT_FALSE(state.items.IsFilled(0));
    // The detached slot stays chosen, so a second detach finds it empty.
    EXPECT_EQ(state.DetachChosen(), CatalogueBrowserState::Detach::EmptySlot);
}
