// The view commands that read or edit the settings of their tools: the point tolerance, the curve
// settings with the conversion of curves to arcs, and the default perforation pattern.
#include "ViewCommandRows.h"

#include <App/ViewExtraCommands.h>

#include <Edit/ChangePerforations.h>
#include <Edit/ConvertCurvesToArcs.h>
#include <Edit/DeleteDuplicates.h>
#include <Framework/ProgramProfile.h>
#include <Production/SemiAutoProfiles.h>

using namespace ViewRows;

float PointTolerance() { return static_cast<float>(GetProgramProfileReal("Preferences", "PRECPTINT", "0.03f")); }

void AddToleranceViewCommands(ViewCommandTable& t)
{
    // The profile around points sets its mode and state itself.
    t.Add(Row(SemiAutoProfileCommands::AroundPoint, -1, true, ViewUndo::Tool, [](ViewCommandContext& c) {
        return RunProfileViewCommand(c.id, c.window, c.engine, c.database, c.undo);
    }));
    t.Add(Row(33271, 128, true, ViewUndo::Label, [](ViewCommandContext& c) {
        return GSupprEntDoubles(c.window, c.engine, c.database, PointTolerance());
    }));
    t.Add(MissingToolCommand(33408, 179, false, "curve settings sheet"));
    t.Add(Row(ConvertAllCurvesToArcsCommandId, -1, false, ViewUndo::Tool, [](ViewCommandContext& c) {
        return RunConvertAllCurvesToArcsCommand(c.window, c.engine, c.database, c.undo);
    }));
    t.Add(Row(33458, -1, false, ViewUndo::Tool, [](ViewCommandContext& c) {
        return RunChangePerforationsCommand(c.window, c.engine, c.database, c.undo);
    }));
}
