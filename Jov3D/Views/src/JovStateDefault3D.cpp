/*
 * Turns mouse events in the 3D views into picks, camera moves and cursor changes.
 * JovStateDefault3D asks the view for the names under a pixel, looks up the entity they stand for
 * and hands the result to OnPick, OnNoPick, OnHighlight or OnPickHybrid. _pickEntities and
 * _pickSubEntities decide both the mode passed to the view and how a pick reads the names.
 * JovStateDefaultWPicking3D adds panning, rotating and zooming; a rotation needs OnRButtonDown
 * first, which starts the track ball drag that OnRButtonUp ends.
 */
#include <Jov3DViews/JovStateDefault3D.h>

#include <Jov3DViews/Jov3DView.h>
#include <Jov3DViews/Jov3DViewAssembly.h>
#include <Jov3DViews/JovStateManager3D.h>

#include <Jov3D/Jov3DStrings.h>

#include <JovFactory/JovAVisitorSelect.h>
#include <JovFactory/JovAssembly.h>
#include <JovFactory/JovConditionId.h>
#include <JovFactory/JovConditionIsType.h>
#include <JovFactory/JovConditionNot.h>
#include <JovFactory/JovConditionAnd.h>
#include <JovFactory/JovFactoryBase.h>
#include <JovFactory/JovFilter.h>
#include <JovFactory/JovSolid.h>
#include <JovFactory/JovVisitorSelect.h>

#include <JovBasics/IntersectionHelpers.h>
#include <JovBasics/JovContactPoint.h>

#include <Journal/CGlobalLog.h>

#include <QPoint>

#include <string>

namespace
{
const char* const kSource = "JovStateDefault3D";
constexpr int kReady = 57345;

void Log(nsCLog::eSeverity severity, const char* function, const std::string& text)
{
    Journal::CGlobalLog::writeLog(kSource, 0, function, severity, text);
}

JovEntities::JovEntity* SelectInAssembly(CJov3DViewAssembly* view, unsigned int id)
{
    JovEntities::JovAssembly* assembly = view->GetAssembly();
    if (assembly == nullptr)
        return nullptr;
    JovEntities::JovAVisitorSelect select(static_cast<int>(id));
    assembly->ProcessVisitor(&select);
    return select.HasSolids() ? select.GetSolids().front() : nullptr;
}

// With shapesToo false, an entity that satisfies JovConditionIsType is rejected although its id
// matches. The result is the first match, or null without a factory or a match.
JovEntities::JovEntity* SelectInFactory(JovStateManager3D* manager, unsigned int id, bool shapesToo)
{
    JovEntities::JovFactoryBase* factory = manager->GetFactory();
    if (factory == nullptr)
        return nullptr;
    JovEntities::JovCondition* condition = new JovEntities::JovConditionId(id);
    if (!shapesToo)
        condition = new JovEntities::JovConditionAnd(
            condition, new JovEntities::JovConditionNot(new JovEntities::JovConditionIsType()));
    JovEntities::JovVisitorSelect select;
    factory->ProcessVisitor(&select, JovEntities::JovFilter(condition));
    return select.GetEntities().empty() ? nullptr : select.GetEntities().front();
}

// How far along the ray a point lies.
double Along(const JovBasics::JovRay& ray, const Point_3& point) { return (point - ray.Point()) * ray.Direction(); }
} // namespace

CJov3DView* JovStateDefault3D::ViewOf(JovTools::JovStateManager* manager)
{
    auto* manager3D = dynamic_cast<JovStateManager3D*>(manager);
    return manager3D != nullptr ? manager3D->GetView() : nullptr;
}

// Mode 3 stands for both kinds, 2 for entities and 1 for sub-entities. On 0 the callers return
// before any callback, OnNoPick included.
int JovStateDefault3D::PickingMode(const char* function) const
{
    if (_pickEntities && _pickSubEntities)
        return 3;
    if (_pickEntities)
        return 2;
    if (_pickSubEntities)
        return 1;
    Log(nsCLog::DEBUG, function, "Picking mode not handled!");
    return 0;
}

void JovStateDefault3D::TryAndPick(JovTools::JovStateManager* manager, unsigned int& x, unsigned int& y)
{
    const int mode = PickingMode("JovStateDefault3D::TryAndPick");
    CJov3DView* view = ViewOf(manager);
    if (mode == 0 || view == nullptr)
        return;
    std::vector<unsigned int> names;
    if (!view->Pick(mode, QPoint(static_cast<int>(x), static_cast<int>(y)), -1, names) || names.empty())
    {
        OnNoPick(manager, x, y);
        return;
    }
    JovEntities::JovEntity* entity = nullptr;
    if (_pickEntities)
    {
        if (auto* assemblyView = dynamic_cast<CJov3DViewAssembly*>(view))
            entity = SelectInAssembly(assemblyView, names[0]);
        else
            entity = SelectInFactory(static_cast<JovStateManager3D*>(manager), names[0], false);
    }
    unsigned int subEntity = 0;
    // The entity name comes first when entities are picked, so the sub-entity is at index 1,
    // otherwise at 0. With both kinds on, names 12 and 7 mean entity 12 and sub-entity 7; with
    // sub-entities alone, a single 7 is the sub-entity.
    const size_t at = _pickEntities ? 1 : 0;
    if (_pickSubEntities && names.size() > at)
    {
        subEntity = names[at];
        Log(nsCLog::INFO, "JovStateDefault3D::TryAndPick", "Sub entity picked :" + std::to_string(subEntity));
    }
    // entity is null when only sub-entities are picked or the lookup fails, and subEntity is 0
    // when no such name came back, so overrides of OnPick must accept both.
    OnPick(manager, entity, subEntity);
}

void JovStateDefault3D::TryAndHighlight(JovTools::JovStateManager* manager, unsigned int& x, unsigned int& y)
{
    const int mode = PickingMode("JovStateDefault3D::TryAndHighlight");
    CJov3DView* view = ViewOf(manager);
    if (mode == 0 || view == nullptr)
        return;
    // ViewOf returned a view, which proves that its dynamic_cast to this type succeeded, so the
    // static_cast holds.
    auto* manager3D = static_cast<JovStateManager3D*>(manager);
    const int depth =
        manager3D->GetRenderer() != nullptr ? manager3D->GetRenderer()->GetPickingArguments().GetNoNames() : -1;
    std::vector<unsigned int> names;
    // A miss ends silently here, while TryAndPick reports it through OnNoPick.
    if (!view->Pick(mode, QPoint(static_cast<int>(x), static_cast<int>(y)), depth, names) || names.empty())
        return;
    if (JovEntities::JovEntity* entity = SelectInFactory(manager3D, names[0], true))
        OnHighlight(entity, 0);
}

void JovStateDefault3D::TryAndPickHybrid(JovTools::JovStateManager* manager, unsigned int& x, unsigned int& y)
{
    const int mode = PickingMode("JovStateDefault3D::TryAndPickHybrid");
    CJov3DView* view = ViewOf(manager);
    if (mode == 0 || view == nullptr)
        return;
    const int depth = _pickEntities != _pickSubEntities ? 1 : -1;
    const QPoint point(static_cast<int>(x), static_cast<int>(y));
    std::vector<unsigned int> names;
    if (!view->Pick(mode, point, depth, names) || names.empty())
    {
        OnNoPick(manager, x, y);
        return;
    }
    JovEntities::JovEntity* entity = nullptr;
    // Only an assembly view yields an entity here. In other views, or with entity picking off, the
    // solid below is null and the method ends without a callback.
    if (_pickEntities)
        if (auto* assemblyView = dynamic_cast<CJov3DViewAssembly*>(view))
        {
            entity = SelectInAssembly(assemblyView, names[0]);
            if (entity == nullptr)
                Log(nsCLog::WARNING, "JovStateDefault3D::TryAndPickHybrid",
                    "no entity found with Id =" + std::to_string(names[0]));
        }
    unsigned int subEntity = 0;
    const size_t at = _pickEntities ? 1 : 0;
    if (_pickSubEntities && names.size() > at)
    {
        subEntity = names[at];
        Log(nsCLog::INFO, "JovStateDefault3D::TryAndPickHybrid", "Sub entity picked :" + std::to_string(subEntity));
    }
    auto* solid = dynamic_cast<JovEntities::JovSolid*>(entity);
    if (solid == nullptr)
        return;
    // The solid gives its hit nearest to the ray's start on either side; the start lies on the
    // near plane and what is behind it is out of sight. Moving the start past a hit behind keeps
    // every hit ahead where it was in order, so the first hit found ahead is the nearest one.
    JovBasics::JovRay ray = view->GetPickingRay(point);
    JovBasics::JovContactPoint first;
    JovBasics::JovContactPoint second;
    bool ahead = false;
    // Say the solid is hit at -5 and 8 along the ray. The hit at -5 is nearer, so the start moves
    // to 5; the hits then lie at -10 and 3, and the second one wins. No hit is skipped, as one
    // between 0 and 5 would have been returned first. Each further step doubles in length, and the
    // limit of 64 ends the loop if no hit ahead turns up.
    for (int attempt = 0; attempt < 64 && !ahead; ++attempt)
    {
        if (!solid->GetRayIntersection(view->GetStrategy(), static_cast<int>(subEntity), ray, first, second))
            return;
        const double t = Along(ray, first.GetPoint());
        ahead = t >= 0;
        // Two points taken one unit apart along the old ray keep its direction for the new one.
        if (!ahead)
            ray = JovBasics::JovRay(ray.Point(-t), ray.Point(-t + 1.0));
    }
    if (!ahead)
        return;
    OnPickHybrid(manager, entity, subEntity, first, second);
}

// Asks for mode 2 whatever the picking flags say. Names 1000 to 1005 are the handles and become 0
// to 5, so 1003 gives 3; -1 means no view, no hit or another name.
int JovStateDefault3D::PickHandle(JovTools::JovStateManager* manager, unsigned int x, unsigned int y)
{
    CJov3DView* view = ViewOf(manager);
    std::vector<unsigned int> names;
    if (view == nullptr || !view->Pick(2, QPoint(static_cast<int>(x), static_cast<int>(y)), -1, names) || names.empty())
        return -1;
    const unsigned int name = names.front();
    return name >= 1000 && name <= 1005 ? static_cast<int>(name - 1000) : -1;
}

// ---- the default state of the 3D views

void JovStateDefaultWPicking3D::Initialize(JovTools::JovStateManager* manager)
{
    JovStateDefault3D::Initialize(manager);
    StartPicking(true, false);
}

void JovStateDefaultWPicking3D::OnMouseMove(JovTools::JovStateManager* manager, unsigned int flags, unsigned int x,
                                            unsigned int y)
{
    CJov3DView* view = ViewOf(manager);
    const QPoint point(static_cast<int>(x), static_cast<int>(y));
    // The left button outranks the right one. Without capture a held button neither pans nor
    // rotates, and the move goes on to plane tracking if that is enabled. Pan runs before the base
    // handler receives the new position and measures from the stored one.
    if (view != nullptr && (flags & 1u) != 0 && view->HasCapture())
        view->Pan(QPoint(static_cast<int>(_cursorX), static_cast<int>(_cursorY)), point);
    else if (view != nullptr && (flags & 2u) != 0 && view->HasCapture())
        view->Rotate(point);
    else if (view != nullptr && IsPlaneIntersectionTrackingEnabled())
    {
        Point_3 crossing;
        // OnPlaneIntersect is called only when the ray through the pixel meets the plane.
        if (JovBasics::IntersectionHelpers::IntersectRayPlane(_planePoint, _planeNormal, view->GetPickingRay(point),
                                                              crossing))
            OnPlaneIntersect(manager, crossing);
    }
    UpdateCursor(true);
    JovStateDefault3D::OnMouseMove(manager, flags, x, y);
}

bool JovStateDefaultWPicking3D::OnMouseWheel(JovTools::JovStateManager* manager, unsigned int, int16_t delta,
                                             unsigned int, unsigned int)
{
    // Negation promotes the value to int, hence the cast back: a delta of 120 reaches Zoom as
    // -120.
    if (CJov3DView* view = ViewOf(manager))
        view->Zoom(static_cast<int16_t>(-delta));
    return true;
}

void JovStateDefaultWPicking3D::OnRButtonDown(JovTools::JovStateManager* manager, unsigned int, unsigned int x,
                                              unsigned int y)
{
    // The widget is taken first so that the cursor can change even if no mouse move has come
    // before.
    TakeCursorHost(manager);
    _rightDown = true;
    if (CJov3DView* view = ViewOf(manager))
        view->GetTrackBall().StartDrag(static_cast<int>(x), static_cast<int>(y));
    UpdateCursor(true);
}

void JovStateDefaultWPicking3D::OnRButtonUp(JovTools::JovStateManager* manager, unsigned int, unsigned int,
                                            unsigned int)
{
    _rightDown = false;
    if (CJov3DView* view = ViewOf(manager))
        view->GetTrackBall().MouseUp();
    UpdateView(manager);
    UpdateCursor(true);
}

void JovStateDefaultWPicking3D::OnLButtonDown(JovTools::JovStateManager* manager, unsigned int flags, unsigned int x,
                                              unsigned int y)
{
    TakeCursorHost(manager);
    _leftDown = true;
    JovStateDefault3D::OnLButtonDown(manager, flags, x, y);
    UpdateCursor(true);
}

void JovStateDefaultWPicking3D::OnLButtonUp(JovTools::JovStateManager* manager, unsigned int flags, unsigned int x,
                                            unsigned int y)
{
    _leftDown = false;
    JovStateDefault3D::OnLButtonUp(manager, flags, x, y);
    UpdateCursor(true);
}

void JovStateDefaultWPicking3D::OnLButtonDblClk(JovTools::JovStateManager* manager, unsigned int flags, unsigned int x,
                                                unsigned int y)
{
    JovStateDefault3D::OnLButtonDblClk(manager, flags, x, y);
    UpdateCursor(true);
}

void JovStateDefaultWPicking3D::OnKeyDown(JovTools::JovStateManager* manager, unsigned int key, unsigned int,
                                          unsigned int)
{
    // Quits whatever the state id, while a 2D state with id 0 stays.
    if (key == KEY_ESCAPE)
        Quit(manager);
}

std::string JovStateDefaultWPicking3D::GetStatusText() const { return LoadJov3DString(kReady).value_or(std::string()); }

int JovStateDefaultWPicking3D::GetCursorKind(bool) const
{
    // Left wins when both buttons are down. Kind 4 shows the move shape and 9 the closed hand;
    // with no button held, the idle kind applies.
    if (_leftDown)
        return 4;
    if (_rightDown)
        return 9;
    return _idleCursorKind;
}
