/*
 * Feeds known pixels, ImageMagick-made files or resources into the image item and the store, then
 * checks the outcome by an independent route. ImageMagick reads back written files, QPainter shows
 * how the bitmap draws, and the captured log shows how a failure is reported. The pictures are
 * small patterns or flat colours, so an expected pixel can be worked out by hand. Handles point at
 * pictures filed in a store, so the tests declare the store before its handles and it outlives
 * them.
 */
#include "ImageMagick.h"

#include <JovMFCUtilities/JovImageGdiPlus.h>
#include <JovMFCUtilities/JovImageStoreGdiplus.h>
#include <JovMFCUtilities/JovImageStoreItemGdiplus.h>

#include <TestSupport/CapturingAppender.h>
#include <TestSupport/LimitedWrite.h>
#include <TestSupport/ScopedTempDir.h>

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

namespace
{
namespace fs = std::filesystem;

// The values read 0xAARRGGBB, the layout of QImage::Format_ARGB32. On a little-endian machine red
// therefore lies in memory as 00 00 FF FF: blue, green, red, alpha.
constexpr unsigned int kRed = 0xFFFF0000;
constexpr unsigned int kGreen = 0xFF00FF00;
constexpr unsigned int kBlue = 0xFF0000FF;
constexpr unsigned int kWhite = 0xFFFFFFFF;

// 8 x 6: left half red, right half blue, the bottom row green.
std::vector<unsigned int> Pattern()
{
    // Rows run top to bottom, so pixel (6, 1) is index 1 * 8 + 6 = 14 and blue. The green row lies
    // at one edge, which makes an upside-down picture show, while red against blue shows a
    // left-right flip or swapped channels.
    std::vector<unsigned int> pixels(8 * 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x)
            pixels[y * 8 + x] = y == 5 ? kGreen : (x < 4 ? kRed : kBlue);
    return pixels;
}

JovImageStoreItemGdiplus PatternItem()
{
    JovImageStoreItemGdiplus item;
    const std::vector<unsigned int> pixels = Pattern();
    // EXPECT is needed because the ASSERT macros return void, which does not compile in a function
    // that returns an item. The pixel vector dies at the return, so the item must not depend on it
    // afterwards.
    EXPECT_TRUE(item.LoadFromPixelBuffer(8, 6, pixels.data()));
    return item;
}

struct WrittenFormat
{
    const char* name;
    const char* magick;
    // False for JPEG, whose lossy coding shifts colours; the test then compares the stored quality
    // instead of pixels.
    bool exact;
};

class ImageItemWrite : public ::testing::TestWithParam<WrittenFormat>
{
};

TEST_P(ImageItemWrite, WritesTheFormatOfTheExtension)
{
    TestSupport::ScopedTempDir dir;
    const std::string path = (dir.Path() / GetParam().name).string();
    const JovImageStoreItemGdiplus item = PatternItem();
    ASSERT_TRUE(item.Write(path));
    EXPECT_EQ(ImageMagick::Identify(path, "%m %w %h"), std::string(GetParam().magick) + " 8 6");
    if (GetParam().exact)
    {
        // One point from each colour area: x 1 is below 4, x 6 is not, and row 5 is green even at
        // x 3.
        EXPECT_EQ(ImageMagick::Pixel(path, 1, 1), "255,0,0");
        EXPECT_EQ(ImageMagick::Pixel(path, 6, 1), "0,0,255");
        EXPECT_EQ(ImageMagick::Pixel(path, 3, 5), "0,255,0");
    }
    else
    {
        // Write is given no quality here, so 90 is the item's own JPEG setting.
        EXPECT_EQ(ImageMagick::Identify(path, "%Q"), "90");
    }
}

// "a.JpeG" pins down that the extension is matched without regard to case. GIF can be exact
// because three colours fit its palette.
INSTANTIATE_TEST_SUITE_P(Formats, ImageItemWrite,
                         ::testing::Values(WrittenFormat{"a.png", "PNG", true}, WrittenFormat{"a.bmp", "BMP3", true},
                                           WrittenFormat{"a.jpg", "JPEG", false},
                                           WrittenFormat{"a.JpeG", "JPEG", false},
                                           WrittenFormat{"a.gif", "GIF", true}));

TEST(ImageItemWriteFailure, NoEncoderOrNoPictureFailsAndLeavesTheTargetAlone)
{
    TestSupport::ScopedTempDir dir;
    TestSupport::CapturingAppender log;
    const JovImageStoreItemGdiplus item = PatternItem();
    for (const char* name : {"a.tif", "noextension"})
    {
        const fs::path path = dir.Path() / name;
        EXPECT_FALSE(item.Write(path.string())) << name;
        EXPECT_FALSE(fs::exists(path)) << name;
        EXPECT_TRUE(log.Contains(nsCLog::ERROR, "JovImageStoreItemGdiplus::Write", path.string())) << name;
    }
    const fs::path kept = dir.Path() / "kept.png";
    // The temporary stream closes at the end of the statement, so the three bytes are on disk
    // before Write runs. PNG has an encoder, which leaves the empty item as the cause of the
    // failure, and a size of still 3 shows that the target was not truncated.
    std::ofstream(kept) << "old";
    EXPECT_FALSE(JovImageStoreItemGdiplus().Write(kept.string()));
    EXPECT_EQ(fs::file_size(kept), 3u);
    EXPECT_FALSE(item.Write((dir.Path() / "missing-folder" / "a.png").string()));
}

// A disk that fills up while the picture is written: the write says so and the old file stays.
TEST(ImageItemWriteFailure, AWriteCutShortKeepsTheOldFile)
{
    JovImageStoreItemGdiplus item;
    // A PNG of one flat colour would shrink to very little. As a BMP the 4096 pixels take some 12
    // KB even at three bytes each, which gives the write enough data to be cut short.
    const std::vector<unsigned int> pixels(64 * 64, kRed);
    ASSERT_TRUE(item.LoadFromPixelBuffer(64, 64, pixels.data()));
    TestSupport::ExpectFailedWriteKeepsOldFile("texture.bmp",
                                               [&](const std::string& path) { return item.Write(path); });
}

struct DecodedSize
{
    int width;
    int height;
    unsigned int storedWidth;
    unsigned int storedHeight;
};

class ImageItemReduce : public ::testing::TestWithParam<DecodedSize>
{
};

TEST_P(ImageItemReduce, LargePicturesAreReducedByAPowerOfTwo)
{
    TestSupport::ScopedTempDir dir;
    const std::string path = (dir.Path() / "big.png").string();
    const std::string size = std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height);
    ASSERT_TRUE(ImageMagick::Convert({"-size", size, "xc:#00ff00", path}));
    JovImageStoreItemGdiplus item;
    ASSERT_TRUE(item.LoadFromFile(path));
    EXPECT_EQ(item.GetWidth(), GetParam().storedWidth);
    EXPECT_EQ(item.GetHeight(), GetParam().storedHeight);
    EXPECT_EQ(item.GetPixelBuffer()[0], kGreen);
}

// A picture is halved until neither side exceeds 2048, and both sides share the factor. 5000 x
// 1000 needs a factor of 4, since 2500 is still too wide; 2048 is left as it is; 2049 x 10 is
// halved, with 1024.5 cut to 1024.
INSTANTIATE_TEST_SUITE_P(Sizes, ImageItemReduce,
                         ::testing::Values(DecodedSize{5000, 1000, 1250, 250}, DecodedSize{2048, 2048, 2048, 2048},
                                           DecodedSize{2049, 10, 1024, 5}));

TEST(ImageItemLoad, ReadsEveryFormatIntoValuesAndBytes)
{
    TestSupport::ScopedTempDir dir;
    for (const char* extension : {"png", "jpg", "bmp", "gif", "tif"})
    {
        const std::string path = (dir.Path() / (std::string("red.") + extension)).string();
        ASSERT_TRUE(ImageMagick::Convert({"-size", "5x3", "xc:red", path})) << extension;
        JovImageStoreItemGdiplus item;
        ASSERT_TRUE(item.LoadFromFile(path)) << extension;
        EXPECT_EQ(item.GetWidth(), 5u);
        EXPECT_EQ(item.GetHeight(), 3u);
        // Index 7 in a picture 5 wide is row 1, column 2. The tolerances leave room for JPEG
        // rounding.
        const unsigned int value = item.GetPixelBuffer()[7];
        EXPECT_GE((value >> 16) & 0xFF, 250u) << extension;
        EXPECT_LE(value & 0xFFFF, 0x0505u) << extension;
        int w = 0, h = 0, bpp = 0;
        const std::unique_ptr<const unsigned char[]> bytes(item.GetPixelBufferRGB(w, h, bpp));
        EXPECT_EQ(w, 5);
        EXPECT_EQ(h, 3);
        EXPECT_EQ(bpp, 4);
        // Memory order blue, green, red, alpha.
        EXPECT_LE(bytes[0], 5) << extension;
        EXPECT_GE(bytes[2], 250) << extension;
        EXPECT_EQ(bytes[3], 255) << extension;
    }
}

TEST(ImageItemLoad, MissingFileIsSilentAndAFileThatIsNoPictureIsLogged)
{
    TestSupport::ScopedTempDir dir;
    TestSupport::CapturingAppender log;
    JovImageStoreItemGdiplus item;
    EXPECT_FALSE(item.LoadFromFile((dir.Path() / "none.png").string()));
    // Checked before the second load, because that one does log.
    EXPECT_EQ(log.Count(), 0u);
    const fs::path text = dir.Path() / "text.png";
    std::ofstream(text) << "not a picture";
    EXPECT_FALSE(item.LoadFromFile(text.string()));
    EXPECT_TRUE(log.Contains(nsCLog::ERROR, "JovImageStoreItemGdiplus::LoadFromFile",
                             "Failed to load bitmap from file " + text.string()));
    EXPECT_EQ(item.GetPixelBuffer(), nullptr);
}

TEST(ImageItemPixels, AlphaStaysInTheBufferButTheBitmapDrawsOpaque)
{
    const unsigned int pixels[2] = {0x00112233, 0x80FF0000};
    JovImageStoreItemGdiplus item;
    ASSERT_TRUE(item.LoadFromPixelBuffer(2, 1, pixels));
    EXPECT_EQ(item.GetPixelBuffer()[0], 0x00112233u);
    const std::unique_ptr<const unsigned char[]> bytes(item.GetPixelBufferRGB());
    EXPECT_EQ(bytes[0], 0x33);
    EXPECT_EQ(bytes[1], 0x22);
    EXPECT_EQ(bytes[2], 0x11);
    EXPECT_EQ(bytes[3], 0x00);
    EXPECT_EQ(bytes[7], 0x80);

    // On white, blending by alpha would leave the first pixel white and turn the second pink,
    // about 0xFFFF7F7F. The full colours expected below show that drawing ignores alpha.
    QImage canvas(2, 1, QImage::Format_ARGB32);
    canvas.fill(Qt::white);
    {
        QPainter painter(&canvas);
        painter.drawImage(0, 0, *item.GetInnerBitmap());
    }
    EXPECT_EQ(canvas.pixel(0, 0), 0xFF112233u);
    EXPECT_EQ(canvas.pixel(1, 0), kRed);

    // A copy carries the pixels and builds its own bitmap.
    const JovImageStoreItemGdiplus copy(item);
    EXPECT_EQ(copy.GetPixelBuffer()[1], 0x80FF0000u);
    EXPECT_NE(copy.GetInnerBitmap(), item.GetInnerBitmap());
}

TEST(ImageStore, HandlesAreGdiplusImagesWithABitmap)
{
    JovImageStoreGdiplus store;
    const std::vector<unsigned int> pixels = Pattern();
    const std::unique_ptr<const JovEntities::JovImage> image(store.LoadFromPixelBuffer(8, 6, pixels.data()));
    const auto* gdiplus = dynamic_cast<const JovImageGdiPlus*>(image.get());
    ASSERT_NE(gdiplus, nullptr);
    ASSERT_NE(gdiplus->GetInnerBitmap(), nullptr);
    EXPECT_EQ(gdiplus->GetInnerBitmap()->pixel(6, 0), kBlue);
    EXPECT_EQ(gdiplus->GetWidth(), 8u);
}

TEST(ImageStore, ResourcesAreFiledUnderTheSimplifiedKey)
{
    JovImageStoreGdiplus store;
    const std::unique_ptr<const JovEntities::JovImage> first(store.LoadFromResource("{ABC}", 101));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetWidth(), 3u);
    EXPECT_EQ(first->GetHeight(), 2u);
    // Braces and letter case do not count in the key, so "{ABC}" and "abc" with the same resource
    // number meet in one entry.
    const std::unique_ptr<const JovEntities::JovImage> second(store.LoadFromResource("abc", 101));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(store.GetNoItems(), 1u);
    // The first handle still points at the filed picture.
    EXPECT_EQ(first->GetWidth(), 3u);
    EXPECT_EQ(dynamic_cast<const JovImageGdiPlus*>(second.get())->GetInnerBitmap()->pixel(0, 0), kWhite);
}

TEST(ImageStore, AMissingResourceLeavesTheStoreUnchanged)
{
    TestSupport::CapturingAppender log;
    JovImageStoreGdiplus store;
    EXPECT_EQ(store.LoadFromResource("key", 4242), nullptr);
    EXPECT_EQ(store.GetNoItems(), 0u);
    EXPECT_TRUE(log.Contains(nsCLog::ERROR, "JovImageStoreItemGdiplus::LoadFromResource",
                             "Failed to load bitmap from resource 4242\n"));
}
} // namespace
