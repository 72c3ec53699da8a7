/*
 * Holds the drawing and measuring that picture lists share. A list calls SetUpList once, takes its
 * item width from ItemWidth, and for each item paints DrawBackground first and then the picture in
 * the rectangle from FitRect. Nothing is stored here; the functions work on what they are given.
 */
#include "ImageCell.h"

#include <QApplication>
#include <QListWidget>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QStyleOptionViewItem>
#include <QWidget>

namespace ImageCell
{
void DrawBackground(QPainter& painter, const QStyleOptionViewItem& option, const QWidget* list)
{
    const bool selected = option.state & QStyle::State_Selected;
    painter.fillRect(option.rect, option.palette.brush(selected ? QPalette::Highlight : QPalette::Base));
    if (selected && (option.state & QStyle::State_HasFocus))
    {
        QStyleOptionFocusRect focus;
        // The base-class assignment copies the common part, such as rectangle, state and palette,
        // between two different option types.
        focus.QStyleOption::operator=(option);
        focus.backgroundColor = option.palette.color(QPalette::Highlight);
        QStyle* style = list ? list->style() : QApplication::style();
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, list);
    }
}

namespace
{
// The margin that centres a picture of length drawn in room.
double CentredMargin(double room, double drawn, double cellHeight, MarginRule rule)
{
    const double margin = (room - drawn) / 2.0;
    // A 50 by 100 picture in a 400 by 100 cell has a margin of (400 - 50) / 2 = 175, more than the
    // height, so it moves to the left edge.
    if (rule == MarginRule::ZeroBeyondHeight)
        return margin > cellHeight ? 0.0 : margin;
    return margin > room / 2.0 ? 2.0 : margin;
}
} // namespace

QRectF FitRect(const QRectF& cell, double imageWidth, double imageHeight, MarginRule rule)
{
    const double width = cell.width();
    const double height = cell.height();
    if (imageWidth <= 0.0 || imageHeight <= 0.0)
        return QRectF();
    // Compares aspect ratios without dividing. For a 100 by 100 picture in a 200 by 100 cell,
    // 10000 < 20000, so it fills the height, is drawn 100 wide and starts 50 in.
    if (height * imageWidth < width * imageHeight)
    {
        const double drawn = height * imageWidth / imageHeight;
        return QRectF(cell.left() + CentredMargin(width, drawn, height, rule), cell.top(), drawn, height);
    }
    const double drawn = width * imageHeight / imageWidth;
    return QRectF(cell.left(), cell.top() + CentredMargin(height, drawn, height, rule), width, drawn);
}

void SetUpList(QListWidget& list)
{
    list.setSelectionMode(QAbstractItemView::SingleSelection);
    list.setResizeMode(QListView::Adjust);
    list.setWrapping(false);
    list.setFlow(QListView::TopToBottom);
    list.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

int ItemWidth(const QListWidget& list)
{
    const int width =
        list.contentsRect().width() - list.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &list);
    // A list narrower than its scroll bar gives 0 instead of a negative width.
    return width > 0 ? width : 0;
}
} // namespace ImageCell
