/*
 * Connects view commands to dialogs and panels for catalogues, plotter settings, the 3D look,
 * hatches and the entity tree. AddDialogViewCommands puts one row per command in the view's table,
 * and the row's undo kind settles whether the table's runner saves a state after the handler
 * returns. InstallEntitySheetDialogs is separate: it hands the entity sheet pages the functions
 * they use to choose a catalogue item and to make the association page.
 */
#include <App/DialogViewCommands.h>

#include "ViewCommandRows.h"

#include <App/AppDocument.h>
#include <App/CJovGEOMView.h>

#include <DialogWidgets/AssociationPage.h>
#include <DialogWidgets/CatalogueBrowsers.h>
#include <DialogWidgets/CatalogueItemChoiceDialogs.h>
#include <DialogWidgets/EntitySheetPages.h>
#include <DialogWidgets/EntityTreeDialog.h>
#include <DialogWidgets/HatchDialogs.h>
#include <DialogWidgets/PlotterConfigDialog.h>
#include <DialogWidgets/SubDrawingPage.h>
#include <DialogWidgets/ViewRotationPanel.h>

#include <QPointer>

using namespace ViewRows;

namespace
{
constexpr int32_t kCatalogues = 32982;
constexpr int32_t kPlotterSettings = 33240;
constexpr int32_t k3DLookPanel = 32786;
constexpr int32_t kHatchPanel = 33088;
constexpr int32_t kEntityTree = 33089;

int32_t OpenCatalogues(ViewCommandContext& c)
{
    const AppDocument* document = c.view.GetDocument();
    // A view without a document opens the browser with an empty path.
    OpenCatalogueBrowser(c.window, document ? document->GetPathName() : std::string(), c.engine, c.database, c.undo);
    return 0;
}

int32_t EditPlotterSettings(ViewCommandContext& c)
{
    CCfgTrac dialog(&c.view);
    dialog.DoModal();
    return 0;
}

int32_t Open3DLook(ViewCommandContext& c)
{
    if (c.window && c.engine)
        Open3DViewPanel(c.window, c.engine, c.view.RotationXTarget(), c.view.RotationYTarget());
    return 0;
}

int32_t OpenHatches(ViewCommandContext& c)
{
    if (!c.window || !c.engine || !c.database)
        return 0;
    // The panel outlives a command and may outlive the view.
    QPointer<CJovGEOMView> view(&c.view);
    // Hatch changes arrive after the command has returned, so this callback marks the document and
    // saves the undo state itself; the command's row is ViewUndo::Nothing.
    OpenHatchPanel(c.window, c.engine, c.database, [view] {
        if (!view)
            return;
        view->SetModified();
        view->SaveUndoState(kHatchPanel);
    });
    return 0;
}

int32_t EditEntityTree(ViewCommandContext& c)
{
    if (!c.engine || !c.database)
        return 0;
    // The result becomes a plain 1 or 0: on 1 the ViewUndo::Label row marks the document modified
    // and saves a state.
    return RunEntityTree(c.window, c.engine, c.database) ? 1 : 0;
}
} // namespace

void AddDialogViewCommands(ViewCommandTable& t)
{
    t.Add(Row(kCatalogues, -1, false, ViewUndo::Nothing, &OpenCatalogues));
    t.Add(Row(kPlotterSettings, -1, true, ViewUndo::Nothing, &EditPlotterSettings));
    t.Add(Row(k3DLookPanel, -1, false, ViewUndo::Nothing, &Open3DLook));
    t.Add(Row(kHatchPanel, -1, true, ViewUndo::Nothing, &OpenHatches));
    t.Add(Row(kEntityTree, -1, true, ViewUndo::Label, &EditEntityTree));
}

void InstallEntitySheetDialogs()
{
    // The page counts items from 0, the choice from 1; the choice reads the dialog style itself.
    CPropSSd::SetItemChooser([](QWidget*, const std::string& file, bool, int32_t& item) {
        // Item 0 on the page is offered as number 1, and a choice of 3 comes back as item 2. On a
        // cancel, item keeps its value.
        int32_t number = item + 1;
        if (!ChooseCatalogueItem(nullptr, file, number))
            return false;
        item = number - 1;
        return true;
    });
    SetAssociationPageMaker(&MakeAssociationPage);
}
