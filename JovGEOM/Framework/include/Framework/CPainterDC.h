#pragma once

#include <Framework/CDC.h>

class QPainter;

// A device context that paints through a QPainter: on a view's widget, or on a QImage (offscreen
// drawing and tests). Lines and cubics are drawn without antialiasing, as pixels on the device
// grid.
// R2_NOTXORPEN and R2_XORPEN need a raster surface (a QImage or a widget's backing image).
class CPainterDC : public CDC
{
public:
    // painter (not owned) must be active on its device while this context draws.
    explicit CPainterDC(QPainter& painter);

protected:
    void PaintLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override;
    void PaintPixel(int32_t x, int32_t y, int32_t colour) override;
    void PaintBezier(const DevicePoint (&points)[4]) override;
    void PaintPolyline(const DevicePoint* points, int32_t count) override;
    void PaintArc(const DeviceRect& box, DevicePoint start, DevicePoint end) override;
    // Text needs a QGuiApplication (fonts).
    void PaintText(int32_t x, int32_t y, std::string_view text) override;

private:
    // Saves the painter and sets the current pen and raster operation on it; the caller draws
    // and restores.
    void BeginStroke();

    QPainter& m_painter;
};
