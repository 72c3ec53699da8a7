#include <Framework/CPainterDC.h>

#include <Framework/QtPen.h>

#include <QPainter>

CPainterDC::CPainterDC(QPainter& painter) : m_painter(painter) {}

void CPainterDC::PaintLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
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
    m_painter.drawLine(QPoint(x1, y1), QPoint(x2, y2));
    m_painter.restore();
}

void CPainterDC::PaintPixel(int32_t x, int32_t y, int32_t colour)
{
    m_painter.save();
    m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    m_painter.fillRect(x, y, 1, 1, ToQColor(colour));
    m_painter.restore();
}
