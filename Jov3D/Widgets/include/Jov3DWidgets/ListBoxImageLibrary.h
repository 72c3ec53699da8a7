#pragma once

#include <QListWidget>

class QPainter;
class QStyleOptionViewItem;

// A list of picture files: each item's text is a path, drawn as the picture it names. Items are
// added with the list's own operations.
class CListBoxImageLibrary : public QListWidget
{
public:
    explicit CListBoxImageLibrary(QWidget* parent = nullptr);

    // -1: items as high as they are wide, the picture fitted keeping its aspect ratio; otherwise
    // the picture is stretched over the item less the vertical margin (negative counts as 0).
    void SetItemHeight(int height);
    void SetVerticalMargin(int margin);
    int GetItemHeight() const { return m_itemHeight; }
    int GetVerticalMargin() const { return m_verticalMargin; }

    QSize MeasureItem() const;
    // A path that is no file, or no picture, draws the background only.
    void DrawItem(QPainter& painter, const QStyleOptionViewItem& option, int index) const;

private:
    int m_itemHeight = -1;
    int m_verticalMargin = -1;
};
