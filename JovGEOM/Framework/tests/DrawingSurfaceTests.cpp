/*
 * Checks the drawing surface twice: RecordingDC for the calls and lines it notes down, and
 * CPainterDC for the pixels it leaves in a small image. The painter tests keep painter and device
 * context in an inner block, so both have ended before the image is read. The device context is
 * declared after the painter because its destructor still uses it.
 */
#include <Framework/CPainterDC.h>
#include <TestSupport/RecordingDC.h>

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <string>
#include <vector>

namespace
{
constexpr int32_t kRed = 0x0000FF; // 0x00BBGGRR

QImage Blank(QColor colour)
{
    QImage image(40, 30, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}
} // namespace

TEST(RecordingDC, RecordsCallsAndTheLinesWithTheirPenAndRasterOperation)
{
    TestSupport::RecordingDC dc;
    EXPECT_EQ(dc.GetCurrentPen(), CPen(PS_SOLID, 0, 0));
    EXPECT_EQ(dc.GetROP2(), R2_COPYPEN);
    const CPen previous = dc.SelectPen(CPen(PS_DASH, 2, kRed));
    EXPECT_EQ(previous, CPen());
    EXPECT_EQ(dc.SetROP2(R2_NOTXORPEN), R2_COPYPEN);
    dc.MoveTo(1, 2);
    dc.LineTo(3, 4);
    dc.LineTo(-5, 6);
    dc.SetPixel(7, 8, 0x123456);
    // The numbers are the constants' values: 1 is PS_DASH and 10 is R2_NOTXORPEN. Reading the pen
    // and operation back, as above, adds no entry.
    EXPECT_EQ(dc.Calls(), (std::vector<std::string>{"SelectPen 1 2 0x0000ff", "SetROP2 10", "MoveTo 1 2", "LineTo 3 4",
                                                    "LineTo -5 6", "SetPixel 7 8 0x123456"}));
    // MoveTo and SetPixel are recorded as calls but make no line.
    ASSERT_EQ(dc.Lines().size(), 2u);
    // The second line starts where the first one ended, which shows that LineTo moves the
    // position.
    EXPECT_EQ(dc.Lines()[1].x1, 3);
    EXPECT_EQ(dc.Lines()[1].y1, 4);
    EXPECT_EQ(dc.Lines()[1].x2, -5);
    EXPECT_EQ(dc.Lines()[1].pen, CPen(PS_DASH, 2, kRed));
    EXPECT_EQ(dc.Lines()[1].rasterOp, R2_NOTXORPEN);
    EXPECT_EQ(dc.GetCurrentX(), -5);
    dc.Clear();
    EXPECT_TRUE(dc.Calls().empty());
    EXPECT_TRUE(dc.Lines().empty());
}

TEST(PainterDC, RasterOperationsPaintAsTheirNamesSay)
{
    struct Case
    {
        int32_t rasterOp;
        QColor background;
        QColor expected;
    };
    // White and black backgrounds tell the operations apart: on white alone, R2_COPYPEN and
    // R2_NOTXORPEN with a red pen both give red.
    const Case cases[] = {
        {R2_COPYPEN, Qt::white, QColor(255, 0, 0)},
        {R2_WHITE, Qt::black, Qt::white},
        {R2_BLACK, Qt::white, Qt::black},
        // not (white xor red) = red; not (black xor red) = cyan
        {R2_NOTXORPEN, Qt::white, QColor(255, 0, 0)},
        {R2_NOTXORPEN, Qt::black, QColor(0, 255, 255)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.rasterOp);
        QImage image = Blank(c.background);
        {
            QPainter painter(&image);
            CPainterDC dc(painter);
            dc.SelectPen(CPen(PS_SOLID, 0, kRed));
            dc.SetROP2(c.rasterOp);
            dc.MoveTo(5, 10);
            dc.LineTo(30, 10);
        }
        // Column 17 lies well inside the line from 5 to 30, so how the ends are drawn does not
        // matter. Two rows below, the background must be untouched.
        EXPECT_EQ(QColor(image.pixel(17, 10)), c.expected);
        EXPECT_EQ(QColor(image.pixel(17, 12)), c.background);
    }
}

// Not-xor undoes itself. For green, 200 with a pen value of 0 becomes 55 and then 200 again; for
// red, 10 with 255 stays 10.
TEST(PainterDC, DrawingTwiceWithNotXorGivesTheImageBack)
{
    QImage image = Blank(QColor(10, 200, 30));
    const QImage before = image.copy();
    {
        QPainter painter(&image);
        CPainterDC dc(painter);
        // Three pixels wide and slanting: a pixel painted twice within one stroke, or a blended
        // edge, could keep the image from coming back.
        dc.SelectPen(CPen(PS_SOLID, 3, kRed));
        dc.SetROP2(R2_NOTXORPEN);
        for (int pass = 0; pass < 2; ++pass)
        {
            dc.MoveTo(2, 2);
            dc.LineTo(35, 25);
        }
    }
    EXPECT_EQ(image, before);
}

TEST(PainterDC, PixelsTakeTheirOwnColourWhateverThePenAndOperation)
{
    QImage image = Blank(Qt::white);
    {
        QPainter painter(&image);
        CPainterDC dc(painter);
        // If the pixel took the operation, white with green would still give green, but it would
        // come from the black default pen otherwise; the colour checked is the one passed to
        // SetPixel.
        dc.SetROP2(R2_NOTXORPEN);
        dc.SetPixel(3, 4, 0x00FF00);
    }
    EXPECT_EQ(QColor(image.pixel(3, 4)), QColor(0, 255, 0));
    EXPECT_EQ(QColor(image.pixel(4, 4)), QColor(Qt::white));
}

namespace
{
// From (5, 25) up towards (5, 5) and (35, 5) and down to (35, 25): through (20, 10) at its middle.
const DevicePoint kArch[4] = {{5, 25}, {5, 5}, {35, 5}, {35, 25}};
} // namespace

// Unlike LineTo, a cubic leaves the current position alone, and it is not listed among the lines.
TEST(RecordingDC, RecordsACubicWithoutMovingThePosition)
{
    TestSupport::RecordingDC dc;
    dc.MoveTo(1, 2);
    dc.PolyBezier(kArch);
    EXPECT_EQ(dc.Calls(), (std::vector<std::string>{"MoveTo 1 2", "PolyBezier 5 25 5 5 35 5 35 25"}));
    EXPECT_EQ(dc.GetCurrentX(), 1);
    EXPECT_EQ(dc.GetCurrentY(), 2);
    EXPECT_TRUE(dc.Lines().empty());
}

TEST(PainterDC, PaintsACubicAsAnUnfilledAliasedCurve)
{
    QImage image = Blank(Qt::white);
    {
        QPainter painter(&image);
        CPainterDC dc(painter);
        dc.SelectPen(CPen(PS_SOLID, 0, kRed));
        dc.PolyBezier(kArch);
        // There was no MoveTo, so the position is still at its start.
        EXPECT_EQ(dc.GetCurrentX(), 0);
    }
    EXPECT_EQ(QColor(image.pixel(20, 10)), QColor(255, 0, 0));
    EXPECT_EQ(QColor(image.pixel(5, 25)), QColor(255, 0, 0));
    EXPECT_EQ(QColor(image.pixel(20, 20)), QColor(Qt::white)) << "the inside is not filled";
    EXPECT_EQ(QColor(image.pixel(20, 5)), QColor(Qt::white)) << "the controls are not on it";
    // With antialiasing on, the edges would hold mixed pinks; each pixel must be either background
    // or pen colour.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
        {
            const QColor c(image.pixel(x, y));
            ASSERT_TRUE(c == QColor(Qt::white) || c == QColor(255, 0, 0)) << x << " " << y;
        }

    // The raster operation applies to cubics as to lines.
    const QImage before = Blank(QColor(10, 200, 30));
    image = before;
    {
        QPainter painter(&image);
        CPainterDC dc(painter);
        dc.SelectPen(CPen(PS_SOLID, 2, kRed));
        dc.SetROP2(R2_NOTXORPEN);
        dc.PolyBezier(kArch);
        // Without this check, a cubic that painted nothing would pass the comparison at the end as
        // well.
        EXPECT_NE(image, before);
        dc.PolyBezier(kArch);
    }
    EXPECT_EQ(image, before);
}
