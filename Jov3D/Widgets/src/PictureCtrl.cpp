/*
 * Draws an image stretched over the whole widget, without keeping its proportions; the image is
 * borrowed, so it must stay alive while set, and null shows the plain frame.
 */
#include <Jov3DWidgets/PictureCtrl.h>

#include <QImage>
#include <QPainter>

CPictureCtrl::CPictureCtrl(QWidget* parent) : QFrame(parent) { setAutoFillBackground(true); }

void CPictureCtrl::SetImage(const QImage* image)
{
    m_image = image;
    update();
}

void CPictureCtrl::paintEvent(QPaintEvent* event)
{
    if (!m_image || m_image->isNull())
    {
        QFrame::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(rect(), *m_image);
}
