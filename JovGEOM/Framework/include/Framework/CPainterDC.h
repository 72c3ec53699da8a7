#pragma once

#include <Framework/CDC.h>

#include <QPoint>

#include <vector>

class QImage;
class QPainter;

// A device context that paints through a QPainter: on a view's widget, or on a QImage (offscreen
// drawing and tests). Lines and cubics are drawn without antialiasing, as pixels on the device
// grid.
// R2_NOTXORPEN and R2_XORPEN need a raster surface (a QImage or a widget's backing image).
class CPainterDC : public CDC
{
public:
    // painter (not owned) must be active on its device while this context draws; its state is
    // saved here and restored when the context goes.
    explicit CPainterDC(QPainter& painter);
    ~CPainterDC() override;
    CPainterDC(const CPainterDC&) = delete;
    CPainterDC& operator=(const CPainterDC&) = delete;
    TextExtent MeasureText(std::string_view text) override;

protected:
    void PaintLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override;
    void PaintPixel(int32_t x, int32_t y, int32_t colour) override;
    void PaintBezier(const DevicePoint (&points)[4]) override;
    void PaintPolyline(const DevicePoint* points, int32_t count) override;
    void PaintArc(const DeviceRect& box, DevicePoint start, DevicePoint end) override;
    // Texts and their measures need a QGuiApplication (fonts).
    void PaintText(int32_t x, int32_t y, std::string_view text) override;
    void PaintPicture(const DeviceRect& box, const QImage& picture) override;
    void PaintFill(const DeviceRect& box, int32_t colour) override;

private:
    // Puts the current pen and raster operation on the painter, when they are not there yet.
    void BeginStroke();

    QPainter& m_painter;
    // What BeginStroke last put on the painter.
    bool m_strokeReady = false;
    CPen m_strokePen;
    int32_t m_strokeRop = 0;
    std::vector<QPoint> m_points; // reused by polylines
    QImage* m_image = nullptr;    // the painter's device when it is an image
};
