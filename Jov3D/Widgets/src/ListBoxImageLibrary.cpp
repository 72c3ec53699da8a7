/*
 * Shows picture files in a list whose item texts are the file paths. The constructor gives the
 * list a delegate made for this class. MeasureItem supplies the size of an item and DrawItem its
 * picture, both steered by the same m_itemHeight, where -1 stands for a square item.
 */
#include <Jov3DWidgets/ListBoxImageLibrary.h>

#include "ImageCell.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QStyleOptionViewItem>

#include <exception>

CListBoxImageLibrary::CListBoxImageLibrary(QWidget* parent) : QListWidget(parent)
{
    ImageCell::SetUpList(*this);
    setItemDelegate(new ImageCell::ListDelegate<CListBoxImageLibrary>(this));
}

void CListBoxImageLibrary::SetItemHeight(int height)
{
    m_itemHeight = height;
    // The height enters MeasureItem, so the items must be laid out again; a margin changes only
    // what DrawItem paints.
    scheduleDelayedItemsLayout();
}

void CListBoxImageLibrary::SetVerticalMargin(int margin)
{
    m_verticalMargin = margin;
    update();
}

QSize CListBoxImageLibrary::MeasureItem() const
{
    const int width = ImageCell::ItemWidth(*this);
    return QSize(width, m_itemHeight == -1 ? width : m_itemHeight);
}

void CListBoxImageLibrary::DrawItem(QPainter& painter, const QStyleOptionViewItem& option, int index) const
{
    const QListWidgetItem* entry = item(index);
    if (!entry)
        return;
    painter.save();
    try
    {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        ImageCell::DrawBackground(painter, option, this);
        const QString path = entry->text();
        QImage picture;
        // The file is read again at each draw, and a path that is no file or no readable picture
        // leaves just the background.
        if (QFileInfo(path).isFile())
            picture.load(path);
        if (!picture.isNull())
        {
            const QRectF rect(option.rect);
            if (m_itemHeight == -1)
            {
                const QRectF cell = rect.adjusted(1, 1, -1, -1);
                painter.drawImage(
                    ImageCell::FitRect(cell, picture.width(), picture.height(), ImageCell::MarginRule::TwoBeyondHalf),
                    picture);
            }
            else
            {
                // A fixed height stretches the picture without keeping its proportions. In an item
                // 100 high with margin 5 it starts 5 below the top and is 100 - 10 - 2 = 88 high.
                const int margin = m_verticalMargin < 0 ? 0 : m_verticalMargin;
                painter.drawImage(
                    QRectF(rect.left() + 1, rect.top() + margin, rect.width() - 2, rect.height() - 2.0 * margin - 2),
                    picture);
            }
        }
    }
    catch (const std::exception&)
    {
        // A picture that cannot be drawn leaves its item as it stands.
    }
    painter.restore();
}
