#include "PictureFixtures.h"

#include <Database/CImage.h>
#include <Framework/CPainterDC.h>
#include <TestSupport/RecordingDC.h>

#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace
{
class PictureHolder : public PictureTest
{
};

// A PDF page becomes a JPEG at 92 dots per inch: one inch by half an inch is 92 x 46 pixels.
TEST_F(PictureHolder, PdfPagesConvertAndLoad)
{
    const fs::path pdf = dir.Path() / "page.pdf";
    MakePdf(pdf, 72, 36);
    const fs::path jpeg = dir.Path() / "page.jpg";
    ASSERT_EQ(CImage::ConvertPdfToJpeg(pdf.string(), jpeg.string()), 1);
    EXPECT_EQ(Identify(jpeg), "92 46");

    // Blanks, quotes and a mixed-case extension in the name; the name ending in "pdf" without a
    // dot is a PDF as well.
    for (const char* name : {"a \"quoted\" 'name' -c quit.Pdf", "-starts with a dash.PDF", "nodotpdf"})
    {
        SCOPED_TRACE(name);
        const fs::path copy = dir.Path() / name;
        fs::copy_file(pdf, copy);
        status.texts.clear();
        CImage image;
        ASSERT_EQ(image.Load(copy.string()), 1);
        EXPECT_EQ(image.GetPixelSize().cx, 92);
        EXPECT_EQ(image.GetPixelSize().cy, 46);
        EXPECT_EQ(image.GetPath(), copy.string());
        EXPECT_EQ(status.Messages(),
                  (std::vector<std::string>{"Searching image file : " + copy.string() + " ..........", ""}));
    }
    EXPECT_TRUE(messages.boxes.empty());
}

// A conversion that fails leaves no picture, never the one an earlier conversion made.
TEST_F(PictureHolder, FailedConversionsLoadNoStalePicture)
{
    const fs::path pdf = dir.Path() / "good.pdf";
    MakePdf(pdf, 72, 72);
    const fs::path notPdf = dir.Path() / "text.pdf";
    WriteText(notPdf, "this is no PDF\n");
    CImage earlier(pdf.string());
    ASSERT_TRUE(earlier.HasPicture());

    CImage image;
    EXPECT_EQ(image.Load(notPdf.string()), 0);
    EXPECT_FALSE(image.HasPicture());
    EXPECT_TRUE(messages.boxes.empty());

    // No Ghostscript at all: message 314 names it, and nothing is loaded.
    ASSERT_TRUE(profile.WriteProfileString("Preferences", "Ghostscript", (dir.Path() / "no-gs").string()));
    EXPECT_EQ(image.Load(pdf.string()), 0);
    EXPECT_FALSE(image.HasPicture());
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, "The program " + (dir.Path() / "no-gs").string() + " cannot be found.");
    EXPECT_TRUE(earlier.HasPicture());

    // No setting and none on PATH: the box names gs.
    ASSERT_TRUE(profile.WriteProfileString("Preferences", "Ghostscript", ""));
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", dir.Path().c_str(), 1);
    messages.boxes.clear();
    EXPECT_EQ(image.Load(pdf.string()), 0);
    ::setenv("PATH", path.c_str(), 1);
    EXPECT_FALSE(image.HasPicture());
    EXPECT_EQ(messages.Texts(), (std::vector<std::string>{"The program gs cannot be found."}));
}

// 1 only when a picture was decoded, so that a search goes on past a damaged file.
TEST_F(PictureHolder, LoadAnswersOneOnlyForADecodedPicture)
{
    MakePng(dir.Path() / "logo.png", 40, 20);
    // Named as a JPEG: the content decides.
    fs::copy_file(dir.Path() / "logo.png", dir.Path() / "logo.jpg");
    WriteText(dir.Path() / "text.jpg", "not a picture");
    // A bitmap header that claims 50000 x 50000 pixels over a few bytes.
    std::string huge("BM\x46\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0\x50\xc3\0\0\x50\xc3\0\0\x01\0\x18\0", 30);
    huge.append(40, '\0');
    WriteText(dir.Path() / "huge.bmp", huge);
    fs::create_directory(dir.Path() / "folder.png");
    struct Case
    {
        const char* name;
        int32_t result;
        int32_t cx, cy;
    };
    const Case cases[] = {
        {"logo.png", 1, 40, 20},  {"logo.jpg", 1, 40, 20}, {"text.jpg", 0, 0, 0}, {"huge.bmp", 0, 0, 0},
        {"missing.png", 0, 0, 0}, {"folder.png", 0, 0, 0}, {"", 0, 0, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CImage image;
        const std::string path = *c.name ? (dir.Path() / c.name).string() : std::string();
        EXPECT_EQ(image.Load(path), c.result);
        EXPECT_EQ(image.GetPixelSize().cx, c.cx);
        EXPECT_EQ(image.GetPixelSize().cy, c.cy);
        TestSupport::RecordingDC dc;
        EXPECT_EQ(image.Render(&dc, 0, 0, 10, 10), c.result);
    }

    // A file read but not decoded leaves no picture; one not read keeps the picture there was.
    CImage image((dir.Path() / "logo.png").string());
    EXPECT_EQ(image.Load((dir.Path() / "missing.png").string()), 0);
    EXPECT_TRUE(image.HasPicture());
    EXPECT_EQ(image.Load((dir.Path() / "text.jpg").string()), 0);
    EXPECT_FALSE(image.HasPicture());
}

TEST_F(PictureHolder, RendersWholeIntoTheDeviceRectangleAndCopiesShareThePicture)
{
    MakePng(dir.Path() / "logo.png", 40, 20);
    CImage image((dir.Path() / "logo.png").string());
    TestSupport::RecordingDC dc;
    EXPECT_EQ(image.Render(&dc, 5, 6, 100, 50), 1);
    EXPECT_EQ(dc.Calls(), (std::vector<std::string>{"DrawPicture 5 6 105 56 40x20"}));

    // Painted for real: the red half lands on the left of the rectangle.
    QImage surface(200, 100, QImage::Format_RGB32);
    surface.fill(Qt::black);
    {
        QPainter painter(&surface);
        CPainterDC painterDc(painter);
        image.Render(&painterDc, 10, 10, 80, 40);
    }
    EXPECT_EQ(surface.pixel(20, 30), qRgb(255, 0, 0));
    EXPECT_EQ(surface.pixel(80, 30), qRgb(255, 255, 255));
    EXPECT_EQ(surface.pixel(95, 30), qRgb(0, 0, 0));

    fs::remove(dir.Path() / "logo.png");
    const CImage copy(image);
    EXPECT_EQ(copy.GetPicture(), image.GetPicture());
    EXPECT_EQ(copy.GetPath(), image.GetPath());
}
} // namespace
