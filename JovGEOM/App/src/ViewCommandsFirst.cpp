// The first half of the view's command map: navigation, creation, selection, construction,
// placement and the change commands.
#include "ViewCommandRows.h"

#include <App/CJovGEOMView.h>
#include <App/CMainFrame.h>

#include <Database/CSuperBase.h>
#include <Database/ModeFlags.h>
#include <Edit/CutAtIntersections.h>
#include <Edit/EditViewCommands.h>
#include <Input/MoveCopy.h>
#include <Edit/ParallelCopy.h>
#include <Edit/RepeatXY.h>
#include <Edit/RotateAboutCentre.h>
#include <Edit/ScaleByPairs.h>
#include <Edit/WindowClipping.h>
#include <Services/ProgramProfile.h>
#include <Profile/CProfile.h>
#include <Formulas/ArcDimensionTools.h>
#include <Database/CCurrentSelect.h>
#include <Database/CSelect.h>
#include <Input/ConstructionCommands.h>
#include <Input/FilletCommands.h>
#include <Formulas/LinearDimensionTools.h>
#include <Input/PickOperations.h>
#include <Input/PointPairInput.h>
#include <Input/ShapeTools.h>
#include <Database/CurrentBase.h>
#include <Operations/DeletionCommands.h>
#include <Compound/CUndoRedo.h>
#include <Output/CEG.h>
#include <Production/PosePlacementTools.h>
#include <App/AppDocument.h>
#include <DialogWidgets/ControlDialogs.h>
#include <DialogWidgets/DimensionSettingsPanel.h>
#include <DialogWidgets/SettingsDialogs.h>
#include <DialogWidgets/TextDialogs.h>
#include <Edit/ScaleXY.h>
#include <Edit/Stretch.h>
#include <Files/DrawingInsertion.h>
#include <Input/CreationTools.h>
#include <Input/PointInput.h>
#include <Compound/EntityWalk.h>
#include <Operations/LineReport.h>
#include <Operations/PlacementCommands.h>
#include <Input/TextSettings.h>
#include <Operations/TextStyleCommands.h>
#include <Production/AutoValidate.h>
#include <Production/Imposition.h>
#include <Production/SemiAutoProfiles.h>

#include <Services/LanguageLibrary.h>
#include <Services/StatusMessage.h>

#include <QCursor>

#include <algorithm>

#include <string>

using namespace ViewRows;

namespace
{
// Line type of the segments drawn by command 32905, whatever the current line type is.
constexpr int32_t kConstruction = 3;
constexpr int kFocusedText = 62409;
constexpr int kOriginPrompt = 62766;

// These three read the engine's current attributes at the moment of the call. Without an engine
// the layer and group fall back to 0 and the line type to 1.
int32_t Layer(const ViewCommandContext& c) { return c.engine ? c.engine->GetCurrentLayer() : 0; }
int32_t Group(const ViewCommandContext& c) { return c.engine ? c.engine->GetCurrentGroup() : 0; }
int32_t CurrentLineType(const ViewCommandContext& c) { return c.engine ? c.engine->GetCurrentLineType() : 1; }

// The mouse cursor in the view's pixels: false when it lies outside the view.
bool CursorInView(const ViewCommandContext& c, int32_t& x, int32_t& y)
{
    // Screen coordinates become view coordinates: with the view's corner at (200, 100), a cursor
    // at (250, 130) gives (50, 30). x and y are filled even when the result is false.
    const QPoint at = c.view.mapFromGlobal(QCursor::pos());
    x = at.x();
    y = at.y();
    return c.view.rect().contains(at);
}

// Deleting: the current selection at once, else pick after pick until a pick deletes nothing,
// one undo state after each deletion.
int32_t DeleteCommand(ViewCommandContext& c)
{
    // The command's row is ViewUndo::Tool, so the states have to be saved here; a context without
    // undo history skips that.
    const auto saved = [&c] {
        if (c.undo != nullptr)
            c.undo->SaveState(c.database, 32842);
    };
    if (CurSel.GetCount() > 0)
    {
        if (BddSupprSel(c.window, c.engine) == 0)
            return 0;
        saved();
        return 1;
    }
    int32_t deleted = 0;
    // Saving before the next pick gives each deletion its own undo step. A result other than 1
    // ends the loop.
    while (BddSupprDesigne(c.window, c.engine) == 1)
    {
        saved();
        c.view.Refresh();
        deleted = 1;
    }
    return deleted;
}

// A change at the cursor (deleting, a line type), labelled with the delete command's text.
ViewCommand AtCursorRow(int32_t id, int32_t (*change)(ViewCommandContext&, int32_t, int32_t))
{
    return Row(
        id, -1, false, ViewUndo::Label,
        [change](ViewCommandContext& c) {
            // A cursor outside the view yields 0, so no undo state is saved. The row is not
            // reposted, which means the cursor is read as soon as the command arrives.
            int32_t x = 0, y = 0;
            return CursorInView(c, x, y) ? change(c, x, y) : 0;
        },
        32842);
}

// Cut line and crease: the entities under the cursor when the command comes from a key over the
// view; from a menu or a bar, the current selection, else the lines the user picks one after the
// other until Esc. One state labelled with the delete command's text after each change.
ViewCommand LineTypeRow(int32_t id, uint8_t lineType)
{
    // Tries three sources in turn: the cursor, the current selection, then repeated picks. The
    // first one that applies ends the search, and the line type is fixed when the row is built.
    return Row(id, -1, true, ViewUndo::Tool, [lineType](ViewCommandContext& c) {
        const auto saved = [&c] {
            c.view.SetModified();
            if (c.undo != nullptr)
                c.undo->SaveState(c.database, 32842);
        };
        int32_t x = 0, y = 0;
        // If the cursor is over the view but nothing was changed there, the command goes on to the
        // selection instead of stopping.
        if (CursorInView(c, x, y) && GestBddSetLineTypeAt(c.window, c.engine, x, y, lineType) == 1)
        {
            saved();
            return 1;
        }
        if (CurSel.GetCount() > 0)
        {
            // A selection in which nothing changed ends the command; it does not fall through to
            // picking.
            if (GestBddSetLineTypeSel(c.window, c.engine, lineType) == 0)
                return 0;
            saved();
            return 1;
        }
        int32_t changed = 0;
        // A step of 0 ends the picking, 1 means a change, and another value is a pick without a
        // change, after which the user may pick again.
        for (int32_t step = GestBddSetLineTypeDesigne(c.window, c.engine, lineType); step != 0;
             step = GestBddSetLineTypeDesigne(c.window, c.engine, lineType))
        {
            if (step != 1)
                continue;
            saved();
            c.view.Refresh();
            changed = 1;
        }
        // 1 if at least one pick changed something, even though the last step was 0.
        return changed;
    });
}

// One pick of the selection loop: the entities found with the current selection's method join
// (or leave) the current selection. 1 when the pick found something.
int32_t SelectionStep(ViewCommandContext& c, int32_t prompt)
{
    if (c.window == nullptr || c.engine == nullptr)
        return 0;
    // The pick goes into a temporary selection that copies the current method, aperture and list
    // option, so the current selection stays untouched until something is found.
    CSelect criterion(CurSel.GetSelectionMode(), CurSel.GetPixelAperture(), CurSel.GetListOption(), -1);
    if (SelectEntite(c.window, c.engine, &criterion, prompt) <= 0)
        return 0;
    // Toggling makes a second pick of the same entity take it out again. Entries count from 1.
    for (int32_t i = 1; i <= criterion.GetCount(); ++i)
        if (CBdd* entity = criterion.GetAt(i))
            CurSel.Toggle(entity, 1);
    // The answer says that the pick found entities, not that the selection grew; it keeps a
    // SelectionLoop row asking for the next pick.
    return 1;
}

// A selection loop row: the method goes to the current-selection settings first.
ViewCommand SelectionRow(int32_t id, int32_t mode, int32_t method, int32_t prompt)
{
    return Row(id, mode, true, ViewUndo::SelectionLoop, [method, prompt](ViewCommandContext& c) {
        // Set again on each pass, as the operation runs once per pick. The method also stays in
        // CurSel after the command, where row 33072 uses it.
        CurSel.SetSelectionMode(method);
        return SelectionStep(c, prompt);
    });
}

// Has the signature of ViewRunner, so that the construction rows can be made with Delegated.
int32_t Construction(int32_t id, CWnd* window, CEG* engine, CSuperBase* database, CUndoRedo* undo)
{
    return RunViewConstructionCommand(id, window, engine, database, undo);
}

using CreationTool = int32_t (*)(CWnd*, CEG*, CSuperBase*, CUndoRedo*, int32_t, int32_t, int32_t, int32_t);
// Row for a tool that receives the undo history and saves its own states. A negative lineType
// stands for the current one.
ViewCommand CreationRow(int32_t id, int32_t mode, CreationTool tool, int32_t lineType = -1)
{
    return Row(id, mode, true, ViewUndo::Tool, [tool, lineType](ViewCommandContext& c) {
        // Layer, group and line type are read when the command runs, not when the table is filled,
        // so a change made in between is followed.
        return tool(c.window, c.engine, c.database, &c.view.GetUndoHistory(), 0, Layer(c), Group(c),
                    lineType < 0 ? CurrentLineType(c) : lineType);
    });
}

int32_t Fit(ViewCommandContext& c)
{
    // An empty database keeps its window; with no database at all the engine is still asked to
    // fit. The refresh comes in both cases.
    if (c.engine != nullptr && (c.database == nullptr || c.database->GetCount() > 0))
        BddRecadrer(c.engine);
    c.view.Refresh();
    return 0;
}

using CurveTool = int32_t (*)(CWnd*, CEG*, CSuperBase*, int32_t, int32_t, int32_t);
// Row for a tool without access to the undo history: the view saves one labelled state after it,
// where a CreationRow tool saves its own.
ViewCommand EntityRow(int32_t id, int32_t mode, CurveTool tool)
{
    return Row(id, mode, true, ViewUndo::Label, [tool](ViewCommandContext& c) {
        return tool(c.window, c.engine, c.database, Layer(c), Group(c), CurrentLineType(c));
    });
}

// Stores the current window as the previous one, the previous and home windows usable.
void StorePrevious(CEG& engine)
{
    // Has to run before the window changes, since it reads the engine's present limits.
    engine.SetPreviousWindow(engine.GetWindowXMin(), engine.GetWindowYMin(), engine.GetWindowXMax(),
                             engine.GetWindowYMax(), engine.GetWindowMode());
    engine.SetPreviousWindowValid(1);
    engine.SetHomeWindowValid(1);
}

int32_t ZoomWindow(ViewCommandContext& c)
{
    float x1 = 0.0f, y1 = 0.0f, x2 = 0.0f, y2 = 0.0f;
    // Both points are needed before anything is stored, so a cancel at either one leaves the
    // window and the previous window as they were.
    if (c.engine == nullptr || GestBddGetPoint(c.window, c.engine, &x1, &y1, 41453, 30) != 1 ||
        GestBddGetPoint(c.window, c.engine, &x2, &y2, 41453, 30) != 1)
        return 0;
    if (x1 == x2 || y1 == y2)
        return 0; // a window of no size shows nothing
    StorePrevious(*c.engine);
    // The corners may be picked in any order: (50, 40) and (10, 90) give the window from (10, 40)
    // to (50, 90).
    c.engine->SetWindow(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2));
    return 0;
}

int32_t ZoomOutAtPoint(ViewCommandContext& c)
{
    float x = 0.0f, y = 0.0f;
    if (c.engine == nullptr || GestBddGetPoint(c.window, c.engine, &x, &y, 41454, 10) != 1)
        return 0;
    StorePrevious(*c.engine);
    // The sizes are read before SetWindow changes them.
    const float w = c.engine->GetWindowWidth();
    const float h = c.engine->GetWindowHeight();
    // Centres the window on the point at twice the size: with a width of 100 and x at 30, it runs
    // from -70 to 130.
    c.engine->SetWindow(x - w, y - h, x + w, y + h);
    return 0;
}

int32_t PanTwoPoints(ViewCommandContext& c)
{
    float x1 = 0.0f, y1 = 0.0f, x2 = 0.0f, y2 = 0.0f;
    if (c.engine == nullptr || GestBddGetTwoPoints(c.window, c.engine, &x1, &y1, &x2, &y2, 0, 0) != 1)
        return 0;
    StorePrevious(*c.engine);
    // The shift goes from the first point to the second: (10, 10) then (30, 15) pans by (20, 5).
    c.engine->Pan(x2 - x1, y2 - y1);
    return 0;
}

int32_t OriginAtPoint(ViewCommandContext& c)
{
    float x = 0.0f, y = 0.0f;
    // The input of mode 10 shows no prompt of its own.
    ShowStatusMessage(LanguageLibrary::GetText(kOriginPrompt));
    if (c.engine == nullptr || GestBddGetPoint(c.window, c.engine, &x, &y, 0, 10) != 1)
        return 0;
    // The origin moves first and the pan makes up for it: a new origin at (20, 5) is followed by a
    // pan of (-20, -5).
    GestBddSetOrigin(x, y);
    // The drawing stays where it was on screen.
    c.engine->Pan(-x, -y);
    // Unlike the zooms, this counts as a change, so its ViewUndo::Label row saves a state.
    return 1;
}
} // namespace

// Fills the table with this half's rows. Order matters, because a later Add for the same id wins:
// the missing-tool rows come last and replace a row added earlier here, such as 32951.
void AddFirstViewCommands(ViewCommandTable& t)
{
    // Navigation (no check of a waiting command: a zoom runs while a tool waits).
    t.Add(Row(32771, 2, false, ViewUndo::Nothing, &ZoomWindow));
    // A row with repost false and a mode of its own can run inside a waiting tool; its mode is set
    // and cleared around the operation.
    t.Add(Row(32772, 3, false, ViewUndo::Nothing, &ZoomOutAtPoint));
    t.Add(Row(33302, 39, false, ViewUndo::Nothing, &PanTwoPoints));
    t.Add(Row(33301, 38, true, ViewUndo::Label, &OriginAtPoint));
    t.Add(Row(33370, 146, false, ViewUndo::Nothing, [](ViewCommandContext& c) {
        if (c.engine)
            c.engine->ZoomPrevious();
        return 0;
    }));
    t.Add(Row(33369, 147, false, ViewUndo::Nothing, [](ViewCommandContext& c) {
        if (c.engine)
            c.engine->ZoomHome();
        return 0;
    }));
    t.Add(Row(32784, -1, false, ViewUndo::Nothing, [](ViewCommandContext& c) {
        c.view.Refresh();
        return 0;
    }));
    t.Add(Row(32785, -1, false, ViewUndo::Nothing, &Fit));
    t.Add(Row(32889, -1, false, ViewUndo::Nothing, [](ViewCommandContext& c) {
        c.view.Refresh();
        c.view.setFocus();
        ShowStatusMessage(LanguageLibrary::GetText(kFocusedText));
        return 0;
    }));
    // Does nothing, but having a row makes ExecuteCommand report the id as handled.
    t.Add(Row(33436, -1, false, ViewUndo::Nothing, [](ViewCommandContext&) { return 0; }));
    for (int32_t id : {33005, 33006})
        t.Add(Row(id, -1, false, ViewUndo::Nothing, [](ViewCommandContext& c) {
            // One operation serves both ids: 33006 stores 1 and 33005 stores 0.
            const bool white = c.id == 33006;
            GetProgramProfile().WriteProfileInt("Preferences", "Fond Ecran", white ? 1 : 0);
            if (CMainFrame* frame = CMainFrame::Get())
                frame->update();
            c.view.RedrawNow();
            return 0;
        }));
    t.Add(Row(33498, -1, false, ViewUndo::Nothing, [](ViewCommandContext&) {
        if (CMainFrame* frame = CMainFrame::Get())
            frame->LoadCommandBarLayout(CMainFrame::kDefaultLayout);
        return 0;
    }));
    t.AddUpdate(33498, [](ViewCommandContext&, ViewCommandState& s) { s.enabled = true; });
    // Writes the same default layout that command 33498 loads back.
    t.Add(Row(33518, -1, false, ViewUndo::Nothing, [](ViewCommandContext&) {
        if (CMainFrame* frame = CMainFrame::Get())
            frame->SaveCommandBarLayout(CMainFrame::kDefaultLayout);
        return 0;
    }));
    // The document handles this id itself; a view without a document ignores it.
    t.Add(Row(33703, -1, false, ViewUndo::Nothing, [](ViewCommandContext& c) {
        if (AppDocument* document = c.view.GetDocument())
            document->OnCommand(c.id);
        return 0;
    }));

    // Printing.
    for (int32_t id : {57607, 57608})
    {
        // 57607 is reposted, so a waiting tool stops first, while 57608 prints at once. The flag
        // passed to PrintCommand is true for 57608.
        ViewCommand print = Row(id, -1, id == 57607, ViewUndo::Nothing, [](ViewCommandContext& c) {
            c.view.PrintCommand(c.id == 57608);
            return 0;
        });
        // Without the end redraw, RunCommandRow skips EndCommand; with mode -1 there is no mode
        // flag to clear either.
        print.endRedraw = false;
        t.Add(print);
    }
    ViewCommand preview = Row(57609, -1, true, ViewUndo::Nothing, [](ViewCommandContext& c) {
        c.view.PrintPreviewCommand();
        return 0;
    });
    preview.endRedraw = false;
    t.Add(preview);

    // Panels and settings dialogs.
    // The text panel clears modes 15 and 134 when it closes.
    t.Add(Kept(Second(Row(32797, 15, true, ViewUndo::Nothing,
                          [](ViewCommandContext& c) {
                              GestBddOpenTextDialog(c.window, c.engine, c.database, c.undo);
                              return 0;
                          }),
                      134)));
    // Modes 35 and 134 are both set before the panel is created and stay set when the row ends.
    t.Add(Kept(Second(Row(32953, 35, false, ViewUndo::Nothing,
                          [](ViewCommandContext& c) {
                              DlgCote().Create(CDlgCote::TemplateId, &c.view);
                              return 0;
                          }),
                      134)));
    // DoModal returns when the dialog closes, so mode 8 is set just while it is open and needs no
    // Kept.
    t.Add(Row(32882, 8, false, ViewUndo::Nothing, [](ViewCommandContext& c) {
        CDlgCurSel dialog(&c.view);
        dialog.DoModal();
        return 0;
    }));
    t.Add(Row(33306, -1, false, ViewUndo::Nothing, [](ViewCommandContext& c) {
        CPenParamBis dialog(&c.view, c.window);
        dialog.DoModal();
        // The pen controls are refreshed whatever the dialog answered.
        if (CMainFrame* frame = CMainFrame::Get())
            frame->RefreshPenControls();
        return 0;
    }));
    t.Add(Row(32949, -1, false, ViewUndo::Nothing, [](ViewCommandContext&) {
        ToggleAutoValidate();
        return 0;
    }));
    t.Add(Row(32833, -1, false, ViewUndo::Nothing, [](ViewCommandContext& c) {
        GestBddRapportLignes(0, c.window);
        return 0;
    }));

    // Text tools on the selected or picked texts; the last three set the justification.
    using TextTool = int32_t (*)(CWnd*, CEG*);
    // Command id, then mode, then tool: 32871 sets mode 155 and runs GTexteSouligne. Mode 160 is
    // absent because the font command below uses it.
    const std::pair<int32_t, std::pair<int32_t, TextTool>> textTools[] = {
        {32871, {155, &GTexteSouligne}}, {32870, {156, &GTexteItalique}}, {32869, {157, &GTexteGras}},
        {32866, {158, &GTexteAgrandir}}, {32865, {159, &GTexteReduire}},  {32864, {161, &GTexteOrienter}},
        {32863, {162, &GTexteLorg1}},    {32862, {163, &GTexteLorg2}},    {32861, {164, &GTexteLorg3}},
    };
    for (const auto& [id, tool] : textTools)
    {
        // The lambda keeps its own copy of the function pointer, since the table is local and gone
        // by the time a command runs.
        const TextTool run = tool.second;
        t.Add(Row(id, tool.first, true, ViewUndo::Label,
                  [run](ViewCommandContext& c) { return run(c.window, c.engine); }));
    }
    // Font: the face is asked first, from the text settings' one; the texts take it, the settings
    // stay as they were.
    t.Add(Row(33391, 160, true, ViewUndo::Label, [](ViewCommandContext& c) {
        float height = TextSettings.size;
        int32_t weight = TextSettings.fontWeight, style = TextSettings.style, underline = TextSettings.underline;
        std::string face = TextSettings.faceName;
        // A cancelled font dialog answers 0, so neither the texts nor the undo history change.
        if (!ChooseTextFont(&c.view, height, weight, style, underline, face))
            return 0;
        return GTextePolice(c.window, c.engine, face);
    }));
    for (int32_t id : {32871, 32869, 33391})
        t.AddUpdate(id, [](ViewCommandContext&, ViewCommandState& s) {
            // The default of 0 leaves these commands enabled; a stored value of 1 or more disables
            // them.
            s.enabled = GetProgramProfile().GetProfileInt("Preferences", "FichiersForcerV8", 0) < 1;
        });

    // Creation tools with the current attributes (they save a state per entity).
    t.Add(Bars(CreationRow(32791, 1, &SegmentsTool)));
    // Same tool as 32791, but with line type 3 in place of the current one and a mode entry of its
    // own.
    t.Add(Bars(CreationRow(32905, 17, &SegmentsTool, kConstruction)));
    t.Add(Bars(CreationRow(32816, 30, &PolylineTool)));
    t.Add(Bars(CreationRow(32796, 32, &ParallelogramTool)));
    t.Add(Bars(CreationRow(33018, 68, &RectangleTool)));
    t.Add(Bars(EntityRow(32794, 21, &ToolCircleCentreRadius)));
    t.Add(Row(32951, 34, true, ViewUndo::Label,
              [](ViewCommandContext& c) { return GestBddPlacePoints(c.window, c.engine, c.database, 0, 0, 0); }));
    t.Add(Bars(EntityRow(32828, 31, &ToolEllipseArc)));
    // The ids 33251, 33363 and 33365 run the imposed-input tools (ViewCommandsSecond.cpp); these three
    // creation tools keep those tools' mode entries under ids of their own.
    t.Add(Bars(EntityRow(33720, 124, &ToolEllipseTypedAxes)));
    t.Add(Bars(EntityRow(33721, 142, &ToolCutCircleInCreaseArc)));
    t.Add(Bars(EntityRow(33722, 144, &ToolCreaseArcInCutCircle)));
    // The arc tools take one more argument than EntityRow's function type allows, so their rows
    // are written out. Bars resets the imposed direction and dimension to 0 before the tool
    // starts.
    t.Add(Bars(Row(33305, 4, true, ViewUndo::Label, [](ViewCommandContext& c) {
        return ToolArcCentreStartEnd(c.window, c.engine, c.database, 0, Layer(c), Group(c), CurrentLineType(c));
    })));
    t.Add(Bars(Row(33315, 69, true, ViewUndo::Label, [](ViewCommandContext& c) {
        return ToolArcThreePoints(c.window, c.engine, c.database, 0, Layer(c), Group(c), CurrentLineType(c));
    })));

    // Selection loops, methods 10 to 18.
    t.Add(SelectionRow(32790, 5, CSelect::PointPick, 41455));
    // Only the method, the mode and the prompt differ between these rows; a prompt of 0 is passed
    // on as it is.
    t.Add(SelectionRow(32804, 9, 11, 41516));
    t.Add(SelectionRow(33624, 203, 12, 41516));
    t.Add(SelectionRow(32807, 10, 16, 0));
    t.Add(SelectionRow(32806, 11, 15, 0));
    t.Add(SelectionRow(32808, 12, 17, 0));
    t.Add(SelectionRow(32809, 13, 18, 0));
    // A single pick with the method already in CurSel, without a loop. It is labelled with the id
    // of the point pick, and a pick that finds nothing saves no state.
    t.Add(Row(
        33072, -1, true, ViewUndo::Label, [](ViewCommandContext& c) { return SelectionStep(c, 41455); }, 32790));
    t.Add(Row(32884, -1, false, ViewUndo::Label, [](ViewCommandContext&) { return SelectAll(); }));
    // Multiplying by 0 drops the result, so clearing the selection is not reported as a change.
    // Copying ends with this command.
    t.Add(Row(32885, -1, false, ViewUndo::Nothing,
              [](ViewCommandContext& c) { return c.window ? BddTest(c.window, c.engine) * 0 : 0; }));

    // Deleting and retyping.
    t.Add(Row(32842, 6, true, ViewUndo::Tool, &DeleteCommand));
    // The cut command runs this row from inside its own. With repost false, the deletion and its
    // undo state are done when ExecuteCommand returns.
    t.Add(
        Row(32964, -1, false, ViewUndo::Label, [](ViewCommandContext& c) { return BddSupprSel(c.window, c.engine); }));
    // Deletes at the cursor through AtCursorRow, so it answers 0 when the mouse is outside the
    // view.
    t.Add(AtCursorRow(32965,
                      [](ViewCommandContext& c, int32_t x, int32_t y) { return BddSuppr(c.window, c.engine, x, y); }));
    // These two rows differ just in the line type they set.
    t.Add(LineTypeRow(33620, LineTypes::Cut));
    t.Add(LineTypeRow(33621, LineTypes::Crease));

    // Move, copy and the edit tools.
    t.Add(ToolRow(32887, 14, &DeplaceEntite));
    // ToolRow uses the command's id as the undo label and saves one state if the tool reports a
    // change.
    t.Add(ToolRow(33646, 205, &DeplaceCopieEntite));
    t.Add(ToolRow(33390, 165, &GRotCentraleD2A));
    t.Add(ToolRow(32959, 42, &GRepeterXY));
    t.Add(ToolRow(32977, 73, &SupprFenetre));
    // The tool gets the undo history and saves its states itself, hence ViewUndo::Tool; a Label
    // row would add one more at the end.
    t.Add(Row(33065, 77, true, ViewUndo::Tool,
              [](ViewCommandContext& c) { return GTranslaterDeformer(c.window, c.engine, c.database, c.undo); }));
    // Scaling by pairs of points saves a state after each copy itself.
    t.Add(Row(33634, 75, true, ViewUndo::Tool,
              [](ViewCommandContext& c) { return GHomothetie(c.window, c.engine, c.database, c.undo); }));
    t.Add(ToolRow(32976, 76, &GAffinite));
    // With endRedraw off, mode 70 is cleared directly and EndCommand is not called.
    ViewCommand cut = ToolRow(32878, 70, &GCouperIntersections);
    cut.endRedraw = false;
    t.Add(cut);
    t.Add(EntityRow(33068, 80, &ToolOblong));
    t.Add(Row(32980, 81, true, ViewUndo::Label,
              [](ViewCommandContext& c) { return MergeDrawingDialog(c.window, c.engine, c.database, 1.0f); }));
    // The two imposing tools take the engine before the window, so they do not fit ToolRow and are
    // wrapped by hand.
    t.Add(Row(32948, 22, true, ViewUndo::Label,
              [](ViewCommandContext& c) { return StepAndRepeatPoses(c.engine, c.window, c.database); }));
    t.Add(Row(33525, 193, true, ViewUndo::Label,
              [](ViewCommandContext& c) { return ImposeFromExistingPoses(c.engine, c.window, c.database); }));
    t.Add(Delegated(32876, true, false, &RunProfileViewCommand));
    // Same tool as 33634 with a null undo history: the row saves one state for the whole command
    // instead of one per copy.
    t.Add(Row(32975, 74, true, ViewUndo::Label,
              [](ViewCommandContext& c) { return GHomothetie(c.window, c.engine, c.database, nullptr); }));
    // Gets both the undo history and the current attributes, a combination that neither EntityRow
    // nor ToolRow passes.
    t.Add(Row(33640, 204, true, ViewUndo::Tool, [](ViewCommandContext& c) {
        return GLineTranslateCopy(c.window, c.engine, c.database, c.undo, Layer(c), Group(c), CurrentLineType(c));
    }));
    for (int32_t id : {32978, 33066, 33073})
        t.Add(Delegated(id, true, false, &RunEditChangeViewCommand));

    // Constructions: the construction table's rows (they set their modes and states).
    for (const ConstructionBinding& binding : ConstructionBindings())
    {
        // A binding can name two command ids, and 0 marks an unused one. 32966 is left out because
        // its row below must not be reposted.
        for (int32_t id : {binding.commandId, binding.otherId})
            if (id != 0 && id != 32966)
                t.Add(Delegated(id, true, false, &Construction));
    }
    // With repost false this construction runs at once, even while another tool waits for input.
    t.Add(Row(32966, -1, false, ViewUndo::Tool, [](ViewCommandContext& c) {
        return RunViewConstructionCommand(c.id, c.window, c.engine, c.database, c.undo);
    }));
    // These ids share one runner per loop, which tells them apart by the id it is given. Delegated
    // turns a negative answer into 0.
    for (int32_t id : {32835, 33493, 32960})
        t.Add(Delegated(id, true, false, &RunViewFilletCommand));
    for (int32_t id : {32798, 33677, 33699})
        t.Add(Delegated(id, true, false, &RunViewLinearDimensionCommand));
    for (int32_t id : {33086, 33085})
        t.Add(Delegated(id, true, false, &RunViewArcDimensionCommand));
    for (int32_t id : {33541, 33542, 33543, 33544, 33546, 33557, 32973, 32974})
        t.Add(Delegated(id, true, false, &RunPosePlacementViewCommand));

    // The rows of this half that later command groups replace when they are registered.
    const std::pair<int32_t, const char*> later[] = {
        {32951, "GestBddInputPoints"},
        {32962, "GSymetrieAxe"},
        {32786, "3D look panel"},
        {33707, "print to PDF"},
    };
    for (const auto& [id, tool] : later)
    {
        // The 3D look panel and the PDF print are not reposted, so their message appears without
        // stopping a waiting tool.
        const bool repost = id != 32786 && id != 33707;
        t.Add(MissingToolCommand(id, -1, repost, tool));
    }
}
