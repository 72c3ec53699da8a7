#include <DialogWidgets/TechnicalSheetsDialog.h>

#include "FieldExchange.h"

#include <Services/LanguageLibrary.h>
#include <Services/MessageBox.h>

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace
{
QPushButton* AddButton(QWidget* dialog, QVBoxLayout* body, const char* id, const QIcon& icon = {})
{
    auto* button = Named(new QPushButton(icon, QString(), dialog), id);
    button->setAutoDefault(false);
    body->addWidget(button);
    return button;
}

constexpr int32_t kListedAlreadyQuestion = 176;
constexpr int32_t kSheetFilter = 214;
} // namespace

CDlgFichesTechniques::CDlgFichesTechniques(QWidget* parent) : CModalDialog(parent)
{
    m_list = Named(new QListWidget(this), "1424");
    Body()->addWidget(m_list);
    m_selectedPath = Named(new QLineEdit(this), "1425");
    m_selectedPath->setReadOnly(true);
    Body()->addWidget(m_selectedPath);
    m_up = AddButton(this, Body(), "1419", style()->standardIcon(QStyle::SP_ArrowUp));
    m_down = AddButton(this, Body(), "1420", style()->standardIcon(QStyle::SP_ArrowDown));
    connect(AddButton(this, Body(), "1421"), &QPushButton::clicked, this, [this] { OnAdd(); });
    m_delete = AddButton(this, Body(), "1422");
    m_replace = AddButton(this, Body(), "1423");
    connect(AddButton(this, Body(), "1343"), &QPushButton::clicked, this, [this] { SortList(); });
    connect(m_up, &QPushButton::clicked, this, [this] { Move(-1); });
    connect(m_down, &QPushButton::clicked, this, [this] { Move(1); });
    connect(m_delete, &QPushButton::clicked, this, [this] { OnDelete(); });
    connect(m_replace, &QPushButton::clicked, this, [this] { OnReplace(); });
    connect(m_list, &QListWidget::currentRowChanged, this, [this] { OnSelChange(); });
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { OnOK(); });
}

void CDlgFichesTechniques::Refill(int32_t selected)
{
    const QSignalBlocker block(m_list);
    m_list->clear();
    for (const std::string& path : m_sheets.GetPaths())
        m_list->addItem(QString::fromStdString(TechnicalSheetList::DisplayName(path)));
    m_list->setCurrentRow(selected);
    OnSelChange();
}

void CDlgFichesTechniques::OnInitDialog()
{
    m_sheets.Load();
    m_changed = false;
    m_result.clear();
    Refill(m_sheets.GetCount() > 0 ? 0 : -1);
}

void CDlgFichesTechniques::OnSelChange()
{
    const int32_t row = m_list->currentRow();
    const bool any = m_sheets.GetCount() > 0;
    m_selectedPath->setText(row >= 0 && row < m_sheets.GetCount() ? QString::fromStdString(m_sheets.GetPath(row))
                                                                  : QString());
    m_up->setEnabled(row > 0);
    m_down->setEnabled(row >= 0 && row + 1 < m_sheets.GetCount());
    m_delete->setEnabled(any);
    m_replace->setEnabled(any);
    Buttons()->button(QDialogButtonBox::Ok)->setEnabled(any);
}

void CDlgFichesTechniques::Move(int32_t step)
{
    const int32_t row = m_list->currentRow();
    if (!m_sheets.Swap(row, row + step))
        return;
    m_changed = true;
    Refill(row + step);
}

std::string CDlgFichesTechniques::AskSheetPath(const std::string& folder)
{
    return QFileDialog::getOpenFileName(this, QString(), QString::fromStdString(folder),
                                        QString::fromStdString(LanguageLibrary::GetText(kSheetFilter)))
        .toStdString();
}

bool CDlgFichesTechniques::AcceptDuplicate(const std::string& path) { return AcceptListedSheet(m_sheets, path); }

bool AcceptListedSheet(const TechnicalSheetList& sheets, const std::string& path)
{
    if (!sheets.Contains(path))
        return true;
    const std::string question = path + LanguageLibrary::GetText(kListedAlreadyQuestion);
    return AskMessageBox({question, "Message", MB_YESNO | MB_ICONQUESTION}) == IDYES;
}

void CDlgFichesTechniques::OnAdd()
{
    const std::string path = AskSheetPath(m_sheets.GetFolder());
    if (path.empty() || !AcceptDuplicate(path) || !m_sheets.Add(path))
        return;
    m_changed = true;
    Refill(m_sheets.GetCount() - 1);
}

void CDlgFichesTechniques::OnDelete()
{
    if (m_sheets.GetCount() == 0)
        return;
    const int32_t next = m_sheets.Remove(m_list->currentRow());
    m_changed = true;
    Refill(next);
}

void CDlgFichesTechniques::OnReplace()
{
    const int32_t row = m_list->currentRow();
    const std::string path = AskSheetPath(m_sheets.GetFolder());
    if (path.empty() || !AcceptDuplicate(path))
        return;
    // A path that cannot be listed leaves the sheet as it was, its line included.
    if (!m_sheets.Replace(row, path))
        return;
    m_changed = true;
    Refill(row);
}

void CDlgFichesTechniques::SortList()
{
    m_sheets.Sort();
    m_changed = true;
    Refill(m_sheets.GetCount() > 0 ? 0 : -1);
}

void CDlgFichesTechniques::OnOK()
{
    const int32_t row = m_list->currentRow();
    if (m_sheets.GetCount() == 0 || row < 0)
        return;
    if (m_changed)
        m_sheets.Save();
    m_result = m_sheets.GetPath(row);
    EndDialog(IDOK);
}

void CDlgFichesTechniques::OnCancel()
{
    m_result.clear();
    EndDialog(IDCANCEL);
}
