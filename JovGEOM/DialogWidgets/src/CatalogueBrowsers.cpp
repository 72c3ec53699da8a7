/*
 * Modeless catalogue windows from which a double click places an item in the drawing.
 * OpenCatalogueBrowser picks one of two long-lived browsers; Create builds its window or shows the
 * existing one, and LoadChosen brings the chosen slot's items into m_state, from which the grid
 * draws. Grid callbacks carry cell numbers back to the browser, which turns them into items for
 * the status text, the zoom or the insertion. While an insertion runs, m_busy holds off Cancel and
 * closing from outside. The mode flag is set after a successful Create and cleared by Close.
 */
#include <DialogWidgets/CatalogueBrowsers.h>

#include "CatalogueGrid.h"
#include "FieldExchange.h"
#include "ModelessPanel.h"

#include <DialogWidgets/CatalogueZoom.h>

#include <Database/ModeFlags.h>
#include <Dialogs/CatalogueInsertion.h>
#include <Geometry/MathFunctions.h>
#include <Services/ProgramProfile.h>
#include <Profile/CProfile.h>
#include <Services/LanguageLibrary.h>
#include <Services/MessageBox.h>
#include <Services/Pathes.h>
#include <Services/StatusMessage.h>
#include <Services/ValuePrompt.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
constexpr const char* kSection = "DEFAUTCATALOGUES";
constexpr int32_t kEmptySlotLabel = 45530;
constexpr int32_t kCatalogueFilter = 45531;
constexpr int32_t kNoEmptySlot = 152;
constexpr int32_t kCatalogueInUse = 45533;
// In the same order as the flag arrays in ReadControls and FillControls: copy, mirror, keepScale,
// hideWhilePlacing. Changing one order means changing all three.
constexpr const char* kOptionIds[4] = {"1108", "1332", "1331", "1338"};

// The combo that tells before its list opens, so that the slot chosen so far keeps its copy flag.
class SlotCombo : public QComboBox
{
public:
    SlotCombo(QWidget* parent, CatalogueBrowser& browser) : QComboBox(parent), m_browser(browser) {}
    void showPopup() override
    {
        m_browser.OnDropdownCatalogue();
        QComboBox::showPopup();
    }

private:
    CatalogueBrowser& m_browser;
};

// "CopierCatal%-2d": the number left-justified in two characters.
std::string CopyKey(int32_t number)
{
    std::string key = "CopierCatal" + std::to_string(number);
    // The prefix has 11 characters, so number 3 is padded with one space and number 12 with none.
    // The trailing space belongs to the key, and a value saved under it is found only with it.
    while (key.size() < 13)
        key += ' ';
    return key;
}

void Beep() { QApplication::beep(); }

// The window that reports Cancel, Escape and the close box to its browser.
class BrowserWindow : public QDialog
{
public:
    BrowserWindow(QWidget* parent, CatalogueBrowser& browser) : QDialog(parent, Qt::Tool), m_browser(browser)
    {
        setModal(false);
    }
    // The base reject is not called, so the window stays open when OnCancel refuses.
    void reject() override { m_browser.OnCancel(); }
    void accept() override { m_browser.OnOK(); }

private:
    CatalogueBrowser& m_browser;
};
} // namespace

CatalogueBrowser::CatalogueBrowser(int32_t cells, bool scrolled, int32_t modeFlag, bool copyPerCatalogue)
    : m_cellCount(cells), m_scrolled(scrolled), m_modeFlag(modeFlag), m_copyPerCatalogue(copyPerCatalogue)
{
}

// The pointer to the window empties itself when Qt deletes the window with its parent, so nothing
// is deleted twice.
CatalogueBrowser::~CatalogueBrowser()
{
    // The global browsers outlive the application object; a window left then went with it.
    if (m_window && QCoreApplication::instance())
        delete m_window.data();
}

// An empty document path clears the mode flag and fails. If the window already exists, it is only
// shown again with its loaded catalogue, though the view, engine and database are replaced.
// Otherwise the window is built and filled from the state.
bool CatalogueBrowser::Create(int32_t /*templateId*/, CWnd* view, const std::string& documentPath, CEG* engine,
                              CSuperBase* database)
{
    m_view = view;
    m_engine = engine;
    m_state.database = database;
    m_busy = 0;
    if (documentPath.empty())
    {
        ClearModeFlag(m_modeFlag);
        return false;
    }
    if (m_window)
    {
        ShowPanel(m_window);
        return true;
    }
    Build(ViewWidget(view));
    // The general value is read before LoadChosen, which uses it as the default when the slot has
    // no value of its own.
    if (m_copyPerCatalogue)
        copy = GetProgramProfile().GetProfileInt(kSection, "CopierCatal", 0);
    // Must come before FillCombo and LoadChosen, which both read the slots from m_state.
    m_state.Open(database);
    FillCombo();
    LoadChosen();
    ShowPanel(m_window);
    return true;
}

void CatalogueBrowser::Build(QWidget* parent)
{
    m_window = new BrowserWindow(parent, *this);
    auto* layout = new QVBoxLayout(m_window);
    auto* top = new QHBoxLayout;
    m_combo = Named(new SlotCombo(m_window, *this), "1105");
    top->addWidget(m_combo, 1);
    m_add = Named(new QPushButton("+", m_window), "1106");
    m_remove = Named(new QPushButton("-", m_window), "1107");
    top->addWidget(m_add);
    top->addWidget(m_remove);
    layout->addLayout(top);
    // The cells keep a reference to m_state.items, so after a slot is loaded a repaint is enough
    // to show it.
    m_grid = new CatalogueGrid(m_window, m_state.items, m_cellCount, m_scrolled);
    layout->addWidget(m_grid);
    auto* options = new QHBoxLayout;
    for (std::size_t i = 0; i < m_options.size(); ++i)
    {
        m_options[i] = Named(new QCheckBox(m_window), kOptionIds[i]);
        options->addWidget(m_options[i]);
    }
    layout->addLayout(options);
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, m_window);
    box->button(QDialogButtonBox::Ok)->setObjectName("1");
    box->button(QDialogButtonBox::Cancel)->setObjectName("2");
    layout->addWidget(box);
    // These reach the overrides in BrowserWindow, and through them OnOK and OnCancel.
    QObject::connect(box, &QDialogButtonBox::accepted, m_window, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, m_window, &QDialog::reject);
    // The activated signal comes only from a choice by the user, so setCurrentIndex in FillCombo
    // does not trigger a load. With m_window as context, the connection ends with the window.
    QObject::connect(m_combo, &QComboBox::activated, m_window, [this](int slot) { OnSelchangeCatalogue(slot); });
    QObject::connect(m_add, &QPushButton::clicked, m_window, [this] { OnAddCatalogue(); });
    QObject::connect(m_remove, &QPushButton::clicked, m_window, [this] { OnRemoveCatalogue(); });
    m_grid->onDoubleClick = [this](int32_t cell) { OnLButtonDblClk(cell); };
    m_grid->onRightClick = [this](int32_t cell, const QPoint& corner) { OnRButtonDown(cell, corner.x(), corner.y()); };
    m_grid->onMouseMove = [this](int32_t cell) { OnMouseMove(cell); };
}

// Each slot gets an entry, empty ones with a placeholder text, so that the combo index is always
// the slot number.
void CatalogueBrowser::FillCombo()
{
    const QSignalBlocker quiet(m_combo);
    m_combo->clear();
    for (int32_t s = 0; s < CatalogueBrowserState::kSlots; ++s)
        m_combo->addItem(QString::fromStdString(m_state.SlotIsEmpty(s)
                                                    ? LanguageLibrary::GetText(kEmptySlotLabel)
                                                    : CatalogueShownName(m_state.names[static_cast<std::size_t>(s)])));
    m_combo->setCurrentIndex(m_state.slot);
}

void CatalogueBrowser::ReadControls()
{
    int32_t* flags[4] = {&copy, &mirror, &keepScale, &hideWhilePlacing};
    for (std::size_t i = 0; i < m_options.size(); ++i)
        *flags[i] = m_options[i]->isChecked() ? 1 : 0;
}

void CatalogueBrowser::FillControls()
{
    const int32_t flags[4] = {copy, mirror, keepScale, hideWhilePlacing};
    for (std::size_t i = 0; i < m_options.size(); ++i)
        m_options[i]->setChecked(flags[i] != 0);
    // The grid draws no items while this is set, whatever m_state.items holds.
    m_grid->emptySlot = m_state.SlotIsEmpty(m_state.slot);
    m_grid->update();
}

// Loads the catalogue of the current slot and shows it from the first row. FillControls then
// writes the fields over the check boxes, so callers that follow a user action call ReadControls
// beforehand or the latest ticks would be lost.
void CatalogueBrowser::LoadChosen()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_state.Choose(m_state.slot);
    // The copy flag now held is the default, so a slot without a saved value inherits it. Slot 0
    // reads the key for number 1.
    if (m_copyPerCatalogue && !m_state.SlotIsEmpty(m_state.slot))
        copy = GetProgramProfile().GetProfileInt(kSection, CopyKey(m_state.slot + 1), copy);
    m_grid->ResetScroll();
    FillControls();
    QApplication::restoreOverrideCursor();
}

void CatalogueBrowser::WriteCopyFlag() const
{
    if (m_copyPerCatalogue)
        GetProgramProfile().WriteProfileInt(kSection, CopyKey(m_state.slot + 1), copy);
}

void CatalogueBrowser::OnSelchangeCatalogue(int32_t slot)
{
    ReadControls();
    m_state.slot = slot;
    LoadChosen();
}

// Runs while m_state.slot is still the old slot, so the flag is saved under the key of the
// catalogue being left.
void CatalogueBrowser::OnDropdownCatalogue()
{
    ReadControls();
    WriteCopyFlag();
}

void CatalogueBrowser::OnAddCatalogue()
{
    // This search only decides whether asking for a file makes sense. The slot found is not passed
    // on: Attach gets the path alone and answers with a negative number on failure.
    int32_t target = -1;
    for (int32_t s = 0; s < CatalogueBrowserState::kSlots && target < 0; ++s)
        if (m_state.SlotIsEmpty(s))
            target = s;
    if (target < 0)
    {
        AskMessageBox({LanguageLibrary::GetText(kNoEmptySlot), "Message", MB_OK | MB_ICONSTOP});
        return;
    }
    ValuePromptProvider* prompts = GetValuePromptProvider();
    const std::string folder = GetProgramProfile().GetProfileString("FILES", "REP TRAVAUX", Pathes::GetTempDirectory());
    std::string path;
    if (!prompts || !prompts->AskOpenFile(m_view, LanguageLibrary::GetText(kCatalogueFilter), folder, "CD", path))
        return;
    ReadControls();
    if (m_state.Attach(path) < 0)
        return;
    FillCombo();
    LoadChosen();
}

void CatalogueBrowser::OnRemoveCatalogue()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const CatalogueBrowserState::Detach result = m_state.DetachChosen();
    // Restored before the message box below, which would otherwise appear under the wait cursor.
    QApplication::restoreOverrideCursor();
    if (result == CatalogueBrowserState::Detach::InUse)
    {
        AskMessageBox({LanguageLibrary::GetText(kCatalogueInUse), "Message", MB_OK | MB_ICONEXCLAMATION});
        return;
    }
    if (result == CatalogueBrowserState::Detach::EmptySlot)
        return;
    FillCombo();
    LoadChosen();
}

void CatalogueBrowser::OnMouseMove(int32_t cell)
{
    ReadControls();
    // A cell of -1 means the pointer is between or outside the cells; the last status text then
    // stays.
    if (m_state.SlotIsEmpty(m_state.slot) || cell < 0)
        return;
    // The description is shown as it is: it is never read as a format.
    ShowStatusMessage(m_state.items.DescriptionOf(m_grid->FirstItem() + cell));
}

// The coordinates are the cell's top left corner on the screen, as the grid passes them, and not
// the pointer position.
void CatalogueBrowser::OnRButtonDown(int32_t cell, int32_t screenX, int32_t screenY)
{
    ReadControls();
    if (cell < 0)
        return;
    ShowCatalogueZoom(m_window, m_state.items, m_state.FilledItemAt(m_grid->FirstItem(), cell), screenX, screenY);
}

// Places the item under the cell through InsertCatalogueItem. The controls are disabled first and
// come back when the insertion returns, or at once when the cell holds no item.
void CatalogueBrowser::OnLButtonDblClk(int32_t cell)
{
    EnableControls(false);
    ReadControls();
    const int32_t k = cell >= 0 ? m_state.FilledItemAt(m_grid->FirstItem(), cell) : -1;
    if (k < 0)
    {
        // During a running insertion the controls stay disabled, because the call that started it
        // enables them when it ends.
        if (!m_busy)
        {
            EnableControls(true);
            if (hideWhilePlacing)
                m_window->show();
        }
        Beep();
        return;
    }
    CatalogueInsertion insertion;
    insertion.view = m_view;
    insertion.engine = m_engine;
    insertion.database = m_state.database;
    insertion.undo = m_undo;
    insertion.item = m_state.items.Drawing(k);
    insertion.storedScale = m_state.items.scales[static_cast<std::size_t>(k)];
    insertion.cutMode = m_state.items.cutModes[static_cast<std::size_t>(k)];
    // The scrolled browser proposes the stored scale to one decimal.
    insertion.defaultScale = m_scrolled ? RoundToDecimals(-1, insertion.storedScale) : insertion.storedScale;
    insertion.catalogueName = m_state.names[static_cast<std::size_t>(m_state.slot)];
    // Catalogue numbers count from 1 and item numbers from 0: the first item of slot 0 goes out as
    // catalogue 1, item 0.
    insertion.catalogueNumber = m_state.slot + 1;
    insertion.itemNumber = k;
    insertion.copy = copy;
    insertion.mirror = mirror;
    insertion.keepScale = keepScale;
    insertion.hideWhilePlacing = hideWhilePlacing;
    // The callback holds a guarded pointer of its own, so it does nothing once the window has been
    // destroyed.
    QPointer<QDialog> window = m_window;
    insertion.showWindow = [window](bool shown) {
        if (window)
            window->setVisible(shown);
    };
    // Set around the whole call, since OnCancel and CloseIfIdle may be reached while the insertion
    // is still running.
    m_busy = 1;
    InsertCatalogueItem(insertion);
    m_busy = 0;
    // OnOK does not test m_busy, so the window may have been closed during the insertion.
    if (m_window)
        EnableControls(true);
}

// Also covers Cancel, found by its object name "2". OK and the grid are not switched.
void CatalogueBrowser::EnableControls(bool enabled)
{
    m_combo->setEnabled(enabled);
    m_add->setEnabled(enabled);
    m_remove->setEnabled(enabled);
    for (QCheckBox* option : m_options)
        option->setEnabled(enabled);
    if (QPushButton* cancel = m_window->findChild<QPushButton*>("2"))
        cancel->setEnabled(enabled);
}

void CatalogueBrowser::Close()
{
    m_state.items.EmptyDrawings();
    ClearModeFlag(m_modeFlag);
    QPointer<QDialog> window = m_window;
    // Emptied before the window is destroyed, so anything run by the destruction already finds the
    // browser closed, and the next Create builds a new window.
    m_window.clear();
    DestroyPanel(window);
}

// The ticks stay in the fields, but only OnCancel also writes the copy flag to the profile.
void CatalogueBrowser::OnOK()
{
    ReadControls();
    Close();
}

void CatalogueBrowser::OnCancel()
{
    if (m_busy)
    {
        Beep();
        return;
    }
    ReadControls();
    WriteCopyFlag();
    Close();
}

// False means only that an insertion is running; a browser that was not open also answers true. An
// open one leaves through OnCancel, so its copy flag is saved.
bool CatalogueBrowser::CloseIfIdle()
{
    if (m_busy)
        return false;
    if (IsModeFlagClear(m_modeFlag) == 0 && m_window)
        OnCancel();
    return true;
}

CDlgCatal& GetCatalogueBrowser()
{
    // Built on the first call and kept until the program ends, so its option fields outlast each
    // window.
    static CDlgCatal browser;
    return browser;
}

CDlgCatalDos& GetCatalogueFolderBrowser()
{
    static CDlgCatalDos browser;
    return browser;
}

bool OpenCatalogueBrowser(CWnd* view, const std::string& documentPath, CEG* engine, CSuperBase* database,
                          CUndoRedo* undo)
{
    // An answer of 0 means that the flag is set, and either flag being set prevents the opening.
    if (IsModeFlagClear(93) == 0 || IsModeFlagClear(154) == 0)
        return false;
    // A missing or zero profile entry chooses the scrolled or unscrolled form held by CDlgCatal;
    // any other value chooses CDlgCatalDos.
    const bool allAtOnce = GetProgramProfile().GetProfileInt(kSection, "CATALOGUESAFFTYPEWIN", 0) != 0;
    CatalogueBrowser& browser = allAtOnce ? static_cast<CatalogueBrowser&>(GetCatalogueFolderBrowser())
                                          : static_cast<CatalogueBrowser&>(GetCatalogueBrowser());
    const int32_t templateId = allAtOnce ? CDlgCatalDos::TemplateId : CDlgCatal::TemplateId;
    if (!browser.Create(templateId, view, documentPath, engine, database))
        return false;
    // Done only after Create succeeds, since a failed Create leaves the mode flag cleared.
    browser.SetUndo(undo);
    SetModeFlag(browser.ModeFlag());
    return true;
}

bool CloseCatalogueBrowsersIfIdle()
{
    // Both browsers are tested before either is closed, so a busy one leaves the other open as
    // well.
    if (GetCatalogueBrowser().IsBusy() || GetCatalogueFolderBrowser().IsBusy())
        return false;
    GetCatalogueBrowser().CloseIfIdle();
    GetCatalogueFolderBrowser().CloseIfIdle();
    return true;
}
