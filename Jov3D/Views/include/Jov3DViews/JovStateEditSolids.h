#pragma once

#include <Jov3DViews/JovStateDefault3D.h>

#include <JovFactory/JovPositionLink.h>

#include <JovBasics/JovKernel.h>

#include <string>

namespace JovBasics
{
class JovRay;
}

namespace JovEntities
{
class JovSolid;
}

// The assembly view's default state: a double click selects a solid (or opens a picked
// dimension's dialog), and dragging one of the six handles of the trihedron at the selected
// solid moves it along an axis or turns it about one, at the step the view shows. Not undoable.
class JovStateEditSolids : public JovStateDefaultWPicking3D
{
public:
    JovStateEditSolids() : JovStateDefaultWPicking3D(0) {}

    void Initialize(JovTools::JovStateManager* manager) override;
    void OnPick(JovTools::JovStateManager* manager, JovEntities::JovEntity* entity, unsigned int name) override;
    void OnNoPick(JovTools::JovStateManager* manager, unsigned int x, unsigned int y) override;
    void OnLButtonDown(JovTools::JovStateManager* manager, unsigned int flags, unsigned int x, unsigned int y) override;
    void OnMouseMove(JovTools::JovStateManager* manager, unsigned int flags, unsigned int x, unsigned int y) override;
    void OnLButtonUp(JovTools::JovStateManager* manager, unsigned int flags, unsigned int x, unsigned int y) override;
    void DrawMessage(JovEntities::JovGraphics* renderer) const override;

    // Also called by the view and the document when the selection comes from elsewhere.
    void SelectSolid(JovTools::JovStateManager* manager, JovEntities::JovSolid* solid);
    void ClearSelection(JovTools::JovStateManager* manager);
    // The start position of a drag: the selected solid's position at the view's step.
    void OnBeginMoving(JovTools::JovStateManager* manager);
    // A removed solid is no longer the selected one.
    void OnSolidRemoved(JovTools::JovStateManager* manager, JovEntities::JovSolid* solid);

    JovEntities::JovSolid* GetSelectedSolid() const { return _selectedSolid; }
    int GetGrabbedHandle() const { return _grabbedHandle; }
    const std::string& GetMoveText() const { return _moveText; }

    // The movement of a drag on handle 0 to 2 (translation along X, Y, Z) or 3 to 5 (rotation
    // about X, Y, Z) through point, from the start ray to the current one: whole units, angles
    // snapped to 15 degrees from 10 degrees on and to 1 degree below; the identity for any other
    // handle. text gets the line shown while dragging (unchanged for another handle).
    static Aff_transformation_3 DragTransformation(int handle, const Point_3& point, const JovBasics::JovRay& start,
                                                   const JovBasics::JovRay& current, std::string& text);

private:
    JovEntities::JovSolid* _selectedSolid = nullptr;
    JovEntities::JovPositionLink _startPosition;
    int _grabbedHandle = -1;
    unsigned int _dragX = 0;
    unsigned int _dragY = 0;
    std::string _moveText;
};
