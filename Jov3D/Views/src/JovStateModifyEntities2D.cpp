/*
 * Moves one point of a segment with two clicks. The first release in phase 0 grabs the point,
 * mouse moves in phase 1 drag it live, and the second release sets the final place and records an
 * undoable command. The segment itself is changed during the drag, so the start point is kept for
 * the command and for putting the point back on failure.
 */
#include <Jov3DViews/JovStateModifyEntities2D.h>

#include <Jov3DViews/Jov2DView.h>
#include <Jov3DViews/JovStateManager2D.h>
#include <Jov3DViews/Win32Input.h>

#include <Jov3D/CommandEditSegment.h>
#include <Jov3D/Jov3DDoc.h>
#include <Jov3D/Jov3DStrings.h>

#include <JovMFCUtilities/CJovGraphicsGdiPlus.h>

#include <JovFactory/JovSegment.h>

#include <QPoint>

JovStateModifyEntities2D::JovStateModifyEntities2D(const int& stateId) : JovStateDefault2D(stateId)
{
    _selectionMarking = true;
    _selectionMode = 0;
}

void JovStateModifyEntities2D::OnLButtonUp(JovTools::JovStateManager* manager, unsigned int flags, unsigned int x,
                                           unsigned int y)
{
    auto* m = dynamic_cast<JovStateManager2D*>(manager);
    if (_phase == 0)
    {
        JovEntities::JovEntity2D* entity = nullptr;
        int pointType = 5;
        int pointIndex = -1;
        Point_2 point = _startPoint;
        // The entity is looked at only after a successful pick. A point of anything but a segment
        // isn't grabbed, and the click goes to the default handling below.
        if (PickPointOfEntity2D(this, manager, x, y, entity, point, pointType, pointIndex) &&
            entity->GetCode() == JovEntities::JovEntity::CODE_SEGMENT)
        {
            // The place before the drag, needed later as the command's old value.
            _startPoint = point;
            _pointIndex = pointIndex;
            _selectionMode = pointType;
            _phase = 1;
            _pSegment = static_cast<JovEntities::JovSegment*>(entity);
            _pSegment->SetSelected(false);
            return;
        }
    }
    else if (_phase == 1 && _pSegment != nullptr && m != nullptr && m->GetView()->GetDocument() != nullptr)
    {
        // The release position holds even when no move reported it.
        if (m->GetRenderer() != nullptr)
            _pSegment->SetPoint(_pointIndex, m->GetRenderer()->ConvertMouseCoordinates(
                                                 QPoint(static_cast<int>(x), static_cast<int>(y))));
        // Without Shift the point snaps to a picked point of another entity. The segment itself is
        // excluded, because its dragged point lies under the cursor and would otherwise be a
        // candidate.
        if ((flags & Win32Input::MK_SHIFT) == 0)
        {
            Point_2 cursor;
            Picking2D::PointOfEntity snap;
            if (PickPoint2DExcluding(this, manager, x, y, cursor, snap, {_pSegment}))
                _pSegment->SetPoint(_pointIndex, snap.second);
        }
        try
        {
            // The segment already holds the new point here, so the command gets both the old and
            // the new place.
            m->GetView()->GetDocument()->GetHistory().Run(new UNDO::CommandEditSegment(
                kCommandId, m->GetFactory(), _pSegment, _pointIndex, _startPoint, _pSegment->GetPoint(_pointIndex)));
        }
        catch (const UNDO::DeadlyCommandError&)
        {
            // The failed edit leaves the live drag behind, so the point goes back to where it was
            // grabbed.
            _pSegment->SetPoint(_pointIndex, _startPoint);
        }
        UpdateView(manager);
        // Reset after success and failure alike, so that the next click can grab another point.
        _phase = 0;
        _pSegment = nullptr;
        _startPoint = Point_2(0, 0);
        _pointIndex = -1;
        return;
    }
    JovStateDefault2D::OnLButtonUp(manager, flags, x, y);
}

void JovStateModifyEntities2D::OnMouseMove(JovTools::JovStateManager* manager, unsigned int flags, unsigned int x,
                                           unsigned int y)
{
    auto* m = dynamic_cast<JovStateManager2D*>(manager);
    if (_phase == 1 && _pSegment != nullptr && m != nullptr && m->GetRenderer() != nullptr)
    {
        // The point follows the bare cursor during the drag. A snap target is only marked here;
        // the snap itself is applied in OnLButtonUp.
        _pSegment->SetPoint(
            _pointIndex, m->GetRenderer()->ConvertMouseCoordinates(QPoint(static_cast<int>(x), static_cast<int>(y))));
        if ((flags & Win32Input::MK_SHIFT) == 0)
        {
            Point_2 cursor;
            Picking2D::PointOfEntity snap;
            if (PickPoint2DExcluding(this, manager, x, y, cursor, snap, {_pSegment}))
                SetSelectionMarking(true, snap.first.first);
            else
                SetSelectionMarking(false, 5);
        }
        UpdateView(manager);
        // The dragged point is placed on release: no pan while dragging it.
        JovStateDefault::OnMouseMove(manager, flags, x, y);
        // Kept up to date by hand because the 2D handler is skipped; a later pan measured from an
        // old position would jump.
        _lastMouseX = static_cast<int>(x);
        _lastMouseY = static_cast<int>(y);
        return;
    }
    JovEntities::JovEntity2D* entity = nullptr;
    Point_2 point;
    int pointType = 5;
    int pointIndex = -1;
    // With nothing grabbed, only a point of type 0 is marked.
    if (PickPointOfEntity2D(this, manager, x, y, entity, point, pointType, pointIndex) && pointType == 0)
        SetSelectionMarking(true, 0);
    else
        SetSelectionMarking(false, 5);
    JovStateDefault2D::OnMouseMove(manager, flags, x, y);
}

std::string JovStateModifyEntities2D::GetStatusText() const
{
    if (_phase == 0)
        return LoadJov3DString(261).value_or(std::string());
    if (_phase == 1)
        return LoadJov3DString(262).value_or(std::string());
    return std::string();
}
