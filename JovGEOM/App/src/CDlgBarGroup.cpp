/*
 * Keeps three check lists, of groups, layers and line types, in step with the drawing's database.
 * RefreshLists rebuilds the rows from the database tables and takes their checks from its filter
 * text. In the other direction, selecting a group or layer makes it current, a check change is
 * applied to the filter, and an edited name is passed on as a rename. Renames and check changes
 * are queued, because they lead to a refill that deletes the rows. Signals are blocked wherever
 * the code itself changes rows, so that its own updates are not taken for the user's.
 */
#include <App/CDlgBarGroup.h>

#include <Compound/AttributeFilter.h>
#include <Database/CSuperBase.h>
#include <Framework/DocumentFrame.h>
#include <Output/LineType.h>
#include <Dialogs/AttributeComboRules.h>
#include <Database/JovGroup.h>
#include <Database/JovLayer.h>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QTimer>

namespace
{
constexpr int kInsertKey = Qt::Key_Insert;

// The row belongs to the list from its construction on, so the setters below already raise
// itemChanged; the caller blocks the list's signals meanwhile. The key stored under UserRole is
// what the handlers later identify the row by.
QListWidgetItem* AddCheckRow(QListWidget& list, const std::string& name, int key, bool shown)
{
    auto* item = new QListWidgetItem(QString::fromStdString(name), &list);
    item->setData(Qt::UserRole, key);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(shown ? Qt::Checked : Qt::Unchecked);
    return item;
}
} // namespace

// ----- group and layer list -----

CCheckListBoxGroups::CCheckListBoxGroups(QWidget* parent) : QListWidget(parent)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(this, &QListWidget::itemSelectionChanged, this, [this] { OnSelChange(); });
    // Enter and a loss of focus commit the editor, Escape cancels it: only a commit changes the text.
    connect(this, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) { OnRenamed(item); });
}

void CCheckListBoxGroups::OnSelChange()
{
    // The current row can be unselected, and then it must not change the database.
    QListWidgetItem* item = currentItem();
    if (m_database == nullptr || item == nullptr || !item->isSelected())
        return;
    const auto id = static_cast<uint8_t>(item->data(Qt::UserRole).toInt() & 0xFF);
    if (m_mode == 0)
        m_database->SetCurrentGroupEntry(m_database->FindOrCreateGroup(id), nullptr);
    else
        m_database->SetCurrentLayerEntry(m_database->FindOrCreateLayer(id), nullptr);
}

void CCheckListBoxGroups::BeginRename()
{
    QListWidgetItem* item = currentItem();
    if (item == nullptr || !item->isSelected())
        return;
    // The row and its old text are noted before the editor opens, for OnRenamed to recognise the
    // commit and restore the text.
    m_editedRow = row(item);
    m_oldText = item->text();
    {
        // Changing the flags raises itemChanged. With m_editedRow already set, OnRenamed would
        // take that for the finished edit and end the rename before it began.
        const QSignalBlocker quiet(this);
        item->setFlags(item->flags() | Qt::ItemIsEditable);
    }
    editItem(item);
}

void CCheckListBoxGroups::OnRenamed(QListWidgetItem* item)
{
    if (m_editedRow < 0 || row(item) != m_editedRow)
        return; // a check change, not a rename
    m_editedRow = -1;
    const std::string newName = item->text().toStdString();
    const std::string oldName = m_oldText.toStdString();
    {
        // Blocked because both setters would raise itemChanged again from inside its own handler.
        const QSignalBlocker quiet(this);
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        item->setText(m_oldText); // the refill shows the new name once it is taken
    }
    // The rename tells the listeners, whose refill empties this list: not while it reports the
    // change of one of its rows.
    const auto id = static_cast<uint8_t>(item->data(Qt::UserRole).toInt() & 0xFF);
    // The id and both names are copied, since the item may be deleted before the call runs. With
    // this list as the context object, Qt drops the call if the list is destroyed first.
    QMetaObject::invokeMethod(
        this,
        [this, id, oldName, newName] {
            if (m_database != nullptr)
                RenameGroupBarEntry(*m_database, List(), id, oldName, newName);
        },
        Qt::QueuedConnection);
}

void CCheckListBoxGroups::mouseReleaseEvent(QMouseEvent* event)
{
    QListWidgetItem* item = currentItem();
    // The click must fall on the selected row itself; a right click on another row or on the empty
    // area below goes to the base class.
    if (event->button() == Qt::RightButton && item != nullptr && item->isSelected() &&
        visualItemRect(item).contains(event->position().toPoint()))
    {
        BeginRename();
        return;
    }
    QListWidget::mouseReleaseEvent(event);
}

void CCheckListBoxGroups::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == kInsertKey)
        BeginRename();
    QListWidget::keyReleaseEvent(event);
}

// ----- the panel -----

CDlgBarGroup::CDlgBarGroup(QWidget* parent)
    : QWidget(parent), m_groups(new CCheckListBoxGroups(this)), m_layers(new CCheckListBoxGroups(this)),
      m_lineTypes(new QListWidget(this))
{
    setObjectName(QString::number(kTemplate));
    m_groups->setObjectName("1618");
    m_groups->SetMode(0);
    m_layers->setObjectName("1619");
    m_layers->SetMode(1);
    m_lineTypes->setObjectName("1620");
    // The kind is passed along because keys repeat between lists: group 3 and layer 3 both carry
    // key 3. The list's own OnRenamed was connected earlier, in its constructor, and so runs
    // first. When OnCheckChanged sees a committed rename, the row has its old text back and is no
    // longer editable.
    connect(m_groups, &QListWidget::itemChanged, this,
            [this](QListWidgetItem* item) { OnCheckChanged(GroupBarList::Groups, item); });
    connect(m_layers, &QListWidget::itemChanged, this,
            [this](QListWidgetItem* item) { OnCheckChanged(GroupBarList::Layers, item); });
    connect(m_lineTypes, &QListWidget::itemChanged, this,
            [this](QListWidgetItem* item) { OnCheckChanged(GroupBarList::LineTypes, item); });
}

void CDlgBarGroup::RefreshLists()
{
    // Without a database the rows stay as they are.
    CSuperBase* database = GetSuperBase();
    if (database == nullptr)
        return;
    m_filling = true;
    database->CompleteTables();
    const CAttributeFilter filter(database->GetFilterText());
    // The blockers last until the function returns. Without them clear() could report a selection
    // change, and OnSelChange would alter the current group or layer during a refill. The views
    // still repaint, as their models signal separately.
    const QSignalBlocker quietGroups(m_groups);
    const QSignalBlocker quietLayers(m_layers);
    const QSignalBlocker quietLineTypes(m_lineTypes);
    m_groups->clear();
    for (int32_t i = 0; i < database->GetGroupCount(); ++i)
    {
        const JovGroup* group = database->GetGroupAt(i);
        AddCheckRow(*m_groups, group->GetName(), group->GetId(),
                    IsKeyShown(filter, GroupBarList::Groups, group->GetId()));
    }
    m_layers->clear();
    for (int32_t i = 0; i < database->GetLayerCount(); ++i)
    {
        const JovLayer* layer = database->GetLayerAt(i);
        AddCheckRow(*m_layers, layer->GetName(), layer->GetId(),
                    IsKeyShown(filter, GroupBarList::Layers, layer->GetId()));
    }
    m_lineTypes->clear();
    for (int32_t i = 0; i < database->GetLineTypeCount(); ++i)
    {
        const LineType code = database->GetLineTypeAt(i);
        AddCheckRow(*m_lineTypes, LineTypeText(code), code, IsKeyShown(filter, GroupBarList::LineTypes, code));
    }
    m_filling = false;
}

void CDlgBarGroup::RefreshSoon()
{
    // Several requests before the event loop runs again give one refill. The flag is cleared
    // before RefreshLists, so a request made during the refill schedules another.
    if (m_refreshDue)
        return;
    m_refreshDue = true;
    QTimer::singleShot(0, this, [this] {
        m_refreshDue = false;
        RefreshLists();
    });
}

void CDlgBarGroup::OnBaseChanged()
{
    RefreshLists();
    // The lists hold their own database pointer for selections and renames, so it is renewed with
    // the base. When there is none they get null, and OnSelChange then ignores the rows still
    // shown.
    m_groups->SetDatabase(GetSuperBase());
    m_layers->SetDatabase(GetSuperBase());
}

void CDlgBarGroup::OnCurrentAttributeChanged()
{
    CSuperBase* database = GetSuperBase();
    if (database == nullptr)
        return;
    // Moving the current row would otherwise call OnSelChange, which would send the same choice
    // back to the database. The table index serves as row number because RefreshLists adds rows in
    // table order.
    const QSignalBlocker quietGroups(m_groups);
    const QSignalBlocker quietLayers(m_layers);
    m_groups->setCurrentRow(database->CurrentGroupIndex());
    m_layers->setCurrentRow(database->CurrentLayerIndex());
}

void CDlgBarGroup::OnCheckChanged(GroupBarList kind, QListWidgetItem* item)
{
    CSuperBase* database = GetSuperBase();
    if (m_filling || database == nullptr || item->flags().testFlag(Qt::ItemIsEditable))
        return;
    const KeyCheck check{static_cast<uint8_t>(item->data(Qt::UserRole).toInt() & 0xFF),
                         item->checkState() == Qt::Checked};
    const std::string& text =
        kind == GroupBarList::Groups ? database->GetAppliedFilterText() : database->GetFilterText();
    // Compares the row with the filter: if key 5 is shown and its row is checked, nothing is to be
    // done; once unchecked, the two differ and the change is applied.
    if (IsKeyShown(CAttributeFilter(text), kind, check.key) == check.checked)
        return; // the row's text changed, not its check
    // Applying tells every listener, this panel too, which refills the list: not while the list
    // is still reporting the change of one of its rows.
    QMetaObject::invokeMethod(
        this,
        [this, kind, check] {
            // The base is fetched again, as it may have been replaced or closed since the click.
            if (CSuperBase* base = GetSuperBase())
                ApplyGroupBarChecks(*base, kind, {check});
            // The rows then show what the filter holds, not merely what was clicked.
            RefreshLists();
            // The entities the check hid or showed appear or go at once.
            if (DocumentFrame* frame = GetDocumentFrame())
                if (DocumentView* view = frame->GetActiveView())
                    view->RedrawNow();
        },
        Qt::QueuedConnection);
}

void CDlgBarGroup::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const GroupBarRows rows = LayOutGroupBar(event->size().height());
    const int cx = event->size().width();
    // The order must match the slots of LayOutGroupBar: index 0 places the groups, 1 the layers
    // and 2 the line types.
    QWidget* lists[3] = {m_groups, m_layers, m_lineTypes};
    for (int i = 0; i < 3; ++i)
        lists[i]->setGeometry(0, rows.top[i], cx, rows.height[i]);
}
