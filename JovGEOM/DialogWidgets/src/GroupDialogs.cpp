/*
 * Three modal dialogs: one proposes and edits the name of a new group or layer, one picks a group,
 * one picks a language. A caller sets the public fields such as the database before DoModal,
 * OnInitDialog fills the widgets from them, and the choice comes back through the same fields. The
 * naming dialog changes nothing in the database; the group dialog runs it and adds the group
 * itself. The language dialog instead applies its choice to the language library on OK.
 */
#include <DialogWidgets/GroupDialogs.h>

#include <Database/CSuperBase.h>
#include <Services/CLanguageLibrary.h>
#include <Database/JovGroup.h>
#include <Database/JovLayer.h>
#include <Services/LanguageLibrary.h>
#include <Services/MessageBox.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace
{
constexpr int kNewGroupCaption = 315;
constexpr int kNewLayerCaption = 316;

// The highest identifier of a table, read as signed bytes from 0, as new entries are numbered.
template <typename Count, typename At>
int32_t HighestId(Count count, At at)
{
    // An empty table leaves this 0, so the first number proposed is 1. Identifiers 1, 3 and 200
    // give 3, because 200 reads as -56, and the callers then propose 4.
    int32_t highest = 0;
    for (int32_t i = 0; i < count(); ++i)
        highest = std::max<int32_t>(highest, static_cast<int8_t>(at(i)->GetId()));
    return highest;
}
} // namespace

CDlgInsertNewGroup::CDlgInsertNewGroup(QWidget* parent) : CModalDialog(parent)
{
    m_name = new QLineEdit(this);
    m_name->setObjectName("3081");
    Body()->addWidget(m_name);
    // textEdited fires for typing only, so the name set by OnInitDialog does not run the check.
    connect(m_name, &QLineEdit::textEdited, this, [this] { OnNameChange(); });
}

// Kind 0 proposes a group name and kind 1 a layer name. With no database or another kind the
// caption is empty and the name field shows whatever the caller left in name.
void CDlgInsertNewGroup::OnInitDialog()
{
    std::string caption;
    if (database != nullptr && kind == 0)
    {
        caption = LanguageLibrary::GetText(kNewGroupCaption);
        // The highest signed byte is 127, so the next number is at most 128 and the cast to an
        // unsigned byte below keeps it whole.
        const int32_t next = HighestId([this] { return database->GetGroupCount(); },
                                       [this](int32_t i) { return database->GetGroupAt(i); }) +
                             1;
        name = database->MakeDefaultGroupName(static_cast<uint8_t>(next));
    }
    else if (database != nullptr && kind == 1)
    {
        caption = LanguageLibrary::GetText(kNewLayerCaption);
        const int32_t next = HighestId([this] { return database->GetLayerCount(); },
                                       [this](int32_t i) { return database->GetLayerAt(i); }) +
                             1;
        name = database->MakeDefaultLayerName(static_cast<uint8_t>(next));
    }
    setWindowTitle(QString::fromStdString(caption));
    m_name->setText(QString::fromStdString(name));
}

// Runs on each edit and keeps OK enabled only while the database reports the typed name as free.
// Without a database an edit disables OK.
void CDlgInsertNewGroup::OnNameChange()
{
    name = m_name->text().toStdString();
    const bool free = database != nullptr && database->IsNameFree(nullptr, name);
    Buttons()->button(QDialogButtonBox::Ok)->setEnabled(free);
}

void CDlgInsertNewGroup::OnOK()
{
    name = m_name->text().toStdString();
    EndDialog(IDOK);
}

CDlgSelectGroup::CDlgSelectGroup(QWidget* parent) : CModalDialog(parent)
{
    m_groups = new QComboBox(this);
    m_groups->setObjectName("1665");
    Body()->addWidget(m_groups);
    auto* create = new QPushButton("New group...", this);
    create->setObjectName("1343");
    Body()->addWidget(create);
    connect(create, &QPushButton::clicked, this, [this] { OnNewGroup(); });
    // Clearing the list reports index -1; the guard keeps chosenGroup from being overwritten then.
    connect(m_groups, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            chosenGroup = static_cast<uint8_t>(m_groups->itemData(index).toUInt());
    });
}

// The wanted identifier is passed by value because filling the list moves the current row to the
// first entry, which changes chosenGroup through the signal above.
void CDlgSelectGroup::FillGroupList(uint8_t group)
{
    m_groups->clear();
    if (database == nullptr)
        return;
    int selected = -1;
    for (int32_t i = 0; i < database->GetGroupCount(); ++i)
    {
        const JovGroup* entry = database->GetGroupAt(i);
        m_groups->addItem(QString::fromStdString(entry->GetName()), QVariant(entry->GetId()));
        // The first entry with the identifier wins; later duplicates are skipped.
        if (selected < 0 && entry->GetId() == group)
            selected = m_groups->count() - 1;
    }
    if (m_groups->count() == 0)
        return;
    // An identifier that is not in the list falls back to the first row.
    selected = std::max(selected, 0);
    m_groups->setCurrentIndex(selected);
    // Set directly as well, since no signal comes when the selected row was already current.
    chosenGroup = static_cast<uint8_t>(m_groups->itemData(selected).toUInt());
}

void CDlgSelectGroup::OnInitDialog() { FillGroupList(chosenGroup); }

// Returns 1 when a group was added and 0 when there is no database, the dialog was cancelled or
// the database returned no group. In the 0 cases the list and chosenGroup stay as they were.
int32_t CDlgSelectGroup::OnNewGroup()
{
    if (database == nullptr)
        return 0;
    CDlgInsertNewGroup dialog(this);
    dialog.database = database;
    if (dialog.DoModal() != IDOK)
        return 0;
    const JovGroup* group = database->AddNewGroup(dialog.name);
    if (group == nullptr)
        return 0;
    chosenGroup = group->GetId();
    FillGroupList(chosenGroup);
    return 1;
}

CDlgSelectLanguage::CDlgSelectLanguage(CLanguageLibrary& languages, QWidget* parent)
    : CModalDialog(parent), m_languages(languages)
{
    m_list = new QComboBox(this);
    m_list->setObjectName("1681");
    Body()->addWidget(m_list);
}

void CDlgSelectLanguage::OnInitDialog()
{
    m_list->clear();
    for (const CLanguageLibrary::LanguageChoice& choice : m_languages.BuildLanguageMenu())
    {
        m_list->addItem(QString::fromStdString(choice.name), QVariant(choice.commandId));
        if (choice.checked)
            m_list->setCurrentIndex(m_list->count() - 1);
    }
}

void CDlgSelectLanguage::OnOK()
{
    // With no row selected the language is left alone, yet the dialog still closes with IDOK.
    if (m_list->currentIndex() >= 0)
        m_languages.SelectLanguageByCommand(m_list->currentData().toInt());
    EndDialog(IDOK);
}
