/*
 * Lays out the preview cells and turns mouse and scroll bar events into cell numbers for the
 * owner's callbacks. A cell stores no item: at each paint it adds its own number to FirstItem and
 * looks the item up, so scrolling or loading another catalogue needs only a repaint. The scroll
 * bar counts from 1 and items from 0, and FirstItem converts between them.
 */
#include "CatalogueGrid.h"

#include "CataloguePreview.h"

#include <Database/CSuperBase.h>
#include <Dialogs/CatalogueBrowser.h>
#include <Dialogs/CatalogueItems.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <string>

namespace
{
constexpr int32_t kFolderCellIds[20] = {1438, 1115, 1113, 1114, 1112, 1111, 1110, 1121, 1515, 1120,
                                        1118, 1117, 1116, 1127, 1125, 1126, 1124, 1123, 1122, 1428};

// Cells 0 to 15 give 1089 to 1104; cell 16 takes the first table entry, 1438, and cell 35 the
// last, 1428. A cell number of 36 or more would read past the table.
int32_t CellId(int32_t c) { return c < 16 ? 1089 + c : kFolderCellIds[c - 16]; }

class PreviewCell : public QWidget
{
public:
    PreviewCell(CatalogueGrid* grid, const CatalogueItems& items, int32_t c, int32_t side)
        : QWidget(grid), m_grid(grid), m_items(items), m_cell(c)
    {
        setObjectName(QString::number(CellId(c)));
        setFixedSize(side, side);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const int32_t k = m_grid->FirstItem() + m_cell;
        // An empty slot hides the items even if they are still filled, and the cell is painted
        // without a drawing.
        const bool shown = !m_grid->emptySlot && m_items.IsFilled(k);
        const bool white = WhitePreviewBackground();
        // The marked item stands out by contrast, black on a white background and white on a black
        // one. The value -1 passed below means no mark.
        const int32_t opposite = white ? 0x000000 : 0xFFFFFF;
        PaintCatalogueCell(painter, rect(), shown ? m_items.Drawing(k) : nullptr, 5, true,
                           k == m_grid->markedItem ? opposite : -1);
    }

private:
    CatalogueGrid* m_grid;
    const CatalogueItems& m_items;
    int32_t m_cell;
};
} // namespace

CatalogueGrid::CatalogueGrid(QWidget* parent, const CatalogueItems& items, int32_t cells, bool scrolled)
    : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->setSpacing(4);
    const int32_t across = cells <= 16 ? 4 : 6;
    const int32_t side = cells <= 16 ? 84 : 64;
    for (int32_t c = 0; c < cells; ++c)
    {
        m_cells.push_back(new PreviewCell(this, items, c, side));
        // Cells fill row by row: with 4 across, cell 5 lands in row 1, column 1.
        grid->addWidget(m_cells.back(), c / across, c % across);
    }
    row->addLayout(grid);
    if (scrolled)
    {
        m_scroll = new QScrollBar(Qt::Vertical, this);
        m_scroll->setObjectName("1088");
        // Position 1 puts item 0 in the first cell. At position 35 the first cell shows item 34,
        // and 16 cells then reach item 49.
        m_scroll->setRange(1, 35);
        m_scroll->setValue(1);
        row->addWidget(m_scroll);
        connect(m_scroll, &QScrollBar::actionTriggered, this, [this](int action) { OnScrollAction(action); });
        connect(m_scroll, &QScrollBar::valueChanged, this, [this] { update(); });
    }
    // Without tracking, Qt would report moves only while a button is held, and onMouseMove would
    // miss plain hovering.
    setMouseTracking(true);
}

int32_t CatalogueGrid::ScrollPosition() const { return m_scroll ? m_scroll->value() : 1; }

int32_t CatalogueGrid::FirstItem() const { return m_scroll ? m_scroll->value() - 1 : 0; }

void CatalogueGrid::ResetScroll()
{
    if (m_scroll)
        m_scroll->setValue(1);
    // Needed even with a scroll bar: when the position is already 1, setValue emits no signal, yet
    // the items may have changed.
    update();
}

void CatalogueGrid::OnScrollAction(int action)
{
    CatalogueScroll code = CatalogueScroll::Other;
    switch (action)
    {
    case QAbstractSlider::SliderSingleStepSub:
        code = CatalogueScroll::LineUp;
        break;
    case QAbstractSlider::SliderSingleStepAdd:
        code = CatalogueScroll::LineDown;
        break;
    case QAbstractSlider::SliderPageStepSub:
        code = CatalogueScroll::PageUp;
        break;
    case QAbstractSlider::SliderPageStepAdd:
        code = CatalogueScroll::PageDown;
        break;
    case QAbstractSlider::SliderToMinimum:
        code = CatalogueScroll::Top;
        break;
    case QAbstractSlider::SliderToMaximum:
        code = CatalogueScroll::Bottom;
        break;
    case QAbstractSlider::SliderMove:
        code = CatalogueScroll::ThumbTrack;
        break;
    default:
        break;
    }
    // The action has moved the slider already; the position the rows allow replaces it.
    const int32_t next = CatalogueScrollPosition(code, m_scroll->value(), m_scroll->sliderPosition());
    // During actionTriggered, value still holds the position before the action, and Qt takes its
    // new value from the slider position once this handler returns. Setting it here therefore
    // replaces Qt's own step.
    m_scroll->setSliderPosition(next);
}

// The cells' rectangles are in grid coordinates. The 4 pixel gaps and the scroll bar's strip
// belong to no cell and give -1.
int32_t CatalogueGrid::CellAt(const QPoint& point) const
{
    for (std::size_t c = 0; c < m_cells.size(); ++c)
        if (m_cells[c]->geometry().contains(point))
            return static_cast<int32_t>(c);
    return -1;
}

void CatalogueGrid::mousePressEvent(QMouseEvent* event)
{
    const int32_t c = CellAt(event->position().toPoint());
    // The callbacks are optional, and calling an empty std::function would throw. They also
    // receive -1 for a press outside the cells, so the handlers must test for it.
    if (event->button() == Qt::LeftButton && onLeftClick)
        onLeftClick(c);
    else if (event->button() == Qt::RightButton && onRightClick)
        onRightClick(c, c >= 0 ? Cell(c)->mapToGlobal(QPoint(0, 0)) : QPoint());
    QWidget::mousePressEvent(event);
}

// The base handler is not called, because it would pass the event to mousePressEvent and report an
// extra click.
void CatalogueGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && onDoubleClick)
        onDoubleClick(CellAt(event->position().toPoint()));
}

void CatalogueGrid::mouseMoveEvent(QMouseEvent* event)
{
    if (onMouseMove)
        onMouseMove(CellAt(event->position().toPoint()));
    QWidget::mouseMoveEvent(event);
}
