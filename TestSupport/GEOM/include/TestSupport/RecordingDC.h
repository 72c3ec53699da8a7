#pragma once

#include <Framework/CDC.h>

#include <string>
#include <vector>

namespace TestSupport
{
// A device context that paints nothing and records every call, in order, as text:
// "SelectPen 0 1 0x0000ff" (style, width, colour), "SetROP2 13", "MoveTo 3 4", "LineTo 5 6",
// "SetPixel 7 8 0x000000", "PolyBezier 0 0 1 2 3 4 5 6" (start, the two controls, end); and every line drawn with the pen and raster operation it was drawn
// with.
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
