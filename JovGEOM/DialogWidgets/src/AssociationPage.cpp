/*
 * Shows an entity as a tree of its fields, with its associations listed under the associations
 * field, and the text of the selected field in a read-only edit. Each row carries a field number,
 * or 0 when it has no value to show. Opening the page builds the rows, and each change of the
 * current row looks the value up again in the entity.
 */
#include <DialogWidgets/AssociationPage.h>

#include "FieldExchange.h"

#include <Database/CBdd.h>
#include <Database/CListAsso.h>
#include <Dialogs/EntityInfoRows.h>

#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace
{
constexpr int32_t PageCaption = 41822;
constexpr int DataRole = Qt::UserRole;

// The parent row owns the new one, so the returned pointer is not to be deleted by the caller.
QTreeWidgetItem* Row(QTreeWidgetItem* parent, const std::string& caption, int32_t value)
{
    auto* item = new QTreeWidgetItem(parent, QStringList(QString::fromStdString(caption)));
    item->setData(0, DataRole, value);
    return item;
}
} // namespace

CPropAsso::CPropAsso() : CEntityPage(NumberedText(PageCaption))
{
    auto* column = new QVBoxLayout(this);
    m_tree = Named(new QTreeWidget(this), "1272");
    m_tree->setHeaderHidden(true);
    m_value = Named(new QLineEdit(this), "1275");
    m_value->setReadOnly(true);
    column->addWidget(m_tree);
    column->addWidget(m_value);
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) { SelectRow(item); });
}

void CPropAsso::OnInitDialog()
{
    m_value->clear();
    if (m_entity == nullptr)
        return;
    const int32_t type = m_entity->GetType();
    auto* root =
        new QTreeWidgetItem(QStringList(QString::fromStdString(EntityKindCaption(type, EntityTree::AssociationPage))));
    // 0 marks the heading as a row without a value; SelectRow clears the edit for it.
    root->setData(0, DataRole, 0);
    m_tree->addTopLevelItem(root);
    for (int32_t field = 1; field <= EntityField::Count; ++field)
        Row(root, EntityFieldCaption(type, field), field);
    // Fields are numbered from 1 but children from 0, and the loop above added them in field order
    // without gaps, so field n is child n - 1.
    QTreeWidgetItem* associations = root->child(EntityField::Associations - 1);
    CListAsso list = m_entity->GetAssoList();
    for (int32_t i = 1; i <= list.GetCount(); ++i)
    {
        const CBdd* target = list.GetTargetAt(i);
        // An association without a target is still listed, with number 0.
        Row(associations, AssociationCaption(list.GetKindAt(i), target ? target->GetNumber() : 0), 0);
    }
    root->setExpanded(true);
}

void CPropAsso::SelectRow(QTreeWidgetItem* item)
{
    // The item is null when the tree has no current row, which counts as a row without a value.
    const int32_t value = item ? item->data(0, DataRole).toInt() : 0;
    if (value <= 0 || m_entity == nullptr)
    {
        m_value->clear();
        return;
    }
    const KindValues values = ReadKindValues(*m_entity, EntityTree::AssociationPage);
    m_value->setText(QString::fromStdString(EntityFieldText(*m_entity, value, values)));
}

CEntityPage* MakeAssociationPage() { return new CPropAsso; }
