#pragma once

#include <Jov3D/SolidLib.h>

#include <QImage>
#include <QSize>
#include <QWidget>

class CThumbNailControl;

// One entry of a thumbnail grid: its picture with the entry's name below, lifted while the mouse
// is over it, selected by a click. Made by CThumbNailControl only.
class CThumbnailButton : public QWidget
{
    Q_OBJECT

public:
    CThumbnailButton(CThumbNailControl* control, const SolidLib::SolidLibItem& item);

    const SolidLib::SolidLibItem& GetItem() const { return m_item; }
    bool IsSelected() const { return m_selected; }
    void SetSelected(bool selected);
    bool IsHovering() const { return m_hovering; }
    bool IsLifted() const { return m_lifted; }
    bool HasBitmap() const { return !m_bitmap.isNull(); }

    // Loads the entry's picture stretched to the shared bitmap size; false when it does not load.
    bool LoadBitmap();

    // The picture size of every thumbnail of the process: set by the last control that added one.
    static QSize GetBitmapSize();
    static void SetBitmapSize(const QSize& size);

signals:
    void LeftClicked(CThumbnailButton* button);
    void LeftDoubleClicked(CThumbnailButton* button);
    void RightClicked(CThumbnailButton* button);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    // The press of either button pushes a lifted thumbnail down.
    void PushDown();

    CThumbNailControl* m_control;
    SolidLib::SolidLibItem m_item;
    QImage m_bitmap;
    bool m_hovering = false;
    bool m_lifted = false;
    bool m_selected = false;
};
