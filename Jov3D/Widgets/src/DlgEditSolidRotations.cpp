/*
 * Edits a rotation as three Euler angles while storing it as a quaternion. InitDialog converts the
 * quaternion to angles, and each later edit rebuilds it from all three angles and refreshes the
 * text. The member therefore changes while the user types, not when the dialog is accepted.
 */
#include <Jov3DWidgets/DlgEditSolidRotations.h>
#include <Jov3DWidgets/Jov3DText.h>

#include <Jov3DWidgets/ColorStatic.h>
#include <Jov3DWidgets/ControlNotify.h>
#include <Jov3DWidgets/NumericUpDownCtrl.h>

#include <JovFactory/JovPositionBase.h>

#include <JovBasics/TransformationHelpers.h>

#include <QFormLayout>
#include <QLabel>

CDlgEditSolidRotations::CDlgEditSolidRotations(QWidget* parent) : CJovDialog(parent), m_text(new QLabel(this))
{
    setWindowTitle(Jov3DTr("Edit solid quaternion..."));
    const char* const captions[3] = {"X", "Y", "Z"};
    const int ids[3] = {ID_X, ID_Y, ID_Z};
    // Red, green and blue labels, as the axes are drawn.
    const ColourPicker::ColourRef colours[3] = {0x0000FF, 0x00A000, 0xFF0000};
    for (int axis = 0; axis < 3; ++axis)
    {
        m_angles[axis] = new CNumericUpDownCtrl(false, this);
        ControlNotify::SetControlId(m_angles[axis], ids[axis]);
        m_angles[axis]->SetWindowText(QString::fromLatin1(captions[axis]));
        m_angles[axis]->Caption()->SetTextColour(colours[axis]);
        Form()->addRow(m_angles[axis]);
        // Other notifications of the control are ignored; only a change of the edit text leads to
        // a new quaternion.
        connect(m_angles[axis], &CNumericUpDownCtrl::Command, this, [this](int notification, int) {
            if (notification == ControlNotify::kEditChange)
                OnAngleChanged();
        });
    }
    ControlNotify::SetControlId(m_text, ID_QUATERNION);
    Form()->addRow(Jov3DTr("Quaternion"), m_text);
}

bool CDlgEditSolidRotations::InitDialog()
{
    CJovDialog::InitDialog();
    Point_3 origin;
    Vector_3 angles;
    // The position is built at the origin just to turn the quaternion into a transformation, from
    // which the angles are taken.
    const JovEntities::JovPositionBase rotation(CGAL::ORIGIN, m_quaternion);
    JovBasics::TransformationHelpers::TransformationToEulerAngles(rotation.Rotation(), origin, angles);
    // Setting a value may raise the same notification as typing. Without the flag, setting X would
    // rebuild m_quaternion from the new X and the old Y and Z. It also means that opening the
    // dialog leaves the quaternion exactly as it was given.
    m_filling = true;
    const double values[3] = {angles.x(), angles.y(), angles.z()};
    for (int axis = 0; axis < 3; ++axis)
        m_angles[axis]->SetValue(values[axis]);
    m_filling = false;
    m_text->setText(QString::fromStdString(m_quaternion.toString()));
    return true;
}

void CDlgEditSolidRotations::OnAngleChanged()
{
    if (m_filling)
        return;
    const Vector_3 angles(m_angles[0]->GetValue(), m_angles[1]->GetValue(), m_angles[2]->GetValue());
    const Aff_transformation_3 rotation =
        JovBasics::TransformationHelpers::EulerAnglesToTransformation(CGAL::ORIGIN, angles);
    m_quaternion = JovEntities::JovPositionBase::TransformationToQuaternion(rotation);
    m_text->setText(QString::fromStdString(m_quaternion.toString()));
}
