/*
 * Base for dialogs that make a shape from a group: it offers the groups, filters the 2D view to
 * the chosen one and enables OK for valid names. Derived dialogs call FillGroups and
 * ApplyGroupChoice themselves.
 */
#include <Jov3DWidgets/DlgGroupShape.h>
#include <Jov3DWidgets/Jov3DText.h>

#include <Jov3DWidgets/ComboPen.h>

#include <JovFactory/JovConditionGroup.h>
#include <JovFactory/JovFilter.h>
#include <JovFactory/JovGroup.h>
#include <JovFactory/JovNameValidator.h>
#include <JovTools/JovState.h>

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

CDlgGroupShape::CDlgGroupShape(JovTools::JovStateManager* manager, JovTools::JovState* state, QWidget* parent)
    : CJovDialog(parent), m_stateManager(manager), m_state2D(state)
{
    m_groupCombo = new QComboBox(this);
    m_groupCombo->setObjectName("1031");
    Form()->addRow(Jov3DTr("Select a group:"), m_groupCombo);
    // No row is added here; the derived dialog places the edit where it wants it.
    m_nameEdit = new QLineEdit(this);
    m_nameEdit->setObjectName("1026");
    connect(m_nameEdit, &QLineEdit::textChanged, this, [this] { ApplyNameCheck(); });
}

const JovEntities::JovGroup* CDlgGroupShape::SelectedGroup() const
{
    return SelectedEntity<JovEntities::JovGroup>(m_groupCombo);
}

void CDlgGroupShape::FillGroups()
{
    // Stands in for a null m_groups, which leaves the combo empty. The null current makes the
    // first group the selection.
    static const std::vector<const JovEntities::JovGroup*> none;
    FillGroupCombo(this, 1031, m_groups ? *m_groups : none, nullptr);
}

void CDlgGroupShape::ApplyGroupChoice(bool followName)
{
    // With no group selected, both the view filter and the name stay as they are.
    const JovEntities::JovGroup* group = SelectedGroup();
    if (!group)
        return;
    // The state repaints through its manager; without one there is no view to filter.
    if (m_state2D && m_stateManager)
        m_state2D->SetViewFilter(m_stateManager, JovEntities::JovFilter(new JovEntities::JovConditionGroup(group)));
    // A changed text also runs ApplyNameCheck through textChanged.
    if (followName)
        m_nameEdit->setText(QString::fromStdString(group->GetName()));
}

void CDlgGroupShape::ApplyNameCheck()
{
    const std::string name = m_nameEdit->text().toStdString();
    // Without a validator a blank name is still no name.
    const bool valid =
        m_nameValidator ? m_nameValidator->IsValidShapeName(name) : !m_nameEdit->text().trimmed().isEmpty();
    // Without a validator, "  " trims to nothing and disables OK, while " a " enables it.
    OkButton()->setEnabled(valid);
}
