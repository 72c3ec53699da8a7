/*
 * Lets the user choose a group and a layer of one factory through two combos, filled in InitDialog
 * and read in OnOK. m_factory has to be set before InitDialog runs, or nothing is filled in.
 */
#include <Jov3DWidgets/DlgSelectGroupLayer.h>
#include <Jov3DWidgets/Jov3DText.h>

#include <Jov3DWidgets/ComboPen.h>

#include <JovFactory/JovFactoryBase.h>
#include <JovFactory/JovGroup.h>
#include <JovFactory/JovLayer.h>

#include <QComboBox>
#include <QFormLayout>

CDlgSelectGroupLayer::CDlgSelectGroupLayer(QWidget* parent) : CJovDialog(parent)
{
    setWindowTitle(Jov3DTr("Select group and layer..."));
    m_groupCombo = new QComboBox(this);
    m_groupCombo->setObjectName("1017");
    m_layerCombo = new QComboBox(this);
    m_layerCombo->setObjectName("1340");
    Form()->addRow(Jov3DTr("Group"), m_groupCombo);
    Form()->addRow(Jov3DTr("Layer"), m_layerCombo);
}

bool CDlgSelectGroupLayer::InitDialog()
{
    if (m_factory)
    {
        // 1017 and 1340 are also the object names the constructor gives these combos; keep the
        // numbers equal in both places.
        FillGroupCombo(this, 1017, m_factory->GetGroups(), nullptr);
        FillLayerCombo(this, 1340, m_factory->GetLayers(), nullptr);
    }
    return true;
}

bool CDlgSelectGroupLayer::OnOK()
{
    m_chosenGroup = SelectedEntity<JovEntities::JovGroup>(m_groupCombo);
    m_chosenLayer = SelectedEntity<JovEntities::JovLayer>(m_layerCombo);
    return true;
}
