// The view's commands that turn die-board formats into cut segments and refresh sub-drawings and
// technical sheets from their files.
#include "ViewCommandRows.h"

#include <App/ViewCommands.h>
#include <Operations/DieBoardFrames.h>
#include <Operations/SubDrawingRefresh.h>

using namespace ViewRows;

void AddSubDrawingViewCommands(ViewCommandTable& t)
{
    t.Add(ToolRow(33321, 131, &GestBddBoisVersCoupes));
    t.Add(ToolRow(33381, 150, &GestBddRechargeSsDessins));
    t.Add(ToolRow(33382, 151, &GestBddRegenereFT));
    // Regenerating every sheet answers 0 even when it changed them: its state is saved always.
    ViewCommand all = ToolRow(33383, 152, &GestBddRegenereTout);
    all.undo = ViewUndo::Always;
    t.Add(all);
}
