#pragma once

#include <cstdint>

class CEG;
class CSuperBase;
class CUndoRedo;
class CWnd;

// Replaces every live Bezier chain and NURBS curve of the drawing by arcs and segments with the
// curve settings (GestBddCurvesToArcs over the drawing's live entities, drawn on the view when
// one is given). The current drawing is renumbered first. The float is not read. Nonzero when at
// least one curve was converted; 0, traced ("Dans GConvertAllNURBS2Circles pSB est nul "),
// without a database.
int32_t GConvertAllNURBS2Circles(CWnd* window, CEG* engine, CSuperBase* database, float ignored);

constexpr int32_t ConvertAllCurvesToArcsCommandId = 33524;

// What the view's handler does for the command: shows the settings the conversion will use in an
// OK/Cancel box (texts 61451 and 61452) and ends on Cancel; otherwise sets mode-flag entry 192 for
// the run and, on a change, saves an undo state labelled with the id. The command's result.
int32_t RunConvertAllCurvesToArcsCommand(CWnd* window, CEG* engine, CSuperBase* database, CUndoRedo* undo);
