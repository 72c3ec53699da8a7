/*
 * Paints lines, curves, pixels, text and pictures through a QPainter that the caller owns. Strokes
 * go through BeginStroke, which turns the current pen and raster operation into painter state and
 * remembers them. Text, pictures and fills change the painter between a save and a restore, so the
 * remembered stroke stays true. The painter must outlive this object, which restores its state at
 * the end.
 */
#include <Framework/CPainterDC.h>

#include <Framework/QtFont.h>
#include <Framework/QtPen.h>

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QString>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
// A DeviceRect leaves out its right and bottom edges, while a QRect made from two corners includes
// both. {0, 0, 10, 5} becomes corners (0, 0) and (9, 4), which is 10 by 5 pixels.
QRect ToQRect(const DeviceRect& box) { return QRect(QPoint(box.left, box.top), QPoint(box.right - 1, box.bottom - 1)); }
} // namespace

CPainterDC::CPainterDC(QPainter& painter) : m_painter(painter)
{
    if (QPaintDevice* device = painter.device())
    {
        SetClipBox({0, 0, device->width(), device->height()});
        // Kept so that PaintPixel can write into the image without going through the painter.
        if (device->devType() == QInternal::Image)
            m_image = static_cast<QImage*>(device);
    }
    // Paired with the restore in the destructor. Having no brush is what leaves arcs and cubics
    // unfilled.
    m_painter.save();
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.setBrush(Qt::NoBrush);
}

CPainterDC::~CPainterDC() { m_painter.restore(); }

// Must run before every stroke. It returns at once when pen and raster operation match those last
// applied, which saves building a QPen for each short line.
void CPainterDC::BeginStroke()
{
    const CPen& current = GetCurrentPen();
    if (m_strokeReady && GetROP2() == m_strokeRop && current.GetStyle() == m_strokePen.GetStyle() &&
        current.GetWidth() == m_strokePen.GetWidth() && current.GetColour() == m_strokePen.GetColour())
        return;
    QPen pen = ToQPen(current);
    QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
    switch (GetROP2())
    {
    case R2_BLACK:
        pen.setColor(Qt::black);
        break;
    case R2_WHITE:
        pen.setColor(Qt::white);
        break;
    case R2_NOTXORPEN:
        mode = QPainter::RasterOp_NotSourceXorDestination;
        break;
    case R2_XORPEN:
        mode = QPainter::RasterOp_SourceXorDestination;
        break;
    // Other operations paint the pen's own colour over what is there.
    default:
        break;
    }
    m_painter.setCompositionMode(mode);
    m_painter.setPen(pen);
    m_strokePen = current;
    m_strokeRop = GetROP2();
    m_strokeReady = true;
}

void CPainterDC::PaintLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    BeginStroke();
    m_painter.drawLine(QPoint(x1, y1), QPoint(x2, y2));
}

void CPainterDC::PaintBezier(const DevicePoint (&points)[4])
{
    QPainterPath path(QPointF(points[0].x, points[0].y));
    path.cubicTo(QPointF(points[1].x, points[1].y), QPointF(points[2].x, points[2].y),
                 QPointF(points[3].x, points[3].y));
    BeginStroke();
    m_painter.drawPath(path);
}

void CPainterDC::PaintPixel(int32_t x, int32_t y, int32_t colour)
{
    // A pixel replaces what lies there, whatever the raster operation. On an image without
    // clip or transform it is written straight into the image, as the painter would.
    if (m_image && !m_painter.hasClipping() && m_painter.transform().isIdentity())
    {
        // The painter would clip a point outside the image; the direct write has to check for
        // itself.
        if (m_image->valid(x, y))
            m_image->setPixel(x, y, qRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF));
        return;
    }
    if (m_painter.compositionMode() != QPainter::CompositionMode_SourceOver)
    {
        m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        // The painter no longer has the mode of the last stroke, so the next BeginStroke must set
        // it again even if the pen is the same.
        m_strokeReady = false;
    }
    m_painter.fillRect(x, y, 1, 1, ToQColor(colour));
}

void CPainterDC::PaintPolyline(const DevicePoint* points, int32_t count)
{
    // A member, so its storage is reused from one polyline to the next.
    m_points.resize(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i)
        m_points[static_cast<size_t>(i)] = QPoint(points[i].x, points[i].y);
    BeginStroke();
    m_painter.drawPolyline(m_points.data(), count);
}

// Draws counter-clockwise from start to end along the ellipse inside the box. The two points give
// directions from the centre and need not lie on the ellipse.
void CPainterDC::PaintArc(const DeviceRect& box, DevicePoint start, DevicePoint end)
{
    const QRect rect = ToQRect(box);
    const double cx = (box.left + box.right) / 2.0;
    const double cy = (box.top + box.bottom) / 2.0;
    // Qt angles are sixteenths of a degree, counter-clockwise as seen on the screen.
    const auto angle16 = [&](DevicePoint p) {
        // The y difference is turned round because device y grows downwards. In the box {0, 0, 20,
        // 20} the point (20, 10) gives 0 and (10, 0) gives 90 degrees, or 1440.
        return static_cast<int>(std::lround(std::atan2(cy - p.y, p.x - cx) * 180.0 / M_PI * 16.0));
    };
    const int from = angle16(start);
    int span = angle16(end) - from;
    // Equal points mean the whole ellipse. Otherwise a span of zero or less goes once round: from
    // 1440 to 0 it is -1440, which becomes 4320, or 270 degrees.
    if (start.x == end.x && start.y == end.y)
        span = 360 * 16;
    else if (span <= 0)
        span += 360 * 16;
    BeginStroke();
    if (span >= 360 * 16)
        m_painter.drawEllipse(rect);
    else
        m_painter.drawArc(rect, from, span);
}

TextExtent CPainterDC::MeasureText(std::string_view text)
{
    // Takes the font by the same route as PaintText, so that the measured width matches the text
    // painted.
    const QFontMetrics metrics(ToQFont(GetFont(), m_painter.font()));
    TextExtent extent;
    extent.width = metrics.horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    extent.ascent = metrics.ascent();
    extent.descent = metrics.descent();
    return extent;
}

void CPainterDC::PaintText(int32_t x, int32_t y, std::string_view text)
{
    const QString string = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    m_painter.save();
    m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    m_painter.setPen(ToQColor(GetTextColor()));
    m_painter.setFont(ToQFont(GetFont(), m_painter.font()));
    const QFontMetrics metrics(m_painter.font());
    // The text is placed in its own frame, turned by the escapement about its point.
    m_painter.translate(x, y);
    // The escapement is in tenths of a degree, counter-clockwise, while Qt turns clockwise for
    // positive angles. 900 becomes -90 and the text runs upwards.
    m_painter.rotate(-GetFont().escapement / 10.0);
    int32_t left = 0;
    // TA_CENTER contains the bit of TA_RIGHT, so it must be tested first, and against the whole
    // mask; otherwise centred text would be taken as right-aligned.
    if ((GetTextAlign() & TA_CENTER) == TA_CENTER)
        left -= metrics.horizontalAdvance(string) / 2;
    else if ((GetTextAlign() & TA_RIGHT) == TA_RIGHT)
        left -= metrics.horizontalAdvance(string);
    // drawText wants the baseline. Unless the alignment names it, y is taken as the top of the
    // text and the baseline lies one ascent below.
    const int32_t baseline = (GetTextAlign() & TA_BASELINE) == TA_BASELINE ? 0 : metrics.ascent();
    if (GetBkMode() == OPAQUE)
        m_painter.setBackgroundMode(Qt::OpaqueMode);
    m_painter.drawText(QPoint(left, baseline), string);
    m_painter.restore();
}

void CPainterDC::PaintPicture(const DeviceRect& box, const QImage& picture)
{
    // An empty or reversed box paints nothing; ToQRect would make an invalid rectangle of it.
    if (picture.isNull() || box.right <= box.left || box.bottom <= box.top)
        return;
    m_painter.save();
    m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // Smooths the picture when the box scales it; the restore below takes the hint away again.
    m_painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    m_painter.drawImage(ToQRect(box), picture);
    m_painter.restore();
}

void CPainterDC::PaintFill(const DeviceRect& box, int32_t colour)
{
    if (box.right <= box.left || box.bottom <= box.top)
        return;
    m_painter.save();
    m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    m_painter.fillRect(ToQRect(box), ToQColor(colour));
    m_painter.restore();
}
