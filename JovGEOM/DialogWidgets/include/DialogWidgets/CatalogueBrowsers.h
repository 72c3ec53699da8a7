#pragma once

#include <Dialogs/CatalogueBrowser.h>

#include <QPointer>

#include <array>
#include <cstdint>
#include <string>

class CatalogueGrid;
class CEG;
class CUndoRedo;
class CWnd;
class QCheckBox;
class QComboBox;
class QDialog;
class QPushButton;
class QWidget;

// The catalogue browsers: modeless panels beside the drawing that list its eight catalogue slots
// (combo 1105), preview the items of the chosen catalogue, attach (1106) and detach (1107)
// catalogues, show an item's description in the status bar, enlarge an item on a right click and
// insert it on a double click with the options copy (1108), mirror (1332), keep scale (1331) and
// hide while placing (1338). One global object of each kind lives for the whole program; only its
// window comes and goes.
class CatalogueBrowser
{
public:
    virtual ~CatalogueBrowser();
    CatalogueBrowser(const CatalogueBrowser&) = delete;
    CatalogueBrowser& operator=(const CatalogueBrowser&) = delete;

    // Keeps view, engine and database and builds the window over the view; without a document
    // path only the mode flag is cleared and false returned.
    bool Create(int32_t templateId, CWnd* view, const std::string& documentPath, CEG* engine, CSuperBase* database);
    void SetUndo(CUndoRedo* undo) { m_undo = undo; }
    // False while an insertion runs; else the open window is cancelled and true.
    bool CloseIfIdle();
    int32_t ModeFlag() const { return m_modeFlag; }
    bool IsBusy() const { return m_busy != 0; }
    QDialog* Window() const { return m_window; }
    const CatalogueBrowserState& State() const { return m_state; }

    // The handlers.
    void OnOK();
    void OnCancel();
    void OnSelchangeCatalogue(int32_t slot);
    void OnDropdownCatalogue();
    void OnAddCatalogue();
    void OnRemoveCatalogue();
    void OnLButtonDblClk(int32_t cell);
    void OnRButtonDown(int32_t cell, int32_t screenX, int32_t screenY);
    void OnMouseMove(int32_t cell);

    // The insertion options, kept from one opening to the next.
    int32_t copy = 0;
    int32_t mirror = 0;
    int32_t keepScale = 0;
    int32_t hideWhilePlacing = 0;

protected:
    CatalogueBrowser(int32_t cells, bool scrolled, int32_t modeFlag, bool copyPerCatalogue);

private:
    void Build(QWidget* parent);
    void FillCombo();
    void ReadControls();
    void FillControls();
    // The chosen slot's catalogue loaded, its copy flag read (when kept per catalogue) and the
    // previews back to the first row.
    void LoadChosen();
    void WriteCopyFlag() const;
    void Close();
    void EnableControls(bool enabled);

    const int32_t m_cellCount;
    const bool m_scrolled;
    const int32_t m_modeFlag;
    const bool m_copyPerCatalogue;
    CatalogueBrowserState m_state;
    CWnd* m_view = nullptr;      // not owned
    CEG* m_engine = nullptr;     // not owned
    CUndoRedo* m_undo = nullptr; // not owned, may be null
    int32_t m_busy = 0;
    QPointer<QDialog> m_window;
    QComboBox* m_combo = nullptr;
    CatalogueGrid* m_grid = nullptr;
    std::array<QCheckBox*, 4> m_options{};
    QPushButton* m_add = nullptr;
    QPushButton* m_remove = nullptr;
};

// 16 previews in rows of 4 over the 35 items, with a scroll bar; the copy option kept per
// catalogue in the profile. Mode flag 93.
class CDlgCatal : public CatalogueBrowser
{
public:
    static constexpr int32_t TemplateId = 223;
    CDlgCatal() : CatalogueBrowser(16, true, 93, true) {}
};

// All 35 items at once in 36 previews. Mode flag 154.
class CDlgCatalDos : public CatalogueBrowser
{
public:
    static constexpr int32_t TemplateId = 399;
    CDlgCatalDos() : CatalogueBrowser(36, false, 154, false) {}
};

// The two global browsers.
CDlgCatal& GetCatalogueBrowser();
CDlgCatalDos& GetCatalogueFolderBrowser();

// The view's catalogue command: nothing while either browser is open; else the browser that
// "DEFAUTCATALOGUES" / "CATALOGUESAFFTYPEWIN" names (non-zero: all items at once) opens over the
// view with the view's undo history, and its mode flag is set. True when one opened.
bool OpenCatalogueBrowser(CWnd* view, const std::string& documentPath, CEG* engine, CSuperBase* database,
                          CUndoRedo* undo);
// Both browsers closed unless an insertion runs in one: false then (and neither is closed).
bool CloseCatalogueBrowsersIfIdle();
