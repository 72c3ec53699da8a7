#include <Framework/CPainterDC.h>
#include <Output/CEG.h>
#include <Output/PenTables.h>

#include "DatabaseFixtures.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cmath>
#include <cstdlib>

namespace
{
struct WorldSegment
{
    float x1, y1, x2, y2;
    int32_t pen;
};

// The distance in pixels from (x, y) to the device segment from a to b.
double DistanceToSegment(double x, double y, double ax, double ay, double bx, double by)
{
    const double dx = bx - ax, dy = by - ay;
    const double length2 = dx * dx + dy * dy;
    double t = length2 > 0 ? ((x - ax) * dx + (y - ay) * dy) / length2 : 0;
    t = std::max(0.0, std::min(1.0, t));
    return std::hypot(x - (ax + t * dx), y - (ay + t * dy));
}

class Render : public ProgramProfileTest
{
};
} // namespace

// World segments mapped by the engine and drawn with the screen pens on an offscreen image: ink
// where the segments are, in their pens' colours, and nowhere else.
TEST_F(Render, SegmentsInkTheirPixelsAndNothingElse)
{
    LoadParamPen();
    CEG engine;
    engine.SetDeviceSize(200, 100, 200.0f);
    engine.SetWindow(0, 0, 100, 50); // two pixels per millimetre
    const WorldSegment segments[] = {
        {10, 10, 90, 10, 1}, // cut: red
        {20, 5, 20, 45, 6},  // crease: blue
        {30, 40, 80, 20, 1},
    };

    QImage image(200, 100, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        CPainterDC dc(painter);
        for (const WorldSegment& s : segments)
        {
            dc.SelectPen(GetLinePen(s.pen, 0));
            dc.MoveTo(engine.WorldToDeviceX(s.x1), engine.WorldToDeviceY(s.y1));
            dc.LineTo(engine.WorldToDeviceX(s.x2), engine.WorldToDeviceY(s.y2));
        }
    }

    int inked = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
        {
            if (QColor(image.pixel(x, y)) == QColor(Qt::white))
                continue;
            ++inked;
            double nearest = 1e9;
            for (const WorldSegment& s : segments)
                nearest =
                    std::min(nearest, DistanceToSegment(x, y, engine.WorldToDeviceX(s.x1), engine.WorldToDeviceY(s.y1),
                                                        engine.WorldToDeviceX(s.x2), engine.WorldToDeviceY(s.y2)));
            EXPECT_LE(nearest, 1.0) << "ink at " << x << ", " << y;
        }
    EXPECT_GE(inked, 160 + 80 + 100);

    // Along the lines, in their pens' colours (0x00BBGGRR turned into Qt's colours).
    EXPECT_EQ(QColor(image.pixel(100, 80)), QColor(255, 0, 0)); // world (50, 10)
    EXPECT_EQ(QColor(image.pixel(40, 50)), QColor(0, 0, 255));  // world (20, 25)
    EXPECT_EQ(QColor(image.pixel(60, 20)), QColor(255, 0, 0));  // world (30, 40)
}
