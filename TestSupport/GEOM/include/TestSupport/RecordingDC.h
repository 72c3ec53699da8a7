#pragma once

#include <Framework/CDC.h>

#include <string>
#include <vector>

namespace TestSupport
{
// A device context that paints nothing and records every call, in order, as text:
// "SelectPen 0 1 0x0000ff" (style, width, colour), "SetROP2 13", "MoveTo 3 4", "LineTo 5 6",
// "SetPixel 7 8 0x000000", "PolyBezier 0 0 1 2 3 4 5 6" (start, the two controls, end),
// "Polyline 3 0 0 1 1 2 2" (count, points), "Arc 0 0 10 10 10 5 10 5" (box, start, end),
// "TextOut 3 4 12", "DrawPicture 0 0 10 5 40x20" (box, the picture's pixel size),
// "FillSolidRect 0 0 10 5 0xffffff" (box, colour), "SelectFont Arial 20 900 400 1 0" (face, height, escapement, weight,
// italic, underline), "SetTextColor 0xffffff", "SetTextAlign 30", "SetBkMode 1", "SetMapMode 1"; and every line drawn
// (polylines piece by piece) with the pen and raster operation it was drawn with.
class RecordingDC : public CDC
{
public:
    struct Line
    {
        int32_t x1, y1, x2, y2;
        CPen pen;
        int32_t rasterOp;
    };

    CPen SelectPen(const CPen& pen) override;
    int32_t SetROP2(int32_t rasterOp) override;
    void MoveTo(int32_t x, int32_t y) override;
    void LineTo(int32_t x, int32_t y) override;
    void SetPixel(int32_t x, int32_t y, int32_t colour) override;
    void PolyBezier(const DevicePoint (&points)[4]) override;
    void Polyline(const DevicePoint* points, int32_t count) override;
    void Arc(const DeviceRect& box, DevicePoint start, DevicePoint end) override;
    void TextOut(int32_t x, int32_t y, std::string_view text) override;
    void DrawPicture(const DeviceRect& box, const QImage& picture) override;
    void FillSolidRect(const DeviceRect& box, int32_t colour) override;
    TextFont SelectFont(const TextFont& font) override;
    int32_t SetTextColor(int32_t colour) override;
    int32_t SetTextAlign(int32_t align) override;
    int32_t SetBkMode(int32_t mode) override;
    int32_t SetMapMode(int32_t mode) override;

    const std::vector<std::string>& Calls() const { return m_calls; }
    const std::vector<Line>& Lines() const { return m_lines; }
    void Clear();

protected:
    void PaintLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override;
    void PaintPixel(int32_t, int32_t, int32_t) override {}
    void PaintBezier(const DevicePoint (&)[4]) override {}

private:
    std::vector<std::string> m_calls;
    std::vector<Line> m_lines;
};
} // namespace TestSupport
