/*
 * Runs the find and replace panel for texts, a single modeless window driven by one shared
 * CREMPTXT object. Create records the engine, base and view, builds the window when there is none
 * and resets the search. Each button then copies the controls into the search state through
 * ReadControls and passes that state to the search or replace function.
 */
#include <DialogWidgets/TextSearchDialog.h>

#include "FieldExchange.h"
#include "ModelessPanel.h"

#include <Database/CSuperBase.h>
#include <Database/ModeFlags.h>

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
constexpr int32_t SearchPanelFlag = 104;
}

CREMPTXT& CREMPTXT::Instance()
{
    static CREMPTXT dialog;
    return dialog;
}

// A null view is refused before anything is stored. If the panel is already open, its window is
// reused with the new engine, base and view, and the search starts afresh.
bool CREMPTXT::Create(int32_t /*templateNumber*/, CEG* engine, CSuperBase* base, CWnd* view)
{
    if (view == nullptr)
        return false;
    m_engine = engine;
    m_base = base;
    m_view = view;
    if (m_window == nullptr)
        Build(ViewWidget(view));
    OnInitDialog();
    ShowPanel(m_window);
    return true;
}

void CREMPTXT::Close()
{
    ClearModeFlag(SearchPanelFlag);
    DestroyPanel(m_window);
}

void CREMPTXT::Build(QWidget* parent)
{
    QDialogButtonBox* box = nullptr;
    QVBoxLayout* layout = nullptr;
    m_window = MakePanel(parent, layout, box);
    QDialog* window = m_window;
    auto* form = new QFormLayout;
    layout->addLayout(form);
    m_searched = AddNamedEdit(window, form, "1149", "Find");
    m_replacement = AddNamedEdit(window, form, "1150", "Replace with");
    m_matchCase = Named(new QCheckBox(QStringLiteral("Match case"), window), "1151");
    form->addRow(m_matchCase);
    auto* next = Named(box->addButton(QStringLiteral("Find next"), QDialogButtonBox::ActionRole), "1146");
    auto* all = Named(box->addButton(QStringLiteral("Replace all"), QDialogButtonBox::ActionRole), "1147");
    // The window is the context object of these connections, so they end with it, while the object
    // they call is the static one.
    QObject::connect(next, &QPushButton::clicked, window, [this] { SearchNext(); });
    QObject::connect(all, &QPushButton::clicked, window, [this] { ReplaceAll(); });
    QObject::connect(box, &QDialogButtonBox::accepted, window, [this] { SearchFromStart(); });
    QObject::connect(window, &QDialog::rejected, window, [this] { Close(); });
}

// The two strings survive from the last opening, since they are kept in the search state; case
// matching and the resume key are reset.
void CREMPTXT::OnInitDialog()
{
    entityCount = m_base != nullptr ? m_base->GetCount() : 0;
    search.matchCase = 0;
    ShowControls();
    search.resumeKey = 1;
}

void CREMPTXT::ShowControls()
{
    m_searched->setText(QString::fromStdString(search.searched));
    m_replacement->setText(QString::fromStdString(search.replacement));
    m_matchCase->setChecked(search.matchCase != 0);
}

// The state is updated even when the result is false. Both strings must be filled, so a plain find
// also needs a replacement. The entity count is taken again because the base may have changed
// since the panel opened.
bool CREMPTXT::ReadControls()
{
    search.searched = m_searched->text().toStdString();
    search.replacement = m_replacement->text().toStdString();
    search.matchCase = m_matchCase->isChecked() ? 1 : 0;
    entityCount = m_base != nullptr ? m_base->GetCount() : 0;
    return !search.searched.empty() && !search.replacement.empty();
}

void CREMPTXT::SearchFromStart()
{
    // Reset before the controls are checked, so a refused search also sends the next Find next
    // back to key 1.
    search.resumeKey = 1;
    if (ReadControls())
        SearchAndConfirmTexts(m_view, m_engine, m_base, search, 1);
}

void CREMPTXT::SearchNext()
{
    // Starts from the key held in the search state, where SearchFromStart passes 1.
    if (ReadControls())
        SearchAndConfirmTexts(m_view, m_engine, m_base, search, search.resumeKey);
}

void CREMPTXT::ReplaceAll()
{
    if (ReadControls())
        ReplaceAllTexts(m_view, m_engine, m_base, search);
}
