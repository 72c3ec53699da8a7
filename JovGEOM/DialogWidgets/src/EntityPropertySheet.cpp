/*
 * Provides a tabbed property sheet and the base of its pages. A page is initialised once, when it
 * is first shown: the active page as the sheet opens, another when its tab is chosen. Pages report
 * edits through SetModified, and the sheet then enables Apply if at least one page is modified.
 * Apply visits the pages in tab order, and OK closes the sheet only if none of them refuses.
 */
#include <DialogWidgets/EntityPropertySheet.h>

#include "FieldExchange.h"

#include <Database/CBdd.h>
#include <Database/CSelect.h>
#include <Services/LanguageLibrary.h>
#include <Services/MessageBox.h>

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace
{
constexpr int32_t DrawNormal = 0;
constexpr int32_t DrawErased = 3;
constexpr int32_t LockedMessage = 120;
} // namespace

CEntityPage::CEntityPage(const QString& caption) : m_caption(caption) {}

void CEntityPage::Create()
{
    if (m_created)
        return;
    m_created = true;
    OnInitDialog();
}

void CEntityPage::SetModified(bool modified)
{
    m_modified = modified;
    if (m_sheet)
        m_sheet->UpdateApply();
}

// True means refused: the lock message was shown, the page was reloaded, and the caller must not
// write. With locks 5, bit 4 is refused and bit 2 is not. Without an entity nothing is locked.
bool CEntityPage::LockGuard(uint8_t bit)
{
    if (!m_entity || (m_entity->GetLocks() & bit) == 0)
        return false;
    ShowMessageBox(LanguageLibrary::GetText(LockedMessage));
    Reload();
    return true;
}

// Draws the entity as it stands now in erase mode, so it must run before the entity is changed;
// DrawAgain comes afterwards.
void CEntityPage::EraseShown()
{
    if (m_view && m_engine && m_entity && !m_entity->IsErased())
        DrawOnView(m_view, m_entity, m_engine, DrawErased);
}

void CEntityPage::DrawAgain(Redraw redraw)
{
    if (!m_view || !m_engine || !m_entity || redraw == Redraw::Never)
        return;
    if (redraw == Redraw::UnlessErased && m_entity->IsErased())
        return;
    DrawOnView(m_view, m_entity, m_engine, DrawNormal);
}

CPropEnt::CPropEnt(const QString& caption, QWidget* parent) : CModalDialog(parent)
{
    setWindowTitle(caption);
    m_tabs = new QTabWidget(this);
    Body()->addWidget(m_tabs);
    m_apply = Named(Buttons()->addButton(QDialogButtonBox::Apply), "12321");
    m_apply->setEnabled(false);
    connect(m_apply, &QPushButton::clicked, this, [this] { Apply(); });
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) {
        // Adding the first tab already changes the current index, so isVisible keeps pages from
        // being created while the sheet is still being put together.
        if (CEntityPage* page = GetPage(index); page && isVisible())
            page->Create();
    });
}

void CPropEnt::AddPage(CEntityPage* page)
{
    page->m_sheet = this;
    m_pages.push_back(page);
    m_tabs->addTab(page, page->Caption());
}

void CPropEnt::SetActivePage(int32_t index) { m_active = index; }

CEntityPage* CPropEnt::GetPage(int32_t index) const
{
    return index >= 0 && index < GetPageCount() ? m_pages[static_cast<size_t>(index)] : nullptr;
}

void CPropEnt::OnInitDialog()
{
    CentreOnScreen();
    // An index outside the page list falls back to the first page.
    const int32_t active = GetPage(m_active) ? m_active : 0;
    m_tabs->setCurrentIndex(active);
    if (CEntityPage* page = GetPage(active))
        page->Create();
}

bool CPropEnt::Apply()
{
    for (int32_t i = 0; i < GetPageCount(); ++i)
    {
        CEntityPage* page = m_pages[static_cast<size_t>(i)];
        // A page that was never shown holds no input, so it has nothing to write.
        if (!page->IsCreated() || !page->GetEntity())
            continue;
        // The pages refuse before they write; the ones before a refusing page wrote.
        if (!page->OnApply())
        {
            m_tabs->setCurrentIndex(i);
            return false;
        }
        // Set page by page, so it stays true when a later page refuses or the sheet is then
        // cancelled.
        m_applied = true;
    }
    UpdateApply();
    return true;
}

void CPropEnt::UpdateApply()
{
    bool modified = false;
    for (const CEntityPage* page : m_pages)
        modified = modified || page->IsModified();
    m_apply->setEnabled(modified);
}

void CPropEnt::OnOK()
{
    if (Apply())
        EndDialog(IDOK);
}
