// The options command with its autosave timer restart, and the view's display filter switches.
#include "ViewCommandRows.h"

#include <App/CJovGEOMView.h>
#include <App/ViewSettingsCommands.h>

#include <DialogWidgets/OptionsSheet.h>
#include <Services/ProgramProfile.h>
#include <Profile/CProfile.h>
#include <Shell/DisplayFilters.h>
#include <Services/MessageBox.h>

using namespace ViewRows;

namespace
{
// Empty until SetOptionsSheetRunner fills it; the local static is built on first use, so an early
// call from another file's static setup still finds it.
OptionsSheetRunner& Runner()
{
    static OptionsSheetRunner runner;
    return runner;
}

// An installed runner replaces the dialog entirely, and its result is judged the same way: only
// IDOK lets RunOptionsCommand restart the timer.
int32_t RunOptionsSheet(CJovGEOMView& view)
{
    if (Runner())
        return Runner()(view);
    Coptions sheet(&view, &view, view.GetEngine(), 100);
    sheet.setWindowTitle("Options JovGEOM");
    return sheet.DoModal();
}

ViewCommand FilterRow(int32_t id, bool repost)
{
    // The switches set their own modes and states and repaint the view.
    return Row(id, -1, repost, ViewUndo::Nothing, [](ViewCommandContext& c) {
        // The id comes from the context, so one handler serves every filter row.
        return RunDisplayFilterCommand(c.id, c.window, c.database, c.view.DisplaySwitches(), c.undo);
    });
}
} // namespace

void SetOptionsSheetRunner(OptionsSheetRunner runner) { Runner() = std::move(runner); }

int32_t RunOptionsCommand(CJovGEOMView& view)
{
    if (RunOptionsSheet(view) != IDOK)
        return 0; // the timer stays as it was, whatever a page applied before Cancel
    // Read after the sheet closes, so a period it has just stored counts; a missing entry gives 0.
    const int32_t period = GetProgramProfile().GetProfileInt("Preferences", "sauvegarde auto", 0);
    // Stopped before the period is tested: going from 10 to 0 ends autosaving, and going from 10
    // to 5 leaves no old timer running.
    view.StopAutosaveTimer();
    if (period != 0 && !view.StartAutosaveTimer(period))
        ShowMessageBox("Probl\xC3\xA8me lors de la mise en place du timer de la sauvegarde auto");
    return 0;
}

void AddSettingsViewCommands(ViewCommandTable& t)
{
    ViewCommand options =
        Row(33175, -1, true, ViewUndo::Nothing, [](ViewCommandContext& c) { return RunOptionsCommand(c.view); });
    options.endRedraw = false;
    t.Add(options);

    t.Add(FilterRow(32787, false));
    t.Add(FilterRow(33257, false));
    t.Add(FilterRow(33385, true));
    t.Add(FilterRow(32890, false));
    t.Add(FilterRow(33071, true));
    t.Add(FilterRow(33259, false));
    t.Add(FilterRow(33387, false));
    // Only a value of exactly 1 shows the check mark; any other nonzero value leaves it off.
    t.AddUpdate(33257, [](ViewCommandContext& c, ViewCommandState& s) {
        s.checkable = true;
        s.checked = c.view.DisplaySwitches().erasedOnly == 1;
    });
    t.AddUpdate(33385, [](ViewCommandContext& c, ViewCommandState& s) {
        s.checkable = true;
        s.checked = c.view.DisplaySwitches().technicalSheetsHidden == 1;
    });
}
