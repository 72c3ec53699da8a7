#pragma once

#include <DialogWidgets/CModalDialog.h>

#include <Dialogs/CatalogueItemChoice.h>

#include <cstdint>
#include <string>

class CatalogueGrid;
class QWidget;

// The item choice of a sub-drawing's catalogue: the items previewed as the browsers show them,
// the chosen one marked; a click chooses a filled item, a double click chooses it and closes with
// OK, a right click enlarges it. OK is refused while no item is chosen (an empty catalogue).
class CatalogueItemChoiceDialog : public CModalDialog
{
public:
    void SetCataloguePath(const std::string& path) { m_choice.path = path; }
    void SetSelection(int32_t item) { m_choice.selection = item; }
    // The chosen item from 0, or -1 when there is none.
    int32_t GetSelection() const { return m_choice.HasChoice() ? m_choice.selection : -1; }

protected:
    CatalogueItemChoiceDialog(QWidget* parent, int32_t cells, bool scrolled);
    void OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    void OnLButtonDown(int32_t cell);
    void OnLButtonDblClk(int32_t cell);
    void OnRButtonDown(int32_t cell, int32_t screenX, int32_t screenY);
    void OnMouseMove(int32_t cell);
    void Refresh();

    CatalogueItemChoice m_choice;
    CatalogueGrid* m_grid = nullptr;
};

// 16 previews scrolled in rows of 4.
class CDlgModifCatal : public CatalogueItemChoiceDialog
{
public:
    static constexpr int32_t TemplateId = 415;
    explicit CDlgModifCatal(QWidget* parent) : CatalogueItemChoiceDialog(parent, 16, true) {}
};

// All 35 items at once in 36 previews.
class CDlgModifCatalDos : public CatalogueItemChoiceDialog
{
public:
    static constexpr int32_t TemplateId = 416;
    explicit CDlgModifCatalDos(QWidget* parent) : CatalogueItemChoiceDialog(parent, 36, false) {}
};

// The sub-drawing page's choice: the dialog "DEFAUTCATALOGUES" / "CATALOGUESAFFTYPEWIN" names,
// opened on the catalogue file path with item itemNumber (from 1) chosen. True after OK with a
// chosen item that differs, itemNumber then that item (1 to 35).
bool ChooseCatalogueItem(QWidget* parent, const std::string& path, int32_t& itemNumber);
