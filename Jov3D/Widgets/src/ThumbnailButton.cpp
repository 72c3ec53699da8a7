/*
 * Paints a picture with a name below it and turns mouse events into selection, signals and a small
 * raised or pressed movement. Hovering shifts the widget by (-2, -2), a press puts it back and a
 * left release raises it again. Since position is changed by relative moves, m_hovering and
 * m_lifted must stay in step with the moves made so far, or the button drifts.
 */
#include <Jov3DWidgets/ThumbnailButton.h>

#include <Jov3DWidgets/ThumbNailControl.h>

#include <QFont>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>

namespace
{
const QColor kSelectedBackground(180, 190, 240);
const QColor kBackground(230, 230, 230);
const QColor kHoverFrame(10, 35, 105);
const QColor kFrame(33, 33, 33);
constexpr int kNameLength = 18;

// One size for all thumbnails. It starts as an invalid QSize, so LoadBitmap fails until
// SetBitmapSize has been called, and a later change does not rescale pictures already loaded.
QSize& SharedBitmapSize()
{
    static QSize size;
    return size;
}
} // namespace

CThumbnailButton::CThumbnailButton(CThumbNailControl* control, const SolidLib::SolidLibItem& item)
    : QWidget(control->viewport()), m_control(control), m_item(item)
{
    // Without tracking, Qt sends move events only while a mouse button is held, and hovering would
    // go unnoticed.
    setMouseTracking(true);
    setCursor(Qt::ArrowCursor);
}

QSize CThumbnailButton::GetBitmapSize() { return SharedBitmapSize(); }

void CThumbnailButton::SetBitmapSize(const QSize& size) { SharedBitmapSize() = size; }

bool CThumbnailButton::LoadBitmap()
{
    QImage picture(QString::fromStdString(m_item.GetImagePath()));
    const QSize size = GetBitmapSize();
    if (picture.isNull() || size.isEmpty())
        return false;
    m_bitmap = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return !m_bitmap.isNull();
}

void CThumbnailButton::SetSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    update();
}

void CThumbnailButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QColor background = m_selected ? kSelectedBackground : kBackground;
    painter.fillRect(QRect(1, 1, width() - 2, height() - 2), background);
    painter.setPen(QPen(m_hovering ? kHoverFrame : kFrame, 2));
    painter.setBrush(Qt::NoBrush);
    // The two pixel pen is centred on the rectangle's edge, so the inset of 1 keeps the whole
    // frame inside the widget.
    painter.drawRect(QRectF(1, 1, width() - 2, height() - 2));
    if (m_bitmap.isNull())
        return;
    // A quarter of the spare height goes above the picture, the rest below for the name: height
    // 120 with a bitmap of 80 gives y = 10 and a text top of 92.
    const QPoint at((width() - m_bitmap.width()) / 2, (height() - m_bitmap.height()) / 4);
    painter.drawImage(at, m_bitmap);

    QFont font("MS Serif");
    font.setPixelSize(14);
    painter.setFont(font);
    const QFontMetrics metrics(font);
    const QString name = QString::fromStdString(m_item.GetName()).left(kNameLength);
    const int x = (width() - metrics.averageCharWidth() * static_cast<int>(name.size())) / 2;
    const int top = at.y() + m_bitmap.height() + 2;
    painter.setPen(Qt::black);
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(background);
    painter.drawText(QPoint(x, top + metrics.ascent()), name);
}

void CThumbnailButton::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    if (m_hovering)
        return;
    m_hovering = true;
    // Despite its name, m_lifted is true while the button is pushed back to its resting place.
    m_lifted = false;
    move(pos() - QPoint(2, 2));
    update();
}

void CThumbnailButton::PushDown()
{
    if (m_hovering && !m_lifted)
    {
        m_lifted = true;
        move(pos() + QPoint(2, 2));
    }
}

void CThumbnailButton::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() == Qt::LeftButton)
    {
        // The others are cleared before this button toggles, so pressing a selected button
        // deselects it.
        m_control->UnselectAllBut(this);
        m_selected = !m_selected;
        update();
        PushDown();
        emit LeftClicked(this);
    }
    else if (event->button() == Qt::RightButton)
    {
        PushDown();
        emit RightClicked(this);
    }
}

void CThumbnailButton::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() == Qt::LeftButton && m_lifted && m_hovering)
    {
        m_lifted = false;
        move(pos() - QPoint(2, 2));
    }
}

void CThumbnailButton::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double click is this event alone; the right button's is swallowed.
    event->accept();
    if (event->button() == Qt::LeftButton)
        emit LeftDoubleClicked(this);
}

void CThumbnailButton::leaveEvent(QEvent* event)
{
    event->accept();
    // A pushed button is already at its resting place and must not move twice.
    if (!m_lifted)
    {
        move(pos() + QPoint(2, 2));
        update();
    }
    m_hovering = false;
}
