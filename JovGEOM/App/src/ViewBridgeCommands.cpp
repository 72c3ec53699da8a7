// The bridge settings command of the view and its three bridge display switches.
#include "ViewCommandRows.h"

#include <App/CJovGEOMView.h>
#include <App/ViewExtraCommands.h>

#include <DialogWidgets/SettingsDialogs.h>
#include <Output/KernelState.h>
#include <Services/LanguageLibrary.h>
#include <Services/StatusMessage.h>

using namespace ViewRows;

namespace
{
constexpr int32_t kBridgesShownPane = 5;
constexpr int32_t kBridgeMarksPane = 6;
constexpr int32_t kBridgeCirclesPane = 7;

void ShowText(int32_t number) { ShowStatusMessage(LanguageLibrary::GetText(number)); }
} // namespace

// Turns the bridge display on or off. The marks and circles settings are left alone when it goes
// off, so turning it on again brings back the earlier combination.
void SwitchBridgesShown()
{
    KernelState& kernel = GetKernelState();
    if (kernel.showBridgeGaps)
    {
        kernel.showBridgeGaps = 0;
        ShowText(3029);
        // All three panes are blanked, because marks and circles have no effect to report while
        // the bridges are hidden.
        for (int32_t pane : {kBridgesShownPane, kBridgeMarksPane, kBridgeCirclesPane})
            ShowStatusPaneMessage(pane, " ");
        return;
    }
    kernel.showBridgeGaps = 1;
    ShowText(3023);
    ShowStatusPaneResource(kBridgesShownPane, 3066);
    // The pane follows the stored setting: " P " when bridgeGapPen is set, " T " when it is 0.
    ShowStatusPaneMessage(kBridgeMarksPane, kernel.bridgeGapPen ? " P " : " T ");
    if (kernel.bridgeGapCircles)
        ShowStatusPaneMessage(kBridgeCirclesPane, " C ");
}

// Switches between the two mark styles. With the bridges hidden it changes nothing, shows text
// 3032 and returns false, which lets the command skip the refresh.
bool SwitchBridgeMarks()
{
    KernelState& kernel = GetKernelState();
    if (!kernel.showBridgeGaps)
    {
        ShowText(3032);
        return false;
    }
    // The flag flips first, so the text and the pane below describe the new state: from 0 it
    // becomes 1, with text 3031 and " P ".
    kernel.bridgeGapPen = kernel.bridgeGapPen ? 0 : 1;
    ShowText(kernel.bridgeGapPen ? 3031 : 3030);
    ShowStatusPaneMessage(kBridgeMarksPane, kernel.bridgeGapPen ? " P " : " T ");
    return true;
}

// Works like SwitchBridgeMarks, on the circles flag; here the off state is shown as a blank pane.
bool SwitchBridgeCircles()
{
    KernelState& kernel = GetKernelState();
    if (!kernel.showBridgeGaps)
    {
        ShowText(3032);
        return false;
    }
    kernel.bridgeGapCircles = kernel.bridgeGapCircles ? 0 : 1;
    ShowText(kernel.bridgeGapCircles ? 3033 : 3034);
    ShowStatusPaneMessage(kBridgeCirclesPane, kernel.bridgeGapCircles ? " C " : " ");
    return true;
}

void AddBridgeViewCommands(ViewCommandTable& t)
{
    // The bridge tools' rows are the view's second table's.
    t.Add(Row(33320, -1, true, ViewUndo::Nothing, [](ViewCommandContext& c) {
        CDlgPts dialog(&c.view);
        // The view is redrawn when the dialog returns 1; another answer leaves the screen as it
        // is.
        if (dialog.DoModal() == 1)
            c.view.Refresh();
        return 0;
    }));
    // This switch has no refusing case, so the refresh is unconditional, unlike the two rows after
    // it.
    t.Add(Row(127, -1, false, ViewUndo::Nothing, [](ViewCommandContext& c) {
        SwitchBridgesShown();
        c.view.Refresh();
        return 0;
    }));
    t.Add(Row(33307, -1, false, ViewUndo::Nothing, [](ViewCommandContext& c) {
        if (SwitchBridgeMarks())
            c.view.Refresh();
        return 0;
    }));
    t.Add(Row(129, -1, false, ViewUndo::Nothing, [](ViewCommandContext& c) {
        if (SwitchBridgeCircles())
            c.view.Refresh();
        return 0;
    }));
    t.AddUpdate(127, [](ViewCommandContext&, ViewCommandState& state) {
        state.checkable = true;
        state.checked = GetKernelState().showBridgeGaps != 0;
    });
    // The check mark depends on the display as well: with showBridgeGaps 0 and bridgeGapPen 1, the
    // command is disabled and unchecked although the setting is kept.
    t.AddUpdate(33307, [](ViewCommandContext&, ViewCommandState& state) {
        const KernelState& kernel = GetKernelState();
        state.enabled = kernel.showBridgeGaps != 0;
        state.checkable = true;
        state.checked = state.enabled && kernel.bridgeGapPen != 0;
    });
    t.AddUpdate(129, [](ViewCommandContext&, ViewCommandState& state) {
        const KernelState& kernel = GetKernelState();
        state.enabled = kernel.showBridgeGaps != 0;
        state.checkable = true;
        state.checked = state.enabled && kernel.bridgeGapCircles != 0;
    });
}
