/*
 * Checks the 2D renderer in two parts. The view tests need no painter: they set a window size and
 * a drawing box, then compare boxes and coordinates with values worked out by hand. The drawing
 * tests paint into an image in memory and look at single pixels, some of them through a saved PNG
 * that ImageMagick reads. Both parts start mostly from the view that Fitted returns.
 */
#include "ImageMagick.h"

#include <JovMFCUtilities/CJovGraphicsGdiPlus.h>
#include <JovMFCUtilities/JovImageStoreGdiplus.h>

#include <JovFactory/JovFactory.h>
#include <JovFactory/JovFilter.h>
#include <JovFactory/JovImage.h>

#include <TestSupport/HostApplication.h>
#include <TestSupport/ScopedTempDir.h>

#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QSize>

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// 800 x 600 showing (0, 0)-(100, 100): the box widens to x -16.67 ... 116.67, six pixels a unit.
CJovGraphicsGdiPlus Fitted()
{
    CJovGraphicsGdiPlus renderer;
    renderer.SetSize(QSize(800, 600));
    // The window is 4:3, so a height of 100 needs a width of 133.33, which adds 16.67 on either
    // side of the box.
    renderer.SetDrawingBox(Bbox_2(0, 0, 100, 100));
    return renderer;
}

void ExpectBox(const Bbox_2& box, double xmin, double ymin, double xmax, double ymax)
{
    EXPECT_NEAR(box.xmin(), xmin, 1e-9);
    EXPECT_NEAR(box.ymin(), ymin, 1e-9);
    EXPECT_NEAR(box.xmax(), xmax, 1e-9);
    EXPECT_NEAR(box.ymax(), ymax, 1e-9);
}

TEST(CJovGraphicsGdiPlusView, FittingKeepsOneScaleInXAndY)
{
    const CJovGraphicsGdiPlus renderer = Fitted();
    ExpectBox(renderer.GetDrawingBox(), -50.0 / 3, 0, 350.0 / 3, 100);
    // 16.67 units left of x 0 at six pixels each make 100. The top of the box, y 100, is window
    // row 0.
    EXPECT_NEAR(renderer.X(0), 100.0f, 1e-3);
    EXPECT_NEAR(renderer.Y(100), 0.0f, 1e-3);
    EXPECT_NEAR(renderer.DX(10), 60.0f, 1e-3);
    EXPECT_NEAR(renderer.DY(10), 60.0f, 1e-3);

    // A tall box keeps its height and widens about its centre.
    CJovGraphicsGdiPlus tall;
    tall.SetSize(QSize(200, 100));
    // The window is twice as wide as high, so height 100 takes width 200 about the centre x 5: -95
    // to 105.
    tall.SetDrawingBox(Bbox_2(0, 0, 10, 100));
    ExpectBox(tall.GetDrawingBox(), -95, 0, 105, 100);

    // A zero dimension changes nothing.
    CJovGraphicsGdiPlus sized = Fitted();
    // One side is zero in each call. Had either size been taken, the box or the position of x 0
    // would have moved.
    sized.SetSize(QSize(0, 300));
    sized.SetSize(QSize(300, 0));
    ExpectBox(sized.GetDrawingBox(), -50.0 / 3, 0, 350.0 / 3, 100);
    EXPECT_NEAR(sized.X(0), 100.0f, 1e-3);
}

TEST(CJovGraphicsGdiPlusView, MousePixelsBecomeDrawingPoints)
{
    const CJovGraphicsGdiPlus renderer = Fitted();
    // 400 / 6 - 16.67 = 50, and downwards 100 - 300 / 6 = 50.
    const Point_2 centre = renderer.ConvertMouseCoordinates(QPoint(400, 300));
    EXPECT_NEAR(centre.x(), 50, 1e-9);
    EXPECT_NEAR(centre.y(), 50, 1e-9);
    const Point_2 corner = renderer.ConvertMouseCoordinates(QPoint(100, 600));
    EXPECT_NEAR(corner.x(), 0, 1e-9);
    EXPECT_NEAR(corner.y(), 0, 1e-9);
}

TEST(CJovGraphicsGdiPlusView, PickingRadiusIsTenPixelsByDefault)
{
    // With an application object the width could come from a profile, and the default would not be
    // what is tested.
    if (QCoreApplication::instance() != nullptr)
        GTEST_SKIP() << "an application object exists in this process";
    CJovGraphicsGdiPlus renderer;
    renderer.SetSize(QSize(800, 400));
    renderer.SetDrawingBox(Bbox_2(0, 0, 400, 200));
    Point_2 point(-1, -1);
    double radius = -1;
    // 400 units over 800 pixels make half a unit per pixel, so ten pixels become a radius of 5.
    ASSERT_TRUE(renderer.GetPickingBox(400, 200, point, radius));
    EXPECT_DOUBLE_EQ(radius, 5.0);
    EXPECT_NEAR(point.x(), 200, 1e-9);
    EXPECT_NEAR(point.y(), 100, 1e-9);

    // Less than one unit wide: refused, outputs unchanged.
    CJovGraphicsGdiPlus tiny;
    tiny.SetSize(QSize(800, 400));
    tiny.SetDrawingBox(Bbox_2(0, 0, 0.5, 0.25));
    // Marker values that show whether the refused call wrote to its outputs.
    point = Point_2(7, 7);
    radius = 3;
    EXPECT_FALSE(tiny.GetPickingBox(1, 1, point, radius));
    EXPECT_EQ(point, Point_2(7, 7));
    EXPECT_EQ(radius, 3);
}

TEST(CJovGraphicsGdiPlusView, PickingRadiusFollowsTheProfile)
{
    HostApplication app;
    // At half a unit per pixel, 20 pixels make 10 units; the 4 set further down make 2.
    app.Set("Settings2D", "PickingWidthInPixels", 20);
    CJovGraphicsGdiPlus renderer;
    renderer.SetSize(QSize(800, 400));
    renderer.SetDrawingBox(Bbox_2(0, 0, 400, 200));
    Point_2 point;
    double radius = 0;
    ASSERT_TRUE(renderer.GetPickingBox(0, 0, point, radius));
    EXPECT_DOUBLE_EQ(radius, 10.0);
    // Read at every call.
    app.Set("Settings2D", "PickingWidthInPixels", 4);
    ASSERT_TRUE(renderer.GetPickingBox(0, 0, point, radius));
    EXPECT_DOUBLE_EQ(radius, 2.0);
}

TEST(CJovGraphicsGdiPlusView, PanFollowsTheMouseAndTheArrowKeys)
{
    CJovGraphicsGdiPlus renderer;
    renderer.SetSize(QSize(800, 600));
    renderer.SetDrawingBox(Bbox_2(0, 0, 800, 600));
    // One pixel is one unit here. Dragging right by 80 and down by 60 moves the box left and up,
    // so the drawing stays under the mouse.
    renderer.Pan(80, 60);
    ExpectBox(renderer.GetDrawingBox(), -80, 60, 720, 660);

    struct Key
    {
        // 37 to 40 are the Windows key codes for left, up, right and down. 65 is no arrow key and
        // must leave the box alone.
        int key;
        double dx, dy;
    };
    // 803 / 8 = 100 pixels, vertically too.
    for (const Key& k : {Key{37, -100, 0}, Key{38, 0, 100}, Key{39, 100, 0}, Key{40, 0, -100}, Key{65, 0, 0}})
    {
        // A fresh renderer for each key, so that the moves do not add up.
        CJovGraphicsGdiPlus keyed;
        keyed.SetSize(QSize(803, 803));
        keyed.SetDrawingBox(Bbox_2(0, 0, 803, 803));
        keyed.Pan(k.key);
        ExpectBox(keyed.GetDrawingBox(), k.dx, k.dy, 803 + k.dx, 803 + k.dy);
    }
}

TEST(CJovGraphicsGdiPlusView, ZoomAboutTheCentreOrTheCursor)
{
    CJovGraphicsGdiPlus renderer;
    renderer.SetSize(QSize(500, 500));
    renderer.SetDrawingBox(Bbox_2(0, 0, 50, 50));
    // Would shrink the width from 50 to 0.5, less than one unit, and is refused.
    renderer.Zoom(-0.99);
    ExpectBox(renderer.GetDrawingBox(), 0, 0, 50, 50);
    // 50 * 1.25 = 62.5, half of the gain on each side; the -0.2 that follows gives 62.5 * 0.8 = 50
    // again.
    renderer.Zoom(0.25);
    ExpectBox(renderer.GetDrawingBox(), -6.25, -6.25, 56.25, 56.25);
    renderer.Zoom(-0.2);
    ExpectBox(renderer.GetDrawingBox(), 0, 0, 50, 50);

    // The drawing point under the cursor is noted first, since it has to be the same after the
    // zoom.
    const Point_2 before = renderer.ConvertMouseCoordinates(QPoint(100, 400));
    renderer.ZoomAtPoint(-0.5, 100, 400);
    const Point_2 after = renderer.ConvertMouseCoordinates(QPoint(100, 400));
    EXPECT_NEAR(after.x(), before.x(), 1e-9);
    EXPECT_NEAR(after.y(), before.y(), 1e-9);
    EXPECT_NEAR(renderer.GetDrawingBox().xmax() - renderer.GetDrawingBox().xmin(), 25, 1e-9);
    // 25 * 0.01 = 0.25 would again be less than one unit, so the width stays 25.
    renderer.ZoomAtPoint(-0.99, 100, 400);
    EXPECT_NEAR(renderer.GetDrawingBox().xmax() - renderer.GetDrawingBox().xmin(), 25, 1e-9);

    // With neither size nor box set, the bounds are still infinite and the zoom must leave them
    // so.
    CJovGraphicsGdiPlus unsized;
    unsized.ZoomAtPoint(-0.5, 1, 1);
    EXPECT_TRUE(std::isinf(unsized.GetDrawingBox().xmin()));
}

// Gives each drawing test an 800 x 600 image, a renderer fitted to it and a temporary folder for
// the PNG. A test attaches its own painter and must end it before it reads pixels.
class CJovGraphicsGdiPlusDrawing : public ::testing::Test
{
protected:
    CJovGraphicsGdiPlusDrawing() : _image(800, 600, QImage::Format_ARGB32), _renderer(Fitted())
    {
        // Neither white nor a pen colour, so a test can tell an untouched image from one that was
        // cleared.
        _image.fill(QColor(10, 20, 30));
    }

    std::string Save()
    {
        const std::string path = (_dir.Path() / "drawing.png").string();
        EXPECT_TRUE(_image.save(QString::fromStdString(path)));
        return path;
    }

    // Whether some pixel within two of (x, y) has the colour.
    bool Near(float x, float y, QRgb colour) const
    {
        // Looks at 5 x 5 pixels, which absorbs rounding and soft edges. The whole square has to
        // lie inside the image.
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (_image.pixel(static_cast<int>(x) + dx, static_cast<int>(y) + dy) == colour)
                    return true;
        return false;
    }

    TestSupport::ScopedTempDir _dir;
    QImage _image;
    CJovGraphicsGdiPlus _renderer;
};

TEST_F(CJovGraphicsGdiPlusDrawing, ADesignIsDrawnAtTheComputedPixels)
{
    JovEntities::JovFactory factory;
    // The store must be set before the bitmap below is created, because its picture is loaded
    // through it.
    factory.SetImageStore(new JovImageStoreGdiplus());
    // Type 1 is drawn with the cut pen and type 6 with the crease pen, which the colours further
    // down tell apart.
    factory.CreateNewSegment(1, nullptr, Point_2(0, 50), Point_2(100, 50));
    factory.CreateNewSegment(6, nullptr, Point_2(50, 0), Point_2(50, 100));
    factory.CreateNewArc(1, nullptr, Point_2(25, 75), 10.0, 0.0, 90.0);
    // Sixteen opaque yellow pixels, alpha in the top byte.
    std::vector<unsigned int> yellow(4 * 4, 0xFFFFFF00);
    factory.CreateNewBitmap(nullptr, Point_2(80, 10), 0, 10, 10,
                            factory.GetImageStore()->LoadFromPixelBuffer(4, 4, yellow.data()));
    {
        // The block ends the painter before the image is saved.
        QPainter painter(&_image);
        _renderer.SetGdiPlusGraphics(&painter);
        factory.Draw(&_renderer, JovEntities::JovFilter());
    }
    const std::string png = Save();
    // Cut pen 0x0000FF is red, crease pen 0xFF0000 blue; the window y runs down.
    EXPECT_EQ(ImageMagick::Pixel(png, 250, 300), "255,0,0");
    EXPECT_EQ(ImageMagick::Pixel(png, 650, 300), "255,0,0");
    // x 50 is column 100 + 50 * 6 = 400; both rows are well away from the crossing cut.
    EXPECT_EQ(ImageMagick::Pixel(png, 400, 100), "0,0,255");
    EXPECT_EQ(ImageMagick::Pixel(png, 400, 550), "0,0,255");
    // Five rows above the cut, and then ten columns left of its start: both must be bare.
    EXPECT_EQ(ImageMagick::Pixel(png, 250, 295), "255,255,255");
    EXPECT_EQ(ImageMagick::Pixel(png, 90, 300), "255,255,255");
    // The bitmap from (80, 10) to (90, 20) covers columns 580 to 640 and rows 480 to 540. The
    // first point is its centre, the second lies five columns outside.
    EXPECT_EQ(ImageMagick::Pixel(png, 610, 510), "255,255,0");
    EXPECT_EQ(ImageMagick::Pixel(png, 575, 510), "255,255,255");
    // The arc runs counter-clockwise from 0 to 90 degrees.
    const double c = 10 / std::sqrt(2.0);
    // These are the points at 45, 0 and 90 degrees; the two that must stay bare lie at 225 and
    // 180.
    EXPECT_TRUE(Near(_renderer.X(25 + c), _renderer.Y(75 + c), 0xFFFF0000));
    EXPECT_TRUE(Near(_renderer.X(35), _renderer.Y(75), 0xFFFF0000));
    EXPECT_TRUE(Near(_renderer.X(25), _renderer.Y(85), 0xFFFF0000));
    EXPECT_FALSE(Near(_renderer.X(25 - c), _renderer.Y(75 - c), 0xFFFF0000));
    EXPECT_FALSE(Near(_renderer.X(15), _renderer.Y(75), 0xFFFF0000));
}

TEST_F(CJovGraphicsGdiPlusDrawing, NothingIsDrawnWithoutPainterOrPen)
{
    // No painter is attached yet, so these calls must pass without effect and the background must
    // survive.
    _renderer.SetPen(0x0000FF, 1, JovEntities::JovGraphics::PenStyleSolid);
    _renderer.DrawSegment2D(Point_2(0, 50), Point_2(100, 50));
    EXPECT_EQ(_image.pixel(400, 300), qRgb(10, 20, 30));

    // This renderer gets a painter but no pen, the opposite case.
    CJovGraphicsGdiPlus fresh = Fitted();
    QPainter painter(&_image);
    fresh.SetGdiPlusGraphics(&painter);
    fresh.DrawSegment2D(Point_2(0, 50), Point_2(100, 50));
    fresh.DrawArc(Point_2(50, 50), 10, 0, 360);
    // Ends the painting so that the pixels can be read while the painter object still exists.
    painter.end();
    // The painter was cleared to white, and no pen drew on it.
    for (int x = 0; x < 800; x += 7)
        ASSERT_EQ(_image.pixel(x, 300), 0xFFFFFFFFu) << x;
}

TEST_F(CJovGraphicsGdiPlusDrawing, EveryPenDrawsSolid)
{
    {
        QPainter painter(&_image);
        _renderer.SetGdiPlusGraphics(&painter);
        // A style other than solid, cast from its number; a dashed line would leave gaps.
        _renderer.SetPen(0x00FF00, 1, static_cast<JovEntities::JovGraphics::enuPenStyle>(2));
        _renderer.DrawSegment2D(Point_2(0, 50), Point_2(100, 50));
    }
    // The line covers columns 100 to 700. The ends are left out, and a single gap in between fails
    // the test.
    for (int x = 101; x < 700; ++x)
        ASSERT_EQ(_image.pixel(x, 300), 0xFF00FF00u) << x;
}

TEST_F(CJovGraphicsGdiPlusDrawing, TextIsCentredOnItsPosition)
{
    // Qt needs an application object before fonts can be used, so it is created first and lives
    // until the test ends.
    HostApplication app(true);
    ASSERT_FALSE(QFontDatabase::families().isEmpty()) << "no fonts: scripts/setup installs fonts-dejavu-core";
    {
        QPainter painter(&_image);
        _renderer.SetGdiPlusGraphics(&painter);
        _renderer.SetPen(0x0000FF, 1, JovEntities::JovGraphics::PenStyleSolid);
        // (50, 25) is pixel (400, 450): 100 + 50 * 6 across and 600 - 25 * 6 down. "HH" is
        // symmetric, so the middle of its ink should fall there.
        _renderer.DrawTextA(Point_2(50, 25), "HH", 20);
    }
    // The limits start inside out, so the first dark pixel sets all four, and maxX stays -1 when
    // nothing was drawn.
    int minX = 800, maxX = -1, minY = 600, maxY = -1;
    // Red text has a grey value of 87 and white paper 255, so the limit of 100 picks out the
    // strokes.
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x)
            if (qGray(_image.pixel(x, y)) < 100)
            {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
    ASSERT_GE(maxX, 0) << "no text drawn";
    // The tolerances leave room for the side and line spacing that differ between fonts.
    EXPECT_NEAR((minX + maxX) / 2.0, 400, 6);
    EXPECT_NEAR((minY + maxY) / 2.0, 450, 8);
}
} // namespace
