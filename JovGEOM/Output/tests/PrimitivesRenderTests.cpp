/*
 * Draws primitives and curves through a painter-backed device context onto a white image and
 * judges them by reading the pixels back. A test hands its drawing calls to Render, which selects
 * pen 1 and returns the finished image; the checks then look for exact pixels, for ink near a
 * point or for a number of inked pixels. The engine's mapping is shared by the drawing calls of a
 * test, while the program context is reset before and after it.
 */
#include <Services/ProgramContextReset.h>
#include <Framework/CPainterDC.h>
#include <Framework/QtPen.h>
#include <Database/CBezierCurve.h>
#include <Output/CEG.h>
#include <Output/DrawPrimitives.h>
#include <Output/KernelState.h>
#include <Output/PenTables.h>

#include "BezierFixtures.h"
#include "DatabaseFixtures.h"

#include <TestSupport/HostApplication.h>

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cmath>
#include <functional>

namespace
{
// Offscreen images of 401 x 401 pixels at one pixel per millimetre: device (x, y) is world
// (x, 401 - y).
class PrimitivesRender : public ProgramProfileTest
{
protected:
    PrimitivesRender()
    {
        ResetProgramContext();
        LoadParamPen();
        engine.SetDeviceSize(401, 401, 401.0f);
    }
    ~PrimitivesRender() override { ResetProgramContext(); }

    QImage Render(const std::function<void(CDC&)>& draw)
    {
        QImage image(401, 401, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        CPainterDC dc(painter);
        // Selected before the callback runs, so that calls which choose no pen of their own ink in
        // Pen(1), the colour the checks compare with.
        SelectPen(&dc, 1);
        draw(dc);
        return image;
    }
    // Gives the colour in the form QImage::pixel returns it, opaque alpha included, so that the
    // two compare directly.
    static QRgb Pen(int32_t pen) { return ToQColor(GetPenColour(pen, 0)).rgb(); }
    static int32_t Inked(const QImage& image)
    {
        int32_t n = 0;
        for (int32_t y = 0; y < image.height(); ++y)
            for (int32_t x = 0; x < image.width(); ++x)
                n += image.pixel(x, y) != qRgb(255, 255, 255);
        return n;
    }
    // Whether a pixel of that colour lies within two pixels of (x, y) (the chords and the
    // truncation to pixels stray that far).
    static bool InkNear(const QImage& image, int32_t x, int32_t y, QRgb colour)
    {
        // Neighbours off the image are skipped, so points on its border can be asked for too.
        for (int32_t dy = -2; dy <= 2; ++dy)
            for (int32_t dx = -2; dx <= 2; ++dx)
                if (image.valid(x + dx, y + dy) && image.pixel(x + dx, y + dy) == colour)
                    return true;
        return false;
    }

    CEG engine;
};
} // namespace

TEST_F(PrimitivesRender, SegmentsAndArcsInkTheirPixels)
{
    // A white pen could not be told from the background.
    ASSERT_NE(Pen(1), qRgb(255, 255, 255));
    const QImage image = Render([this](CDC& dc) {
        DrawSegment(&dc, &engine, 50, 51, 350, 51);
        // Start and end coincide; the sweep of 360 makes this a full circle of radius 100 about
        // device (200, 200).
        DrawArc(&dc, &engine, 300, 201, 300, 201, 200, 201, 100, 0, 360, 0, 0);
        DrawArc(&dc, &engine, 380, 301, 380, 381, 380, 341, 40, 270, -180, 0, 0); // clockwise
    });
    for (const int32_t x : {50, 200, 350})
        EXPECT_EQ(image.pixel(x, 350), Pen(1)) << x;
    // Device y grows downward, so the sine is subtracted: 45 degrees gives lround(70.7) = 71 and
    // thus the pixel (271, 129).
    for (const double a : {0.0, 45.0, 135.0, 200.0, 300.0})
        EXPECT_TRUE(InkNear(image, 200 + static_cast<int32_t>(std::lround(100 * std::cos(a * M_PI / 180))),
                            200 - static_cast<int32_t>(std::lround(100 * std::sin(a * M_PI / 180))), Pen(1)))
            << a;
    EXPECT_TRUE(InkNear(image, 340, 60, Pen(1)));  // the clockwise arc runs through its left
    EXPECT_FALSE(InkNear(image, 390, 60, Pen(1))); // and not its right
    EXPECT_EQ(image.pixel(200, 200), qRgb(255, 255, 255));
}

TEST_F(PrimitivesRender, AOnePixelSegmentSetsExactlyOnePixel)
{
    // Both ends truncate to one pixel: x 10.2 and 10.7 give 10, and y 401 - 390.6 = 10.4 and 401 -
    // 390.9 = 10.1 give 10. A line without length must still leave its pixel.
    const QImage image = Render([this](CDC& dc) { DrawSegment(&dc, &engine, 10.2f, 390.6f, 10.7f, 390.9f); });
    EXPECT_EQ(Inked(image), 1);
    EXPECT_EQ(image.pixel(10, 10), Pen(1));
}

// A straight chain across the image with one gap at its middle, a quarter of its length long.
TEST_F(PrimitivesRender, BridgeGapsAreLeftOrDrawnInTheBridgesPen)
{
    ASSERT_NE(Pen(1), Pen(16));
    const ScopedDefinition definition(6);
    CBezierCurve chain;
    // Start and end come first, then the two control points; at the thirds of the line they make
    // the curve parameter run evenly along it.
    chain.AddSegment(0, 201, 400, 201, 400.0f / 3, 201, 800.0f / 3, 201);
    // One gap, starting at half the length and 100 long: 0.5 * 400 = 200, so it covers x 200 to
    // 300.
    const float table[] = {1, 0.5f, 100};
    for (const bool drawGaps : {false, true})
    {
        const QImage image = Render([&](CDC& dc) { chain.DrawWithBridges(&dc, &engine, table, drawGaps, false); });
        const QRgb gap = drawGaps ? Pen(16) : qRgb(255, 255, 255);
        for (const int32_t x : {0, 100, 199, 301, 350, 400})
            EXPECT_EQ(image.pixel(x, 200), Pen(1)) << x;
        for (const int32_t x : {202, 250, 298})
            EXPECT_EQ(image.pixel(x, 200), gap) << x;
    }
}

TEST_F(PrimitivesRender, AlwaysShowingControlsDrawsTwoCircles)
{
    CBezierCurve chain;
    chain.AddSegment(50, 201, 350, 201, 150, 301, 250, 301);
    GetKernelState().alwaysShowControls = 1;
    const QImage ends = Render([&](CDC& dc) { chain.DrawControls(&dc, &engine); });
    EXPECT_TRUE(InkNear(ends, 52, 200, Pen(1)));
    EXPECT_TRUE(InkNear(ends, 348, 200, Pen(1)));
    // The sum holds because the two circles are alike and too far apart to share pixels.
    EXPECT_EQ(Inked(ends), 2 * Inked(Render([&](CDC& dc) { DrawCircleScreen(&dc, &engine, 50, 201, 2, 0); })));

    // At 0 the control points are marked as well, such as world (150, 301) at device (150, 100).
    GetKernelState().alwaysShowControls = 0;
    const QImage all = Render([&](CDC& dc) { chain.DrawControls(&dc, &engine); });
    EXPECT_TRUE(InkNear(all, 150, 100, Pen(1)));
    EXPECT_FALSE(InkNear(ends, 150, 100, Pen(1)));
}

TEST_F(PrimitivesRender, XorDrawnTwiceGivesTheSurfaceBack)
{
    const QImage image = Render([this](CDC& dc) {
        DrawSegment(&dc, &engine, 10, 11, 300, 11);
        dc.SetROP2(R2_XORPEN);
        DrawLineScreen(&dc, &engine, 10, 100, 300, 300);
        EXPECT_GT(dc.GetROP2(), 0);
    });
    const QImage twice = Render([this](CDC& dc) {
        DrawSegment(&dc, &engine, 10, 11, 300, 11);
        dc.SetROP2(R2_XORPEN);
        DrawLineScreen(&dc, &engine, 10, 100, 300, 300);
        DrawLineScreen(&dc, &engine, 10, 100, 300, 300);
    });
    EXPECT_GT(Inked(image), Inked(twice));
    // The second XOR line cancels the first and leaves the segment from x 10 to 300 with both ends
    // inked: 300 - 10 + 1 = 291.
    EXPECT_EQ(Inked(twice), 291);
}

TEST_F(PrimitivesRender, NumbersInkAroundTheirPoint)
{
    const HostApplication application(true); // fonts need one
    const QImage image = Render([this](CDC& dc) {
        dc.SetTextColor(0x0000FF);
        DrawNumberAt(&dc, &engine, 88, 200, 201);
    });
    EXPECT_GT(Inked(image), 10);
    int32_t left = 401, right = -1, bottom = -1;
    for (int32_t y = 0; y < 401; ++y)
        for (int32_t x = 0; x < 401; ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                left = std::min(left, x), right = std::max(right, x), bottom = std::max(bottom, y);
    EXPECT_LT(left, 200); // centred on the point
    EXPECT_GT(right, 200);
    EXPECT_LE(bottom, 202); // standing on its baseline
}
