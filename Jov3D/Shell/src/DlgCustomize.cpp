/*
 * Lets the user change shortcuts and toolbars of the main frame while the program runs. The dialog
 * keeps no settings of its own: the slots act on the frame at once, and the lists are then read
 * back from it where the change shows in them. Commands and toolbars are found again by the
 * numeric ids stored in the table, the combo box and the list items. Because nothing is held back
 * until the end, there is a Close button and no way to cancel.
 */
#include <Jov3DShell/DlgCustomize.h>
#include <Jov3DWidgets/Jov3DText.h>

#include <Jov3DShell/MainFrame.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace
{
QPushButton* Button(const QString& text, const char* name, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    return button;
}
} // namespace

// The widgets kept as members are first made as children of the dialog; the page layouts they are
// added to below move them to their tab pages. Qt's parent chain deletes them, so there is no
// clean-up here.
CDlgCustomize::CDlgCustomize(CMainFrame& frame)
    : QDialog(&frame), m_frame(frame), m_commands(new QTableWidget(this)), m_key(new QKeySequenceEdit(this)),
      m_toolbars(new QListWidget(this)), m_command(new QComboBox(this)),
      m_captions(new QCheckBox(Jov3DTr("Show text labels on the buttons"), this))
{
    setObjectName("32887");
    setWindowTitle(Jov3DTr("Customize"));
    auto* tabs = new QTabWidget(this);

    auto* keysPage = new QWidget(tabs);
    m_commands->setObjectName("commands");
    m_commands->setColumnCount(3);
    m_commands->setHorizontalHeaderLabels({Jov3DTr("Id"), Jov3DTr("Command"), Jov3DTr("Keys")});
    m_commands->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_commands->setSelectionMode(QAbstractItemView::SingleSelection);
    m_commands->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_commands->verticalHeader()->hide();
    m_commands->horizontalHeader()->setStretchLastSection(true);
    m_key->setObjectName("key");
    QPushButton* assign = Button(Jov3DTr("&Assign"), "assign", keysPage);
    QPushButton* remove = Button(Jov3DTr("&Remove"), "remove", keysPage);
    connect(assign, &QPushButton::clicked, this, &CDlgCustomize::AssignKey);
    connect(remove, &QPushButton::clicked, this, &CDlgCustomize::RemoveKey);
    auto* keyRow = new QHBoxLayout;
    keyRow->addWidget(new QLabel(Jov3DTr("New key:"), keysPage));
    keyRow->addWidget(m_key, 1);
    keyRow->addWidget(assign);
    keyRow->addWidget(remove);
    auto* keysLayout = new QVBoxLayout(keysPage);
    keysLayout->addWidget(m_commands, 1);
    keysLayout->addLayout(keyRow);
    tabs->addTab(keysPage, Jov3DTr("Keyboard"));

    auto* toolbarsPage = new QWidget(tabs);
    m_toolbars->setObjectName("toolbars");
    // A tick in the list shows or hides the real toolbar at once. The toolbar is looked up by id
    // on each change, so an item whose toolbar is gone does nothing.
    connect(m_toolbars, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (QToolBar* toolbar = m_frame.Toolbar(item->data(Qt::UserRole).toInt()))
            toolbar->setVisible(item->checkState() == Qt::Checked);
    });
    QPushButton* newToolbar = Button(Jov3DTr("&New toolbar"), "newToolbar", toolbarsPage);
    connect(newToolbar, &QPushButton::clicked, this, &CDlgCustomize::NewToolbar);
    m_command->setObjectName("command");
    QPushButton* add = Button(Jov3DTr("Add to &toolbar"), "addButton", toolbarsPage);
    connect(add, &QPushButton::clicked, this, &CDlgCustomize::AddToToolbar);
    QPushButton* reset = Button(Jov3DTr("&Reset"), "resetToolbar", toolbarsPage);
    connect(reset, &QPushButton::clicked, this, &CDlgCustomize::ResetToolbar);
    // Only the toolbars the program makes have a form to go back to.
    connect(m_toolbars, &QListWidget::currentItemChanged, reset, [reset](QListWidgetItem* item) {
        reset->setEnabled(item != nullptr && CMainFrame::ToolbarResource(item->data(Qt::UserRole).toInt()) != 0);
    });
    QPushButton* resetAll = Button(Jov3DTr("Reset &all"), "resetLayout", toolbarsPage);
    connect(resetAll, &QPushButton::clicked, this, &CDlgCustomize::ResetLayout);
    m_captions->setObjectName("captions");
    // The box takes the frame's state before its signal is connected, so opening the dialog does
    // not set the captions again.
    m_captions->setChecked(frame.ToolbarCaptionsShown());
    connect(m_captions, &QCheckBox::toggled, this, [this](bool on) { m_frame.SetToolbarCaptionsShown(on); });
    auto* addRow = new QHBoxLayout;
    addRow->addWidget(m_command, 1);
    addRow->addWidget(add);
    auto* toolbarsLayout = new QVBoxLayout(toolbarsPage);
    toolbarsLayout->addWidget(m_toolbars, 1);
    auto* toolbarButtons = new QHBoxLayout;
    toolbarButtons->addWidget(newToolbar);
    toolbarButtons->addWidget(reset);
    toolbarButtons->addWidget(resetAll);
    toolbarsLayout->addLayout(toolbarButtons);
    toolbarsLayout->addLayout(addRow);
    toolbarsLayout->addWidget(m_captions);
    tabs->addTab(toolbarsPage, Jov3DTr("Toolbars"));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // Close has the reject role, so the box emits rejected. It is led to accept because the
    // changes are already in force and there is nothing to throw away.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs, 1);
    layout->addWidget(buttons);

    // Filled last, when the table has its three columns and both pages are built.
    FillCommands();
    FillToolbars();
    resize(560, 460);
}

// Writes the table on the keyboard page and the combo box on the toolbars page from the same
// command list. Rows follow the order of the frame's commands, which is what lets the key slots
// find their row again by number after a refill. The combo box starts over at its first entry.
void CDlgCustomize::FillCommands()
{
    const std::vector<QAction*> actions = m_frame.Commands();
    m_commands->setRowCount(static_cast<int>(actions.size()));
    m_command->clear();
    int row = 0;
    for (QAction* action : actions)
    {
        const int id = action->data().toInt();
        m_commands->setItem(row, 0, new QTableWidgetItem(QString::number(id)));
        // The ampersand marks the access key; it is taken out of a copy, so the action's own text
        // keeps it. "&Open" is listed as "Open".
        m_commands->setItem(row, 1, new QTableWidgetItem(QString(action->text()).remove('&')));
        m_commands->setItem(row, 2, new QTableWidgetItem(action->shortcut().toString(QKeySequence::NativeText)));
        m_command->addItem(QString(action->text()).remove('&'), id);
        ++row;
    }
}

void CDlgCustomize::FillToolbars()
{
    // Adding items and setting their check states would emit itemChanged, and the handler would
    // then show or hide toolbars while the list is still being filled.
    const QSignalBlocker blocker(m_toolbars);
    m_toolbars->clear();
    for (QToolBar* toolbar : m_frame.Toolbars())
    {
        auto* item = new QListWidgetItem(toolbar->windowTitle(), m_toolbars);
        // The toolbar's object name is its window id written as a number; this id is what the
        // other slots pass back to the frame.
        item->setData(Qt::UserRole, toolbar->objectName().toInt());
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // isHidden tells whether the toolbar itself was hidden. isVisible would also be false
        // while the main window is not shown.
        item->setCheckState(toolbar->isHidden() ? Qt::Unchecked : Qt::Checked);
    }
}

int CDlgCustomize::CurrentCommand() const
{
    // Without a current row Qt gives -1, and the result is 0, which the callers take as no
    // command.
    const int row = m_commands->currentRow();
    return row >= 0 && m_commands->item(row, 0) != nullptr ? m_commands->item(row, 0)->text().toInt() : 0;
}

void CDlgCustomize::AssignKey()
{
    const int id = CurrentCommand();
    if (id == 0 || m_key->keySequence().isEmpty())
        return;
    // A key belongs to one command: the one that had it loses it.
    for (QAction* action : m_frame.Commands())
        if (action->shortcuts().contains(m_key->keySequence()) && action->data().toInt() != id)
            m_frame.SetShortcut(action->data().toInt(), QKeySequence());
    // Set after the loop has freed the key. If command 10 holds Ctrl+K and the key is assigned to
    // command 20, command 10 is first given an empty sequence, then 20 gets Ctrl+K, so the two do
    // not compete for it.
    m_frame.SetShortcut(id, m_key->keySequence());
    // The row is read before the refill and selected again after it, so a further Assign or Remove
    // meets the same command.
    const int row = m_commands->currentRow();
    FillCommands();
    m_commands->selectRow(row);
}

void CDlgCustomize::RemoveKey()
{
    const int id = CurrentCommand();
    if (id == 0)
        return;
    // An empty key sequence stands for no shortcut; the edit field's own content plays no part
    // here.
    m_frame.SetShortcut(id, QKeySequence());
    const int row = m_commands->currentRow();
    FillCommands();
    m_commands->selectRow(row);
}

void CDlgCustomize::NewToolbar()
{
    QToolBar* toolbar = m_frame.AddUserToolbar(QString());
    FillToolbars();
    // The refill has cleared the list and its current item, so the last row is made current only
    // now; that also updates the Reset button.
    if (toolbar != nullptr)
        m_toolbars->setCurrentRow(m_toolbars->count() - 1);
}

void CDlgCustomize::AddToToolbar()
{
    const QListWidgetItem* item = m_toolbars->currentItem();
    // Without a selected toolbar the button does nothing. An action already on the toolbar is not
    // added again, as Qt would move it to the end.
    QToolBar* toolbar = item != nullptr ? m_frame.Toolbar(item->data(Qt::UserRole).toInt()) : nullptr;
    QAction* action = m_frame.Command(m_command->currentData().toInt());
    if (toolbar != nullptr && action != nullptr && !toolbar->actions().contains(action))
        toolbar->addAction(action);
}

void CDlgCustomize::ResetToolbar()
{
    const QListWidgetItem* item = m_toolbars->currentItem();
    if (item == nullptr)
        return;
    const int windowId = item->data(Qt::UserRole).toInt();
    // The list holds window ids, while the frame resets by resource id, hence the translation. A
    // result of 0 means there is no stored form, and the toolbar is left alone.
    if (const int resource = CMainFrame::ToolbarResource(windowId); resource != 0)
        m_frame.ResetToolbar(resource);
}

void CDlgCustomize::ResetLayout()
{
    m_frame.ResetLayout();
    // The reset may change which toolbars exist or are shown, so the list is read anew.
    FillToolbars();
}
