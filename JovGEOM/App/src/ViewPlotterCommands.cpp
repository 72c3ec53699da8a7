// The plotter output commands of the view: with the settings' margins (the user places the
// sheet) and without them.
#include "ViewCommandRows.h"

#include <App/ViewExtraCommands.h>

#include <Edit/PlotToPort.h>
#include <Input/CInputView.h>

using namespace ViewRows;

void AddPlotterViewCommands(ViewCommandTable& t)
{
    // A plot that went out marks the document modified; no undo state (the drawing is as it was).
    auto plot = [](ViewCommandContext& c) {
        return RunPlotToPortCommand(c.id, dynamic_cast<CInputView*>(c.window), c.engine, c.database);
    };
    t.Add(Row(PlotPlacedCommand, 115, true, ViewUndo::None, plot));
    t.Add(Row(PlotInPlaceCommand, -1, true, ViewUndo::None, plot));
}
