#pragma once

#include <QListWidget>

class QPainter;
class QStyleOptionViewItem;

namespace JovEntities
{
class JovImage;
}

// A list of pictures of the document's image store, each drawn over its whole item keeping its
// aspect ratio. Items are as wide as the list less a scroll bar and factor times as high. The
// list does not own the images.
class CListBoxImage : public QListWidget
{
public:
    explicit CListBoxImage(QWidget* parent = nullptr);

    // Appends the item "Item n" (n the count before) carrying image; returns its index.
    int AddImage(const JovEntities::JovImage* image);
    const JovEntities::JovImage* GetImage(int index) const;

    void SetHeightFactor(double factor);
    double GetHeightFactor() const { return m_heightFactor; }

    // The size every item takes in the list as it is now.
    QSize MeasureItem() const;
    // Draws the item at index over option.rect.
    void DrawItem(QPainter& painter, const QStyleOptionViewItem& option, int index) const;

private:
    double m_heightFactor = 1.0;
};
