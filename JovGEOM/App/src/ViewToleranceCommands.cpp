// The view commands that read or edit the settings of their tools: the point tolerance of the
// duplicate deletion, the curve settings and the conversion of curves to arcs.
#include "ViewCommandRows.h"

#include <App/CJovGEOMView.h>
#include <App/ViewExtraCommands.h>

#include <DialogWidgets/CurveSettingsSheet.h>

#include <Edit/ConvertCurvesToArcs.h>
#include <Edit/DeleteDuplicates.h>
#include <Services/ProgramProfile.h>
#include <Database/CBezierConfig.h>

using namespace ViewRows;

float PointTolerance() { return static_cast<float>(GetProgramProfileReal("Preferences", "PRECPTINT", "0.03f")); }

void AddToleranceViewCommands(ViewCommandTable& t)
{
    // The profile around points (33266) and the perforation pattern (33458) are the view's second
    // table's rows.
    t.Add(Row(33271, 128, true, ViewUndo::Label, [](ViewCommandContext& c) {
        return GSupprEntDoubles(c.window, c.engine, c.database, PointTolerance());
    }));
    // The curve settings the Bezier tools read; a settings change is no drawing change.
    t.Add(Row(33408, 179, false, ViewUndo::Nothing, [](ViewCommandContext& c) {
        RunCurveSettingsSheet(&c.view, GetBezierConfig());
        return 0;
    }));
    t.Add(Row(ConvertAllCurvesToArcsCommandId, -1, false, ViewUndo::Tool, [](ViewCommandContext& c) {
        return RunConvertAllCurvesToArcsCommand(c.window, c.engine, c.database, c.undo);
    }));
}
