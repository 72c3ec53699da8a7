/*
 * Collects the name, group, tolerances and origin option for a new foldable solid, on top of the
 * group handling in CDlgGroupShape. InitDialog copies the members into the controls, and OnOK
 * copies them back once the numbers parse. Only the bounding box option is kept in the settings
 * here.
 */
#include <Jov3DWidgets/DlgSelectGroup.h>
#include <Jov3DWidgets/Jov3DText.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace
{
const char* const kCenter = "UseBoundingBoxCenterAsReferential";

struct OptionControl
{
    int edit;
    int label;
    const char* text;
};
// Entry i describes m_optionLabels[i] and m_optionEdits[i], and the values arrays in InitDialog
// and OnOK follow the same order. Reordering one without the others would show, say, the thickness
// under a tolerance label.
const OptionControl kOptions[4] = {{1039, 1070, "Tolerance distance"},
                                   {1042, 1071, "Tolerance angle"},
                                   {1382, 1515, "Default folding angle"},
                                   {1043, 1056, "Thickness"}};
} // namespace

CDlgSelectGroup::CDlgSelectGroup(JovTools::JovStateManager* manager, JovTools::JovState* state, QWidget* parent)
    : CDlgGroupShape(manager, state, parent)
{
    setWindowTitle(Jov3DTr("Create a new foldable solid"));
    Form()->addRow(Jov3DTr("Part name"), m_nameEdit);
    for (size_t i = 0; i < m_optionEdits.size(); ++i)
    {
        m_optionLabels[i] = new QLabel(Jov3DTr(kOptions[i].text), this);
        m_optionLabels[i]->setObjectName(QString::number(kOptions[i].label));
        m_optionEdits[i] = new QLineEdit(this);
        m_optionEdits[i]->setObjectName(QString::number(kOptions[i].edit));
        Form()->addRow(m_optionLabels[i], m_optionEdits[i]);
    }
    m_centerCheck = AddCheck(1014, Jov3DTr("Use bounding box center as local referential origin"));
    connect(m_groupCombo, &QComboBox::currentIndexChanged, this, [this] { ApplyGroupChoice(true); });
}

bool CDlgSelectGroup::InitDialog()
{
    for (size_t i = 0; i < m_optionEdits.size(); ++i)
    {
        m_optionEdits[i]->setVisible(m_showOptions);
        m_optionLabels[i]->setVisible(m_showOptions);
    }
    m_useBoundingBoxCenter = ReadSetting(kCenter, 0) == 1 ? 1 : 0;
    double* values[4] = {&m_toleranceDistance, &m_toleranceAngle, &m_defaultFoldingAngle, &m_thickness};
    ShowDoubles(m_optionEdits.data(), values, 4);
    m_nameEdit->setText(QString::fromStdString(m_partName));
    m_centerCheck->setChecked(m_useBoundingBoxCenter != 0);
    {
        // The blocker stops the combo's index changes from running ApplyGroupChoice on a
        // half-filled list; one direct call follows once the groups are in.
        const QSignalBlocker quiet(m_groupCombo);
        FillGroups();
    }
    ApplyGroupChoice(true);
    ApplyNameCheck();
    m_nameEdit->setFocus();
    return true;
}

bool CDlgSelectGroup::OnOK()
{
    double* values[4] = {&m_toleranceDistance, &m_toleranceAngle, &m_defaultFoldingAngle, &m_thickness};
    // The option edits are parsed even when hidden, with the text InitDialog gave them. One
    // unreadable field leaves all four values as they were and keeps the dialog open.
    if (!TakeDoubles(m_optionEdits.data(), values, 4))
        return false;
    m_partName = m_nameEdit->text().toStdString();
    m_useBoundingBoxCenter = m_centerCheck->isChecked() ? 1 : 0;
    m_chosenGroup = SelectedGroup();
    WriteSetting(kCenter, m_useBoundingBoxCenter);
    return true;
}
