// The hatch panel's rules: which named type the fields show, which names the table keeps.
#include <Dialogs/HatchPanelRules.h>

#include <gtest/gtest.h>

TEST(HatchPanelRulesTest, TheLastTypeOfEqualValuesIsShownTheKindNotCompared)
{
    const HatchTypeTable table = {
        {"A", 45.0f, 5.0f, 1, 8}, {"B", 45.0f, 5.0f, 3, 8}, {"C", 45.0f, 5.0001f, 1, 8}, {"D", 30.0f, 5.0f, 1, 8}};
    // A and B differ only in the kind, so both match and the later index, 1, wins. C shows that a
    // difference of 0.0001 is enough to make another type.
    EXPECT_EQ(MatchingHatchType(table, 45.0f, 5.0f, 8), 1);
    EXPECT_EQ(MatchingHatchType(table, 45.0f, 5.0001f, 8), 2);
    // Values that match nothing give the first entry, 0. Only the empty table below gives -1,
    // which must not be used as an index.
    EXPECT_EQ(MatchingHatchType(table, 45.0f, 5.0f, 7), 0);
    EXPECT_EQ(MatchingHatchType({}, 45.0f, 5.0f, 8), -1);
}

TEST(HatchPanelRulesTest, NamesTheStoredEntryCanKeep)
{
    // Twenty characters is the longest name accepted. An empty name and one with a semicolon are
    // refused whatever their length.
    const struct
    {
        const char* name;
        bool valid;
    } cases[] = {{"", false},
                 {"Fine", true},
                 {"12345678901234567890", true},
                 {"123456789012345678901", false},
                 // Twenty accented letters are twenty characters, forty bytes.
                 {"éééééééééééééééééééé", true},
                 {"Fine;45", false}};
    for (const auto& c : cases)
        EXPECT_EQ(IsValidHatchTypeName(c.name), c.valid) << c.name;
}

TEST(HatchPanelRulesTest, TheLastTypeIsNeverRemoved)
{
    HatchTypeTable table = {{"A", 45.0f, 5.0f, 1, 8}, {"B", 30.0f, 2.0f, 1, 4}};
    // Index 2 is just past the end of a table of two, so nothing is removed.
    EXPECT_FALSE(RemoveHatchType(table, 2));
    EXPECT_TRUE(RemoveHatchType(table, 0));
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table[0].name, "B");
    // The index is valid this time; the removal is refused because B is the only type left.
    EXPECT_FALSE(RemoveHatchType(table, 0));
}
