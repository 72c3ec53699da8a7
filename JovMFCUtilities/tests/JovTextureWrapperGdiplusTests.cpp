/*
 * Exercises the wrapper that composes several placed pictures and the one that carries a single
 * picture, both made through the factory that the fixture installs before a test body and removes
 * after it. Wrappers receive image handles from the fixture's store; the result is read through
 * the buffer accessors or written to a file and compared by ImageMagick or Pillow. Wrappers are
 * locals of the test bodies, so they are gone before the factory is removed and before the store
 * is destroyed. Pixel y grows with drawing y, which decides how a mirrored or turned picture comes
 * out.
 */
#include "ImageMagick.h"

#include <JovMFCUtilities/JovImageGdiPlus.h>
#include <JovMFCUtilities/JovImageStoreGdiplus.h>
#include <JovMFCUtilities/JovTextureWrapperFactoryGdiplus.h>
#include <JovMFCUtilities/JovTextureWrapperMultiGdiplus.h>
#include <JovMFCUtilities/JovTextureWrapperSingleGdiplus.h>

#include <JovFactory/JovTextureItem.h>

#include <TestSupport/CapturingAppender.h>
#include <TestSupport/HostApplication.h>
#include <TestSupport/PictureReadBack.h>
#include <TestSupport/ScopedTempDir.h>

#include <QImage>
#include <QPointF>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
constexpr unsigned int kTextureRed = 0xFFFF0000;
constexpr unsigned int kTextureGreen = 0xFF00FF00;
constexpr unsigned int kTextureBlue = 0xFF0000FF;
constexpr unsigned int kYellow = 0xFFFFFF00;

// 48 x 48 in four quadrants, rows top to bottom: red, green over blue, yellow.
std::vector<unsigned int> Quadrants()
{
    // With a different colour in each quadrant, a mirror or a turn gives a new arrangement, and
    // one pixel per quadrant is enough to recognise it. Pixel (10, 40), for example, is index 40 *
    // 48 + 10 = 1930 and blue.
    std::vector<unsigned int> pixels(48 * 48);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x)
            pixels[y * 48 + x] = y < 24 ? (x < 24 ? kTextureRed : kTextureGreen) : (x < 24 ? kTextureBlue : kYellow);
    return pixels;
}

class TextureWrapperGdiplus : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Instantiate makes its wrappers through this factory, which is static and so shared by
        // the whole process. That is why TearDown sets it back to null: a later test must not
        // inherit it.
        JovEntities::JovTextureWrapperBase::SetInstanceFactory(new JovTextureWrapperFactoryGdiplus());
    }
    void TearDown() override { JovEntities::JovTextureWrapperBase::SetInstanceFactory(nullptr); }

    // The caller takes charge of the returned handle: the tests either wrap it in a unique_ptr or
    // pass it on to SetImage. The pixel vector ends with this function while the handle lives on,
    // so the handle must not depend on it.
    const JovEntities::JovImage* Picture()
    {
        const std::vector<unsigned int> pixels = Quadrants();
        return _store.LoadFromPixelBuffer(48, 48, pixels.data());
    }

    // Setting the size here replaces the one the wrapper starts with, 2048 by default, so that
    // expected coordinates and pixel counts stay small and do not depend on a profile.
    std::unique_ptr<JovEntities::JovTextureWrapperMulti> Multi(unsigned int size)
    {
        std::unique_ptr<JovEntities::JovTextureWrapperMulti> multi(JovEntities::JovTextureWrapperMulti::Instantiate());
        multi->SetPixelSize(static_cast<int>(size), static_cast<int>(size));
        return multi;
    }

    // A null image is allowed: the item then draws nothing but still counts towards the extent of
    // the layout. Position and size are in drawing units, the angle is in degrees, and the item is
    // turned about its position.
    void AddItem(JovEntities::JovTextureWrapperMulti& multi, const JovEntities::JovImage* image, double x, double y,
                 double size, double angle, bool mirrorX, bool mirrorY)
    {
        auto* item = new JovEntities::JovTextureItem();
        item->SetImage(image);
        item->SetPosition(Point_2(x, y), angle);
        item->SetDimensions(size, size);
        item->SetInversed(mirrorX, mirrorY);
        multi.AddTextureItem(item);
    }

    // Three pictures over a 100 x 100 unit layout (one pixel per unit): mirrored in x at the
    // origin, turned by 90 degrees above it, mirrored in y to the right.
    std::unique_ptr<JovEntities::JovTextureWrapperMulti> Layout()
    {
        auto multi = Multi(100);
        // The empty item spans 0 to 100 both ways, which fixes the scale at one pixel per unit
        // whatever the pictures cover.
        AddItem(*multi, nullptr, 0, 0, 100, 0, false, false);
        AddItem(*multi, Picture(), 0, 0, 50, 0, true, false);
        // Turned by 90 degrees about (50, 50), the square swings to the left and covers x 0 to 50
        // and y 50 to 100, which puts it directly above the first picture.
        AddItem(*multi, Picture(), 50, 50, 50, 90, false, false);
        AddItem(*multi, Picture(), 50, 0, 50, 0, false, true);
        return multi;
    }

    JovImageStoreGdiplus _store;
    TestSupport::ScopedTempDir _dir;
};

TEST_F(TextureWrapperGdiplus, TheFactoryMakesTheQtWrappers)
{
    std::unique_ptr<JovEntities::JovTextureWrapperMulti> multi(JovEntities::JovTextureWrapperMulti::Instantiate());
    std::unique_ptr<JovEntities::JovTextureWrapperSingle> single(JovEntities::JovTextureWrapperSingle::Instantiate());
    EXPECT_NE(dynamic_cast<JovTextureWrapperMultiGdiplus*>(multi.get()), nullptr);
    EXPECT_NE(dynamic_cast<JovTextureWrapperSingleGdiplus*>(single.get()), nullptr);
    EXPECT_EQ(single->GetImage(), nullptr);
}

TEST_F(TextureWrapperGdiplus, WithoutApplicationTheDefaultsHold)
{
    // Qt keeps one application object per process, so one left by other code would be visible here
    // and its profile could replace the defaults under test.
    if (QCoreApplication::instance() != nullptr)
        GTEST_SKIP() << "an application object exists in this process";
    std::unique_ptr<JovEntities::JovTextureWrapperMulti> multi(JovEntities::JovTextureWrapperMulti::Instantiate());
    EXPECT_EQ(multi->GetPixelWidth(), 2048u);
    EXPECT_EQ(multi->GetPixelHeight(), 2048u);
    float rgba[4];
    multi->GetBackgroundColor(rgba);
    EXPECT_FLOAT_EQ(rgba[0], 1.0f);
    EXPECT_FLOAT_EQ(rgba[2], 1.0f);
}

TEST_F(TextureWrapperGdiplus, TheProfileGivesSizeAndBackground)
{
    HostApplication app;
    // 255 is 0x0000FF with red in the low byte, whereas the pixel values hold red in bits 16 to
    // 23; the same colour is therefore expected as 0xFFFF0000. Both settings are in place before
    // Instantiate, since the new wrapper is expected to report them at once.
    app.Set("Texture", "BackgroundColor", 255);
    app.Set("TextureOpenGL", "Size", 16);
    std::unique_ptr<JovEntities::JovTextureWrapperMulti> multi(JovEntities::JovTextureWrapperMulti::Instantiate());
    EXPECT_EQ(multi->GetPixelWidth(), 16u);
    const std::unique_ptr<unsigned int[]> values(multi->GetPixelBuffer());
    ASSERT_NE(values, nullptr);
    // No items: all background, opaque red.
    for (int i = 0; i < 16 * 16; ++i)
        ASSERT_EQ(values[i], kTextureRed) << i;
}

TEST_F(TextureWrapperGdiplus, TheBufferAccessorsKeepTheirByteOrders)
{
    auto multi = Multi(4);
    float red[4] = {1, 0, 0, 1};
    multi->SetBackgroundColor(red);
    std::unique_ptr<JovEntities::JovTextureWrapperSingle> single(JovEntities::JovTextureWrapperSingle::Instantiate());
    const unsigned int pixel = kTextureRed;
    single->SetImage(_store.LoadFromPixelBuffer(1, 1, &pixel));

    struct Expected
    {
        const JovEntities::JovTextureWrapperBase* wrapper;
        unsigned char bgra[4];
        unsigned char rgb[4];
    };
    // Pure red shows where the red byte lies. The multi wrapper puts it first in both arrays; the
    // single wrapper puts it first in GetPixelBufferBGRA but third in GetPixelBufferRGB. Code that
    // reads these arrays has to go by this table, not by the method names, and swapping one
    // wrapper for the other changes the order.
    const Expected cases[] = {{multi.get(), {255, 0, 0, 255}, {255, 0, 0, 255}},
                              {single.get(), {255, 0, 0, 255}, {0, 0, 255, 255}}};
    for (const Expected& c : cases)
    {
        const std::unique_ptr<unsigned int[]> values(c.wrapper->GetPixelBuffer());
        EXPECT_EQ(values[0], kTextureRed);
        const std::unique_ptr<unsigned char[]> bgra(c.wrapper->GetPixelBufferBGRA());
        int w = 0, h = 0, bpp = 0;
        const std::unique_ptr<unsigned char[]> rgb(c.wrapper->GetPixelBufferRGB(w, h, bpp));
        EXPECT_EQ(bpp, 4);
        EXPECT_EQ(w, static_cast<int>(c.wrapper->GetPixelWidth()));
        EXPECT_EQ(h, static_cast<int>(c.wrapper->GetPixelHeight()));
        for (int i = 0; i < 4; ++i)
        {
            EXPECT_EQ(bgra[i], c.bgra[i]) << i;
            EXPECT_EQ(rgb[i], c.rgb[i]) << i;
        }
    }
}

TEST_F(TextureWrapperGdiplus, ConvertCoordPutsTheLeftEdgeOfTheItemsAtPixelOne)
{
    auto multi = Multi(100);
    AddItem(*multi, nullptr, 10, 20, 50, 0, false, false);
    auto& gdiplus = dynamic_cast<JovTextureWrapperMultiGdiplus&>(*multi);
    // The image is not wanted and is deleted at the end of this statement. The call is made for
    // the composing itself, which comes before the ConvertCoord checks because the mapping depends
    // on the extent of the items.
    std::unique_ptr<QImage>(gdiplus.GetTempBitmap(false, false));
    // The item covers 50 units with 100 pixels, so a unit is 2 pixels and its corner (10, 20)
    // lands on 1. For (35, 70) that gives 25 * 2 + 1 = 51 and 50 * 2 + 1 = 101, so the far edge
    // falls beyond the last pixel index, 99.
    EXPECT_DOUBLE_EQ(gdiplus.ConvertCoord(10, 20).x(), 1.0);
    EXPECT_DOUBLE_EQ(gdiplus.ConvertCoord(10, 20).y(), 1.0);
    // The pixel y grows with the drawing y.
    EXPECT_DOUBLE_EQ(gdiplus.ConvertCoord(35, 70).x(), 51.0);
    EXPECT_DOUBLE_EQ(gdiplus.ConvertCoord(35, 70).y(), 101.0);
}

TEST_F(TextureWrapperGdiplus, ComposedTextureMatchesImageMagicksAffinePlacement)
{
    const std::string ours = (_dir.Path() / "ours.png").string();
    const std::string picture = (_dir.Path() / "picture.png").string();
    const std::string reference = (_dir.Path() / "reference.png").string();
    const auto multi = Layout();
    ASSERT_TRUE(multi->Write(ours, 90, false, false));
    // Saving the inner bitmap hands ImageMagick the same 48 x 48 pixels that the wrapper draws, so
    // a difference can come only from the placement.
    const std::unique_ptr<const JovEntities::JovImage> source(Picture());
    ASSERT_TRUE(
        dynamic_cast<const JovImageGdiPlus*>(source.get())->GetInnerBitmap()->save(QString::fromStdString(picture)));

    // Where each picture's upper-left, upper-right and lower-left corners go: the truncated
    // layout corners (pixel = unit + 1), widened by one pixel.
    const char* placements[] = {"0,0 0,2  48,0 52,2  0,48 0,50",       // mirrored in x
                                "0,0 0,52  48,0 2,102  0,48 50,50",    // turned by 90 degrees
                                "0,0 100,52  48,0 52,52  0,48 100,0"}; // mirrored in y
    // The reference starts as a white canvas, like the default background. Each picture is then
    // distorted onto a 100 x 100 viewport, transparent outside the picture, and laid over what is
    // already there, in the order in which Layout adds the items.
    std::vector<std::string> args = {"-size", "100x100", "xc:white"};
    for (const char* placement : placements)
    {
        for (const char* a : {"(", picture.c_str(), "-alpha", "set", "-virtual-pixel", "transparent", "-define",
                              "distort:viewport=100x100+0+0", "-distort", "Affine", placement, ")", "-composite"})
            args.push_back(a);
    }
    args.push_back(reference);
    ASSERT_TRUE(ImageMagick::Convert(args));
    const long differing = ImageMagick::DifferentPixels(ours, reference, "25%");
    // A negative count would slip under the upper bound below, so it is ruled out first. That
    // bound of 250 is 2.5 percent of the 10000 pixels.
    EXPECT_GE(differing, 0);
    // Only the blended edges of the pictures may differ.
    EXPECT_LT(differing, 250) << differing;
    // Mirrored in x with the pixel y growing upwards: the picture's rows come out as they are.
    EXPECT_EQ(ImageMagick::Pixel(ours, 10, 40), "0,0,255");
    // Mirrored in y: left and right change places and so do top and bottom.
    EXPECT_EQ(ImageMagick::Pixel(ours, 95, 45), "255,0,0");
}

TEST_F(TextureWrapperGdiplus, BothMirrorsTurnTheTextureByHalfATurn)
{
    const std::string plain = (_dir.Path() / "plain.png").string();
    const std::string mirrored = (_dir.Path() / "mirrored.png").string();
    const std::string turned = (_dir.Path() / "turned.png").string();
    const auto multi = Layout();
    ASSERT_TRUE(multi->Write(plain, 90, false, false));
    ASSERT_TRUE(multi->Write(mirrored, 90, true, true));
    ASSERT_TRUE(ImageMagick::Convert({plain, "-rotate", "180", turned}));
    // A half turn only moves whole pixels and blends none, so the comparison needs no tolerance,
    // unlike the one against the affine reference.
    EXPECT_EQ(ImageMagick::DifferentPixels(mirrored, turned, "0%"), 0);
}

TEST_F(TextureWrapperGdiplus, TheSingleWrapperWritesItsImageAndIgnoresTheMirrors)
{
    std::unique_ptr<JovEntities::JovTextureWrapperSingle> single(JovEntities::JovTextureWrapperSingle::Instantiate());
    single->SetImage(Picture());
    const std::string plain = (_dir.Path() / "plain.bmp").string();
    const std::string mirrored = (_dir.Path() / "mirrored.bmp").string();
    ASSERT_TRUE(single->Write(plain, 90, false, false));
    ASSERT_TRUE(single->Write(mirrored, 90, true, true));
    EXPECT_EQ(ImageMagick::Identify(plain, "%w %h"), "48 48");
    // Column 40 and row 40 both lie past 24, in the yellow quadrant; an upside-down BMP would show
    // green here.
    EXPECT_EQ(ImageMagick::Pixel(plain, 40, 40), "255,255,0");
    EXPECT_EQ(ImageMagick::DifferentPixels(plain, mirrored, "0%"), 0);
    const std::string jpeg = (_dir.Path() / "single.jpeg").string();
    ASSERT_TRUE(single->Write(jpeg, 75, false, false));
    EXPECT_EQ(ImageMagick::Identify(jpeg, "%m %Q"), "JPEG 75");
}

// Both wrappers write GIF: Pillow reads each back at the size and near the colours of its PNG.
TEST_F(TextureWrapperGdiplus, BothWrappersWriteGif)
{
    std::unique_ptr<JovEntities::JovTextureWrapperSingle> single(JovEntities::JovTextureWrapperSingle::Instantiate());
    single->SetImage(Picture());
    const auto multi = Layout();
    const std::pair<const char*, JovEntities::JovTextureWrapperBase*> wrappers[] = {{"single", single.get()},
                                                                                    {"multi", multi.get()}};
    for (const auto& [name, wrapper] : wrappers)
    {
        SCOPED_TRACE(name);
        const std::string png = (_dir.Path() / (std::string(name) + ".png")).string();
        // The upper-case extension also checks that the format is chosen without regard to case.
        const std::string gif = (_dir.Path() / (std::string(name) + ".GIF")).string();
        ASSERT_TRUE(wrapper->Write(png, 90, false, false));
        ASSERT_TRUE(wrapper->Write(gif, 90, false, false));
        const TestSupport::PictureReadBack back = TestSupport::ReadBackWithPillow(gif, png);
        ASSERT_TRUE(back.read) << back.error;
        EXPECT_EQ(back.format, "GIF");
        EXPECT_EQ(ImageMagick::Identify(png, "%w %h"), std::to_string(back.width) + " " + std::to_string(back.height));
        // GIF holds at most 256 colours, so the blended edges of the composed texture may shift a
        // little and a small mean error is accepted. The lower bound keeps a negative value from
        // passing as a good match.
        EXPECT_GE(back.meanError, 0);
        EXPECT_LE(back.meanError, 4);
    }
}

TEST_F(TextureWrapperGdiplus, WithoutPictureOrEncoderNothingIsWritten)
{
    TestSupport::CapturingAppender log;
    std::unique_ptr<JovEntities::JovTextureWrapperSingle> single(JovEntities::JovTextureWrapperSingle::Instantiate());
    EXPECT_EQ(single->GetPixelBuffer(), nullptr);
    EXPECT_EQ(single->GetPixelBufferBGRA(), nullptr);
    // Starting at -1 proves that the call itself sets width and height to 0 when there is no
    // picture, rather than leaving them alone.
    int w = -1, h = -1, bpp = 0;
    EXPECT_EQ(single->GetPixelBufferRGB(w, h, bpp), nullptr);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
    const std::string png = (_dir.Path() / "none.png").string();
    EXPECT_FALSE(single->Write(png, 90, false, false));
    EXPECT_TRUE(log.Contains(nsCLog::ERROR, "JovTextureWrapperSingleGdiplus::Write", png));
    const auto multi = Layout();
    // The layout does have pictures, so the failure here comes from the missing TIFF encoder,
    // while the single wrapper above failed for want of a picture.
    const std::string tif = (_dir.Path() / "texture.tif").string();
    EXPECT_FALSE(multi->Write(tif, 90, false, false));
    EXPECT_TRUE(log.Contains(nsCLog::ERROR, "JovTextureWrapperMultiGdiplus::Write", tif));
    EXPECT_FALSE(std::filesystem::exists(png));
    EXPECT_FALSE(std::filesystem::exists(tif));
}

TEST_F(TextureWrapperGdiplus, ClearTexturesForgetsTheRendererTextures)
{
    auto multi = Multi(4);
    const unsigned int before = JovEntities::JovTextureWrapperBase::_textureCounter;
    // The address serves purely as a distinct key for the texture id. No JovGraphics object stands
    // behind it, so the calls made with it must not dereference it.
    const auto* renderer = reinterpret_cast<const JovEntities::JovGraphics*>(&before);
    multi->SetTextureId(renderer, 7);
    // The test raises the shared counter by hand to stand for one texture created by a renderer.
    // With one id registered, ClearTextures has to forget the id and also lower the counter by
    // one.
    ++JovEntities::JovTextureWrapperBase::_textureCounter;
    multi->ClearTextures();
    unsigned int id = 0;
    EXPECT_FALSE(multi->FindTextureId(renderer, id));
    EXPECT_EQ(JovEntities::JovTextureWrapperBase::_textureCounter, before);
    // The destructor releases what is left.
    multi->SetTextureId(renderer, 8);
    ++JovEntities::JovTextureWrapperBase::_textureCounter;
    // Resetting here runs the destructor before the check; at the end of the scope it would come
    // too late to be observed.
    multi.reset();
    EXPECT_EQ(JovEntities::JovTextureWrapperBase::_textureCounter, before);
}
} // namespace
