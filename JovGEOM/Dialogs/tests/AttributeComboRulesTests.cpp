// The colour, selection and layout rules of the attribute combo boxes and the group bar.
#include <Dialogs/AttributeComboRules.h>

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Packs red into the lowest byte, then green, then blue, so Rgb(255, 0, 0) is 255.
int32_t Rgb(int32_t r, int32_t g, int32_t b) { return r + 256 * g + 65536 * b; }
} // namespace

// Sixteen colours make five runs of three steps each, plus the closing magenta. Each step changes
// one component by 85, a third of 255.
TEST(AttributeComboRules, RainbowOfSixteenRunsFromRedToMagenta)
{
    std::vector<int32_t> colours(16, -1);
    SpreadRainbowColours(colours, 0);
    const std::vector<int32_t> expected = {Rgb(255, 0, 0),   Rgb(255, 85, 0),  Rgb(255, 170, 0), Rgb(255, 255, 0),
                                           Rgb(170, 255, 0), Rgb(85, 255, 0),  Rgb(0, 255, 0),   Rgb(0, 255, 85),
                                           Rgb(0, 255, 170), Rgb(0, 255, 255), Rgb(0, 170, 255), Rgb(0, 85, 255),
                                           Rgb(0, 0, 255),   Rgb(85, 0, 255),  Rgb(170, 0, 255), Rgb(255, 0, 255)};
    EXPECT_EQ(colours, expected);
}

TEST(AttributeComboRules, RainbowLeavesItemsBeforeFirstAndNeverDividesByZero)
{
    std::vector<int32_t> colours = {7, 8, 9, 10, 11, 12, 13};
    // With one item per run the step is the full 255, so the colours go straight from red to
    // yellow and reach blue at the fifth item.
    SpreadRainbowColours(colours, 2); // five items: one per run
    EXPECT_EQ(colours[0], 7);
    EXPECT_EQ(colours[1], 8);
    EXPECT_EQ(colours[2], Rgb(255, 0, 0));
    EXPECT_EQ(colours[3], Rgb(255, 255, 0));
    EXPECT_EQ(colours[6], Rgb(0, 0, 255));

    // Three items are fewer than the five runs, so whole-number division would give zero items per
    // run; all of them come out red.
    std::vector<int32_t> few = {1, 2, 3};
    SpreadRainbowColours(few, 0);
    EXPECT_EQ(few, (std::vector<int32_t>(3, Rgb(255, 0, 0))));
    std::vector<int32_t> none;
    SpreadRainbowColours(none, 0);
    // A first index past the end is accepted, as is the empty list above.
    SpreadRainbowColours(few, 5);
    EXPECT_TRUE(none.empty());
}

TEST(AttributeComboRules, InverseAndClamp)
{
    EXPECT_EQ(InverseColour(0), 0x00FFFFFF);
    // Each component is taken from 255: 255 becomes 0, 10 becomes 245 and 0 becomes 255.
    EXPECT_EQ(InverseColour(Rgb(255, 10, 0)), Rgb(0, 245, 255));
    // The top byte is no part of the colour and must not show up in the result.
    EXPECT_EQ(InverseColour(static_cast<int32_t>(0xFF000000u)), 0x00FFFFFF);
    EXPECT_EQ(ClampItemIndex(-3, 4), 0);
    EXPECT_EQ(ClampItemIndex(9, 4), 3);
    // With no items there is no valid index, and the result is still 0 rather than -1.
    EXPECT_EQ(ClampItemIndex(2, 0), 0);
}

TEST(AttributeComboRules, RefilledSelectionTable)
{
    struct Case
    {
        // The kept value decides the result when there is a single row; with three rows the result
        // follows the current one.
        int32_t current, rows, kept, selected;
    } const cases[] = {
        {1, 3, 0, 1},   // the current row
        {-1, 3, 2, -1}, // none
        {5, 3, 0, 2},   // beyond the list: the last group
        {5, 1, 0, 0},   // a single row keeps the selection
        {5, 1, -1, -1}, {0, 0, -1, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RefilledSelection(c.current, c.rows, c.kept), c.selected) << c.current << " " << c.rows;
}

// Three rows share 300 pixels, covering 0 to 98, 101 to 198 and 201 to 299, with two free pixels
// between neighbours.
TEST(AttributeComboRules, GroupBarLayout)
{
    const GroupBarRows rows = LayOutGroupBar(300);
    EXPECT_EQ(rows.top[0], 0);
    // Top plus height is one past the row, so 1 is taken off to get its last pixel.
    EXPECT_EQ(rows.top[0] + rows.height[0] - 1, 98);
    EXPECT_EQ(rows.top[1], 101);
    EXPECT_EQ(rows.top[1] + rows.height[1] - 1, 198);
    EXPECT_EQ(rows.top[2], 201);
    EXPECT_EQ(rows.top[2] + rows.height[2] - 1, 299);
    // Two pixels cannot hold three rows and their gaps; the heights may shrink to zero but must
    // not become negative.
    const GroupBarRows tiny = LayOutGroupBar(2);
    for (int i = 0; i < 3; ++i)
        EXPECT_GE(tiny.height[i], 0);
}
