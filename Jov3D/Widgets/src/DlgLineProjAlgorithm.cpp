/*
 * Asks whether a line projection draws all edges or removes hidden lines, and keeps the answer in
 * the settings. InitDialog loads the stored choice into the radio buttons, and OnOK writes it back
 * under the same key, so Cancel leaves the settings alone.
 */
#include <Jov3DWidgets/DlgLineProjAlgorithm.h>
#include <Jov3DWidgets/Jov3DText.h>

#include <QCheckBox>
#include <QFormLayout>
#include <QRadioButton>

CDlgLineProjAlgorithm::CDlgLineProjAlgorithm(QWidget* parent) : CJovDialog(parent)
{
    setWindowTitle(Jov3DTr("Select line projection algorithm"));
    m_allEdges = new QRadioButton(Jov3DTr("Draw all edges"), this);
    m_allEdges->setObjectName("1163");
    m_removeHidden = new QRadioButton(Jov3DTr("Remove hidden lines"), this);
    m_removeHidden->setObjectName("1164");
    Form()->addRow(m_allEdges);
    Form()->addRow(m_removeHidden);
    m_fullTriangles = AddCheck(1014, Jov3DTr("Show full triangles"));
    m_hiddenLines = AddCheck(1232, Jov3DTr("Show hidden lines"));
}

bool CDlgLineProjAlgorithm::InitDialog()
{
    // Only 1 selects "Remove hidden lines". Another stored number, say 2, checks "Draw all edges"
    // and is written back as 0 on OK.
    m_projectionAlgorithm = ReadSetting("Projection algorithm", 0);
    m_showHiddenLines = ReadSetting("ShowHiddenLines", 0);
    m_showHiddenLines = 0;
    m_showFullTriangles = 0;
    // Both check boxes stay hidden and unchecked, and their values are 0 here and in OnOK.
    m_fullTriangles->setVisible(false);
    m_hiddenLines->setVisible(false);
    (m_projectionAlgorithm == 1 ? m_removeHidden : m_allEdges)->setChecked(true);
    m_fullTriangles->setChecked(false);
    m_hiddenLines->setChecked(false);
    return true;
}

bool CDlgLineProjAlgorithm::OnOK()
{
    m_projectionAlgorithm = m_removeHidden->isChecked() ? 1 : 0;
    m_showFullTriangles = 0;
    m_showHiddenLines = 0;
    WriteSetting("Projection algorithm", m_projectionAlgorithm);
    WriteSetting("ShowHiddenLines", m_showHiddenLines);
    WriteSetting("ShowFullTriangles", m_showFullTriangles);
    return true;
}
