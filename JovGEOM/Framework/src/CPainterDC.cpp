#include <Framework/CPainterDC.h>

#include <Framework/QtPen.h>

#include <QPainter>
#include <QPainterPath>

CPainterDC::CPainterDC(QPainter& painter) : m_painter(painter) {}

void CPainterDC::BeginStroke()
{
    QPen pen = ToQPen(GetCurrentPen());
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
    default:
        break;
    }
    m_painter.save();
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.setCompositionMode(mode);
    m_painter.setPen(pen);
}

void CPainterDC::PaintLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    BeginStroke();
    m_painter.drawLine(QPoint(x1, y1), QPoint(x2, y2));
    m_painter.restore();
}

void CPainterDC::PaintBezier(const DevicePoint (&points)[4])
{
    QPainterPath path(QPointF(points[0].x, points[0].y));
    path.cubicTo(QPointF(points[1].x, points[1].y), QPointF(points[2].x, points[2].y),
                 QPointF(points[3].x, points[3].y));
    BeginStroke();
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawPath(path);
    m_painter.restore();
}

void CPainterDC::PaintPixel(int32_t x, int32_t y, int32_t colour)
{
    m_painter.save();
    m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    m_painter.fillRect(x, y, 1, 1, ToQColor(colour));
    m_painter.restore();
}
