#include <Input/CurveModification.h>

#include <Database/CBdd.h>

#include <Input/ToolSupport.h>

#include <Compound/CBddNurbs.h>
#include <Database/CBddBezier.h>
#include <Framework/CWnd.h>
#include <Input/BezierEditPreview.h>
#include <Database/CBezierConfig.h>
#include <Database/CCurrentSelect.h>
#include <Database/CSelect.h>
#include <Input/PickOperations.h>

namespace
{
constexpr int32_t PickCursor = 124;
constexpr int32_t BezierType = 7;
constexpr int32_t DrawErase = 3;
constexpr int32_t DrawNormal = 0;

// One cycle's answer: the command ends, or goes on with or without a change.
enum class Cycle
{
    End,
    Unchanged,
    Changed,
};

// The curve at the point: a chain, or when asked and there is none a NURBS curve, found with
// three candidates (the current count put back after).
CBdd* FindCurve(CWnd* window, CEG* engine, CSuperBase* database, float x, float y, bool nurbsToo)
{
    CBdd* found = nullptr;
    if (!nurbsToo)
        return GestBddFindEntityAt(window, engine, BezierType, x, y, &found, database) != 0 ? found : nullptr;
    const int32_t option = CurSel.GetListOption();
    CurSel.SetListOption(3);
    if (GestBddFindEntityAt(window, engine, BezierType, x, y, &found, database) == 0 &&
        GestBddFindEntityAt(window, engine, CBddNurbs::kType, x, y, &found, database) == 0)
        found = nullptr;
    CurSel.SetListOption(option);
    return found;
}

// The single pick at the clicked point on the found curve.
void AimAt(CSelect& selection, CWnd* window, CEG* engine, float x, float y)
{
    int32_t* pick = selection.GetPickBuffer();
    pick[0] = engine->WorldToDeviceX(x);
    pick[1] = engine->WorldToDeviceY(y);
    selection.SetWnd(window);
    selection.SetEG(engine);
}

// The cycles of the three commands: a point, the curve there, act on it. act answers what the
// cycle did; the command's result is 1 once any cycle changed a curve.
template <typename Act>
int32_t RunCycles(CWnd* window, CEG* engine, CSuperBase* database, bool nurbsToo, Act act)
{
    CInputView* view = tool_support::ToolView(window, engine, database, "ModifBezier");
    if (view == nullptr)
        return 0;
    // The surface is taken for each drawing; a view that has none cannot show the edits.
    if (CDC* dc = GetViewDrawingDC(window))
        window->ReleaseDC(dc);
    else
        return 0;
    int32_t result = 0;
    for (;;)
    {
        CSAISIE input(view, engine, PickCursor, 100);
        input.SetStatusCallback(&StatusPromptPickCurve);
        input.ShowCoordinates(0);
        float x = 0.0f;
        float y = 0.0f;
        if (input.GetPoint(x, y) == 0)
        {
            input.Reset();
            return result;
        }
        CBdd* curve = FindCurve(window, engine, database, x, y, nurbsToo);
        if (curve == nullptr)
        {
            input.Reset();
            return result;
        }
        CSelect selection(CSelect::PointPick, CurSel.GetPixelAperture(), 1, -1);
        AimAt(selection, window, engine, x, y);
        const Cycle cycle = act(input, *curve, selection, CJovPoint(x, y));
        input.Reset();
        if (cycle == Cycle::End)
            return result;
        if (cycle == Cycle::Changed)
            result = 1;
    }
}

// The destination of a drag with the band installed; false when the input was cancelled.
bool AskDestination(CSAISIE& input, CSAISIE::BandFunction band, CJovPoint& to)
{
    input.SetPreviewCallback(band);
    float x = 0.0f;
    float y = 0.0f;
    if (input.GetPoint(x, y) == 0)
        return false;
    to = CJovPoint(x, y);
    return true;
}

Cycle DragBezier(CWnd* window, CEG* engine, CSAISIE& input, CBddBezier& chain, CSelect& selection,
                 const CJovPoint& from)
{
    int32_t index = -1;
    int32_t kind = -1;
    CJovPoint picked;
    if (!chain.PickControlPoint(engine, &selection, index, kind, picked, GetBezierConfig().AfficheControles))
        return Cycle::Unchanged;
    BeginBezierPreview(chain.GetCurve(), index, kind);
    CJovPoint to;
    if (!AskDestination(input, BezierBandForKind(kind), to))
        return Cycle::End;
    if (index < 0 || index >= chain.GetCurve().GetCount())
        return Cycle::Unchanged;
    DrawOnView(window, &chain, engine, DrawErase);
    // The same rule as the preview, from the same point, so the curve lands where it was shown.
    chain.GetCurve().MovePoint(index, kind, from, to);
    DrawOnView(window, &chain, engine, DrawNormal);
    return Cycle::Changed;
}

Cycle DragNurbs(CWnd* window, CEG* engine, CSAISIE& input, CBddNurbs& curve, CSelect& selection, const CJovPoint& from)
{
    BezierEditPreview.nurbsControlPoint = 0;
    CJovPoint picked;
    if (!curve.PickControlPoint(engine, &selection, BezierEditPreview.nurbsControlPoint, picked,
                                GetBezierConfig().AfficheControles))
        return Cycle::Unchanged;
    BezierEditPreview.nurbs = &curve;
    CJovPoint to;
    const bool answered = AskDestination(input, &RubberBandNurbsControlPoint, to);
    // The preview never outlives the edit: the curve may go with the next undo.
    BezierEditPreview.nurbs = nullptr;
    if (!answered)
        return Cycle::End;
    const int32_t index = BezierEditPreview.nurbsControlPoint;
    if (index < 0 || index >= curve.GetControlPointCount())
        return Cycle::Unchanged;
    DrawOnView(window, &curve, engine, DrawErase);
    curve.MoveControlPoint(index, from, to);
    DrawOnView(window, &curve, engine, DrawNormal);
    return Cycle::Changed;
}
} // namespace

int32_t ModifBezier(CWnd* window, CEG* engine, CSuperBase* database)
{
    return RunCycles(window, engine, database, true,
                     [&](CSAISIE& input, CBdd& curve, CSelect& selection, const CJovPoint& from) {
                         if (auto* chain = dynamic_cast<CBddBezier*>(&curve))
                             return DragBezier(window, engine, input, *chain, selection, from);
                         if (auto* nurbs = dynamic_cast<CBddNurbs*>(&curve))
                             return DragNurbs(window, engine, input, *nurbs, selection, from);
                         return Cycle::Unchanged;
                     });
}

int32_t ModifBezierInsertNode(CWnd* window, CEG* engine, CSuperBase* database)
{
    return RunCycles(window, engine, database, false, [&](CSAISIE&, CBdd& curve, CSelect& selection, const CJovPoint&) {
        auto* chain = dynamic_cast<CBddBezier*>(&curve);
        int32_t index = -1;
        int32_t kind = -1;
        CJovPoint picked;
        if (chain == nullptr ||
            !chain->PickControlPoint(engine, &selection, index, kind, picked, GetBezierConfig().AfficheControles) ||
            kind != BezierPickCurve)
            return Cycle::Unchanged;
        DrawOnView(window, chain, engine, DrawErase);
        const float direction = chain->PickDirection(engine, &selection);
        chain->GetCurve().InsertNode(picked, direction, index, GetBezierConfig().ControlesSymetriques);
        DrawOnView(window, chain, engine, DrawNormal);
        return Cycle::Changed;
    });
}

int32_t ModifBezierDeleteNode(CWnd* window, CEG* engine, CSuperBase* database)
{
    return RunCycles(window, engine, database, false, [&](CSAISIE&, CBdd& curve, CSelect& selection, const CJovPoint&) {
        auto* chain = dynamic_cast<CBddBezier*>(&curve);
        int32_t index = -1;
        int32_t kind = -1;
        CJovPoint picked;
        if (chain == nullptr ||
            !chain->PickControlPoint(engine, &selection, index, kind, picked, GetBezierConfig().AfficheControles) ||
            (kind != BezierPickStartNode && kind != BezierPickEndNode))
            return Cycle::Unchanged;
        DrawOnView(window, chain, engine, DrawErase);
        const bool removed = chain->GetCurve().DeleteNode(index, kind);
        if (removed && chain->GetCurve().GetCount() == 0)
        {
            chain->SetErased(1, 0);
            chain->SetHidden(1);
        }
        if (chain->IsErased() == 0)
            DrawOnView(window, chain, engine, DrawNormal);
        return removed ? Cycle::Changed : Cycle::Unchanged;
    });
}

int32_t RunViewCurveModificationCommand(int32_t commandId, CWnd* window, CEG* engine, CSuperBase* database,
                                        CUndoRedo* undo)
{
    int32_t (*command)(CWnd*, CEG*, CSuperBase*) = nullptr;
    int32_t modeFlag = 0;
    switch (commandId)
    {
    case ModifBezierCommandId:
        command = &ModifBezier;
        modeFlag = 178;
        break;
    case ModifBezierInsertNodeCommandId:
        command = &ModifBezierInsertNode;
        modeFlag = 176;
        break;
    case ModifBezierDeleteNodeCommandId:
        command = &ModifBezierDeleteNode;
        modeFlag = 177;
        break;
    default:
        return 0;
    }
    return tool_support::RunModeCommand(modeFlag, commandId, database, undo,
                                        [&] { return command(window, engine, database); });
}
