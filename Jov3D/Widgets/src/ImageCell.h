#pragma once

#include <QRectF>
#include <QStyledItemDelegate>

class QListWidget;
class QPainter;
class QStyleOptionViewItem;
class QWidget;

// What the two picture list boxes share: the background of an item and the fit of a picture.
namespace ImageCell
{
// The highlight colour when selected, else the list's own, and the focus frame of a selected
// item of a focused list.
void DrawBackground(QPainter& painter, const QStyleOptionViewItem& option, const QWidget* list);

// The picture keeps its aspect ratio: a relatively taller one fills the cell's height and is
// centred across, a wider one fills its width and is centred down. A margin past
// marginLimit(cell) becomes marginFallback.
enum class MarginRule
{
    ZeroBeyondHeight, // image list: a margin beyond the cell's height becomes 0
    TwoBeyondHalf     // library list: a margin beyond half the cell along the fit becomes 2
};
QRectF FitRect(const QRectF& cell, double imageWidth, double imageHeight, MarginRule rule);

// Items measured and drawn by the list itself, one column, one choice, laid out again when the
// list's width changes.
void SetUpList(QListWidget& list);
// The width every item takes: the list's inside less a vertical scroll bar, so that items do
// not change when the bar comes.
int ItemWidth(const QListWidget& list);

template <class List>
class ListDelegate : public QStyledItemDelegate
{
public:
    explicit ListDelegate(List* list) : QStyledItemDelegate(list), m_list(list) {}

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return m_list->MeasureItem(); }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (index.isValid())
            m_list->DrawItem(*painter, option, index.row());
    }

private:
    List* m_list;
};
} // namespace ImageCell
