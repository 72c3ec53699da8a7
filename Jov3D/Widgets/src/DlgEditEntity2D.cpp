/*
 * Shared part of the 2D entity dialogs: it shows the pen, group and layer combos and stores their
 * choices. Derived dialogs supply the pen combo, add their own fields and read them in TakeValues,
 * which OnOK calls first.
 */
#include <Jov3DWidgets/DlgEditEntity2D.h>
#include <Jov3DWidgets/Jov3DText.h>

#include <Jov3DWidgets/ComboPen.h>

#include <JovFactory/JovFactoryBase.h>
#include <JovFactory/JovGroup.h>
#include <JovFactory/JovLayer.h>
#include <JovFactory/JovPen.h>

#include <QComboBox>
#include <QFormLayout>

CDlgEditEntity2D::CDlgEditEntity2D(QComboBox* penCombo, QWidget* parent) : CJovDialog(parent)
{
    m_groupCombo = new QComboBox(this);
    m_groupCombo->setObjectName("1031");
    m_layerCombo = new QComboBox(this);
    m_layerCombo->setObjectName("1349");
    m_penCombo = penCombo;
    // The combo arrives without a parent; this makes the dialog its owner.
    m_penCombo->setParent(this);
    m_penCombo->setObjectName("1350");
    Form()->addRow(Jov3DTr("Groups"), m_groupCombo);
    Form()->addRow(Jov3DTr("Layers"), m_layerCombo);
    Form()->addRow(Jov3DTr("Pen"), m_penCombo);
}

bool CDlgEditEntity2D::InitDialog()
{
    if (m_factory)
    {
        // These ids repeat the object names set in the constructor, so change both together.
        FillPenCombo(this, 1350, m_factory->GetPens(), m_pen);
        FillGroupCombo(this, 1031, m_factory->GetGroups(), m_group);
        FillLayerCombo(this, 1349, m_factory->GetLayers(), m_layer);
    }
    return true;
}

bool CDlgEditEntity2D::OnOK()
{
    // When a field is rejected, pen, group and layer keep their old values.
    if (!TakeValues())
        return false;
    m_pen = SelectedEntity<JovEntities::JovPen>(m_penCombo);
    m_group = SelectedEntity<JovEntities::JovGroup>(m_groupCombo);
    m_layer = SelectedEntity<JovEntities::JovLayer>(m_layerCombo);
    return true;
}
