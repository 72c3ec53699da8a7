#include <Database/CCurrentSelect.h>
#include <Database/CListe.h>
#include <Database/CSelect.h>
#include <Input/CurveCommands.h>
#include <Input/PickOperations.h>

#include <Compound/CBddNurbs.h>
#include <Database/CBdd.h>
#include <Framework/CWnd.h>
#include <Database/CBddBezier.h>
#include <Database/CBddSeg.h>
#include <Database/CSuperBase.h>
#include <Database/ModeFlags.h>
#include <Des99Format/Des99Format.h>
#include <Database/CBezierCurve.h>
#include <Geometry/MathFunctions.h>
#include <Input/CurvesToArcs.h>
#include <Output/CEG.h>
#include <Compound/CUndoRedo.h>
#include <Services/TraceLog.h>

#include <memory>
#include <new>
#include <string>
#include <vector>

namespace
{
constexpr int32_t PickCurvePrompt = 212;

bool IsCurve(const CBdd* entity)
{
    return entity != nullptr && (entity->GetType() == des99::kTypeBezier || entity->GetType() == CBddNurbs::kType);
}

// The view's surface for one drawing, given back at once: no context is held across a pick.
void DrawNow(CWnd* window, CBdd* entity, CEG* engine, int32_t mode) { DrawOnView(window, entity, engine, mode); }

void DrawList(CWnd* window, CListe* list, CEG* engine)
{
    if (CDC* dc = GetViewDrawingDC(window))
    {
        list->DrawAll(dc, engine, 0, nullptr);
        window->ReleaseDC(dc);
    }
}

// The traces of a command given no window, engine or database.
bool CheckCommand(const char* name, CWnd* window, CEG* engine, CSuperBase* database)
{
    if (window == nullptr)
        TraceLog(std::string("Dans ") + name + " pCWnd est nul");
    else if (engine == nullptr)
        TraceLog(std::string("Dans  ") + name + " pEG est nul ");
    else if (database == nullptr)
        TraceLog(std::string("Dans  ") + name + " pSB est nul ");
    return window != nullptr && engine != nullptr && database != nullptr;
}

// The chain of a splitting operation, or null with its trace line. An erase-locked chain could
// not be erased and would stay beside what replaces it: it is refused without a trace.
CBddBezier* ChainToSplit(CSuperBase* database, CBdd* entity)
{
    if (database == nullptr)
    {
        TraceLog("Dans DissocierCourbeBezier pSB est nul");
        return nullptr;
    }
    if (entity == nullptr)
    {
        TraceLog("Dans  DissocierCourbeBezier pEntiteBezier est nul ");
        return nullptr;
    }
    auto* chain = dynamic_cast<CBddBezier*>(entity);
    if (chain == nullptr || entity->GetType() != des99::kTypeBezier)
    {
        TraceLog("Dans  DissocierCourbeBezier pEntiteBezier  n'est pas un CBddBezier");
        return nullptr;
    }
    return (chain->GetLocks() & des99::kLockErase) != 0 ? nullptr : chain;
}

// Adds the entities made for source to the database and a new list, then takes the source out of
// the drawing. They are all made before anything changes, so that running out of memory
// leaves the drawing as it was.
CListe* ReplaceWithNew(CSuperBase* database, CBdd* source, std::vector<std::unique_ptr<CBdd>>& created)
{
    auto list = std::make_unique<CListe>();
    for (std::unique_ptr<CBdd>& made : created)
    {
        CBdd* entity = made.release();
        database->AddEntity(entity);
        list->AddReference(entity);
    }
    source->SetSelected(0);
    source->SetHidden(1);
    source->SetErased(1, 1);
    return list.release();
}

// How a splitting command processes its working list: each chain of at least minimum cubics is
// erased from the screen and replaced by what split gives, drawn at once; the others are drawn
// again as they were. 1 when one was replaced.
int32_t ProcessChains(CWnd* window, CEG* engine, CSuperBase* database, const std::vector<CBdd*>& curves,
                      int32_t minimum, CListe* (*split)(CSuperBase*, CBdd*))
{
    int32_t result = 0;
    for (CBdd* entity : curves)
    {
        auto* chain = dynamic_cast<CBddBezier*>(entity);
        const int32_t again = entity->IsSelected() != 0 ? 4 : 0;
        if (chain == nullptr || entity->GetType() != des99::kTypeBezier || chain->GetCurve().GetCount() < minimum)
        {
            DrawNow(window, entity, engine, again);
            continue;
        }
        DrawNow(window, entity, engine, 3);
        CListe* list = split(database, entity);
        if (list == nullptr)
        {
            DrawNow(window, entity, engine, again);
            continue;
        }
        result = 1;
        DrawList(window, list, engine);
        list->RemoveAll();
        delete list;
    }
    return result;
}

// The common pass of the three commands: the accepted curves of the current selection once, or
// picked curves one at a time until a pick fails; process answers for each working list and the
// command answers 1 when any pass did.
template <typename Process>
int32_t RunCurvePasses(CWnd* window, CEG* engine, bool acceptNurbs, Process process)
{
    int32_t result = 0;
    std::vector<CBdd*> curves;
    CurSel.Compact();
    if (CurSel.GetCount() > 0)
    {
        for (int32_t i = 1; i <= CurSel.GetCount(); ++i)
        {
            CBdd* entity = CurSel.GetAt(i);
            if (entity != nullptr && (entity->GetType() == des99::kTypeBezier || (acceptNurbs && IsCurve(entity))))
                curves.push_back(entity);
        }
        return process(curves);
    }
    for (;;)
    {
        CBdd* picked = nullptr;
        if (PickCurve(window, engine, PickCurvePrompt, &picked) == 0)
            return result;
        curves.assign(1, picked);
        if (process(curves) != 0)
            result = 1;
    }
}
} // namespace

int32_t PickCurve(CWnd* window, CEG* engine, int32_t prompt, CBdd** curve, float* x, float* y)
{
    CSelect criterion(CSelect::PointPick, CurSel.GetPixelAperture(), CurSel.GetListOption(), -1);
    criterion.SetWorldAperture(CurSel.GetWorldAperture());
    criterion.SetCoordinateSpace(CurSel.GetCoordinateSpace());
    if (SelectEntite(window, engine, &criterion, prompt) == 0)
        return 0;
    CBdd* found = nullptr;
    for (int32_t i = 1; i <= criterion.GetCount(); ++i)
    {
        CBdd* entity = criterion.GetAt(i);
        if (found == nullptr && IsCurve(entity))
            found = entity;
        else if (entity != nullptr)
            DrawNow(window, entity, engine, 0);
    }
    if (found == nullptr)
        return 0;
    if (curve != nullptr)
        *curve = found;
    if (x != nullptr && y != nullptr)
    {
        *x = engine->GetLastPointX();
        *y = engine->GetLastPointY();
    }
    return 1;
}

CListe* DissocierCourbeBezier(CSuperBase* database, CBdd* entity)
{
    CBddBezier* chain = ChainToSplit(database, entity);
    if (chain == nullptr)
        return nullptr;
    const CBezierCurve curve = chain->GetCurve();
    if (curve.GetCount() <= 1)
        return nullptr;
    std::vector<std::unique_ptr<CBdd>> created;
    try
    {
        for (int32_t i = 0; i < curve.GetCount(); ++i)
            created.push_back(std::make_unique<CBddBezier>(CBezierCurve(curve.GetAt(i)), chain->IsHidden(),
                                                           chain->GetAssoList(), chain->GetLayer(),
                                                           chain->GetLineType(), chain->GetGroup()));
        return ReplaceWithNew(database, chain, created);
    }
    catch (const std::bad_alloc&)
    {
        TraceLog("Dans DissocierCourbeBezier plus de memoire");
        return nullptr;
    }
}

CListe* DissocierCourbeBezierEnSegments(CSuperBase* database, CBdd* entity)
{
    CBddBezier* chain = ChainToSplit(database, entity);
    if (chain == nullptr)
        return nullptr;
    const std::vector<CJovPoint> points = chain->GetCurve().GetPolyline();
    if (points.empty())
        return nullptr;
    std::vector<std::unique_ptr<CBdd>> created;
    try
    {
        for (size_t i = 1; i < points.size(); ++i)
        {
            const CJovPoint& a = points[i - 1];
            const CJovPoint& b = points[i];
            float angle = 0.0f;
            float length = 0.0f;
            GetSegmentAngleLength(a.GetX(), a.GetY(), b.GetX(), b.GetY(), &angle, &length);
            created.push_back(std::make_unique<CBddSeg>(
                (a.GetX() + b.GetX()) / 2.0f, (a.GetY() + b.GetY()) / 2.0f, angle, length / 2.0f, chain->IsHidden(),
                chain->GetAssoList(), chain->GetLayer(), chain->GetLineType(), chain->GetGroup(), -1, -1));
        }
        return ReplaceWithNew(database, chain, created);
    }
    catch (const std::bad_alloc&)
    {
        TraceLog("Dans DissocierCourbeBezierEnSegments plus de memoire");
        return nullptr;
    }
}

int32_t SaisieDissocierCourbeBezier(CWnd* window, CEG* engine, CSuperBase* database, int32_t, int32_t, int32_t)
{
    if (!CheckCommand("SaisieDissocierCourbeBezier", window, engine, database))
        return 0;
    return RunCurvePasses(window, engine, false, [&](const std::vector<CBdd*>& curves) {
        return ProcessChains(window, engine, database, curves, 2, &DissocierCourbeBezier);
    });
}

int32_t SaisieDissocierCourbeBezierEnSegments(CWnd* window, CEG* engine, CSuperBase* database, int32_t, int32_t,
                                              int32_t)
{
    if (!CheckCommand("SaisieDissocierCourbeBezier", window, engine, database))
        return 0;
    return RunCurvePasses(window, engine, false, [&](const std::vector<CBdd*>& curves) {
        return ProcessChains(window, engine, database, curves, 1, &DissocierCourbeBezierEnSegments);
    });
}

int32_t SaisieBezier2Circles(CWnd* window, CEG* engine, CSuperBase* database, int32_t, int32_t, int32_t)
{
    if (!CheckCommand("SaisieBezier2Circles", window, engine, database))
        return 0;
    return RunCurvePasses(window, engine, true, [&](const std::vector<CBdd*>& curves) {
        CListe list;
        for (CBdd* curve : curves)
            list.AddReference(curve);
        CDC* dc = GetViewDrawingDC(window);
        const int32_t converted = GestBddCurvesToArcs(database, &list, dc, engine) ? 1 : 0;
        if (dc != nullptr)
            window->ReleaseDC(dc);
        list.RemoveAll();
        return converted;
    });
}

int32_t RunViewCurveCommand(int32_t commandId, CWnd* window, CEG* engine, CSuperBase* database, CUndoRedo* undo)
{
    int32_t (*command)(CWnd*, CEG*, CSuperBase*, int32_t, int32_t, int32_t) = nullptr;
    int32_t modeFlag = 0;
    switch (commandId)
    {
    case SplitBezierCommandId:
        command = &SaisieDissocierCourbeBezier;
        modeFlag = 174;
        break;
    case BezierToSegmentsCommandId:
        command = &SaisieDissocierCourbeBezierEnSegments;
        modeFlag = 175;
        break;
    case CurvesToArcsCommandId:
        command = &SaisieBezier2Circles;
        modeFlag = 191;
        break;
    default:
        return 0;
    }
    SetModeFlag(modeFlag);
    const int32_t result = command(window, engine, database, 0, 0, 0);
    ClearModeFlag(modeFlag);
    if (result != 0 && undo != nullptr)
        undo->SaveState(database, commandId);
    return result;
}
