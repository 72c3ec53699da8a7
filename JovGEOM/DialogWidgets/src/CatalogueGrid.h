#pragma once

// The grid of item previews that the catalogue browsers and the item choice dialogs share: cells
// in rows (4 across for 16 cells, 6 across for 36), named by their control numbers, with the
// scroll bar 1088 over rows of 4 when the grid scrolls. The cells let the mouse through to the
// grid, which finds the cell under it, as the dialogs test their cells' rectangles.

#include <QWidget>

#include <cstdint>
#include <functional>
#include <vector>

class CatalogueItems;
class QScrollBar;

class CatalogueGrid : public QWidget
{
public:
    // cells 16 (controls 1089 to 1104) or 36 (those, then the twenty of the folder browser).
    CatalogueGrid(QWidget* parent, const CatalogueItems& items, int32_t cells, bool scrolled);

    int32_t CellCount() const { return static_cast<int32_t>(m_cells.size()); }
    // The item in cell 0: the scroll position minus 1, or 0.
    int32_t FirstItem() const;
    int32_t ScrollPosition() const;
    // Back to the first row.
    void ResetScroll();
    // The cell at a point of the grid, or -1.
    int32_t CellAt(const QPoint& point) const;
    QWidget* Cell(int32_t c) const { return m_cells.at(static_cast<std::size_t>(c)); }
    // Empty cells shown grey while set (a browser whose slot is empty).
    bool emptySlot = false;
    // The item filled with the opposite of the background, or -1.
    int32_t markedItem = -1;

    std::function<void(int32_t cell)> onLeftClick;
    std::function<void(int32_t cell)> onDoubleClick;
    // cell -1: outside every cell.
    std::function<void(int32_t cell, const QPoint& globalCorner)> onRightClick;
    std::function<void(int32_t cell)> onMouseMove;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void OnScrollAction(int action);

    std::vector<QWidget*> m_cells;
    QScrollBar* m_scroll = nullptr;
};
