#pragma once

#include <string>

namespace JovEntities
{
class JovShape;
class JovShapeRepetition;
} // namespace JovEntities

// What the shape view needs of the form beside it to show a shape: each form view of the shape
// windows implements it. Control ids are the forms' own (thickness 1043, fold position spin
// 1041, check box 1014, length 1133).
class CShapeForm
{
public:
    enum Kind
    {
        FORM_FOLD_STEPS,
        FORM_ASSET,
        FORM_REVOLUTION,
        FORM_EXTRUSION,
        FORM_REPETITION
    };
    enum Control
    {
        ID_FOLD_POSITION_SPIN = 1041,
        ID_THICKNESS = 1043,
        ID_CHECK = 1014,
        ID_LENGTH = 1133
    };

    virtual Kind GetFormKind() const = 0;
    // The form's change notifications are off while it is filled.
    virtual void SuspendNotifications(bool suspended) = 0;
    virtual bool IsWindowCreated() const = 0;
    virtual void SetControlText(int control, const std::string& text) = 0;
    virtual void SetCheck(int control, bool checked) = 0;
    virtual void SetSpinRange(int control, int lowest, int highest) = 0;
    virtual void SetSpinPosition(int control, int position) = 0;
    virtual void SetShapeName(const std::string& name) = 0;
    virtual void SetShape(JovEntities::JovShape* shape) = 0;
    virtual void RefreshTable() = 0;
    // The fold-steps form's grid and step controls.
    virtual void RefreshSteps() = 0;
    virtual void FillRepetition(JovEntities::JovShapeRepetition* repetition) = 0;
    // The view is going: the fold-steps form forgets it and resets its step table.
    virtual void ForgetView() = 0;

protected:
    ~CShapeForm() = default;
};
