#pragma once

#include <QAbstractScrollArea>

#include <vector>

class CThumbnailButton;
class QScrollBar;

namespace SolidLib
{
class SolidLibItem;
}

// A scrolling grid of thumbnails, one per solid-library entry, filled row by row; it passes the
// clicks of its thumbnails on. The owner sets the thumbnail size and the number of columns that
// the horizontal scroll range counts with.
class CThumbNailControl : public QAbstractScrollArea
{
    Q_OBJECT

public:
    explicit CThumbNailControl(QWidget* parent = nullptr);
    ~CThumbNailControl() override;

    // An entry whose picture does not load gets no thumbnail, and the grid stays as it was.
    void AddThumbnail(const SolidLib::SolidLibItem& item);
    void RemoveAllThumbnails();
    const std::vector<CThumbnailButton*>& GetThumbnails() const { return m_thumbnails; }
    // The first selected thumbnail, or null.
    CThumbnailButton* GetSelectedThumbnail() const;
    // Unselects every thumbnail but keep.
    void UnselectAllBut(const CThumbnailButton* keep);

    void SetThumbnailSize(int width, int height);
    int GetThumbnailWidth() const { return m_thumbnailWidth; }
    int GetThumbnailHeight() const { return m_thumbnailHeight; }
    void SetColumnCount(int columns) { m_columns = columns; }
    int GetColumnCount() const { return m_columns; }
    int GetRowCount() const { return m_rows; }

    // Places the thumbnails on the grid at the current scroll offsets.
    void LayoutThumbnails();

signals:
    void ThumbnailLeftClicked(CThumbnailButton* button);
    void ThumbnailLeftDoubleClicked(CThumbnailButton* button);
    void ThumbnailRightClicked(CThumbnailButton* button);

protected:
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void UpdateScrollBars();
    void HideBar(QScrollBar* bar, Qt::Orientation orientation);

    std::vector<CThumbnailButton*> m_thumbnails;
    int m_offsetX = 0;
    int m_offsetY = 0;
    int m_columns = 0;
    int m_rows = 0;
    int m_thumbnailWidth = 0;
    int m_thumbnailHeight = 0;
};
