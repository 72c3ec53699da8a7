/*
 * Edits a point's x and y and whether they are relative. InitDialog copies the members into the
 * controls, and OnOK copies them back.
 */
#include <Jov3DWidgets/Dlg2DDefinePoint.h>
#include <Jov3DWidgets/Jov3DText.h>

#include <QCheckBox>
#include <QLineEdit>

CDlg2DDefinePoint::CDlg2DDefinePoint(QWidget* parent) : CJovDialog(parent)
{
    setWindowTitle(Jov3DTr("Define point"));
    m_editX = AddEdit(1003, "x");
    m_editY = AddEdit(1004, "y");
    m_relative = AddCheck(1014, Jov3DTr("Use relative coordinates"));
}

bool CDlg2DDefinePoint::InitDialog()
{
    ShowDouble(m_editX, m_x);
    ShowDouble(m_editY, m_y);
    m_relative->setChecked(m_useRelative != 0);
    m_relative->setEnabled(m_relativeAllowed);
    return true;
}

bool CDlg2DDefinePoint::OnOK()
{
    // Parsing into locals first means a rejected y leaves m_x unchanged too.
    double x = 0.0, y = 0.0;
    if (!TakeDouble(m_editX, x) || !TakeDouble(m_editY, y))
        return false;
    m_x = x;
    m_y = y;
    m_useRelative = m_relative->isChecked() ? 1 : 0;
    return true;
}
