// The rules of the attribute and dimension change dialogs, without widgets.
#include <Dialogs/AttributeChangeForms.h>

#include <Database/CPerfo.h>
#include <Database/CSuperBase.h>

#include <gtest/gtest.h>

#include <string>

namespace
{
// Gives each test a database with two groups, numbers 5 and 9 at rows 0 and 1, and one layer,
// number 2 at row 0. Numbers and rows differ on purpose in every entry, so mixing them up shows.
class AttributeFormTest : public ::testing::Test
{
protected:
    AttributeFormTest()
    {
        base.AddGroup(5, "five");
        base.AddGroup(9, "nine");
        base.AddLayer(2, "two");
    }
    // DefaultPerfo() gives access to a shared value, so it is put back here; otherwise a test that
    // changes it would affect those run later.
    ~AttributeFormTest() override { DefaultPerfo() = saved; }

    CSuperBase base;
    CPerfo saved = DefaultPerfo();
};
} // namespace

TEST_F(AttributeFormTest, ABoxFollowsItsListAndRestoresTheLastRow)
{
    AttributeForm form;
    form.Load(AttributeChoice{}, &base);
    // Choosing a row also ticks the box, without a call to SetChecked.
    form.SelectRow(AttributeForm::Group, 1);
    EXPECT_TRUE(form.checks[AttributeForm::Group]);
    // Unticking shows row 0, yet the form must remember row 1 for the next tick.
    form.SetChecked(AttributeForm::Group, false);
    EXPECT_EQ(form.rows[AttributeForm::Group], 0);
    form.SetChecked(AttributeForm::Group, true);
    EXPECT_EQ(form.rows[AttributeForm::Group], 1);
    // A box ticked before any row was chosen starts on the first row; no row ticks nothing.
    form.SetChecked(AttributeForm::Layer, true);
    EXPECT_EQ(form.rows[AttributeForm::Layer], 0);
    // Row -1 means that no row is chosen, so the box stays unticked.
    form.SelectRow(AttributeForm::Pen, -1);
    EXPECT_FALSE(form.checks[AttributeForm::Pen]);
}

TEST_F(AttributeFormTest, ThePerforationButtonServesThePerforatedLineTypesOnly)
{
    AttributeForm form;
    // Goes through every pen row, so a button enabled on a wrong row is caught as well as one
    // missing on rows 1 and 3.
    for (int32_t row = 0; row < AttributeForm::kPenRows; ++row)
    {
        form.SelectRow(AttributeForm::Pen, row);
        EXPECT_EQ(form.PerforationEnabled(), row == 1 || row == 3) << row;
    }
}

TEST_F(AttributeFormTest, RowsBecomeTheNumbersOfTheTablesEntries)
{
    // Must be set before Load, which copies the default skip and cut into the form.
    DefaultPerfo() = CPerfo(4, 7);
    AttributeChoice remembered;
    remembered.group = 9;
    remembered.layer = 2;
    remembered.lineTypeIndex = 3;
    remembered.changeGroup = true;
    AttributeForm form;
    form.Load(remembered, &base);
    // The order is layer, group, pen. Layer 2 is found at row 0 and group 9 at row 1, while the
    // line type is already an index and stays 3.
    EXPECT_EQ(form.rows, (std::array<int32_t, 3>{0, 1, 3}));
    EXPECT_EQ(form.perfoSkip, 4);
    EXPECT_EQ(form.perfoCut, 7);

    form.SelectRow(AttributeForm::Group, 0);
    form.SelectRow(AttributeForm::Layer, 0);
    const AttributeChoice choice = form.Choice(&base);
    // Row 0 turns back into group number 5, the first entry, and not into the row number.
    EXPECT_EQ(choice.group, 5);
    EXPECT_TRUE(choice.changeGroup);
    EXPECT_EQ(choice.layer, 2);
    EXPECT_TRUE(choice.changeLayer);
    // The line type index is carried through even though its box is unticked; changeLineType tells
    // whether it applies.
    EXPECT_EQ(choice.lineTypeIndex, 3);
    EXPECT_FALSE(choice.changeLineType);
    EXPECT_EQ(choice.perfoSkip, 4);
}

// A ticked box is not enough for a change: Choice also needs the row to name an existing entry.
TEST_F(AttributeFormTest, ARowThatNamesNoEntryLeavesItsAttributeUnchanged)
{
    CSuperBase empty;
    AttributeForm form;
    form.Load(AttributeChoice{}, &empty);
    form.SelectRow(AttributeForm::Layer, 0);
    form.SelectRow(AttributeForm::Group, 0);
    EXPECT_FALSE(form.Choice(&empty).changeLayer);
    EXPECT_FALSE(form.Choice(&empty).changeGroup);

    form.Load(AttributeChoice{}, &base);
    // Base has groups at rows 0 and 1 only, so row 2 is the first one past the end.
    form.SelectRow(AttributeForm::Group, 2);
    form.SelectRow(AttributeForm::Pen, 13);
    // Sets the fields directly because SelectRow would untick the box for row -1, and the case
    // needs a ticked box without a row.
    form.checks[AttributeForm::Layer] = true;
    form.rows[AttributeForm::Layer] = -1;
    const AttributeChoice choice = form.Choice(&base);
    EXPECT_FALSE(choice.changeGroup);
    EXPECT_FALSE(choice.changeLineType);
    EXPECT_FALSE(choice.changeLayer);
}

// Typing 2 stores 0.5 and typing 1/4 stores 4. A text that is refused must leave the caller's
// scale as it was.
TEST(DimensionChangeFormTest, TheScaleIsKeptAsTheReciprocalOfTheTypedValue)
{
    struct Case
    {
        const char* text;
        bool read;
        float scale;
    };
    const Case cases[] = {
        {"2", true, 0.5f}, {"1/4", true, 4.0f}, {"0", false, 3.0f}, {"2-2", false, 3.0f}, {"x", false, 3.0f},
    };
    for (const Case& c : cases)
    {
        // Starts at a value that no accepted case produces, so an untouched scale can be told from
        // a written one.
        float scale = 3.0f;
        EXPECT_EQ(DimensionChangeForm::ReadScale(c.text, scale), c.read) << c.text;
        EXPECT_FLOAT_EQ(scale, c.scale) << c.text;
    }
    // The way back inverts again: a stored 0.5 is shown as 2, with three decimals.
    EXPECT_EQ(DimensionChangeForm::ScaleText(0.5f), "2.000");
    EXPECT_EQ(DimensionChangeForm::ScaleText(1.0f), "1.000");
}

TEST(DimensionChangeFormTest, DecimalsRunFromZeroToTen)
{
    // Spaces around the number are accepted, but trailing letters, an empty text and values
    // outside 0 to 10 are not. An expected -1 stands for a refusal.
    const std::pair<const char*, int> cases[] = {{"0", 0},   {"10", 10}, {" 4 ", 4}, {"11", -1},
                                                 {"-1", -1}, {"", -1},   {"3x", -1}};
    for (const auto& [text, expected] : cases)
    {
        // The same -1 is the starting value, so the comparison below also proves that a refused
        // text writes nothing.
        int16_t decimals = -1;
        EXPECT_EQ(DimensionChangeForm::ReadDecimals(text, decimals), expected >= 0) << text;
        EXPECT_EQ(decimals, expected) << text;
    }
}

TEST(DimensionChangeFormTest, DefaultsKeepTheOtherSideOfAngles)
{
    DimensionChangeSettings current;
    // Every setting starts away from its default, so one that is carried over by mistake fails the
    // test.
    current.textMode = current.textFlag = current.valuesFlag = current.toggleOption1 = 1;
    current.decimalsFlag = current.directionFlag = current.scaleFlag = 1;
    current.decimals = 7;
    current.direction = 0;
    current.scale = 0.25f;
    current.complementaryAngle = 1;
    const DimensionChangeSettings d = DimensionChangeForm::Defaults(current);
    EXPECT_EQ(d.textMode + d.textFlag + d.valuesFlag + d.toggleOption1, 0);
    EXPECT_EQ(d.decimalsFlag + d.directionFlag + d.scaleFlag, 0);
    EXPECT_EQ(d.decimals, 3);
    EXPECT_EQ(d.direction, 2);
    EXPECT_FLOAT_EQ(d.scale, 1.0f);
    // The one value taken over from the current settings.
    EXPECT_EQ(d.complementaryAngle, 1);
}
