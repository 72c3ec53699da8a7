/*
 * Lets the user pick one catalogue item from a grid of previews and returns its number to the
 * caller. The grid reports clicks and moves as cells counted from the first visible item, and the
 * handlers add FirstItem() to turn a cell into an item index. The items and the selection live in
 * m_choice, which the grid and handlers share. ChooseCatalogueItem sets the path and old selection
 * before DoModal, since OnInitDialog does the loading.
 */
#include <DialogWidgets/CatalogueItemChoiceDialogs.h>

#include "CatalogueGrid.h"

#include <DialogWidgets/CatalogueZoom.h>

#include <Services/ProgramProfile.h>
#include <Profile/CProfile.h>
#include <Services/MessageBox.h>
#include <Services/StatusMessage.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

CatalogueItemChoiceDialog::CatalogueItemChoiceDialog(QWidget* parent, int32_t cells, bool scrolled)
    : CModalDialog(parent)
{
    m_grid = new CatalogueGrid(this, m_choice.items, cells, scrolled);
    Body()->addWidget(m_grid);
    m_grid->onLeftClick = [this](int32_t cell) { OnLButtonDown(cell); };
    m_grid->onDoubleClick = [this](int32_t cell) { OnLButtonDblClk(cell); };
    m_grid->onRightClick = [this](int32_t cell, const QPoint& corner) { OnRButtonDown(cell, corner.x(), corner.y()); };
    m_grid->onMouseMove = [this](int32_t cell) { OnMouseMove(cell); };
}

void CatalogueItemChoiceDialog::Refresh()
{
    // An index of -1 tells the grid that no item is marked; OK is enabled only while there is a
    // choice.
    m_grid->markedItem = m_choice.HasChoice() ? m_choice.selection : -1;
    if (QPushButton* ok = Buttons()->button(QDialogButtonBox::Ok))
        ok->setEnabled(m_choice.HasChoice());
    m_grid->update();
}

void CatalogueItemChoiceDialog::OnInitDialog()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_grid->ResetScroll();
    m_choice.Load();
    QApplication::restoreOverrideCursor();
    Refresh();
}

void CatalogueItemChoiceDialog::OnLButtonDown(int32_t cell)
{
    if (cell >= 0 && m_choice.Choose(m_grid->FirstItem() + cell))
        Refresh();
}

void CatalogueItemChoiceDialog::OnLButtonDblClk(int32_t cell)
{
    // A double click that Choose refuses leaves the dialog open, so an old selection is not
    // confirmed by accident.
    if (cell >= 0 && m_choice.Choose(m_grid->FirstItem() + cell))
    {
        Refresh();
        OnOK();
    }
}

void CatalogueItemChoiceDialog::OnRButtonDown(int32_t cell, int32_t screenX, int32_t screenY)
{
    ShowCatalogueZoom(this, m_choice.items, cell >= 0 ? m_grid->FirstItem() + cell : -1, screenX, screenY);
}

void CatalogueItemChoiceDialog::OnMouseMove(int32_t cell)
{
    if (cell >= 0)
        ShowStatusMessage(m_choice.items.DescriptionOf(m_grid->FirstItem() + cell));
}

void CatalogueItemChoiceDialog::OnOK()
{
    // Without a chosen item there is nothing to give the sub-drawing.
    if (!m_choice.HasChoice())
        return;
    m_choice.items.EmptyDrawings();
    EndDialog(IDOK);
}

void CatalogueItemChoiceDialog::OnCancel()
{
    m_choice.items.EmptyDrawings();
    EndDialog(IDCANCEL);
}

// itemNumber counts from 1, the dialog from 0. Number 5 opens with index 4 selected; picking index
// 7 returns true with 8, while picking index 4 again returns false and changes nothing.
bool ChooseCatalogueItem(QWidget* parent, const std::string& path, int32_t& itemNumber)
{
    const bool allAtOnce = GetProgramProfile().GetProfileInt("DEFAUTCATALOGUES", "CATALOGUESAFFTYPEWIN", 0) != 0;
    CDlgModifCatal scrolled(parent);
    CDlgModifCatalDos whole(parent);
    CatalogueItemChoiceDialog& dialog =
        allAtOnce ? static_cast<CatalogueItemChoiceDialog&>(whole) : static_cast<CatalogueItemChoiceDialog&>(scrolled);
    dialog.SetCataloguePath(path);
    dialog.SetSelection(itemNumber - 1);
    if (dialog.DoModal() != IDOK)
        return false;
    const int32_t chosen = dialog.GetSelection();
    if (chosen < 0 || chosen + 1 == itemNumber)
        return false;
    itemNumber = chosen + 1;
    return true;
}
