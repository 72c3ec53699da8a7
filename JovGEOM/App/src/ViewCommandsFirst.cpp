// The first half of the view's command map: navigation, creation, selection, construction,
// placement and the change commands.
#include "ViewCommandRows.h"

#include <App/CJovGEOMView.h>
#include <App/CMainFrame.h>

#include <Database/CSuperBase.h>
#include <Database/ModeFlags.h>
#include <Edit/EditViewCommands.h>
#include <Edit/MoveCopy.h>
#include <Edit/ParallelCopy.h>
#include <Edit/RepeatXY.h>
#include <Edit/RotateAboutCentre.h>
#include <Edit/ScaleByPairs.h>
#include <Edit/WindowClipping.h>
#include <Framework/ProgramProfile.h>
#include <Profile/CProfile.h>
#include <Input/ArcDimensionTools.h>
#include <Input/CCurrentSelect.h>
#include <Input/CSelect.h>
#include <Input/ConstructionCommands.h>
#include <Input/FilletCommands.h>
#include <Input/LinearDimensionTools.h>
#include <Input/PickOperations.h>
#include <Input/PointPairInput.h>
#include <Input/ShapeTools.h>
#include <Operations/CurrentBase.h>
#include <Output/CEG.h>
#include <Production/PosePlacementTools.h>
#include <Shell/DisplayFilters.h>

#include <string>

using namespace ViewRows;

namespace
{
constexpr int32_t kConstruction = 3;

int32_t Layer(const ViewCommandContext& c) { return c.engine ? c.engine->GetCurrentLayer() : 0; }
int32_t Group(const ViewCommandContext& c) { return c.engine ? c.engine->GetCurrentGroup() : 0; }
int32_t CurrentLineType(const ViewCommandContext& c) { return c.engine ? c.engine->GetCurrentLineType() : 1; }

// One pick of the selection loop: the entities found with the current selection's method join
// (or leave) the current selection. 1 when the pick found something.
int32_t SelectionStep(ViewCommandContext& c, int32_t prompt)
{
    if (c.window == nullptr || c.engine == nullptr)
        return 0;
    CSelect criterion(CurSel.GetSelectionMode(), CurSel.GetPixelAperture(), CurSel.GetListOption(), -1);
    if (SelectEntite(c.window, c.engine, &criterion, prompt) <= 0)
        return 0;
    for (int32_t i = 1; i <= criterion.GetCount(); ++i)
        if (CBdd* entity = criterion.GetAt(i))
            CurSel.Toggle(entity, 1);
    return 1;
}

// A selection loop row: the method goes to the current-selection settings first.
ViewCommand SelectionRow(int32_t id, int32_t mode, int32_t method, int32_t prompt)
{
    return Row(id, mode, true, ViewUndo::SelectionLoop, [method, prompt](ViewCommandContext& c) {
        CurSel.SetSelectionMode(method);
        return SelectionStep(c, prompt);
    });
}

// A row run by a tool's own view command, which sets its mode entries and saves its own undo
// states: the view marks the document modified and redraws.
ViewCommand DelegatedRow(int32_t id, int32_t mode, bool repost,
                         int32_t (*runner)(int32_t, CWnd*, CEG*, CSuperBase*, CUndoRedo*))
{
    return Row(id, mode, repost, ViewUndo::Tool,
               [runner](ViewCommandContext& c) { return runner(c.id, c.window, c.engine, c.database, c.undo); });
}

int32_t Construction(int32_t id, CWnd* window, CEG* engine, CSuperBase* database, CUndoRedo* undo)
{
    return RunViewConstructionCommand(id, window, engine, database, undo);
}

using CreationTool = int32_t (*)(CWnd*, CEG*, CSuperBase*, CUndoRedo*, int32_t, int32_t, int32_t, int32_t);
ViewCommand CreationRow(int32_t id, int32_t mode, CreationTool tool, int32_t lineType = -1)
{
    return Row(id, mode, true, ViewUndo::Tool, [tool, lineType](ViewCommandContext& c) {
        return tool(c.window, c.engine, c.database, &c.view.GetUndoHistory(), 0, Layer(c), Group(c),
                    lineType < 0 ? CurrentLineType(c) : lineType);
    });
}

using EntityTool = int32_t (*)(CWnd*, CEG*, CSuperBase*);
ViewCommand ToolRow(int32_t id, int32_t mode, EntityTool tool)
{
    return Row(id, mode, true, ViewUndo::Label,
               [tool](ViewCommandContext& c) { return tool(c.window, c.engine, c.database); });
}

ViewCommand DisplayFilterRow(int32_t id, int32_t mode, bool repost)
{
    // The filter commands set their own modes, save their own states and repaint.
    ViewCommand row = Row(id, mode, repost, ViewUndo::Nothing, [](ViewCommandContext& c) {
        return RunDisplayFilterCommand(c.id, c.window, c.database, c.view.DisplaySwitches(), c.undo);
    });
    return row;
}

int32_t Fit(ViewCommandContext& c)
{
    if (c.engine != nullptr && (c.database == nullptr || c.database->GetCount() > 0))
        BddRecadrer(c.engine);
    c.view.Refresh();
    return 0;
}
} // namespace

void AddFirstViewCommands(ViewCommandTable& t)
{
    // Rows whose tools are still to be bound report them as missing until then.
    for (int32_t id : {32786, 32794, 32797, 32828, 32833, 32842, 32861, 32862, 32863, 32864, 32865, 32866, 32869,
                       32870, 32871, 32876, 32878, 32882, 32889, 32948, 32949, 32951, 32953, 32962, 32964, 32965,
                       32976, 32980, 33005, 33006, 33065, 33068, 33301, 33302, 33305, 33306, 33315, 33391, 33436,
                       33498, 33518, 33525, 33620, 33621, 33634, 33703, 33707, 57607, 57608, 57609})
        t.Add(MissingToolCommand(id, -1, true, std::to_string(id)));
    // Navigation (no check of a waiting command: a zoom runs while a tool waits).
    t.Add(MissingToolCommand(32771, 2, false, "zoom window"));
    t.Add(MissingToolCommand(32772, 3, false, "zoom at a point"));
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

    // Creation tools with the current attributes (they save a state per entity).
    t.Add(Bars(CreationRow(32791, 1, &SegmentsTool)));
    t.Add(Bars(CreationRow(32905, 17, &SegmentsTool, kConstruction)));
    t.Add(Bars(CreationRow(32816, 30, &PolylineTool)));
    t.Add(Bars(CreationRow(32796, 32, &ParallelogramTool)));
    t.Add(Bars(CreationRow(33018, 68, &RectangleTool)));

    // Selection loops, methods 10 to 18.
    t.Add(SelectionRow(32790, 5, CSelect::PointPick, 41455));
    t.Add(SelectionRow(32804, 9, 11, 41516));
    t.Add(SelectionRow(33624, 203, 12, 41516));
    t.Add(SelectionRow(32807, 10, 16, 0));
    t.Add(SelectionRow(32806, 11, 15, 0));
    t.Add(SelectionRow(32808, 12, 17, 0));
    t.Add(SelectionRow(32809, 13, 18, 0));
    t.Add(Row(
        33072, -1, true, ViewUndo::Label, [](ViewCommandContext& c) { return SelectionStep(c, 41455); }, 32790));
    t.Add(Row(32884, -1, false, ViewUndo::Label, [](ViewCommandContext&) { return SelectAll(); }));
    t.Add(Row(32885, -1, false, ViewUndo::Nothing,
              [](ViewCommandContext& c) { return c.window ? BddTest(c.window, c.engine) * 0 : 0; }));

    // Display filters.
    t.Add(DisplayFilterRow(32787, -1, false));
    t.Add(DisplayFilterRow(32890, -1, false));

    // Move, copy and the edit tools.
    t.Add(ToolRow(32887, 14, &DeplaceEntite));
    t.Add(ToolRow(33646, 205, &DeplaceCopieEntite));
    t.Add(ToolRow(33390, 165, &GRotCentraleD2A));
    t.Add(ToolRow(32959, 42, &GRepeterXY));
    t.Add(ToolRow(32977, 73, &SupprFenetre));
    t.Add(Row(32975, 74, true, ViewUndo::Label,
              [](ViewCommandContext& c) { return GHomothetie(c.window, c.engine, c.database, nullptr); }));
    t.Add(Row(33640, 204, true, ViewUndo::Tool, [](ViewCommandContext& c) {
        return GLineTranslateCopy(c.window, c.engine, c.database, c.undo, Layer(c), Group(c), CurrentLineType(c));
    }));
    for (int32_t id : {32978, 33066, 33073})
        t.Add(DelegatedRow(id, -1, true, &RunEditChangeViewCommand));

    // Constructions: the construction table's rows (they set their modes and states).
    for (const ConstructionBinding& binding : ConstructionBindings())
    {
        for (int32_t id : {binding.commandId, binding.otherId})
            if (id != 0 && id != 32966)
                t.Add(DelegatedRow(id, -1, true, &Construction));
    }
    t.Add(Row(32966, -1, false, ViewUndo::Tool, [](ViewCommandContext& c) {
        return RunViewConstructionCommand(c.id, c.window, c.engine, c.database, c.undo);
    }));
    for (int32_t id : {32835, 33493, 32960})
        t.Add(DelegatedRow(id, -1, true, &RunViewFilletCommand));
    for (int32_t id : {32798, 33677, 33699})
        t.Add(DelegatedRow(id, -1, true, &RunViewLinearDimensionCommand));
    for (int32_t id : {33086, 33085})
        t.Add(DelegatedRow(id, -1, true, &RunViewArcDimensionCommand));
    for (int32_t id : {33541, 33542, 33543, 33544, 33546, 33557, 32973, 32974})
        t.Add(DelegatedRow(id, -1, true, &RunPosePlacementViewCommand));
}
