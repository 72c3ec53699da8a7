#pragma once

namespace JovEntities
{
class JovSolid;
}

// What the solid pages of the player form offer to the windows and to the assembly view's
// states.
class CDlgEditSolidParent
{
public:
    // Shows the name and step pages of the solid, or hides them for null.
    virtual void SetSolid(JovEntities::JovSolid* solid) = 0;
    // Shows the step in the step pages (control: the id of the control that sent it, -1 none).
    virtual void UpdateStep(int step, JovEntities::JovSolid* solid, int control) = 0;

protected:
    ~CDlgEditSolidParent() = default;
};
