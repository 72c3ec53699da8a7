#pragma once

#include <Jov3DWidgets/JovDialog.h>

#include <JovBasics/_3dmath/unitquaternion.h>

class CNumericUpDownCtrl;
class QLabel;

// "Edit solid quaternion...": the rotation of a step as Euler angles in degrees about X, Y and
// Z; every change of an angle rebuilds the quaternion, which OK hands back.
class CDlgEditSolidRotations : public CJovDialog
{
public:
    enum Control
    {
        ID_X = 1329,
        ID_Y = 1330,
        ID_Z = 1331,
        ID_QUATERNION = 1458
    };

    explicit CDlgEditSolidRotations(QWidget* parent = nullptr);

    void SetQuaternion(const _3dmath::unitquaternion& quaternion) { m_quaternion = quaternion; }
    const _3dmath::unitquaternion& GetQuaternion() const { return m_quaternion; }
    bool InitDialog() override;
    // The angles were changed: the quaternion follows them.
    void OnAngleChanged();
    CNumericUpDownCtrl* Angle(int axis) const { return m_angles[axis]; }
    QLabel* QuaternionText() const { return m_text; }

private:
    CNumericUpDownCtrl* m_angles[3];
    QLabel* m_text;
    _3dmath::unitquaternion m_quaternion;
    bool m_filling = false;
};
