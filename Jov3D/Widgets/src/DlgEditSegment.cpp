/*
 * Edits a segment's two end points, with pen, group and layer handled by CDlgEditEntity2D. A plain
 * QComboBox shows the pens by name.
 */
#include <Jov3DWidgets/DlgEditSegment.h>
#include <Jov3DWidgets/Jov3DText.h>

#include <QComboBox>
#include <QLineEdit>

CDlgEditSegment::CDlgEditSegment(QWidget* parent) : CDlgEditEntity2D(new QComboBox, parent)
{
    setWindowTitle(Jov3DTr("Edit segment..."));
    m_edits[0] = AddEdit(1354, Jov3DTr("Source x"));
    m_edits[1] = AddEdit(1351, Jov3DTr("Source y"));
    m_edits[2] = AddEdit(1352, Jov3DTr("Target x"));
    m_edits[3] = AddEdit(1353, Jov3DTr("Target y"));
}

bool CDlgEditSegment::InitDialog()
{
    CDlgEditEntity2D::InitDialog();
    // Must follow the order of m_edits; swapping entries here or in TakeValues would put a
    // coordinate in the wrong member.
    double* values[4] = {&m_sourceX, &m_sourceY, &m_targetX, &m_targetY};
    ShowDoubles(m_edits, values, 4);
    return true;
}

bool CDlgEditSegment::TakeValues()
{
    double* values[4] = {&m_sourceX, &m_sourceY, &m_targetX, &m_targetY};
    return TakeDoubles(m_edits, values, 4);
}
