#pragma once

#include <functional>
#include <string>

class CDlgExport;
class CDlgExportByGroup;
class CJov3DDoc;

namespace JovEntities
{
class JovLookPosition;
class JovShape;
} // namespace JovEntities

// The command "Export 2D plans" of the 3D windows.
constexpr int ID_EXPORT_2D_PLANS = 32787;

// "Export 2D plans" with the dialog's answers: the chosen group's entities written to the file
// (".des" natively, ".dxf" as DXF, in any letter case; any other extension writes nothing),
// then, when asked and the file exists, the file given to openFile. False when nothing was
// written; what the writers throw is logged.
bool ExportByGroup(CJov3DDoc& document, const CDlgExportByGroup& answers,
                   const std::function<void(const std::string&)>& openFile);
// The command: the dialog on the design's groups, the export, the file opened by the desktop
// (or the 2D program of "Settings/PathJovGEOM" when the desktop cannot).
void OnExportByGroup(CJov3DDoc& document);

// The export of a shape window: the document saved first, a design holding only the shape
// written as "tempDES3.des3" into a new private work folder, the export dialog given to run
// (exec in the program) on that design with the view's point of view and the kind, then the
// work folder removed (kept, without the design, when the user keeps intermediate files).
// False when the one-shape design could not be written.
bool ExportShape(CJov3DDoc& document, int kind, const JovEntities::JovShape& shape,
                 const JovEntities::JovLookPosition& look, const std::function<void(CDlgExport&)>& run);
void OnExportShape(CJov3DDoc& document, int kind, const JovEntities::JovShape& shape,
                   const JovEntities::JovLookPosition& look);
