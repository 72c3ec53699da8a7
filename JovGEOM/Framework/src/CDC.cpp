/*
 * Holds the drawing state and passes each drawing call to a protected Paint hook, which a derived
 * context overrides to produce output. The setters only store a value and return the old one, so a
 * caller can restore it afterwards. Hooks receive no pen, font or colour for strokes and text;
 * they must read these through the getters when called.
 */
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
    // Painted before the position moves, since m_x and m_y still hold the line's start.
    PaintLine(m_x, m_y, x, y);
    m_x = x;
    m_y = y;
}

void CDC::PolyBezier(const DevicePoint (&points)[4]) { PaintBezier(points); }

void CDC::SetPixel(int32_t x, int32_t y, int32_t colour) { PaintPixel(x, y, colour); }

void CDC::Polyline(const DevicePoint* points, int32_t count)
{
    if (points && count >= 2)
        PaintPolyline(points, count);
}

void CDC::PaintPolyline(const DevicePoint* points, int32_t count)
{
    // Starts at 1 because each piece reaches back to points[i - 1]; three points give two lines.
    for (int32_t i = 1; i < count; ++i)
        PaintLine(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y);
}

void CDC::Arc(const DeviceRect& box, DevicePoint start, DevicePoint end) { PaintArc(box, start, end); }

void CDC::DrawPicture(const DeviceRect& box, const QImage& picture) { PaintPicture(box, picture); }

void CDC::FillSolidRect(const DeviceRect& box, int32_t colour) { PaintFill(box, colour); }

void CDC::TextOut(int32_t x, int32_t y, std::string_view text) { PaintText(x, y, text); }

TextFont CDC::SelectFont(const TextFont& font)
{
    TextFont previous = m_font;
    m_font = font;
    return previous;
}

TextExtent CDC::MeasureText(std::string_view text)
{
    // A height of 0 or less is measured as 16.
    const int32_t height = m_font.height > 0 ? m_font.height : 16;
    TextExtent extent;
    // Multiplied before halving to keep odd heights accurate: 3 bytes at height 15 give 22, not
    // 21.
    extent.width = static_cast<int32_t>(text.size()) * height / 2;
    extent.ascent = height * 4 / 5;
    // Taken as the remainder so both parts add up to height despite truncation: 16 splits into 12
    // and 4.
    extent.descent = height - extent.ascent;
    return extent;
}

int32_t CDC::SetTextColor(int32_t colour)
{
    const int32_t previous = m_textColour;
    m_textColour = colour;
    return previous;
}

int32_t CDC::SetTextAlign(int32_t align)
{
    const int32_t previous = m_textAlign;
    m_textAlign = align;
    return previous;
}

int32_t CDC::SetBkMode(int32_t mode)
{
    const int32_t previous = m_bkMode;
    m_bkMode = mode;
    return previous;
}

int32_t CDC::SetMapMode(int32_t mode)
{
    const int32_t previous = m_mapMode;
    m_mapMode = mode;
    return previous;
}
