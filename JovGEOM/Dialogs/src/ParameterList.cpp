/*
 * Works out the contents and navigation of an editable parameter table: columns parsed from a
 * description, typed cell text brought to a standard form, the next cell to edit, the width of a
 * stretching column and the indices of a row move. The functions keep no state; the caller passes
 * in columns, counts and positions. StepToEditableCell walks the columns that ParseParamColumns
 * builds and leaves the wrapping of rows to StepRow.
 */
#include <Dialogs/ParameterList.h>

#include <Framework/NumberText.h>
#include <Services/StringHelpers.h>

#include <cmath>
#include <cstdio>

std::vector<std::string> SplitNonEmpty(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= text.size())
    {
        std::size_t end = text.find(separator, start);
        if (end == std::string::npos)
            end = text.size();
        if (end > start)
            parts.push_back(text.substr(start, end - start));
        // At the last part end is text.size(), so start goes one past it and ends the loop.
        start = end + 1;
    }
    return parts;
}

// Semicolons part the columns and commas their fields, in the order caption, width, alignment,
// editable, edit kind. "Name,80;Value" gives a column of width 80 and one that keeps its default
// width. Empty fields are dropped, not counted, so "Name,,1" sets the width to 1.
std::vector<ParamColumnDescription> ParseParamColumns(const std::string& description)
{
    std::vector<ParamColumnDescription> columns;
    for (const std::string& part : SplitNonEmpty(description, ';'))
    {
        const std::vector<std::string> fields = SplitNonEmpty(part, ',');
        if (fields.empty())
            continue;
        ParamColumnDescription column;
        column.caption = fields[0];
        if (fields.size() > 1)
            column.width = LeadingInteger(fields[1]);
        if (fields.size() > 2)
            column.alignment = LeadingInteger(fields[2]);
        if (fields.size() > 3)
            column.editable = LeadingInteger(fields[3]);
        if (fields.size() > 4)
            column.editKind = LeadingInteger(fields[4]);
        columns.push_back(column);
    }
    return columns;
}

std::string TrimmedCellText(const std::string& typed)
{
    return std::string(strings::Trim(typed, strings::kWhiteSpace));
}

// Blank input stays blank instead of becoming zero; other input is rewritten with three decimals,
// so "2.5" becomes "2.500".
std::string NumericCellText(const std::string& typed)
{
    const std::string trimmed = TrimmedCellText(typed);
    if (trimmed.empty())
        return {};
    // Read in single precision as the editor's value is; a value beyond float is no number.
    float value = static_cast<float>(LeadingNumber(trimmed));
    if (!std::isfinite(value))
        value = 0.0f;
    char text[64];
    // The largest float needs 39 digits before the point, so sign, point and decimals still fit in
    // 64 bytes.
    std::snprintf(text, sizeof text, "%.3f", static_cast<double>(value));
    return text;
}

// Wraps to the opposite end rather than by remainder: of 5 rows, row 4 stepped by +1 gives 0 and
// row 0 stepped by -1 gives 4. Without rows the position is returned unchanged.
int32_t StepRow(int32_t row, int32_t rows, int32_t step)
{
    if (rows <= 0)
        return row;
    const int32_t next = row + step;
    if (next >= rows)
        return 0;
    if (next < 0)
        return rows - 1;
    return next;
}

// Expects a direction of +1 or -1. The row and column are changed only when true is returned. With
// three columns of which only column 1 is editable, going forward from row 0 passes column 2, then
// column 0 of row 1, and stops at column 1 of row 1.
bool StepToEditableCell(const std::vector<ParamColumnDescription>& columns, int32_t rows, int32_t direction,
                        int32_t& row, int32_t& column)
{
    const auto count = static_cast<int32_t>(columns.size());
    if (count == 0 || rows <= 0)
        return false;
    bool anyEditable = false;
    for (const ParamColumnDescription& described : columns)
        anyEditable = anyEditable || described.IsEditable();
    if (!anyEditable)
        return false;
    int32_t r = row;
    int32_t c = column;
    // At most one full cycle: an editable column is met within count steps.
    for (int32_t step = 0; step <= count; ++step)
    {
        c += direction;
        if (c >= count)
        {
            c = 0;
            r = StepRow(r, rows, +1);
        }
        else if (c < 0)
        {
            c = count - 1;
            r = StepRow(r, rows, -1);
        }
        if (columns[static_cast<std::size_t>(c)].IsEditable())
        {
            row = r;
            column = c;
            return true;
        }
    }
    return false;
}

// Gives the resizing column what the others leave: 500 less 100 and 150 is 250. The result is -1,
// meaning no width to set, when there is no such column or 90 or less remains.
int32_t ResizingColumnWidth(int32_t clientWidth, const std::vector<int32_t>& widths, int32_t resizingColumn)
{
    if (resizingColumn < 0 || resizingColumn >= static_cast<int32_t>(widths.size()))
        return -1;
    int64_t left = clientWidth;
    for (std::size_t i = 0; i < widths.size(); ++i)
        if (static_cast<int32_t>(i) != resizingColumn)
            left -= widths[i];
    return left > 90 && left <= INT32_MAX ? static_cast<int32_t>(left) : -1;
}

// The row is meant to be inserted after the drop row first and its source removed afterwards; a
// drop of -1 puts it at the top. Dragging row 3 onto row 0 inserts at 1, which pushes the source
// to 4; dragging row 0 onto row 2 inserts at 3 and leaves the source at 0.
bool DroppedRowMove(int32_t dragged, int32_t drop, int32_t rows, RowMove& move)
{
    if (dragged < 0 || dragged >= rows || drop < -1 || drop >= rows || drop == dragged)
        return false;
    move.insertAt = drop + 1;
    move.source = dragged < drop ? dragged : dragged + 1;
    return true;
}
