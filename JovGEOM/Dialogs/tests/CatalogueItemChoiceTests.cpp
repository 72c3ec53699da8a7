// The choice of another item of a sub-drawing's catalogue.
#include <Dialogs/CatalogueItemChoice.h>

#include "CatalogueTestSupport.h"

#include <gtest/gtest.h>

using namespace cataloguetests;

// Loads small catalogues from a temporary folder and checks which item CatalogueItemChoice settles
// on. The path and the selection are set before Load, which keeps a filled selection or replaces
// it; Choose then accepts filled items only.
TEST(CatalogueItemChoice, AnEmptyChosenItemGivesWayToTheFirstFilledOne)
{
    ScopedProfile profile;
    const std::string path = profile.Path("lids.CD");
    ASSERT_TRUE(WriteTestCatalogue(path, {2, 7}));
    // Only items 2 and 7 are filled: 7 is kept, 4 is empty, and 40 lies beyond the last item, so
    // both of these become 2.
    const struct
    {
        int32_t given;
        int32_t chosen;
    } cases[] = {{7, 7}, {4, 2}, {40, 2}};
    for (const auto& c : cases)
    {
        CatalogueItemChoice choice;
        choice.path = path;
        choice.selection = c.given;
        ASSERT_TRUE(choice.Load());
        EXPECT_EQ(choice.selection, c.chosen) << c.given;
        EXPECT_TRUE(choice.HasChoice());
        EXPECT_FALSE(choice.Choose(3)) << "an empty item is not chosen";
        EXPECT_EQ(choice.selection, c.chosen);
        EXPECT_TRUE(choice.Choose(7));
    }
    CatalogueItemChoice unset;
    unset.path = path;
    EXPECT_FALSE(unset.Load()) << "the opener gave no item";
    EXPECT_FALSE(unset.HasChoice());
}

TEST(CatalogueItemChoice, ACatalogueWithoutItemsOffersNoChoice)
{
    ScopedProfile profile;
    const std::string path = profile.Path("empty.cd");
    ASSERT_TRUE(WriteTestCatalogue(path, {}));
    // A missing file behaves like a catalogue without items: Load still succeeds, and the
    // selection becomes -1.
    for (const std::string& given : {path, profile.Path("missing.CD")})
    {
        CatalogueItemChoice choice;
        choice.path = given;
        choice.selection = 0;
        EXPECT_TRUE(choice.Load());
        EXPECT_FALSE(choice.HasChoice());
        EXPECT_EQ(choice.selection, -1);
    }
}
