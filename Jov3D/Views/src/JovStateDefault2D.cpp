/*
 * Handles mouse and keyboard in the 2D drawing views and offers the picking, selection and command
 * helpers that 2D states build on. A pixel goes through PickingSetup, which yields a drawing point
 * and a tolerance; a visitor then walks the factory under ViewFilter and reports what lies near
 * that point. JovStateDefault2D uses such picks to toggle selection, open the edit dialogs and
 * change pens. Segment edits, arc edits and deletions go through the document's command history.
 * The handlers share the last mouse position: drags measure from it and key presses pick at it.
 */
#include <Jov3DViews/JovStateDefault2D.h>

#include <Jov3DViews/Jov2DView.h>
#include <Jov3DViews/JovStateManager2D.h>
#include <Jov3DViews/Win32Input.h>

#include <Jov3D/CommandDelete.h>
#include <Jov3D/CommandModifyArc.h>
#include <Jov3D/CommandModifySegment.h>
#include <Jov3D/Jov3DDoc.h>
#include <Jov3D/Jov3DStrings.h>
#include <Jov3DWidgets/Dlg2DDefinePoint.h>
#include <Jov3DWidgets/DlgEditArc.h>
#include <Jov3DWidgets/DlgEditSegment.h>

#include <JovMFCUtilities/CJovGraphicsGdiPlus.h>
#include <JovTools/JovVisitorCollectSelectedEntities.h>
#include <JovTools/JovVisitorGetSelectedEntities.h>
#include <JovTools/JovVisitorPicking2D.h>
#include <JovTools/JovVisitorPicking2DPoint.h>
#include <JovTools/JovVisitorPickingPointOfEntity.h>
#include <JovTools/JovVisitorSelectEntities.h>

#include <JovFactory/JovArc.h>
#include <JovFactory/JovConditionExclude.h>
#include <JovFactory/JovConditionGroupsAndLayers.h>
#include <JovFactory/JovConditionIs2D.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovGraphics.h>
#include <JovFactory/JovPen.h>
#include <JovFactory/JovSegment.h>

#include <QComboBox>
#include <QPoint>
#include <QDialog>

namespace
{
// The cast gives null both for a null manager and for one of another kind, so one null check in
// the callers covers both.
JovStateManager2D* Manager2D(JovTools::JovStateManager* manager) { return dynamic_cast<JovStateManager2D*>(manager); }

// The manager with its view, factory and renderer, and the drawing point and tolerance of the
// pixel; null when one is missing or the renderer refuses the position.
JovStateManager2D* PickingSetup(JovTools::JovStateManager* manager, unsigned int x, unsigned int y, Point_2& point,
                                double& tolerance)
{
    JovStateManager2D* m = Manager2D(manager);
    if (m == nullptr || m->GetView() == nullptr || m->GetFactory() == nullptr || m->GetRenderer() == nullptr)
        return nullptr;
    if (!m->GetRenderer()->GetPickingBox(static_cast<int>(x), static_cast<int>(y), point, tolerance))
        return nullptr;
    return m;
}

// snap is written even when its point is too far away, so it counts only when the result is true.
// With a tolerance of 0.5, a squared distance of 0.16 passes against 0.25, while 0.36 does not.
bool PickPointWithFilter(JovTools::JovStateManager* manager, unsigned int x, unsigned int y, Point_2& cursorPoint,
                         Picking2D::PointOfEntity& snap, const JovEntities::JovFilter& extra)
{
    double tolerance = 0.0;
    JovStateManager2D* m = PickingSetup(manager, x, y, cursorPoint, tolerance);
    if (m == nullptr)
        return false;
    JovTools::JovVisitorPicking2DPoint visitor(cursorPoint);
    m->GetFactory()->ProcessVisitor(&visitor, Picking2D::ViewFilter(manager) && extra);
    snap = visitor.GetPointOfEntity();
    // The visitor's distance is squared: compare it with the squared tolerance, so that the snap
    // radius is the picking tolerance at every zoom.
    return visitor.HasCandidate() && visitor.Distance() < tolerance * tolerance;
}

CJov3DDoc* DocumentOf(JovTools::JovStateManager* manager) { return GetDocument2D(manager); }

// The caller must have checked that the manager has a view with a document, as OnLButtonDblClk
// does; both are used here without a test.
void EditSegment(JovStateManager2D* manager, JovEntities::JovSegment* segment)
{
    CJov3DDoc* document = manager->GetView()->GetDocument();
    CDlgEditSegment dialog(manager->GetView());
    dialog.m_factory = &document->GetFactory();
    // These values serve twice: they fill the dialog, and they go into the command beside the new
    // ones as the state before the edit. Cancelling leaves before a command exists, so the segment
    // and the history stay as they were.
    const auto old = UNDO::CommandModifySegment::ValuesOf(*segment);
    dialog.m_pen = old.pen;
    dialog.m_group = old.group;
    dialog.m_layer = old.layer;
    dialog.m_sourceX = old.p0.x();
    dialog.m_sourceY = old.p0.y();
    dialog.m_targetX = old.p1.x();
    dialog.m_targetY = old.p1.y();
    if (dialog.exec() != QDialog::Accepted)
        return;
    const UNDO::CommandModifySegment::Values values{dialog.m_pen, dialog.m_group, dialog.m_layer,
                                                    Point_2(dialog.m_sourceX, dialog.m_sourceY),
                                                    Point_2(dialog.m_targetX, dialog.m_targetY)};
    document->GetHistory().Run(new UNDO::CommandModifySegment(32946, manager->GetFactory(), segment, old, values));
}

// Works as EditSegment does and has the same precondition. The radius and both angles pass between
// arc values, dialog and command unconverted, so all three must use the same units.
void EditArc(JovStateManager2D* manager, JovEntities::JovArc* arc)
{
    CJov3DDoc* document = manager->GetView()->GetDocument();
    CDlgEditArc dialog(manager->GetView());
    dialog.m_factory = &document->GetFactory();
    const auto old = UNDO::CommandModifyArc::ValuesOf(*arc);
    dialog.m_pen = old.pen;
    dialog.m_group = old.group;
    dialog.m_layer = old.layer;
    dialog.m_centerX = old.center.x();
    dialog.m_centerY = old.center.y();
    dialog.m_radius = old.radius;
    dialog.m_startAngle = old.angle0;
    dialog.m_endAngle = old.angle1;
    if (dialog.exec() != QDialog::Accepted)
        return;
    const UNDO::CommandModifyArc::Values values{
        dialog.m_pen,    dialog.m_group,      dialog.m_layer,   Point_2(dialog.m_centerX, dialog.m_centerY),
        dialog.m_radius, dialog.m_startAngle, dialog.m_endAngle};
    document->GetHistory().Run(new UNDO::CommandModifyArc(32946, manager->GetFactory(), arc, old, values));
}
} // namespace

// Without a view there are no visibility lists to test, and the filter only asks for 2D entities.
// With a view, an entity must also pass the test of visible groups and layers, which keeps hidden
// ones out of picks that use this filter.
JovEntities::JovFilter Picking2D::ViewFilter(JovTools::JovStateManager* manager)
{
    JovEntities::JovFilter is2D(new JovEntities::JovConditionIs2D());
    JovStateManager2D* m = Manager2D(manager);
    if (m == nullptr || m->GetView() == nullptr)
        return is2D;
    return is2D && JovEntities::JovFilter(new JovEntities::JovConditionGroupsAndLayers(
                       m->GetView()->GetVisibleGroups(), m->GetView()->GetVisibleLayers()));
}

bool PickEntities2D(JovTools::JovState*, JovTools::JovStateManager* manager, unsigned int x, unsigned int y,
                    std::vector<JovEntities::JovEntity2D*>& entities)
{
    Point_2 point;
    double tolerance = 0.0;
    JovStateManager2D* m = PickingSetup(manager, x, y, point, tolerance);
    if (m == nullptr)
        return false;
    JovTools::JovVisitorPicking2D visitor(point, tolerance);
    m->GetFactory()->ProcessVisitor(&visitor, Picking2D::ViewFilter(manager));
    entities = visitor.GetEntities();
    return !entities.empty();
}

JovEntities::JovEntity2D* PickEntity2D(JovTools::JovState* state, JovTools::JovStateManager* manager, unsigned int x,
                                       unsigned int y)
{
    std::vector<JovEntities::JovEntity2D*> entities;
    // Two or more entities within reach count as no pick, because nothing here could decide
    // between them. The caller gets null, just as for a click on empty space.
    if (!PickEntities2D(state, manager, x, y, entities) || entities.size() != 1)
        return nullptr;
    return entities.front();
}

bool PickPoint2D(JovTools::JovState*, JovTools::JovStateManager* manager, unsigned int x, unsigned int y,
                 Point_2& cursorPoint, Picking2D::PointOfEntity& snap)
{
    return PickPointWithFilter(manager, x, y, cursorPoint, snap, JovEntities::JovFilter());
}

// The excluded entities are filtered out before the visitor measures distances, so a nearer point
// on one of them cannot hide a point on another entity.
bool PickPoint2DExcluding(JovTools::JovState*, JovTools::JovStateManager* manager, unsigned int x, unsigned int y,
                          Point_2& cursorPoint, Picking2D::PointOfEntity& snap,
                          const std::vector<const JovEntities::JovEntity*>& excluded)
{
    return PickPointWithFilter(manager, x, y, cursorPoint, snap,
                               JovEntities::JovFilter(new JovEntities::JovConditionExclude(excluded)));
}

// point first receives the drawing position of the pixel, and only a hit replaces it with the
// entity's own point. After a false result it may hold the cursor position, while entity,
// pointType and pointIndex are untouched.
bool PickPointOfEntity2D(JovTools::JovState*, JovTools::JovStateManager* manager, unsigned int x, unsigned int y,
                         JovEntities::JovEntity2D*& entity, Point_2& point, int& pointType, int& pointIndex)
{
    double tolerance = 0.0;
    JovStateManager2D* m = PickingSetup(manager, x, y, point, tolerance);
    if (m == nullptr)
        return false;
    JovTools::JovVisitorPickingPointOfEntity visitor(point, tolerance);
    m->GetFactory()->ProcessVisitor(&visitor, Picking2D::ViewFilter(manager));
    if (!visitor.PointFound())
        return false;
    entity = visitor.Entity();
    point = visitor.PointCoord();
    pointType = visitor.PointType();
    pointIndex = visitor.PointIndex();
    return true;
}

unsigned char GetCurrentPenCode(JovTools::JovStateManager* manager)
{
    JovStateManager2D* m = Manager2D(manager);
    const QComboBox* combo =
        m != nullptr && m->GetView() != nullptr ? m->GetView()->ToolbarCombo(CJov2DView::ID_SELECT_PEN_TYPE) : nullptr;
    // Only index 1 selects the fold pen. Index 0, a combo box with no choice made (index -1) and a
    // missing view or combo box give the cut pen.
    return combo != nullptr && combo->currentIndex() == 1 ? JovEntities::JovPen::PENFOLD : JovEntities::JovPen::PENCUT;
}

// Asking for the group can change the document: a factory without groups gets one named Group 0,
// and that one is returned. GetCurrentLayer does the same for layers.
const JovEntities::JovGroup* GetCurrentGroup(JovTools::JovStateManager* manager)
{
    CJov3DDoc* document = DocumentOf(manager);
    if (document == nullptr)
        return nullptr;
    if (!document->GetFactory().GetGroups().empty())
        return document->GetCurrentGroup();
    return document->GetFactory().CreateNewGroup("Group 0");
}

const JovEntities::JovLayer* GetCurrentLayer(JovTools::JovStateManager* manager)
{
    CJov3DDoc* document = DocumentOf(manager);
    if (document == nullptr)
        return nullptr;
    if (!document->GetFactory().GetLayers().empty())
        return document->GetCurrentLayer();
    return document->GetFactory().CreateNewLayer("Layer 0");
}

// p and q are opposite corners, in either order. For p (0, 0) and q (4, 3) the corners are (0, 0),
// (4, 0), (4, 3) and (0, 3); the remainder by 4 joins the last one back to the first.
void DrawWindow2D(JovEntities::JovGraphics* renderer, const Point_2& p, const Point_2& q)
{
    const Point_2 corners[4] = {p, Point_2(q.x(), p.y()), q, Point_2(p.x(), q.y())};
    for (int k = 0; k < 4; ++k)
        renderer->DrawSegment2D(corners[k], corners[(k + 1) % 4]);
}

CJov3DDoc* GetDocument2D(JovTools::JovStateManager* manager)
{
    JovStateManager2D* m = Manager2D(manager);
    return m != nullptr && m->GetView() != nullptr ? m->GetView()->GetDocument() : nullptr;
}

// The caller gives the command away: without a document it is deleted here and the result is
// false, otherwise the pointer goes to the history. Callers can therefore pass a new object
// directly.
bool RunCommand2D(JovTools::JovStateManager* manager, UNDO::Command* command)
{
    if (CJov3DDoc* document = GetDocument2D(manager))
        return document->GetHistory().Run(command);
    delete command;
    return false;
}

// snapKind stays 5 unless an entity point was found and snap is on. With snap off the search still
// runs, but the raw cursor position is returned.
Point_2 PickInputPoint2D(JovTools::JovState* state, JovTools::JovStateManager* manager, unsigned int x, unsigned int y,
                         bool snap, int& snapKind)
{
    snapKind = 5;
    Point_2 cursor(0, 0);
    Picking2D::PointOfEntity found;
    if (PickPoint2D(state, manager, x, y, cursor, found))
    {
        if (snap)
        {
            snapKind = found.first.first;
            return found.second;
        }
        return cursor;
    }
    // No point lies within reach, or the pick could not be set up, so the pixel is converted
    // directly. Without a manager or renderer the result is the origin that cursor started with.
    JovStateManager2D* m = Manager2D(manager);
    if (m != nullptr && m->GetRenderer() != nullptr)
        return m->GetRenderer()->ConvertMouseCoordinates(QPoint(static_cast<int>(x), static_cast<int>(y)));
    return cursor;
}

bool IsSelectionEmpty2D(JovTools::JovStateManager* manager)
{
    JovStateManager2D* m = Manager2D(manager);
    if (m == nullptr || m->GetFactory() == nullptr)
        return true;
    JovTools::JovVisitorGetSelectedEntities visitor;
    const JovEntities::JovFactoryBase* factory = m->GetFactory();
    factory->ProcessVisitor(&visitor, JovEntities::JovFilter(new JovEntities::JovConditionIs2D()));
    return visitor.Empty();
}

// Filters on 2D only and not on ViewFilter, so entities in hidden groups and layers are deselected
// too. IsSelectionEmpty2D counts them by the same filter.
void DeselectAll2D(JovTools::JovState*, JovTools::JovStateManager* manager)
{
    JovStateManager2D* m = Manager2D(manager);
    if (m == nullptr || m->GetFactory() == nullptr)
        return;
    JovTools::JovVisitorSelectEntities visitor(JovTools::JovVisitorSelectEntities::DESELECT_ALL);
    m->GetFactory()->ProcessVisitor(&visitor, JovEntities::JovFilter(new JovEntities::JovConditionIs2D()));
    m->RefreshView();
}

JovStateDefault2D::JovStateDefault2D(const int& stateId) : JovStateDefault(stateId) {}

void JovStateDefault2D::OnMouseMove(JovTools::JovStateManager* manager, unsigned int flags, unsigned int x,
                                    unsigned int y)
{
    // The base handler refreshes the cursor while _leftButtonDown still holds its earlier value,
    // which is why UpdateCursor runs again at the end.
    JovStateDefault::OnMouseMove(manager, flags, x, y);
    // Reading the button from the flags on each move also catches a release that OnLButtonUp never
    // received.
    _leftButtonDown = (flags & Win32Input::MK_LBUTTON) != 0;
    JovStateManager2D* m = Manager2D(manager);
    // Any flag bit pans, not just the left button. The shift is the distance since the last stored
    // position: from (100, 80) to (103, 78) the renderer pans by (3, -2). Moves without a button
    // store the position too, so a drag starts without a jump.
    if (flags != 0 && m != nullptr && m->GetRenderer() != nullptr)
    {
        m->GetRenderer()->Pan(static_cast<int>(x) - _lastMouseX, static_cast<int>(y) - _lastMouseY);
        m->RefreshView();
    }
    _lastMouseX = static_cast<int>(x);
    _lastMouseY = static_cast<int>(y);
    UpdateCursor(true);
}

bool JovStateDefault2D::OnMouseWheel(JovTools::JovStateManager* manager, unsigned int, int16_t delta, unsigned int x,
                                     unsigned int y)
{
    JovStateManager2D* m = Manager2D(manager);
    if (m != nullptr && m->GetRenderer() != nullptr)
    {
        // The sign is turned and the step scaled: a wheel notch of 120 gives -0.12.
        m->GetRenderer()->ZoomAtPoint(-delta / 1000.0, x, y);
        m->RefreshView();
    }
    return true;
}

void JovStateDefault2D::OnRButtonDown(JovTools::JovStateManager* manager, unsigned int flags, unsigned int x,
                                      unsigned int y)
{
    JovStateDefault::OnRButtonDown(manager, flags, x, y);
    _lastMouseX = static_cast<int>(x);
    _lastMouseY = static_cast<int>(y);
}

void JovStateDefault2D::OnLButtonDown(JovTools::JovStateManager* manager, unsigned int flags, unsigned int x,
                                      unsigned int y)
{
    // The selection toggles only when exactly one entity lies under the cursor.
    if (JovEntities::JovEntity2D* entity = PickEntity2D(this, manager, x, y))
    {
        entity->SetSelected(!entity->IsSelected());
        UpdateView(manager);
    }
    JovStateDefault::OnLButtonDown(manager, flags, x, y);
    _leftButtonDown = true;
    _lastMouseX = static_cast<int>(x);
    _lastMouseY = static_cast<int>(y);
}

void JovStateDefault2D::OnLButtonUp(JovTools::JovStateManager* manager, unsigned int flags, unsigned int x,
                                    unsigned int y)
{
    _leftButtonDown = false;
    JovStateDefault::OnLButtonUp(manager, flags, x, y);
}

void JovStateDefault2D::OnLButtonDblClk(JovTools::JovStateManager* manager, unsigned int flags, unsigned int x,
                                        unsigned int y)
{
    JovEntities::JovEntity2D* entity = PickEntity2D(this, manager, x, y);
    JovStateManager2D* m = Manager2D(manager);
    // The edit helpers rely on this test for the view and its document. When it fails, the event
    // goes to the base class as a press, which bypasses the selection toggle in this class's
    // OnLButtonDown.
    if (entity == nullptr || m == nullptr || m->GetView() == nullptr || m->GetView()->GetDocument() == nullptr)
    {
        JovStateDefault::OnLButtonDown(manager, flags, x, y);
        return;
    }
    // The entity code decides the static_cast, so each code must match its class. Other codes open
    // no dialog.
    if (entity->GetCode() == JovEntities::JovEntity::CODE_SEGMENT)
        EditSegment(m, static_cast<JovEntities::JovSegment*>(entity));
    else if (entity->GetCode() == JovEntities::JovEntity::CODE_ARC)
        EditArc(m, static_cast<JovEntities::JovArc*>(entity));
    UpdateView(manager);
}

void JovStateDefault2D::OnKeyDown(JovTools::JovStateManager* manager, unsigned int key, unsigned int, unsigned int)
{
    // Escape also works in state 0, but there it only clears the selection and does not quit. The
    // test further down makes state 0 ignore the other keys.
    if (key == Win32Input::VK_ESCAPE)
    {
        DeselectAll2D(this, manager);
        if (GetStateID() != 0)
            Quit(manager);
        return;
    }
    JovStateManager2D* m = Manager2D(manager);
    if (GetStateID() == 0 || m == nullptr || m->GetFactory() == nullptr)
        return;
    JovEntities::JovFactoryBase* factory = m->GetFactory();
    const JovEntities::JovFilter is2D(new JovEntities::JovConditionIs2D());
    switch (key)
    {
    case Win32Input::VK_DELETE:
    {
        JovTools::JovVisitorCollectSelectedEntities visitor;
        factory->ProcessVisitor(&visitor, is2D);
        RunCommand2D(manager, new UNDO::CommandDelete(32935, factory, visitor.GetEntities()));
        UpdateView(manager);
        break;
    }
    case 'X':
    {
        if (!_pointEntry)
            break;
        CDlg2DDefinePoint dialog(m->GetView());
        dialog.m_relativeAllowed = IsRelativeEntryOffered();
        dialog.m_useRelative = IsRelativeEntryPreset() ? 1 : 0;
        if (dialog.exec() != QDialog::Accepted)
            break;
        // A relative entry is an offset from the last point: with that at (10, 5), typing (3, -2)
        // gives (13, 3).
        Point_2 point(dialog.m_x, dialog.m_y);
        if (dialog.m_useRelative != 0)
            point = Point_2(point.x() + _lastPoint.x(), point.y() + _lastPoint.y());
        // _lastPoint changes only after this call, so an override of OnPointEntered still finds
        // the previous point in it.
        OnPointEntered(manager, point);
        _lastPoint = point;
        break;
    }
    case 'A':
    {
        JovTools::JovVisitorSelectEntities visitor(JovTools::JovVisitorSelectEntities::SELECT_ALL);
        factory->ProcessVisitor(&visitor, is2D);
        UpdateView(manager);
        break;
    }
    case 'C':
    case 'F':
        // A key press carries no mouse position, so the pick uses the stored one. C gives the
        // entity the cut pen and F the fold pen; nothing happens unless exactly one entity is
        // there.
        if (JovEntities::JovEntity2D* entity = PickEntity2D(this, manager, static_cast<unsigned int>(_lastMouseX),
                                                            static_cast<unsigned int>(_lastMouseY)))
        {
            entity->SetPen(
                factory->GetPenByCode(key == 'C' ? JovEntities::JovPen::PENCUT : JovEntities::JovPen::PENFOLD));
            UpdateView(manager);
        }
        break;
    case Win32Input::VK_LEFT:
    case Win32Input::VK_UP:
    case Win32Input::VK_RIGHT:
    case Win32Input::VK_DOWN:
        if (m->GetRenderer() != nullptr)
        {
            m->GetRenderer()->Pan(static_cast<int>(key));
            UpdateView(manager);
        }
        break;
    default:
        break;
    }
}

std::string JovStateDefault2D::GetStatusText() const { return LoadJov3DString(57345).value_or(std::string()); }

int JovStateDefault2D::GetCursorKind(bool) const
{
    // A held left button outranks marking. While marking, modes 0 and 2 give kind 6, mode 1 gives
    // kind 7 and other modes kind 2. These three kinds currently share the cross shape, but
    // _cursorKind keeps them apart.
    if (_leftButtonDown)
        return 4;
    if (!_selectionMarking)
        return 1;
    switch (_selectionMode)
    {
    case 0:
    case 2:
        return 6;
    case 1:
        return 7;
    default:
        return 2;
    }
}

void JovStateDefault2D::OnPointEntered(JovTools::JovStateManager*, const Point_2&) {}

void JovStateDefault2D::SetSelectionMarking(const bool& on, const int& mode)
{
    _selectionMarking = on;
    _selectionMode = mode;
    // Without this refresh the new cursor would wait for the next mouse event that updates it.
    UpdateCursor(true);
}
