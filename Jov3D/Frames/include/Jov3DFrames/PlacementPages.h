#pragma once

#include <Jov3DFrames/FormViews.h>

class CNumericUpDownCtrl;
class QComboBox;
class QLineEdit;

namespace JovEntities
{
class JovPositionBase;
class JovShapeAsset;
class JovShapeRevolution;
} // namespace JovEntities

// "Referential": the shape's offset position in its own frame, a point and a rotation.
class CDialogFShapeReferential : public CPropertyPageShape
{
public:
    enum ControlId
    {
        ID_X = 1326,
        ID_Y = 1327,
        ID_Z = 1328,
        ID_REFERENCE = 1030,
        ID_INITIALIZE = 1191,
        ID_ANGLE = 1456,
        ID_AROUND_X = 1447,
        ID_AROUND_Y = 1448,
        ID_AROUND_Z = 1449,
        ID_IDENTITY = 1460
    };

    explicit CDialogFShapeReferential(QWidget* parent = nullptr);

    JovEntities::JovFoldingStrategy::enuType GetStrategyType() const override
    {
        return JovEntities::JovFoldingStrategy::ANIMATION_FOLDABLE;
    }
    // The view's state is replaced by a new edit state bound to no page, then the base rule.
    void OnSetActive() override;
    void UpdateFromShape() override;

    void ShowPosition(const JovEntities::JovPositionBase& position);
    // axis 0 x, 1 y, 2 z: by the angle of the list, about the origin.
    void RotateAboutAxis(int axis);

    // The handlers of the controls.
    void OnCoordinateChanged();
    void OnInitialize();
    void OnBackToIdentity();

private:
    bool m_updating = false;
    CNumericUpDownCtrl* m_coordinates[3];
    QComboBox* m_reference;
    QComboBox* m_angle;
};

// The asset window's "Dimensions": the asset's size along x, y and z, in proportion to one
// leading dimension when one is chosen.
class CDialogFShapeDimensions : public CPropertyPageShape
{
public:
    enum ControlId
    {
        ID_LEADING = 1492,
        ID_X = 1485,
        ID_Y = 1486,
        ID_Z = 1487
    };

    explicit CDialogFShapeDimensions(QWidget* parent = nullptr);

    JovEntities::JovFoldingStrategy::enuType GetStrategyType() const override
    {
        return JovEntities::JovFoldingStrategy::ANIMATION_ASSEMBLY;
    }
    void UpdateFromShape() override;

    // axis 0 x, 1 y, 2 z. A size that is no positive number changes nothing.
    void ApplyDimension(int axis);
    void OnLeadingSelected(int entry);
    const double* GetValues() const { return m_values; }

private:
    JovEntities::JovShapeAsset* Asset() const;

    bool m_updating = false;
    double m_values[3] = {0.0, 0.0, 0.0};
    QComboBox* m_leading;
    QLineEdit* m_edits[3];
};

// The revolution window's "Dimensions": angle, number of steps and axis of the revolution.
class CDialogRShapeDimension : public CPropertyPageShape
{
public:
    enum ControlId
    {
        ID_ANGLE = 1039,
        ID_STEPS = 1051,
        ID_AXIS = 1030,
        ID_POSITION = 1073
    };
    // Fewer steps than this are refused.
    static constexpr int kFewestSteps = 4;

    explicit CDialogRShapeDimension(QWidget* parent = nullptr);

    JovEntities::JovFoldingStrategy::enuType GetStrategyType() const override
    {
        return JovEntities::JovFoldingStrategy::ANIMATION_FOLDABLE;
    }
    void UpdateFromShape() override;

    // The handlers of the controls: a text that is no (positive, for the angle) number changes
    // nothing.
    void OnAngleChanged();
    void OnStepsChanged();
    void OnAxisChanged();

private:
    JovEntities::JovShapeRevolution* Revolution() const;

    bool m_ready = false;
    bool m_updating = false;
    QLineEdit* m_angle;
    QLineEdit* m_steps;
    QComboBox* m_axis;
    QLineEdit* m_position;
};
