/*
 * A list box that shows images as pictures, one per row. AddImage keeps a pointer in the row's
 * item; the delegate set in the constructor calls back into MeasureItem and DrawItem, and DrawItem
 * fetches the pointer again through GetImage.
 */
#include <Jov3DWidgets/ListBoxImage.h>

#include "ImageCell.h"

#include <JovFactory/JovImage.h>
#include <JovMFCUtilities/JovImageGdiPlus.h>

#include <QImage>
#include <QPainter>
#include <QStyleOptionViewItem>

namespace
{
constexpr int kImageRole = Qt::UserRole;
}

CListBoxImage::CListBoxImage(QWidget* parent) : QListWidget(parent)
{
    ImageCell::SetUpList(*this);
    setItemDelegate(new ImageCell::ListDelegate<CListBoxImage>(this));
}

int CListBoxImage::AddImage(const JovEntities::JovImage* image)
{
    const int index = count();
    auto* item = new QListWidgetItem(QString("Item %1").arg(index));
    // The pointer is kept as a plain number and the list does not own the image, so the image has
    // to live as long as its row may be drawn.
    item->setData(kImageRole, QVariant::fromValue(reinterpret_cast<quintptr>(image)));
    addItem(item);
    return index;
}

const JovEntities::JovImage* CListBoxImage::GetImage(int index) const
{
    const QListWidgetItem* it = item(index);
    return it ? reinterpret_cast<const JovEntities::JovImage*>(it->data(kImageRole).value<quintptr>()) : nullptr;
}

void CListBoxImage::SetHeightFactor(double factor)
{
    m_heightFactor = factor;
    // The view has to ask for item sizes again, as MeasureItem now gives another height.
    scheduleDelayedItemsLayout();
}

QSize CListBoxImage::MeasureItem() const
{
    const int width = ImageCell::ItemWidth(*this);
    // The height follows the width: 240 wide with a factor of 0.5 gives 120.
    return QSize(width, static_cast<int>(width * m_heightFactor));
}

void CListBoxImage::DrawItem(QPainter& painter, const QStyleOptionViewItem& option, int index) const
{
    if (index < 0)
        return;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    ImageCell::DrawBackground(painter, option, this);
    // An image of another type, or one without a bitmap, shows only the background.
    const auto* image = dynamic_cast<const JovImageGdiPlus*>(GetImage(index));
    const QImage* bitmap = image ? image->GetInnerBitmap() : nullptr;
    if (bitmap && !bitmap->isNull())
    {
        // One pixel on each side stays free, so the picture does not cover the cell's edge.
        const QRectF cell = QRectF(option.rect).adjusted(1, 1, -1, -1);
        painter.drawImage(
            ImageCell::FitRect(cell, bitmap->width(), bitmap->height(), ImageCell::MarginRule::ZeroBeyondHeight),
            *bitmap);
    }
    painter.restore();
}
