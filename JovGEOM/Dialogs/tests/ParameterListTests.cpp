// The rules of the parameter lists without widgets: column descriptions, the number editor's
// commit, the walks from cell to cell, the resizing column, dropped rows, the control-point cells
// and the anchored layout of the parameter dialogs.
#include <Dialogs/AnchoredLayout.h>
#include <Dialogs/ControlPoints.h>
#include <Dialogs/ParameterList.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
std::string Describe(const std::vector<ParamColumnDescription>& columns)
{
    std::string text;
    for (const ParamColumnDescription& c : columns)
        text += c.caption + "|" + std::to_string(c.width) + "|" + std::to_string(c.alignment) + "|" +
                std::to_string(c.editable) + "|" + std::to_string(c.editKind) + ";";
    return text;
}

std::vector<ParamColumnDescription> Editable(const std::vector<int32_t>& flags)
{
    std::vector<ParamColumnDescription> columns;
    for (int32_t flag : flags)
    {
        ParamColumnDescription column;
        column.editable = flag;
        columns.push_back(column);
    }
    return columns;
}
} // namespace

TEST(ParameterListColumns, DescriptionsGiveTheirColumns)
{
    const struct
    {
        const char* description;
        const char* columns;
    } cases[] = {
        {"index,60,2,0,0;x,60,2,1,0;y,60,2,1,2;weight,60,2,1,2",
         "index|60|2|0|0;x|60|2|1|0;y|60|2|1|2;weight|60|2|1|2;"},
        // An empty field is dropped: the 1 moves into the width's place.
        {"Name,,1", "Name|1|0|0|0;"},
        {"Name", "Name|100|0|0|0;"},
        {";;,;", ""},
        {"", ""},
        // Captions are kept as written; numbers are their leading digits, 0 without any.
        {" A b ,  +12px,x,1.9,-2", " A b |12|0|1|-2;"},
        {"a,99999999999,2", "a|2147483647|2|0|0;"},
        // Only an editable flag of 1 makes the column editable.
        {"a,10,0,2,0;b,10,0,1", "a|10|0|2|0;b|10|0|1|0;"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Describe(ParseParamColumns(c.description)), c.columns) << c.description;
    EXPECT_FALSE(ParseParamColumns("a,10,0,2,0").front().IsEditable());
}

TEST(ParameterListCommit, NumberEditorStoresThreeDecimalsAndBlanksStoreNothing)
{
    const struct
    {
        const char* typed;
        const char* stored;
    } cases[] = {
        {"12.34567", "12.346"}, {"  2.5 ", "2.500"}, {"-0.0004", "-0.000"}, {"+7", "7.000"}, {"3abc", "3.000"},
        {"abc", "0.000"},       {"1e39", "0.000"},   {"inf", "0.000"},      {"   ", ""},     {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumericCellText(c.typed), c.stored) << c.typed;
    EXPECT_EQ(TrimmedCellText("  a b \t"), "a b");
}

TEST(ParameterListWalk, RowsWrapAtBothEnds)
{
    EXPECT_EQ(StepRow(2, 3, +1), 0);
    EXPECT_EQ(StepRow(0, 3, -1), 2);
    EXPECT_EQ(StepRow(1, 3, +1), 2);
    EXPECT_EQ(StepRow(-1, 3, +1), 0);
    EXPECT_EQ(StepRow(0, 0, +1), 0);
}

TEST(ParameterListWalk, TabFindsTheNextEditableCellOverRowAndListEnds)
{
    const auto columns = Editable({0, 1, 0, 1});
    const struct
    {
        int32_t row, column, direction, toRow, toColumn;
    } cases[] = {
        {0, 1, +1, 0, 3}, {0, 3, +1, 1, 1}, // past the last column: the next row
        {2, 3, +1, 0, 1},                   // the last editable cell of the last row: the first of the first row
        {1, 1, -1, 0, 3},                   // Shift+Tab before the first editable column: the previous row
        {0, 1, -1, 2, 3},                   // and before row 0 the last row
        {0, 0, +1, 0, 1},
    };
    for (const auto& c : cases)
    {
        int32_t row = c.row, column = c.column;
        EXPECT_TRUE(StepToEditableCell(columns, 3, c.direction, row, column));
        EXPECT_EQ(row, c.toRow) << c.row << "," << c.column << " " << c.direction;
        EXPECT_EQ(column, c.toColumn) << c.row << "," << c.column << " " << c.direction;
    }
    // Without an editable column (or rows) the walk ends at once and the cell stays.
    for (const auto& list : {Editable({0, 0, 2}), Editable({})})
    {
        int32_t row = 1, column = 1;
        EXPECT_FALSE(StepToEditableCell(list, 3, +1, row, column));
        EXPECT_EQ(row, 1);
        EXPECT_EQ(column, 1);
    }
    int32_t row = 0, column = 0;
    EXPECT_FALSE(StepToEditableCell(columns, 0, +1, row, column));
}

TEST(ParameterListResize, TheResizingColumnTakesWhatIsLeftAbove90Pixels)
{
    const std::vector<int32_t> widths = {60, 40, 50};
    EXPECT_EQ(ResizingColumnWidth(200, widths, 1), -1); // 90 left: unchanged
    EXPECT_EQ(ResizingColumnWidth(201, widths, 1), 91);
    EXPECT_EQ(ResizingColumnWidth(100, widths, 1), -1);
    EXPECT_EQ(ResizingColumnWidth(500, widths, 3), -1); // no such column
    EXPECT_EQ(ResizingColumnWidth(500, widths, -1), -1);
}

TEST(ParameterListDrag, TheDraggedRowEndsJustBelowTheDropRow)
{
    // Applies the move to rows named by their first order, as the list does with its cells.
    const auto dropped = [](int32_t dragged, int32_t drop) {
        std::vector<int32_t> rows = {0, 1, 2, 3};
        RowMove move;
        if (DroppedRowMove(dragged, drop, static_cast<int32_t>(rows.size()), move))
        {
            // The source is counted after the insertion.
            const int32_t before = move.source < move.insertAt ? move.source : move.source - 1;
            const int32_t moved = rows[static_cast<std::size_t>(before)];
            rows.insert(rows.begin() + move.insertAt, moved);
            rows.erase(rows.begin() + move.source);
        }
        return rows;
    };
    EXPECT_EQ(dropped(2, 1), (std::vector<int32_t>{0, 1, 2, 3})); // onto the row above: unchanged
    EXPECT_EQ(dropped(1, 2), (std::vector<int32_t>{0, 2, 1, 3})); // onto the row below: swapped
    EXPECT_EQ(dropped(0, 3), (std::vector<int32_t>{1, 2, 3, 0}));
    EXPECT_EQ(dropped(3, 0), (std::vector<int32_t>{0, 3, 1, 2}));
    EXPECT_EQ(dropped(2, -1), (std::vector<int32_t>{2, 0, 1, 3})); // no row hovered: the top
    EXPECT_EQ(dropped(2, 2), (std::vector<int32_t>{0, 1, 2, 3}));
    RowMove move;
    EXPECT_FALSE(DroppedRowMove(4, 0, 4, move));
    EXPECT_FALSE(DroppedRowMove(0, 4, 4, move));
}

TEST(ControlPointCells, ShownValuesComeBackWholeAndEditedOnesAsRead)
{
    EXPECT_EQ(ControlPointIndexText(7), "  7");
    EXPECT_EQ(ControlPointIndexText(1234), "1234");
    EXPECT_EQ(ControlPointValueText(1.23456), "1.235");

    const double shown = 1.23456789;
    double value = -1.0;
    EXPECT_TRUE(ReadControlPointCell(ControlPointValueText(shown), &shown, value));
    EXPECT_EQ(value, shown); // shown and read back: not rounded to 1.235
    EXPECT_TRUE(ReadControlPointCell("2.500", &shown, value));
    EXPECT_EQ(value, 2.5);
    EXPECT_TRUE(ReadControlPointCell(" -3e2", nullptr, value));
    EXPECT_EQ(value, -300.0);
    for (const char* text : {"abc", "", "inf", "1e999"})
    {
        value = -1.0;
        EXPECT_FALSE(ReadControlPointCell(text, &shown, value)) << text;
        EXPECT_EQ(value, 0.0) << text;
    }
    const CControlPointItem point(3, 1.0, 2.0, 0.5);
    CControlPointItem copy;
    copy = point;
    EXPECT_EQ(copy.GetIndex(), 3);
    EXPECT_EQ(copy.GetWeight(), 0.5);
}

TEST(AnchoredLayout, ListGrowsButtonsFollowTheCorners)
{
    AnchoredLayout layout(ParameterValuesLayout());
    const LayoutRect client{0, 0, 500, 300};
    const LayoutRect places[] = {
        {8, 8, 492, 256},     // 1569
        {320, 266, 400, 292}, // OK
        {408, 266, 488, 292}, // Cancel
        {8, 266, 158, 292},   // 1344
        {160, 266, 310, 292}, // 1343
    };
    ASSERT_EQ(layout.Controls().size(), std::size(places));
    EXPECT_EQ(layout.Apply(0, client).right, 0); // not measured: nothing to place
    for (std::size_t i = 0; i < std::size(places); ++i)
        layout.Measure(i, places[i], client);
    const auto at = [&](std::size_t i, const LayoutRect& to) {
        const LayoutRect r = layout.Apply(i, to);
        return std::vector<int32_t>{r.left, r.top, r.right, r.bottom};
    };
    const LayoutRect larger{0, 0, 600, 350};
    EXPECT_EQ(at(0, larger), (std::vector<int32_t>{8, 8, 592, 306}));
    EXPECT_EQ(at(1, larger), (std::vector<int32_t>{420, 316, 500, 342}));
    EXPECT_EQ(at(2, larger), (std::vector<int32_t>{508, 316, 588, 342}));
    EXPECT_EQ(at(3, larger), (std::vector<int32_t>{8, 316, 158, 342}));
    EXPECT_EQ(at(4, larger), (std::vector<int32_t>{260, 316, 410, 342}));
    const LayoutRect smaller{0, 0, 400, 200};
    EXPECT_EQ(at(2, smaller), (std::vector<int32_t>{308, 166, 388, 192}));
    EXPECT_EQ(at(3, smaller), (std::vector<int32_t>{8, 166, 158, 192}));
    EXPECT_EQ(ParameterDefinitionLayout().size(), 3u);
}
