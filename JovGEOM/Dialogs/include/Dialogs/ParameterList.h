#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The rules of the parameter lists (the editable tables of parameter definitions, parameter
// values and control points) that need no widget.

// The edit kinds of a column: a text editor, a number editor; any other value has no editor.
namespace ParamEditKind
{
constexpr int32_t Text = 0;
constexpr int32_t Number = 2;
} // namespace ParamEditKind

// One column of a list: caption, width in pixels, alignment (1 centred, 2 right, any other
// left), editable (only 1 is) and edit kind.
struct ParamColumnDescription
{
    std::string caption;
    int32_t width = 100;
    int32_t alignment = 0;
    int32_t editable = 0;
    int32_t editKind = ParamEditKind::Text;

    bool IsEditable() const { return editable == 1; }
};

// The non-empty parts of text between separators, in order.
std::vector<std::string> SplitNonEmpty(const std::string& text, char separator);
// The columns of a description "caption,width,alignment,editable,kind;...": columns split at
// ";", fields at ","; empty parts are dropped at both levels, so an empty field moves the
// following ones forward. Numbers are read as leading whole numbers (0 without digits); missing
// fields take their defaults.
std::vector<ParamColumnDescription> ParseParamColumns(const std::string& description);

// The text a number editor stores: the leading number of typed (trimmed) in single precision,
// with three decimals; "0.000" when it does not start with a finite number. An empty (or blank)
// text gives an empty one, which leaves the cell as it was.
std::string NumericCellText(const std::string& typed);
// typed trimmed of blanks at both ends.
std::string TrimmedCellText(const std::string& typed);

// One row up (step -1) or down (+1), wrapping at both ends of rows rows.
int32_t StepRow(int32_t row, int32_t rows, int32_t step);
// Tab (+1) or Shift+Tab (-1): the next cell of an editable column in reading order, over row
// ends and the list's ends. False, row and column unchanged, when no column is editable or the
// list is empty.
bool StepToEditableCell(const std::vector<ParamColumnDescription>& columns, int32_t rows, int32_t direction,
                        int32_t& row, int32_t& column);

// The width the resizing column takes when the list's client area becomes clientWidth wide: the
// width the other columns leave, when that is more than 90 pixels; -1 (unchanged) otherwise.
int32_t ResizingColumnWidth(int32_t clientWidth, const std::vector<int32_t>& widths, int32_t resizingColumn);

// How a row dragged onto another moves: a new row is inserted at insertAt, takes the cells of
// row source (counted after the insertion) and row source is deleted. The dragged row ends just
// below the drop row (at the top for a drop row of -1). False when nothing moves (dropped on
// itself, or a row outside the list).
struct RowMove
{
    int32_t insertAt = 0;
    int32_t source = 0;
};
bool DroppedRowMove(int32_t dragged, int32_t drop, int32_t rows, RowMove& move);
