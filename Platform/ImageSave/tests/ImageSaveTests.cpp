#include <ImageSave/ImageSave.h>

#include <TestSupport/LimitedWrite.h>
#include <TestSupport/RunProcess.h>
#include <TestSupport/ScopedTempDir.h>

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <filesystem>
#include <string>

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
    } cases[] = {{"a.bmp", "BMP", -1, "BMP"},
                 {"a.png", "PNG", -1, "PNG"},
                 {"a.jpg", "JPEG", 90, "JPEG"},
                 {"a.tiff", "TIFF", -1, "TIFF"}};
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
