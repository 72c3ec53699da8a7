/*
 * Asks for the group, name, length and end closing of an extruded shape. It builds on
 * CDlgGroupShape for the group filter and the name check, and remembers the closing choice as a
 * setting.
 */
#include <Jov3DWidgets/DlgCreateExtrudedShape.h>
#include <Jov3DWidgets/Jov3DText.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>

namespace
{
const char* const kExtremities = "ExtusionExtremities";
}

CDlgCreateExtrudedShape::CDlgCreateExtrudedShape(JovTools::JovStateManager* manager, JovTools::JovState* state,
                                                 QWidget* parent)
    : CDlgGroupShape(manager, state, parent)
{
    setWindowTitle(Jov3DTr("Create a new extruded shape"));
    // The base class creates this edit but gives it no row.
    Form()->addRow(Jov3DTr("Generated type name"), m_nameEdit);
    m_lengthEdit = AddEdit(1132, Jov3DTr("Extrusion length"));
    m_closeCheck = AddCheck(1014, Jov3DTr("Close extremities"));
    connect(m_groupCombo, &QComboBox::currentIndexChanged, this, [this] { ApplyGroupChoice(false); });
}

bool CDlgCreateExtrudedShape::InitDialog()
{
    {
        // Filling the combo changes its selection, which would trigger ApplyGroupChoice midway; it
        // is called once afterwards instead.
        const QSignalBlocker quiet(m_groupCombo);
        FillGroups();
    }
    ApplyGroupChoice(false);
    m_closeExtremities = ReadSetting(kExtremities, 1);
    m_nameEdit->setText(QString::fromStdString(m_typeName));
    ShowDouble(m_lengthEdit, m_extrusionLength);
    m_closeCheck->setChecked(m_closeExtremities != 0);
    // Needed because setText emits no textChanged when the text stays the same, as with an empty
    // m_typeName.
    ApplyNameCheck();
    return true;
}

bool CDlgCreateExtrudedShape::OnOK()
{
    // A rejected length returns before any member or setting is changed.
    double length = 0.0;
    if (!TakeDouble(m_lengthEdit, length))
        return false;
    m_extrusionLength = length;
    m_typeName = m_nameEdit->text().toStdString();
    m_closeExtremities = m_closeCheck->isChecked() ? 1 : 0;
    WriteSetting(kExtremities, m_closeExtremities);
    m_chosenGroup = SelectedGroup();
    return true;
}
