/*
 * Lets the user select a solid in the assembly view and move or turn it by its handles. A press on
 * a handle stores the solid's position and the mouse position, each move computes the whole drag
 * from these two, and the release ends it and informs the player. DragTransformation does the
 * geometry and writes the text that DrawMessage shows. The selected solid is a plain pointer
 * shared by all handlers, so OnSolidRemoved must be called before a solid goes away.
 */
#include <Jov3DViews/JovStateEditSolids.h>

#include "SolidStateSupport.h"

#include <Jov3DViews/DlgEditSolidParent.h>
#include <Jov3DViews/Jov3DViewAssembly.h>
#include <Jov3DViews/JovStateManager3D.h>

#include <JovFactory/JovDimension.h>
#include <JovFactory/JovSolid.h>

#include <JovBasics/IntersectionHelpers.h>
#include <JovBasics/JovRay.h>
#include <JovBasics/TransformationHelpers.h>
#include <JovBasics/VectorHelpers.h>

#include <Journal/CGlobalLog.h>

#include <QPoint>

#include <cmath>
#include <sstream>

namespace
{
using namespace SolidStateSupport;

constexpr unsigned int kLeftButton = 1;
constexpr unsigned int kRightButton = 2;

// Rounds to the nearest whole number, halves upwards: 2.5 gives 3 and -2.5 gives -2.
double Snapped(double value) { return std::floor(value + 0.5); }

// Where the ray crosses the drag plane; a ray along the plane (a move handle seen edge on, as
// in the plane views) gives its own start, so that the drag still follows the mouse.
Point_3 Crossing(const Point_3& point, const Vector_3& normal, const JovBasics::JovRay& ray)
{
    Point_3 crossing;
    return JovBasics::IntersectionHelpers::IntersectRayPlane(point, normal, ray, crossing) ? crossing : ray.Point();
}
} // namespace

// Handles 0 to 2 move along x, y and z, and 3 to 5 turn about the same axes through the given
// point. Any other handle gives the identity and leaves the text as it was. The result covers the
// drag from its start, not from the last mouse move.
Aff_transformation_3 JovStateEditSolids::DragTransformation(int handle, const Point_3& point,
                                                            const JovBasics::JovRay& start,
                                                            const JovBasics::JovRay& current, std::string& text)
{
    static const Vector_3 kAxes[3] = {Vector_3(1, 0, 0), Vector_3(0, 1, 0), Vector_3(0, 0, 1)};
    // A move drags in a plane that holds its axis; a turn in the plane across its axis.
    static const Vector_3 kMoveNormals[3] = {Vector_3(0, 1, 0), Vector_3(0, 0, 1), Vector_3(1, 0, 0)};
    if (handle < 0 || handle > 5)
        return Aff_transformation_3(CGAL::IDENTITY);
    const bool turn = handle >= 3;
    const Vector_3 axis = kAxes[handle % 3];
    const Vector_3 normal = turn ? axis : kMoveNormals[handle];
    const Point_3 a = Crossing(point, normal, start);
    const Point_3 b = Crossing(point, normal, current);
    std::ostringstream line;
    if (turn)
    {
        double angle = JovBasics::VectorHelpers::AngleDegBetweenVectors3(a - point, b - point, normal);
        // Turns snap to whole degrees below 10 and to steps of 15 from there on: 7.4 becomes 7, 10
        // becomes 15, 22 becomes 15 and 23 becomes 30.
        const double step = std::fabs(angle) >= 10 ? 15.0 : 1.0;
        angle = std::floor(angle / step + 0.5) * step;
        line << "rot/"
             << "XYZ"[handle - 3] << " : " << angle << "\u00B0";
        text = line.str();
        return JovBasics::TransformationHelpers::ComputeAngleAxisRotationDeg(angle, normal, point);
    }
    // The scalar product keeps only the part of the drag along the axis. For handle 0 and a drag
    // of (3.6, 0, 2) this is (3.6, 0, 0), which snaps to a move of 4 along x.
    const Vector_3 along = axis * ((b - a) * axis);
    const Vector_3 displacement(Snapped(along.x()), Snapped(along.y()), Snapped(along.z()));
    // The text shows where the point ends up, not how far it has moved.
    const Point_3 moved = point + displacement;
    line << "xyz : (" << moved.x() << "  " << moved.y() << "  " << moved.z() << ")";
    text = line.str();
    return Aff_transformation_3(CGAL::TRANSLATION, displacement);
}

void JovStateEditSolids::Initialize(JovTools::JovStateManager* manager)
{
    JovStateDefaultWPicking3D::Initialize(manager);
    SetHybridPicking(false);
    StartPicking(true, false);
}

void JovStateEditSolids::OnPick(JovTools::JovStateManager* manager, JovEntities::JovEntity* entity, unsigned int)
{
    // The cast gives null for a dimension, so picking one first clears the solid selection and
    // then calls the edit callback.
    SelectSolid(manager, dynamic_cast<JovEntities::JovSolid*>(entity));
    if (auto* dimension = dynamic_cast<JovEntities::JovDimension*>(entity))
        if (CJov3DViewAssembly* view = AssemblyViewOf(manager); view != nullptr && view->onEditDimension)
            view->onEditDimension(dimension);
}

void JovStateEditSolids::OnNoPick(JovTools::JovStateManager* manager, unsigned int, unsigned int)
{
    ClearSelection(manager);
}

void JovStateEditSolids::SelectSolid(JovTools::JovStateManager* manager, JovEntities::JovSolid* solid)
{
    // Must come first: it deselects the document's solids and sets the player's solid to null,
    // which would undo the new selection if done afterwards.
    ClearSelection(manager);
    _selectedSolid = solid;
    if (solid != nullptr)
        solid->SetSelected(true);
    if (CJov3DViewAssembly* view = AssemblyViewOf(manager); view != nullptr && view->GetPlayer() != nullptr)
        view->GetPlayer()->SetSolid(solid);
}

void JovStateEditSolids::ClearSelection(JovTools::JovStateManager* manager)
{
    if (_selectedSolid != nullptr)
        _selectedSolid->SetSelected(false);
    _selectedSolid = nullptr;
    CJov3DViewAssembly* view = AssemblyViewOf(manager);
    if (view != nullptr && view->GetPlayer() != nullptr)
        view->GetPlayer()->SetSolid(nullptr);
    // The loop also clears marks on solids that this state doesn't remember as selected.
    for (JovEntities::JovSolid* solid : DocumentSolids(FactoryOf(manager)))
        solid->SetSelected(false);
}

void JovStateEditSolids::OnSolidRemoved(JovTools::JovStateManager*, JovEntities::JovSolid* solid)
{
    // Forgets the pointer without touching the solid and ends a running drag, so that later mouse
    // moves don't write to it. Removing another solid leaves the drag alone.
    if (solid != nullptr && solid == _selectedSolid)
    {
        _selectedSolid = nullptr;
        _grabbedHandle = -1;
        _moveText.clear();
    }
}

void JovStateEditSolids::OnBeginMoving(JovTools::JovStateManager* manager)
{
    if (_selectedSolid == nullptr)
        return;
    try
    {
        // This position at the current step is the base for the whole drag. An exception is logged
        // here and doesn't leave the mouse handler.
        _startPosition = _selectedSolid->GetPosition(static_cast<unsigned int>(CurrentStep(ViewOf(manager))));
    }
    catch (const std::exception& e)
    {
        Journal::CGlobalLog::writeLog("JovStateEditSolids", 0, "JovStateEditSolids::OnBeginMoving", nsCLog::ERROR,
                                      e.what());
    }
    catch (...)
    {
        Journal::CGlobalLog::writeLog("JovStateEditSolids", 0, "JovStateEditSolids::OnBeginMoving", nsCLog::ERROR,
                                      "Unknown exception");
    }
}

void JovStateEditSolids::OnLButtonDown(JovTools::JovStateManager* manager, unsigned int flags, unsigned int x,
                                       unsigned int y)
{
    // A press on a handle starts a drag and is kept from the base class; any other press gets the
    // normal handling.
    const int handle = PickHandle(manager, x, y);
    if (handle < 0)
    {
        JovStateDefaultWPicking3D::OnLButtonDown(manager, flags, x, y);
        return;
    }
    OnBeginMoving(manager);
    _dragX = x;
    _dragY = y;
    _grabbedHandle = handle;
}

void JovStateEditSolids::OnMouseMove(JovTools::JovStateManager* manager, unsigned int flags, unsigned int x,
                                     unsigned int y)
{
    CJov3DViewAssembly* view = AssemblyViewOf(manager);
    const bool buttons = (flags & (kLeftButton | kRightButton)) != 0;
    // Handles are highlighted only while no button is down and none is grabbed. The view is
    // redrawn only when the highlighted handle changes, since mouse moves come often.
    if (_selectedSolid != nullptr && _grabbedHandle < 0 && !buttons)
    {
        const int handle = PickHandle(manager, x, y);
        if (view != nullptr && handle != view->GetRenderer().GetHighlightHandle())
        {
            view->GetRenderer().SetHighlightHandle(handle);
            view->update();
        }
    }
    else if ((flags & kLeftButton) != 0 && _grabbedHandle >= 0)
    {
        if (_selectedSolid != nullptr && view != nullptr)
        {
            // Both rays are asked from the view in the same call, so start and current position
            // are compared under the same camera.
            const JovBasics::JovRay start =
                view->GetPickingRay(QPoint(static_cast<int>(_dragX), static_cast<int>(_dragY)));
            const JovBasics::JovRay current = view->GetPickingRay(QPoint(static_cast<int>(x), static_cast<int>(y)));
            // Each move starts again from the stored position, so rounding doesn't pile up. Two
            // mouse moves of 0.4 make 0.8 and snap to 1, while rounding each alone would give 0.
            JovEntities::JovPositionLink moved(_startPosition);
            moved.ApplyTransformation(
                DragTransformation(_grabbedHandle, _startPosition.Point(), start, current, _moveText));
            _selectedSolid->SetPosition(static_cast<unsigned int>(CurrentStep(view)), moved);
            view->update();
        }
        // The base class sees no mouse move while a handle is held with the left button down.
        return;
    }
    JovStateDefaultWPicking3D::OnMouseMove(manager, flags, x, y);
}

void JovStateEditSolids::OnLButtonUp(JovTools::JovStateManager* manager, unsigned int flags, unsigned int x,
                                     unsigned int y)
{
    _grabbedHandle = -1;
    _moveText.clear();
    // The player is told once on release, not on each mouse move.
    if (_selectedSolid != nullptr)
        TellPlayerCurrentStep(AssemblyViewOf(manager));
    JovStateDefaultWPicking3D::OnLButtonUp(manager, flags, x, y);
}

void JovStateEditSolids::DrawMessage(JovEntities::JovGraphics* renderer) const
{
    // The text is empty outside a drag, so nothing is drawn then.
    if (!_moveText.empty() && renderer != nullptr)
        renderer->DrawMessage(_moveText);
}
