#pragma once

#include <Jov3DWidgets/JovDialog.h>

#include <string>
#include <vector>

class QComboBox;

namespace JovEntities
{
class JovGroup;
class JovNameValidator;
} // namespace JovEntities

namespace JovTools
{
class JovState;
class JovStateManager;
} // namespace JovTools

// What the two dialogs that make a shape from one group share: the group combo 1031, whose
// choice filters the 2D view to that group, and the name edit 1026, whose text must be a valid
// shape name for OK to be enabled.
class CDlgGroupShape : public CJovDialog
{
public:
    CDlgGroupShape(JovTools::JovStateManager* manager, JovTools::JovState* state, QWidget* parent);

    JovTools::JovStateManager* m_stateManager;
    JovTools::JovState* m_state2D;
    // Out: the group of the combo's selection, null without one.
    const JovEntities::JovGroup* m_chosenGroup = nullptr;
    const std::vector<const JovEntities::JovGroup*>* m_groups = nullptr;
    JovEntities::JovNameValidator* m_nameValidator = nullptr;

protected:
    QComboBox* m_groupCombo;
    QLineEdit* m_nameEdit;

    // The view filter; the name edit follows the group when followName is set.
    void ApplyGroupChoice(bool followName);
    void ApplyNameCheck();
    const JovEntities::JovGroup* SelectedGroup() const;
    void FillGroups();
};
