#pragma once

#include <DialogWidgets/EntityPropertySheet.h>

class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

// The last page of the entity property sheet, read-only: the entity's kind (the tree's root,
// 1272), its attributes, the three values of its kind, its text and the entities it is
// associated with; the value of the chosen row shows in edit 1275. It writes nothing.
class CPropAsso : public CEntityPage
{
public:
    static constexpr int32_t TemplateId = 285;

    CPropAsso();

    void SelectRow(QTreeWidgetItem* item);
    QTreeWidget* Tree() const { return m_tree; }

protected:
    void OnInitDialog() override;

private:
    QTreeWidget* m_tree = nullptr;
    QLineEdit* m_value = nullptr;
};

// The page as the sheet's page maker gives it.
CEntityPage* MakeAssociationPage();
