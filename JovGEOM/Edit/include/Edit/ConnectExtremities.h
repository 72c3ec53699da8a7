#pragma once

#include <cstdint>

class CEG;
class CSuperBase;
class CUndoRedo;
class CWnd;

// Closes the small gaps and overlaps of the whole drawing: every pair of segments and arcs whose
// ends come within tolerance of each other is joined by the connection of the construction tools
// (ConnectNearEnds, Input/FilletCommands.h), the moved ends marked on the view. The view's
// command row repaints the view whole at the command's end (a repaint here as well drew a
// whole sheet twice). window may be null (nothing is drawn). 1 when at least one pair was joined;
// 0 also, traced ("Dans GConnecterExtremites pSB est nul "), without a database, and without an
// engine ("... pEG est nul ").
int32_t GConnecterExtremites(CWnd* window, CEG* engine, CSuperBase* database, float tolerance);

constexpr int32_t ConnectExtremitiesCommandId = 33611;

// What the view's handler does for the command: asks the tolerance (default 0.2; a cancel ends
// it), renumbers the current drawing, sets mode-flag entry 200 for the run and, on a change,
// saves an undo state labelled with the id. The command's result.
int32_t RunConnectExtremitiesCommand(CWnd* window, CEG* engine, CSuperBase* database, CUndoRedo* undo);
