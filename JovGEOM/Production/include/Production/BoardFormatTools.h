#pragma once

#include <cstdint>

class CEG;
class CSuperBase;
class CWnd;

// The board-format and register-mark dialogs, as the program's dialogs provide them; tests
// install their own. Without one installed every dialog counts as cancelled.
class BoardFormatDialogs
{
public:
    virtual ~BoardFormatDialogs() = default;
    // The board-format dialog on the database, in carton (1) or die-board (0) mode: true on OK,
    // when the dialog has made or changed the format.
    virtual bool RunBoardFormat(CWnd* view, CEG* engine, CSuperBase* database, int32_t cartonMode) = 0;
    // The register-mark dialog: true on OK, when the sizes were stored.
    virtual bool RunRegisterMark(CWnd* view) = 0;
};

// Installs the dialogs (not owned; null removes them).
void SetBoardFormatDialogs(BoardFormatDialogs* dialogs);

// The board sheet around the drawing: 1 on OK of the dialog, 0 without a database or on cancel.
int32_t CartonFormatTool(CWnd* view, CEG* engine, CSuperBase* database);
// The die board around the drawing, likewise.
int32_t DieBoardFormatTool(CWnd* view, CEG* engine, CSuperBase* database);
// The register-mark sizes: 1 on OK, 0 without a database or on cancel.
int32_t RegisterMarkTool(CWnd* view, CEG* engine, CSuperBase* database);
// An AXIS rectangle on the edges of the drawing's geometry, then, for a margin m the user gives
// (prompt 61495) other than 0, a second one m outside it (inside for a negative m). 1 when it drew
// something; 0 without a view, engine or database, or when the drawing has no geometry.
int32_t BoundingRectangleTool(CWnd* view, CEG* engine, CSuperBase* database);

// The view commands of these tools, with what each adds around its tool: 33270 board sheet, 33533
// board sheet as an AREA format on layer 16, 33308 die board, 33633 register marks (after OK a
// register mark is added when the drawing has none that is not erased), 33558 bounding rectangle in group
// 16. The engine's current values are restored afterwards. The tool's result; -1 for another
// command.
int32_t RunBoardFormatCommand(int32_t command, CWnd* view, CEG* engine, CSuperBase* database);

namespace BoardFormatCommands
{
constexpr int32_t CartonFormat = 33270;
constexpr int32_t AreaCartonFormat = 33533;
constexpr int32_t DieBoardFormat = 33308;
constexpr int32_t RegisterMarks = 33633;
constexpr int32_t BoundingRectangle = 33558;
} // namespace BoardFormatCommands
