#include <App/DialogViewCommands.h>
#include <App/ViewCommands.h>
#include <App/ViewExtraCommands.h>
#include <App/ViewEntityToolCommands.h>
#include <App/ViewParametricCommands.h>
#include <App/ViewPlacementCommands.h>
#include <App/ViewQuestionnaireCommand.h>

// Every command group of the view, in the order the view adds them. A group of another source
// file adds its line below the view's own three: a later group's ids replace the earlier rows.
const std::vector<ViewCommandGroup>& ViewCommandGroups()
{
    static const std::vector<ViewCommandGroup> groups = {
        &AddFirstViewCommands,         &AddSecondViewCommands,     &AddSettingsViewCommands,
        &AddParametricViewCommands,    &AddTabletViewCommands,     &AddPlotterViewCommands,
        &AddBridgeViewCommands,        &AddToleranceViewCommands,  &AddPdfViewCommands,
        &AddDialogViewCommands,        &AddClipboardViewCommands,  &AddMirrorViewCommands,
        &AddSubDrawingViewCommands,    &AddEntityToolViewCommands, &AddPlacementViewCommands,
        &AddQuestionnaireViewCommands,
    };
    return groups;
}
