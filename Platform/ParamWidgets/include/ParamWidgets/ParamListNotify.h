#pragma once

// What the parameter list tells its owner through Notify(code, first, second).
namespace ParamListNotify
{
constexpr int kBeginCellEdit = 10001; // row, column: an in-place editor is about to open
constexpr int kCellEdited = 10002;    // row, column: a cell received its new text
constexpr int kCellClicked = 10003;   // row, column: a read-only cell of kind 5 was reached
constexpr int kRowDropped = 10004;    // source row, drop row
} // namespace ParamListNotify
