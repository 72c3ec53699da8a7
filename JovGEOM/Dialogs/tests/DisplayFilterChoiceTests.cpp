// The display filter dialog's ticks and their filter text.
#include <Dialogs/DisplayFilterChoice.h>

#include <gtest/gtest.h>

// Checks both directions between the dialog's ticks and the filter text: Build writes the ticks
// out, Parse reads them back, and a text already in Build's order survives the round trip
// unchanged.
TEST(DisplayFilterChoice, BuildsTheTextInItsFixedOrder)
{
    DisplayFilterChoice choice;
    choice.Clear(4, 2);
    choice.erased = 1;
    // Line types are written one higher than their index, so 0 and 5 become 1 and 6; layers and
    // groups keep theirs.
    choice.lineTypes[0] = choice.lineTypes[5] = 1;
    choice.layers[2] = 1;
    choice.kinds[1] = choice.kinds[2] = 1; // segment and arc
    EXPECT_EQ(choice.Build(), "EFFACEE;PEN= 1, 6;NIV= 2;Code= 1, 5;");
    choice.noFilter = 1;
    EXPECT_EQ(choice.Build(), " ");
}

TEST(DisplayFilterChoice, ATextComesBackAsItsTicks)
{
    DisplayFilterChoice choice;
    // Leading blanks and small letters are accepted, but the part starting with ! ticks nothing.
    choice.Parse("  effacee;NIV= 2, 5;!PEN= 3;code= 1001;GRP= 1; ", 8, 3);
    EXPECT_EQ(choice.erased, 1);
    EXPECT_EQ(choice.layers, (std::vector<int32_t>{0, 0, 1, 0, 0, 1, 0, 0}));
    EXPECT_EQ(choice.lineTypes[2], 0);
    EXPECT_EQ(choice.kinds[10], 1) << "sub-drawings share the entry of the codes from 100";
    EXPECT_EQ(choice.groups, (std::vector<int32_t>{0, 1, 0}));
    EXPECT_EQ(choice.Build(), "EFFACEE;NIV= 2, 5;GRP= 1;Code= 1001;");

    const std::string written = "COTATION;SELECTIONNEE;FICHTECH;TEXTE;PEN= 13;NIV= 0;Code= 2, 67, 18, 90, 49, 16, 69;";
    DisplayFilterChoice again;
    again.Parse(written, 1, 1);
    EXPECT_EQ(again.Build(), written);

    DisplayFilterChoice empty;
    // Even with counts of 0, one layer and one group entry remain.
    empty.Parse("   ", 0, 0);
    EXPECT_EQ(empty.layers.size(), 1u);
    EXPECT_EQ(empty.groups.size(), 1u);
    EXPECT_EQ(empty.Build(), "");
}
