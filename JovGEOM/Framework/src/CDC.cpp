#include <Framework/CDC.h>

CPen CDC::SelectPen(const CPen& pen)
{
    const CPen previous = m_pen;
    m_pen = pen;
    return previous;
}

int32_t CDC::SetROP2(int32_t rasterOp)
{
    const int32_t previous = m_rasterOp;
    m_rasterOp = rasterOp;
    return previous;
}

void CDC::MoveTo(int32_t x, int32_t y)
{
    m_x = x;
    m_y = y;
}

void CDC::LineTo(int32_t x, int32_t y)
{
    PaintLine(m_x, m_y, x, y);
    m_x = x;
    m_y = y;
}

void CDC::PolyBezier(const DevicePoint (&points)[4]) { PaintBezier(points); }

void CDC::SetPixel(int32_t x, int32_t y, int32_t colour) { PaintPixel(x, y, colour); }
