/*
 * Edits an arc's centre, radius and angles, with pen, group and layer handled by CDlgEditEntity2D.
 * The base OnOK calls TakeValues before it stores those choices.
 */
#include <Jov3DWidgets/DlgEditArc.h>
#include <Jov3DWidgets/Jov3DText.h>

#include <Jov3DWidgets/ComboPen.h>

#include <QLineEdit>

CDlgEditArc::CDlgEditArc(QWidget* parent) : CDlgEditEntity2D(new CComboPen, parent)
{
    setWindowTitle(Jov3DTr("Edit arc..."));
    // The cast holds because the constructor passed a CComboPen to the base.
    m_comboPen = static_cast<CComboPen*>(m_penCombo);
    m_edits[0] = AddEdit(1355, Jov3DTr("Center x"));
    m_edits[1] = AddEdit(1356, Jov3DTr("Center y"));
    m_edits[2] = AddEdit(1360, Jov3DTr("Radius"));
    m_edits[3] = AddEdit(1361, Jov3DTr("Start angle"));
    m_edits[4] = AddEdit(1362, Jov3DTr("End angle"));
}

bool CDlgEditArc::InitDialog()
{
    CDlgEditEntity2D::InitDialog();
    // The order must match m_edits, and the list in TakeValues too.
    double* values[5] = {&m_centerX, &m_centerY, &m_radius, &m_startAngle, &m_endAngle};
    ShowDoubles(m_edits, values, 5);
    return true;
}

bool CDlgEditArc::TakeValues()
{
    double* values[5] = {&m_centerX, &m_centerY, &m_radius, &m_startAngle, &m_endAngle};
    return TakeDoubles(m_edits, values, 5);
}
