/*
 * Shows property pages in a dialog, chosen from a tree whose levels come from captions split at
 * "::". AddPage stores the page's index on its tree node, and a change of the current node leads
 * to ShowItem, which initialises the page on first use and brings it to the front. Nodes without a
 * page show a note instead. Apply reaches the pages that have been initialised.
 */
#include <Jov3DWidgets/TreePropSheet.h>

#include <Jov3D/Jov3DStrings.h>

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <algorithm>
#include <QVBoxLayout>

namespace
{
constexpr int kSelectChildText = 164;
constexpr int kPageRole = Qt::UserRole;
} // namespace

CPropertyPage::CPropertyPage(int dialogId, QString caption, QWidget* parent)
    : QWidget(parent), m_caption(std::move(caption))
{
    setObjectName(QString::number(dialogId));
}

void CPropertyPage::EnsureInitialised()
{
    if (m_initialised)
        return;
    // Set before the call, so that OnInitDialog cannot start itself again through this method.
    m_initialised = true;
    OnInitDialog();
}

bool CPropertyPage::OnApply()
{
    m_modified = false;
    return true;
}

namespace TreePropSheet
{
CTreePropSheet::CTreePropSheet(const QString& title, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(title);
    m_tree = new QTreeWidget(this);
    m_tree->setHeaderHidden(true);
    m_stack = new QStackedWidget(this);
    m_note = new QLabel(m_stack);
    m_note->setAlignment(Qt::AlignCenter);
    // The note takes the first place in the stack, so stack positions are one ahead of indices in
    // m_pages.
    m_stack->addWidget(m_note);
    auto* body = new QHBoxLayout;
    body->addWidget(m_tree, 1);
    body->addWidget(m_stack, 3);
    auto* buttons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply, this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        Apply();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons->button(QDialogButtonBox::Apply), &QPushButton::clicked, this, [this] { Apply(); });
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) { ShowItem(item); });
}

// Walks down from the top level, reusing a child with the same text and creating what is absent.
// After "A::B", the path "A::C" adds just C under the existing A. An empty path gives null.
QTreeWidgetItem* CTreePropSheet::NodeFor(const QStringList& path)
{
    QTreeWidgetItem* node = nullptr;
    for (const QString& name : path)
    {
        QTreeWidgetItem* found = nullptr;
        const int count = node ? node->childCount() : m_tree->topLevelItemCount();
        for (int i = 0; i < count && !found; ++i)
        {
            QTreeWidgetItem* child = node ? node->child(i) : m_tree->topLevelItem(i);
            if (child->text(0) == name)
                found = child;
        }
        if (!found)
        {
            found = node ? new QTreeWidgetItem(node, {name}) : new QTreeWidgetItem(m_tree, {name});
            found->setExpanded(true);
        }
        node = found;
    }
    return node;
}

void CTreePropSheet::AddPage(CPropertyPage* page)
{
    page->setParent(m_stack);
    m_stack->addWidget(page);
    m_pages.push_back(page);
    QTreeWidgetItem* node = NodeFor(page->Caption().split("::"));
    // The index must be on the node before setCurrentItem below, because that call runs ShowItem,
    // which would otherwise find no page and show the note.
    node->setData(0, kPageRole, QVariant::fromValue(static_cast<int>(m_pages.size() - 1)));
    if (m_pages.size() == 1)
        m_tree->setCurrentItem(node);
    // The tree is as wide as its longest name at its depth needs, in any language.
    int widest = 0;
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it)
    {
        // A top level name has depth 1. With an indentation of 20, a name 90 pixels wide at depth
        // 2 needs 130.
        int depth = 1;
        for (const QTreeWidgetItem* up = (*it)->parent(); up != nullptr; up = up->parent())
            ++depth;
        widest =
            std::max(widest, depth * m_tree->indentation() + m_tree->fontMetrics().horizontalAdvance((*it)->text(0)));
    }
    m_tree->setMinimumWidth(widest + 2 * m_tree->frameWidth() +
                            m_tree->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
}

void CTreePropSheet::ShowItem(QTreeWidgetItem* item)
{
    // Qt reports a null item when the tree no longer has a current one.
    if (item == nullptr)
        return;
    const QVariant index = item->data(0, kPageRole);
    if (!index.isValid())
    {
        std::string text = FormatJov3DString(kSelectChildText, item->text(0).toStdString());
        m_note->setText(QString::fromStdString(text));
        m_stack->setCurrentWidget(m_note);
        return;
    }
    CPropertyPage* page = m_pages[static_cast<std::size_t>(index.toInt())];
    page->EnsureInitialised();
    m_stack->setCurrentWidget(page);
}

// Null while the note is shown, as a QLabel fails the cast.
CPropertyPage* CTreePropSheet::CurrentPage() const { return dynamic_cast<CPropertyPage*>(m_stack->currentWidget()); }

QString CTreePropSheet::NoteText() const { return m_note->text(); }

// Pages not yet opened are skipped, since their OnInitDialog has not run and their controls hold
// nothing to apply.
void CTreePropSheet::Apply()
{
    for (CPropertyPage* page : m_pages)
        if (page->IsInitialised())
            page->OnApply();
}
} // namespace TreePropSheet
