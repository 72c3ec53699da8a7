#include <ImageSave/ImageSave.h>

#include <TestSupport/LimitedWrite.h>
#include <TestSupport/PictureReadBack.h>
#include <TestSupport/RunProcess.h>
#include <TestSupport/ScopedTempDir.h>

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <filesystem>
#include <string>
#include <tuple>

namespace
{
// Large enough in every format that the 8 KiB limit of the failed-write check cuts it.
QImage Picture()
{
    QImage image(200, 150, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x, y, (x * y) & 0xff));
    return image;
}
} // namespace

// Each format is written whole (an outside reader names it and its size) and nothing else is left.
TEST(ImageSave, WritesTheFormatAnOutsideReaderNames)
{
    const struct
    {
        const char* name;
        const char* format;
        int quality;
        const char* kind;
    } cases[] = {{"a.bmp", "BMP", -1, "BMP"},    {"a.png", "PNG", -1, "PNG"}, {"a.jpg", "JPEG", 90, "JPEG"},
                 {"a.tiff", "TIFF", -1, "TIFF"}, {"a.gif", "GIF", -1, "GIF"}, {"b.gif", "gif", -1, "GIF"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        TestSupport::ScopedTempDir dir;
        const std::string path = (dir.Path() / c.name).string();
        std::string error;
        ASSERT_TRUE(ImageSave::SaveImage(Picture(), path, c.format, c.quality, &error)) << error;
        std::string identified;
        ASSERT_EQ(TestSupport::RunProcess({"identify", "-format", "%m %w %h", path}, identified), 0)
            << "identify (scripts/setup installs imagemagick): " << identified;
        EXPECT_EQ(identified.rfind(c.kind, 0), 0u) << identified;
        EXPECT_NE(identified.find(" 200 150"), std::string::npos) << identified;
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
    }
}

// The lossless formats, TIFF among them, give the picture back exactly to a second outside reader.
TEST(ImageSave, LosslessFormatsReadBackExactly)
{
    TestSupport::ScopedTempDir dir;
    const std::string reference = (dir.Path() / "reference.png").string();
    ASSERT_TRUE(Picture().save(QString::fromStdString(reference)));
    for (const auto& [name, format, kind] : {std::tuple{"a.tiff", "TIFF", "TIFF"}, std::tuple{"a.tif", "tiff", "TIFF"},
                                             std::tuple{"a.bmp", "BMP", "BMP"}, std::tuple{"a.png", "PNG", "PNG"}})
    {
        SCOPED_TRACE(name);
        const std::string path = (dir.Path() / name).string();
        ASSERT_TRUE(ImageSave::SaveImage(Picture(), path, format));
        const TestSupport::PictureReadBack back = TestSupport::ReadBackWithPillow(path, reference);
        ASSERT_TRUE(back.read) << back.error;
        EXPECT_EQ(back.format, kind);
        EXPECT_EQ(back.meanError, 0);
    }
}

// A GIF keeps the picture: its few colours exactly, and a picture of more through the median-cut
// palette and the dithering within a mean error per channel, in 255, of the pixels and of their
// 3 x 3 means (what the eye sees). Measured: the shades 6.5 and 1.8, the gradient with its noisy
// blue 13.0 and 3.8; the 216 web colours dithered give 16.4 and 2.7, 15.8 and 2.6, undithered
// 12.7 and 11.4, 12.9 and 9.5.
TEST(ImageSave, GifKeepsThePicture)
{
    QImage fourColours(64, 48, QImage::Format_RGB32);
    fourColours.fill(qRgb(255, 255, 255));
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 64; ++x)
            fourColours.setPixel(x, y, x < 32 ? qRgb(200, 30, 40) : qRgb(17, 99, 250));
    for (int x = 0; x < 64; ++x)
        fourColours.setPixel(x, 47, qRgb(1, 2, 3));
    QImage shades(256, 64, QImage::Format_RGB32);
    for (int y = 0; y < shades.height(); ++y)
        for (int x = 0; x < shades.width(); ++x)
            shades.setPixel(x, y, qRgb(x, 255 - x, (y * 4) & 0xff));
    QImage translucent(Picture().convertToFormat(QImage::Format_ARGB32));
    for (int x = 0; x < translucent.width(); ++x)
        translucent.setPixel(x, 0, qRgba(0, 0, 0, 0));
    const struct
    {
        const char* name;
        QImage image;
        double pixelBound;
        double blurredBound;
    } cases[] = {{"four", fourColours, 0, 0},
                 {"shades", shades, 8, 2.5},
                 {"gradient", Picture(), 14, 4.5},
                 {"alpha", translucent, 14, 4.5}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        TestSupport::ScopedTempDir dir;
        const std::string gif = (dir.Path() / "a.gif").string();
        const std::string reference = (dir.Path() / "reference.png").string();
        ASSERT_TRUE(ImageSave::SaveImage(c.image, gif, "GIF"));
        ASSERT_TRUE(c.image.convertToFormat(QImage::Format_RGB32).save(QString::fromStdString(reference)));
        const TestSupport::PictureReadBack back = TestSupport::ReadBackWithPillow(gif, reference);
        ASSERT_TRUE(back.read) << back.error;
        EXPECT_EQ(back.format, "GIF");
        EXPECT_EQ(back.width, c.image.width());
        EXPECT_EQ(back.height, c.image.height());
        EXPECT_GE(back.meanError, 0);
        EXPECT_LE(back.meanError, c.pixelBound);
        EXPECT_GE(back.blurredError, 0);
        EXPECT_LE(back.blurredError, c.blurredBound);
    }
}

// Nothing to encode, an unknown format or a missing folder: false, with a reason, and no file.
TEST(ImageSave, RefusesWhatItCannotWrite)
{
    TestSupport::ScopedTempDir dir;
    const struct
    {
        const char* name;
        QImage image;
        const char* format;
    } cases[] = {{"null.png", QImage(), "PNG"},
                 {"unknown.xyz", Picture(), "NO-SUCH-FORMAT"},
                 {"missing/a.png", Picture(), "PNG"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(ImageSave::SaveImage(c.image, (dir.Path() / c.name).string(), c.format, -1, &error));
        EXPECT_FALSE(error.empty());
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 0);
}

TEST(ImageSave, FailedWriteKeepsTheOldFile)
{
    TestSupport::ExpectFailedWriteKeepsOldFile(
        "picture.bmp", [](const std::string& path) { return ImageSave::SaveImage(Picture(), path, "BMP"); });
}
