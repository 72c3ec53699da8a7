// The second half of the view's command map: dimensions, curves, edit, selection and
// visibility, production, texts, files and settings, display switches, undo and redo.
#include "ViewCommandRows.h"

#include <App/CJovGEOMView.h>

#include <Database/CSuperBase.h>
#include <DialogWidgets/ControlDialogs.h>
#include <DialogWidgets/PageSetupDialog.h>
#include <DialogWidgets/PointingPensDialog.h>
#include <DialogWidgets/SettingsDialogs.h>
#include <DialogWidgets/QuestionOrderDialog.h>
#include <DialogWidgets/TechnicalSheetsDialog.h>
#include <DialogWidgets/TextDialogs.h>
#include <DialogWidgets/TextSearchDialog.h>
#include <Database/ModeFlags.h>
#include <Edit/TechnicalSheetRemoval.h>
#include <Files/DrawingInsertion.h>
#include <Edit/CentrePoint.h>
#include <Edit/ConnectExtremities.h>
#include <Edit/EditViewCommands.h>
#include <Edit/ExplodeCommands.h>
#include <Edit/RotateAboutCentre.h>
#include <Services/ProgramProfile.h>
#include <Formulas/ArcDimensionTools.h>
#include <Formulas/AutoQuotation.h>
#include <Input/BezierCreation.h>
#include <Database/CBezierConfig.h>
#include <Database/CCurrentSelect.h>
#include <Input/CurveCommands.h>
#include <Input/CurveModification.h>
#include <Input/FilletCommands.h>
#include <Input/ImposedInputTools.h>
#include <Formulas/LinearDimensionTools.h>
#include <Input/SelectionLength.h>
#include <Operations/DeletionCommands.h>
#include <Edit/DrawingCleanUp.h>
#include <Compound/EntityWalk.h>
#include <Operations/PlacementCommands.h>
#include <Input/ShapeTools.h>
#include <Input/TextSettings.h>
#include <Output/CEG.h>
#include <Output/KernelState.h>
#include <Production/BoardFormatTools.h>
#include <Production/Bridges.h>
#include <Production/PoseCommands.h>
#include <Production/ProfileToBezier.h>
#include <Production/SemiAutoProfiles.h>
#include <Profile/CProfile.h>
#include <Database/JovGroup.h>
#include <Services/LanguageLibrary.h>
#include <Database/JovLayer.h>
#include <Services/MessageBox.h>
#include <Services/StatusMessage.h>
#include <Services/TextFormat.h>

#include <cstdio>
#include <string>
#include <tuple>

using namespace ViewRows;

namespace
{
// These are text numbers, not wording: they go to LanguageLibrary::GetText, so what the user reads
// comes from the language library.
constexpr int kNoTechnicalSheet = 62407;
constexpr int kNoTechnicalSheetToFit = 62768;
constexpr int kEndMarksShown = 62410;
constexpr int kEndMarksHidden = 62411;

// A sheet to fit: the title-block texts and questionnaires alone have no useful area.
bool HasSheetToFit(CSuperBase* database)
{
    // Entity keys start at 1 and GetCount() is itself a valid key, so a loop from 0 or one
    // stopping before the count would miss an entity. The null test sits in the loop condition:
    // without a database the body never runs and the answer is false.
    for (int32_t key = 1; database != nullptr && key <= database->GetCount(); ++key)
        if (IsTechnicalSheet(database->GetEntityAt(key)))
            return true;
    return false;
}

// A format or rectangle drawn is a step of its own: without it Undo took it back with the step
// before, and Redo did not bring it again.
int32_t BoardFormat(int32_t id, CWnd* view, CEG* engine, CSuperBase* database, CUndoRedo* undo)
{
    // This wrapper has the signature Delegated expects and adds the history step that
    // RunBoardFormatCommand is not given the means to save. The state is saved after the drawing
    // has changed, under the command's own id, and only for a positive result, so a cancelled
    // format leaves no empty step in the history.
    const int32_t changed = RunBoardFormatCommand(id, view, engine, database);
    if (changed > 0 && undo != nullptr && database != nullptr)
        undo->SaveState(database, id);
    return changed;
}

// A modal dialog on the view; nothing to record.
template <typename Dialog>
ViewCommand Modal(int32_t id, bool repost)
{
    // The dialog object is built anew at each run and dies with it. The result of DoModal is
    // dropped and 0 returned, so OK and Cancel look the same to the command map. A dialog that
    // needs more than its parent window, or a call before it opens, has a handwritten row instead.
    return Row(id, -1, repost, ViewUndo::Nothing, [](ViewCommandContext& c) {
        Dialog dialog(&c.view);
        dialog.DoModal();
        return 0;
    });
}

// A display switch of the drawing: flipped, then redrawn.
ViewCommand Toggle(int32_t id, int32_t& (*flag)())
{
    // The switch is passed as a function returning a reference, not as a value, so the flag is
    // looked up when the command runs and written in place. Any non-zero value counts as on: 0
    // becomes 1, while 1 or 2 becomes 0.
    return Row(id, -1, false, ViewUndo::Nothing, [flag](ViewCommandContext&) {
        int32_t& value = flag();
        value = value ? 0 : 1;
        return 0;
    });
}

// These accessors must return references: Toggle and the row of 33705 write through them straight
// into the kernel state.
int32_t& EntityNumbers() { return GetKernelState().showEntityNumbers; }
int32_t& ProfileNumbers() { return GetKernelState().showProfileNumbersOnly; }
int32_t& EndMarks() { return GetKernelState().endMarks; }

// Undo or redo n + 1 steps; redrawn when the history moved.
ViewCommand HistoryStep(int32_t id, bool undo, int32_t steps)
{
    // The row is marked ViewUndo::Nothing because moving through the history must not itself add a
    // step to it.
    ViewCommand row = Row(id, -1, true, ViewUndo::Nothing, [undo, steps](ViewCommandContext& c) {
        CUndoRedo& history = c.view.GetUndoHistory();
        // The count is passed on unchanged and is zero-based: 0 moves one step, 9 moves ten. Both
        // Undo and Redo tell whether anything moved.
        const bool moved = undo ? history.Undo(c.database, steps) : history.Redo(c.database, steps);
        if (moved)
            c.view.RedrawNow();
        return 0;
    });
    // The handler redraws by itself, and only after a real move, so the redraw at the end of the
    // command is switched off. An undo with nothing to take back leaves the view as it is.
    row.endRedraw = false;
    return row;
}

// Deletes the database's current layer (or group) after asking when entities use it.
template <bool Layer>
int32_t DeleteCurrentAttribute(ViewCommandContext& c)
{
    // One body serves layers and groups, chosen at compile time by the template flag. It does not
    // check how many layers or groups remain: that rule is kept by the update handlers of 33661
    // and 33662, which enable the commands only while there is more than one.
    CSuperBase* database = c.database;
    if (database == nullptr)
        return 0;
    // The lambda names the common base as its return type so that both branches give one pointer
    // type. The casts further down go back to the derived type under the same flag, so they always
    // match the getter used here.
    auto* current = [&]() -> JovAttribBase* {
        if constexpr (Layer)
            return database->GetCurrentLayer();
        else
            return database->GetCurrentGroup();
    }();
    if (current == nullptr)
        return 0;
    int32_t count = 0;
    if constexpr (Layer)
        count = database->CountLayerEntities(static_cast<JovLayer*>(current));
    else
        count = database->CountGroupEntities(static_cast<JovGroup*>(current));
    // An unused layer or group goes without a question. Otherwise the text is filled with the name
    // first and the entity count second, the order in which the translated texts must expect them.
    if (count > 0)
    {
        const std::string question =
            FillTextArguments(LanguageLibrary::GetText(Layer ? 323 : 322), {current->GetName(), std::to_string(count)});
        MessageBoxRequest request;
        request.text = question;
        request.style = MB_YESNO | MB_ICONQUESTION;
        // Any answer other than Yes, closing the box included, leaves before anything has changed,
        // so there is no redraw and no history step.
        if (AskMessageBox(request) != IDYES)
            return 0;
    }
    if constexpr (Layer)
        database->DeleteLayer(static_cast<JovLayer*>(current));
    else
        database->DeleteGroup(static_cast<JovGroup*>(current));
    c.view.RedrawNow();
    // The state is saved after the deletion, so it holds the drawing without the layer or group.
    // It is labelled 33663 or 33664, not with the id of the command that ran. Since the saving and
    // the modified mark are done here, the function returns 0 and its rows are registered with
    // ViewUndo::Nothing.
    c.view.SaveUndoState(Layer ? 33663 : 33664);
    c.view.SetModified();
    return 0;
}

void GridToggle(ViewCommandContext& c)
{
    if (c.engine == nullptr)
        return;
    // Only the on/off part changes: the two steps are read back from the engine and handed over
    // again, because SetGrid takes all three values together. The new state goes to the same
    // "Grille" entry that the grid dialog of 33230 writes.
    const int32_t on = c.engine->IsGridOn() ? 0 : 1;
    c.engine->SetGrid(on, c.engine->GetGridStepX(), c.engine->GetGridStepY());
    c.view.RedrawNow();
    GetProgramProfile().WriteProfileInt("Preferences", "Grille", on);
}

int32_t InsertTechnicalSheetFile(ViewCommandContext& c, const std::string& path)
{
    // A technical sheet: scale -1 fits it around the drawing and asks its questionnaire.
    return InsertDrawingFile(c.window, c.engine, c.database, -1.0f, path, std::string());
}

std::string StepText(float step)
{
    // Three decimals are always written, so 2.5 gives "2.500" and 10 gives "10.000". The buffer
    // size is passed to snprintf, so a huge value would be cut short, not written past the end.
    char text[32];
    std::snprintf(text, sizeof text, "%5.3f", static_cast<double>(step));
    return text;
}
} // namespace

// Fills the table with rows, and separately with update handlers that set the enabled and checked
// states; the two are tied only by the command id. Handlers take the view, engine and database
// from the context at the moment they run, so nothing of the current drawing is captured here. The
// rows written out below with ViewUndo::Tool pass c.undo to their tool, while those with
// ViewUndo::Label do not and return a result instead.
void AddSecondViewCommands(ViewCommandTable& t)
{
    // Dimensions and measuring.
    for (int32_t id : {33080, 33477, 33082, 33084, 33350, 33353})
        t.Add(Delegated(id, true, true, &RunViewArcDimensionCommand));
    for (int32_t id : {33374, 33375, 33104, 33475, 33521, 33467, 33489})
        t.Add(Delegated(id, true, true, &RunViewLinearDimensionCommand));
    t.Add(Bars(Row(33629, -1, true, ViewUndo::Tool, [](ViewCommandContext& c) {
        return RunViewAutoQuotation(c.window, c.engine, c.database, c.undo);
    })));
    t.Add(Row(33631, -1, false, ViewUndo::Nothing, [](ViewCommandContext& c) {
        if (c.engine == nullptr)
            return 0;
        // The engine's value is reduced to 0 or 1 before it is flipped, then given to both the
        // engine and the profile, so the stored preference matches what is in use.
        const int32_t on = c.engine->GetShortDimensionLines() ? 0 : 1;
        c.engine->SetShortDimensionLines(on);
        GetProgramProfile().WriteProfileInt("Preferences", "ShowCotationShortLines", on);
        return 0;
    }));
    // The check mark is read from the engine each time, not from the profile, and is simply off
    // when there is no engine.
    t.AddUpdate(33631, [](ViewCommandContext& c, ViewCommandState& s) {
        s.checkable = true;
        s.checked = c.engine != nullptr && c.engine->GetShortDimensionLines() != 0;
    });
    t.Add(Row(33004, -1, true, ViewUndo::Nothing, [](ViewCommandContext&) {
        MeasureSelectionLength(&CurSel);
        return 0;
    }));
    // The measure works on the global current selection, so the command is offered only while
    // something is selected.
    t.AddUpdate(33004, [](ViewCommandContext&, ViewCommandState& s) { s.enabled = CurSel.GetCount() > 0; });

    // Construction and curves.
    t.Add(Bars(Row(33400, -1, true, ViewUndo::Tool, [](ViewCommandContext& c) {
        return RunViewBezierCreationCommand(c.window, c.engine, c.database, c.undo);
    })));
    t.Add(Delegated(33402, true, true, &RunViewCurveCommand));
    t.Add(Delegated(33403, true, true, &RunViewCurveCommand));
    t.Add(Delegated(33523, true, false, &RunViewCurveCommand));
    for (int32_t id : {33409, 33410, 33411})
        t.Add(Delegated(id, true, true, &RunViewCurveModificationCommand));
    t.Add(Delegated(33520, true, true, &RunViewFilletCommand));
    t.Add(Row(33611, -1, true, ViewUndo::Tool, [](ViewCommandContext& c) {
        return RunConnectExtremitiesCommand(c.window, c.engine, c.database, c.undo);
    }));
    t.Add(Row(33404, -1, false, ViewUndo::Nothing, [](ViewCommandContext& c) {
        // The redraw is handed over as a callback that borrows the context by reference, so it
        // relies on being called while this command is still running.
        ToggleBezierControls([&c] { c.view.Refresh(); });
        return 0;
    }));
    ViewCommand symmetric = Row(33405, -1, false, ViewUndo::Nothing, [](ViewCommandContext&) {
        ToggleSymmetricControls();
        return 0;
    });
    symmetric.endRedraw = false;
    t.Add(symmetric);

    // The tools of the imposed Dimension and Direction, and the reference point. The imposed
    // tools keep what the user typed into Dim and Dir before starting them: those values are
    // what they draw with.
    using SegmentInput = int32_t (*)(CWnd*, CEG*, CSuperBase*, int32_t, int32_t, int32_t);
    // The first element spells out the tuple type because the bare braces after it cannot be used
    // to deduce one. The capture is written "tool = tool" since a structured binding cannot
    // portably be captured by its plain name. Mode numbers run from 140 to 144 across this loop
    // and the next; the arcs have their own loop because their functions take one integer less.
    for (auto [id, mode, tool] : {std::tuple<int32_t, int32_t, SegmentInput>{33361, 140, &SaisieSegment},
                                  {33362, 141, &SaisieSegmentBis},
                                  {33364, 143, &SaisieSegmentTer}})
        t.Add(Row(id, mode, true, ViewUndo::Label,
                  [tool = tool](ViewCommandContext& c) { return tool(c.window, c.engine, c.database, 0, 0, 0); }));
    using ArcInput = int32_t (*)(CWnd*, CEG*, CSuperBase*, int32_t, int32_t);
    for (auto [id, mode, tool] :
         {std::tuple<int32_t, int32_t, ArcInput>{33363, 142, &SaisieArc}, {33365, 144, &SaisieArcBis}})
        t.Add(Row(id, mode, true, ViewUndo::Label,
                  [tool = tool](ViewCommandContext& c) { return tool(c.window, c.engine, c.database, 0, 0); }));
    // A reference point changes nothing in the drawing: no undo state, the document unchanged.
    t.Add(Bars(Row(33251, 124, true, ViewUndo::Nothing, [](ViewCommandContext& c) {
        SaisiePointReference(c.window, c.engine, c.database, 0, 0, 0);
        return 0;
    })));
    t.Add(Row(33243, 117, true, ViewUndo::Label, [](ViewCommandContext& c) {
        // The engine is tested here because this handler reads the current layer, group and line
        // type from it. They are read when the command starts, so the surface follows the
        // attributes set at that moment.
        if (c.engine == nullptr)
            return 0;
        return UsefulSurfaceTool(c.window, c.engine, c.database, c.engine->GetCurrentLayer(),
                                 c.engine->GetCurrentGroup(), c.engine->GetCurrentLineType());
    }));
    ViewCommand placeText = Row(33345, 135, true, ViewUndo::Label, [](ViewCommandContext& c) {
        // The texts take the settings' orientation and size through the imposed values.
        c.view.SetImposedValues(TextSettings.orientation, TextSettings.size);
        const int32_t placed = GestBddPlaceTexts(c.window, c.engine, c.database);
        c.view.SetImposedValues(0.0f, 0.0f);
        return placed;
    });
    t.Add(placeText);

    // Profiles, hatches and dimensions picked or walked.
    // The members join the selection: one state after the picks, the document not modified.
    t.Add(Bars(Row(33359, 139, true, ViewUndo::SelectionLoop, [](ViewCommandContext& c) {
        GestBddSelectProfil(c.window, c.engine);
        return 0;
    })));
    t.Add(Row(33117, 101, true, ViewUndo::Label,
              [](ViewCommandContext& c) { return GestBddSupprProfils(c.window, c.engine); }));
    t.Add(Row(33120, 102, true, ViewUndo::Label,
              [](ViewCommandContext& c) { return GestBddSupprHachures(c.window, c.engine); }));
    t.Add(Row(33121, -1, true, ViewUndo::Label,
              [](ViewCommandContext& c) { return GestBddSupprCotes(c.window, c.engine); }));

    // Edit commands.
    t.Add(Bars(ToolRow(33244, 118, &GTournerEntites)));
    t.Add(ToolRow(33245, 119, &GBarycentre));
    t.Add(ToolRow(33122, 103, &GEclaterSsDessin));
    t.Add(Row(33246, 121, true, ViewUndo::Label,
              [](ViewCommandContext& c) { return GEclaterEllipse(c.window, c.engine, c.database, 80); }));
    t.Add(Row(33247, 122, true, ViewUndo::Label,
              [](ViewCommandContext& c) { return GEclaterCercle(c.window, c.engine, c.database, 80); }));
    t.Add(ToolRow(33248, 123, &GEclaterHachure));
    // The two flags work out per id as follows: 33267 gets true and false, 33268 gets true and
    // true, 33458 gets false and false.
    for (int32_t id : {33267, 33268, 33458})
        t.Add(Delegated(id, id != 33458, id == 33268, &RunEditChangeViewCommand));

    // Selection, deletion and visibility.
    t.Add(Row(33124, -1, false, ViewUndo::Label,
              [](ViewCommandContext& c) { return GestBddCleanUp(c.window, c.engine, c.database); }));
    t.Add(Row(33108, -1, false, ViewUndo::Nothing, [](ViewCommandContext& c) {
        BddRectExInscrit(c.window, c.engine);
        return 0;
    }));
    ViewCommand layer = Row(33661, -1, true, ViewUndo::Nothing, &DeleteCurrentAttribute<true>);
    // DeleteCurrentAttribute redraws the view itself once something has been deleted, so the
    // closing redraw is off for both this row and the group's. Answering No therefore causes no
    // redraw.
    layer.endRedraw = false;
    t.Add(layer);
    ViewCommand group = Row(33662, -1, false, ViewUndo::Nothing, &DeleteCurrentAttribute<false>);
    group.endRedraw = false;
    t.Add(group);
    // With a single layer left the command is greyed, so the last one cannot be deleted from here;
    // the same rule holds for groups below.
    t.AddUpdate(33661, [](ViewCommandContext& c, ViewCommandState& s) {
        s.enabled = c.database != nullptr && c.database->GetLayerCount() > 1;
    });
    t.AddUpdate(33662, [](ViewCommandContext& c, ViewCommandState& s) {
        s.enabled = c.database != nullptr && c.database->GetGroupCount() > 1;
    });

    // Production.
    for (int32_t id : {33096, 33097, 33266, 33448, 33105, 33265, 33087, 33269})
        t.Add(Delegated(id, true, id == 33096 || id == 33097 || id == 33448 || id == 33105 || id == 33087,
                        &RunProfileViewCommand));
    t.Add(Row(33406, -1, true, ViewUndo::Tool, [](ViewCommandContext& c) {
        return RunProfileToBezierViewCommand(c.window, c.engine, c.database, c.undo);
    }));
    for (int32_t id : {33236, 33242})
        t.Add(Delegated(id, true, false, &RunPoseViewCommand));
    // These go through the local BoardFormat and not directly to RunBoardFormatCommand, since the
    // wrapper is what saves their history step.
    for (int32_t id : {33270, 33533, 33308, 33558, 33633})
        t.Add(Delegated(id, true, false, &BoardFormat));
    // Only these two of the five need something in the drawing; the other three stay available on
    // an empty one.
    for (int32_t id : {33270, 33308})
        t.AddUpdate(id, [](ViewCommandContext& c, ViewCommandState& s) {
            s.enabled = c.database != nullptr && c.database->GetCount() > 0;
        });
    for (int32_t id : {33272, 33322, 33439, 33323, 33441, 3036})
    {
        ViewCommand bridge = Delegated(id, true, false, &RunBridgeViewCommand);
        // The handler made by Delegated is replaced to add a refresh after a real change. It
        // captures nothing and takes the command from c.id, so the same lambda fits all six ids.
        bridge.run = [](ViewCommandContext& c) {
            const int32_t changed = RunBridgeViewCommand(c.id, c.window, c.engine, c.database, c.undo);
            if (changed > 0)
                c.view.Refresh();
            // Negative results are turned into 0, so the caller sees either no change or a
            // positive count: -1 gives 0 and 3 stays 3.
            return changed > 0 ? changed : 0;
        };
        t.Add(bridge);
    }

    // Files, printing and settings.
    ViewCommand info = Row(33377, -1, false, ViewUndo::Nothing, [](ViewCommandContext& c) {
        CPropFichier dialog(&c.view, c.database);
        dialog.DoModal();
        return 0;
    });
    t.Add(info);
    t.Add(Modal<CMisePage>(33094, false));
    t.Add(Modal<CConfImpHpgl>(33263, false));
    t.Add(Row(33456, -1, false, ViewUndo::Nothing, [](ViewCommandContext& c) {
        CDlgConfigPointages dialog(&c.view);
        // The database must be set before the dialog opens, which is why this row is not built
        // with Modal.
        dialog.SetBase(c.database);
        dialog.DoModal();
        return 0;
    }));
    t.Add(Modal<CTextExpress>(33346, true));
    t.Add(Row(33230, -1, true, ViewUndo::Nothing, [](ViewCommandContext& c) {
        if (c.engine == nullptr)
            return 0;
        CDlgGrille dialog(&c.view, c.window, c.engine);
        dialog.DoModal();
        Profile::CProfile& profile = GetProgramProfile();
        // The values are read back from the engine, not from the dialog, and written whichever
        // button closed it. After a cancel the profile therefore receives whatever the engine
        // holds at that point.
        profile.WriteProfileInt("Preferences", "Grille", c.engine->IsGridOn());
        profile.WriteProfileString("Preferences", "Grille X", StepText(c.engine->GetGridStepX()));
        profile.WriteProfileString("Preferences", "Grille Y", StepText(c.engine->GetGridStepY()));
        return 0;
    }));
    ViewCommand grid = Row(33238, -1, false, ViewUndo::Nothing, [](ViewCommandContext& c) {
        GridToggle(c);
        return 0;
    });
    // GridToggle already redraws the view, so a second redraw at the end is avoided.
    grid.endRedraw = false;
    t.Add(grid);
    for (int32_t id : {33232, 33123, 33256})
        t.Add(Row(id, -1, false, ViewUndo::Nothing, [](ViewCommandContext&) { return 0; }));

    // Display switches.
    t.Add(Toggle(33090, &EntityNumbers));
    t.Add(Toggle(33371, &ProfileNumbers));
    t.Add(Row(33705, -1, false, ViewUndo::Nothing, [](ViewCommandContext&) {
        int32_t& shown = EndMarks();
        shown = shown ? 0 : 1;
        // The message is chosen after the flip, so it names the new state: going from 0 to 1 shows
        // kEndMarksShown. This message is the reason the switch does not use Toggle.
        ShowStatusMessage(LanguageLibrary::GetText(shown ? kEndMarksShown : kEndMarksHidden));
        return 0;
    }));
    t.AddUpdate(33705, [](ViewCommandContext&, ViewCommandState& s) {
        s.checkable = true;
        s.checked = EndMarks() != 0;
    });
    t.Add(Row(33253, -1, false, ViewUndo::Nothing, [](ViewCommandContext& c) {
        if (c.engine)
            c.engine->SetRawTextMode(c.engine->IsRawTextMode() ? 0 : 1);
        return 0;
    }));

    // Undo and redo lists.
    t.Add(HistoryStep(33413, true, 0));
    t.Add(HistoryStep(33414, false, 0));
    // The position in the array, not the id, gives the number of steps, and the ids are not in
    // numeric order. For example 33428 stands at index 2 and undoes three steps, while 33415 at
    // index 1 undoes two. Both arrays must keep as many entries as the loop below runs through.
    const int32_t undoList[] = {33427, 33415, 33428, 33429, 33430, 33431, 33432, 33433, 33434, 33435};
    const int32_t redoList[] = {33418, 33416, 33419, 33420, 33421, 33422, 33423, 33424, 33425, 33426};
    for (int32_t n = 0; n < 10; ++n)
    {
        t.Add(HistoryStep(undoList[n], true, n));
        t.Add(HistoryStep(redoList[n], false, n));
        // Each entry runs only when the history holds its n + 1 steps.
        t.AddUpdate(undoList[n], [n](ViewCommandContext& c, ViewCommandState& s) {
            s.enabled = c.view.GetUndoHistory().GetUndoCount() > n;
        });
        t.AddUpdate(redoList[n], [n](ViewCommandContext& c, ViewCommandState& s) {
            s.enabled = c.view.GetUndoHistory().GetRedoCount() > n;
        });
    }
    t.AddUpdate(33413, [](ViewCommandContext& c, ViewCommandState& s) {
        s.enabled = c.view.GetUndoHistory().GetUndoCount() > 0;
    });
    t.AddUpdate(33414, [](ViewCommandContext& c, ViewCommandState& s) {
        s.enabled = c.view.GetUndoHistory().GetRedoCount() > 0;
    });

    // Texts and technical sheets.
    t.Add(Kept(Row(33229, 104, true, ViewUndo::Nothing, [](ViewCommandContext& c) {
        // When the window cannot be created, flag 104, the mode this row is registered with, is
        // cleared by hand; otherwise the mode would stay marked with no window to end it.
        if (!CREMPTXT::Instance().Create(232, c.engine, c.database, c.window))
            ClearModeFlag(104);
        return 0;
    })));
    t.Add(Row(33378, -1, true, ViewUndo::Label, [](ViewCommandContext& c) {
        CDlgOrdreQuestions dialog(&c.view, c.database);
        // The questions are gathered before the dialog opens, and a drawing without any shows no
        // dialog at all. Only OK reports a change, so closing with Cancel records no step.
        if (dialog.CollectQuestions() <= 0)
            return 0;
        return dialog.DoModal() == IDOK ? 1 : 0;
    }));
    t.Add(Row(33093, -1, true, ViewUndo::Label, [](ViewCommandContext& c) {
        CDlgFichesTechniques dialog(&c.view);
        // OK with no sheet chosen is treated like Cancel: an empty path never reaches the
        // insertion.
        if (dialog.DoModal() != IDOK || dialog.GetResult().empty())
            return 0;
        return InsertTechnicalSheetFile(c, dialog.GetResult());
    }));

    t.Add(Row(32778, -1, true, ViewUndo::Label, [](ViewCommandContext& c) {
        // The test comes first so that the user gets an explanation instead of a command that
        // seems to do nothing. Once past it, the view is refreshed whatever the count returned.
        if (!HasTechnicalSheet(c.database))
        {
            ShowMessageBox(LanguageLibrary::GetText(kNoTechnicalSheet));
            return 0;
        }
        const int32_t removed = RefreshQuestionnaires(c.window, c.engine, c.database, 1);
        c.view.Refresh();
        return removed;
    }));
    t.Add(Row(33355, -1, true, ViewUndo::Label, [](ViewCommandContext& c) {
        // This test is stricter than the one for 32778: it looks for an entity that
        // IsTechnicalSheet accepts, so it has its own message.
        if (!HasSheetToFit(c.database))
        {
            ShowMessageBox(LanguageLibrary::GetText(kNoTechnicalSheetToFit));
            return 0;
        }
        const int32_t fitted = FitTechnicalSheet(c.engine, c.database);
        c.view.Refresh();
        return fitted;
    }));
    t.Add(Row(33112, 100, true, ViewUndo::Label, [](ViewCommandContext& c) {
        return InsertDrawingDialog(c.window, c.engine, c.database, 1.0f, std::string());
    }));
    // Paste comes back as itself when deferred, and labels its state as the insertion does.
    t.Add(Row(
        33503, 100, true, ViewUndo::Label,
        [](ViewCommandContext& c) { return PasteDrawing(c.window, c.engine, c.database); }, 33112));
    // The entities brought back are a step of their own.
    t.Add(Row(33261, -1, false, ViewUndo::Label, [](ViewCommandContext& c) {
        // Checking for erased entities first keeps an empty step out of the history: 0 is returned
        // when there is nothing to bring back, and 1 only after the call to UnEraseLast.
        if (c.database == nullptr || !c.database->HasErasedEntities())
            return 0;
        c.database->UnEraseLast(1, c.window, c.engine);
        return 1;
    }));

    // The entity found by the last right click.
    ViewCommand edit = Row(CJovGEOMView::kEditEntityCommand, -1, false, ViewUndo::Nothing, [](ViewCommandContext& c) {
        // The menu command carries no position of its own, so the point remembered by the view is
        // used, not where the pointer is when the command is chosen.
        c.view.EditEntityAt(c.view.GetRememberedX(), c.view.GetRememberedY());
        return 0;
    });
    edit.endRedraw = false;
    t.Add(edit);
    t.AddUpdate(CJovGEOMView::kEditEntityCommand, [](ViewCommandContext& c, ViewCommandState& s) {
        // The point (0, 0) stands for no remembered click. One coordinate different from zero is
        // enough: (0, 120) enables the command.
        s.enabled = c.view.GetRememberedX() != 0 || c.view.GetRememberedY() != 0;
    });
    // Only the update handlers are set here; the rows for these two ids are added further down,
    // from the "later" list.
    for (int32_t id : {33622, 33623})
        t.AddUpdate(id, [](ViewCommandContext&, ViewCommandState& s) { s.enabled = true; });

    // The rows of later command groups (each replaces its rows when it is registered) and of
    // the operations this program does not have yet.
    const std::pair<int32_t, const char*> groups[] = {
        {33231, "tablet digitising"},
        {140, "tablet set-up"},
        {127, "bridge display"},
        {129, "bridge display"},
        {33307, "bridge display"},
        {33320, "bridge settings"},
        {33239, "plot with margins"},
        {33262, "plot without margins"},
        {33408, "curve settings"},
        {33524, "curves to arcs"},
        {33271, "duplicate tolerance"},
        {33468, "parametric design"},
        {33469, "parametric design"},
        {33492, "parametric design"},
        {33511, "parametric design"},
        {33619, "parametric design"},

        {57634, "copy"},
        {57635, "cut"},
        {32982, "catalogue panels"},
        {33130, "GestBddEraseLast"},

    };
    // The flag is false for eight entries of the list, among them copy, cut and the bridge
    // display, and true for the others. The array is local, but the names are string literals, so
    // the pointers passed on stay valid after this function returns.
    for (const auto& [id, tool] : groups)
        t.Add(MissingToolCommand(id, -1,
                                 id != 140 && id != 127 && id != 129 && id != 33307 && id != 57634 && id != 57635 &&
                                     id != 32982 && id != 33130 && id != 33261,
                                 tool));

    // The rows of this half that later command groups replace when they are registered.
    const std::pair<int32_t, const char*> later[] = {
        {33345, "GestBddPlaceText"},
        {33325, "GestBddPickCopy"},
        {33113, "GSymetrieAxeHoriz"},
        {33114, "GSymetrieAxeVert"},

        {33255, "GestBddInsertPicture"},
        {33158, "GestBddResizePicture"},
        {33622, "GestBddConvertTexts"},
        {33623, "GestBddConvertTexts"},
        {33381, "GestBddReloadSubDrawing"},
        {33382, "GestBddRebuildQuestionnaire"},
        {33383, "GestBddRebuildQuestionnaires"},
        {33321, "GestBddConvertWoodFormats"},
        {33088, "DlgHach"},
        {33091, "CQuest"},
        {33089, "CCtrlBase"},

        {33240, "CCfgTrac"},
    };
    // Unlike the loop above, every entry here gets the same flag, so adding a row to this list
    // needs no change to a condition.
    for (const auto& [id, tool] : later)
        t.Add(MissingToolCommand(id, -1, true, tool));
}
