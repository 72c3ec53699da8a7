// Inserting pictures from files, resizing them and fitting them onto marks.
#include "DrawingCommandFixture.h"

#include <Database/CBddDib.h>
#include <Database/CImage.h>
#include <Operations/PictureCommands.h>
#include <Services/LanguageLibrary.h>
#include <Services/MessageBox.h>
#include <TestSupport/MessageRecorder.h>

#include <QImage>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace
{
// The files chosen in the open-file dialog, in turn; Cancel when none is left.
class FilePrompts : public ScriptedPrompts
{
public:
    bool AskOpenFile(CWnd*, const std::string& filter, const std::string&, const std::string& extension,
                     std::string& path) override
    {
        filters.push_back(filter);
        extensions.push_back(extension);
        if (files.empty())
            return false;
        path = files.front();
        files.erase(files.begin());
        return true;
    }
    std::vector<std::string> files;
    std::vector<std::string> filters;
    std::vector<std::string> extensions;
};

class Pictures : public DrawingCommandTest
{
public:
    Pictures()
    {
        QImage image(100, 50, QImage::Format_RGB32);
        image.fill(Qt::red);
        png = (dir.Path() / "picture.png").string();
        image.save(QString::fromStdString(png), "PNG");
        bmp = (dir.Path() / "picture.bmp").string();
        image.save(QString::fromStdString(bmp), "BMP");
        broken = (dir.Path() / "broken.png").string();
        std::ofstream(broken) << "no picture here";
    }
    CBddDib* Only()
    {
        EXPECT_EQ(drawing.GetCount(), 1);
        return drawing.GetCount() == 1 ? dynamic_cast<CBddDib*>(drawing.GetEntityAt(1)) : nullptr;
    }
    int32_t Insert(const std::vector<WorldPoint>& clicks)
    {
        return Drive(clicks, [&] { return GestBddInsereImage(view.get(), &drawing, &engine); });
    }
    void ExpectRectangle(const CBddDib* p, float x, float y, float w, float h)
    {
        ASSERT_NE(p, nullptr);
        EXPECT_NEAR(p->GetX(), x, 1.0f);
        EXPECT_NEAR(p->GetY(), y, 1.0f);
        EXPECT_NEAR(p->GetWidth(), w, 1.0f);
        EXPECT_NEAR(p->GetHeight(), h, 1.0f);
    }

    FilePrompts files;
    // The size question is answered Yes unless a test says otherwise, every other box OK.
    bool answerYes = true;
    TestSupport::MessageRecorder boxes{[this](const MessageBoxRequest& request) {
        return (request.style & MB_TYPEMASK) == MB_YESNO ? (answerYes ? IDYES : IDNO) : IDOK;
    }};
    std::string png, bmp, broken;
};
} // namespace

// A file of a type the filter does not list is refused and the dialog opens again; the picture
// keeps its own size and is placed by its lower-left corner.
TEST_F(Pictures, InsertedAtItsOwnSize)
{
    engine.SetCurrentLayer(3);
    engine.SetCurrentGroup(2);
    files.files = {(dir.Path() / "notes.txt").string(), png};
    EXPECT_EQ(Insert({{10, 20}}), 1);
    CBddDib* p = Only();
    ExpectRectangle(p, 10, 70, 100, 50);
    EXPECT_EQ(p->GetFileName(), png);
    EXPECT_EQ(p->GetLayer(), 3);
    EXPECT_EQ(p->GetGroup(), 2);
    EXPECT_EQ(p->GetLineType(), 1);
    ASSERT_NE(p->GetImage(), nullptr);
    EXPECT_TRUE(p->GetImage()->HasPicture());
    EXPECT_EQ(files.filters.front(), LanguageLibrary::GetText(41532));
    EXPECT_EQ(files.extensions.front(), "bmp");
    ASSERT_EQ(boxes.Texts().size(), 2u); // the refusal, then the size question
    EXPECT_EQ(boxes.Texts()[0], LanguageLibrary::GetText(41533) + (dir.Path() / "notes.txt").string());
    EXPECT_EQ(boxes.Texts()[1], LanguageLibrary::GetText(149));
}

TEST_F(Pictures, InsertedOnTwoCornersInAnyOrder)
{
    answerYes = false;
    files.files = {png};
    EXPECT_EQ(Insert({{50, -20}, {-30, 40}}), 1);
    ExpectRectangle(Only(), -30, 40, 80, 60);
}

TEST_F(Pictures, CancelledOrUnreadableAddsNothing)
{
    EXPECT_EQ(Insert({{0, 0}}), 0); // the dialog cancelled
    files.files = {png};
    EXPECT_EQ(Insert({}), 0); // the point stopped
    files.files = {broken};
    EXPECT_EQ(Insert({{0, 0}}), 0); // no picture in the file
    EXPECT_EQ(boxes.Texts().back(), LanguageLibrary::GetText(174) + broken);
    EXPECT_EQ(drawing.GetCount(), 0);
}

TEST_F(Pictures, CreatedFromCode)
{
    std::unique_ptr<CBddDib> own(GestBddCreeImage(nullptr, 0, &engine, png, 5, 6, 0, 0));
    ExpectRectangle(own.get(), 5, 56, 100, 50);
    EXPECT_EQ(own->GetLayer(), 1);
    EXPECT_EQ(own->GetGroup(), 1);
    std::unique_ptr<CBddDib> sized(GestBddCreeImage(view.get(), 0, &engine, png, 5, 6, 20, 10));
    ExpectRectangle(sized.get(), 5, 16, 20, 10);
    EXPECT_EQ(GestBddCreeImage(nullptr, 0, &engine, broken, 0, 0, 0, 0), nullptr);
    EXPECT_EQ(GestBddCreeImage(nullptr, 0, nullptr, png, 0, 0, 0, 0), nullptr); // own size needs the engine
}

TEST_F(Pictures, ResizedByTheOppositeCorner)
{
    CBddDib* p = Add(GestBddCreeImage(nullptr, 0, &engine, png, 0, 0, 0, 0)); // (0, 50) to (100, 0)
    EXPECT_EQ(Drive({{50, 25}, {150, -20}}, [&] { return GestBddRedimImage(view.get(), &engine); }), 1);
    ExpectRectangle(p, 0, 50, 150, 70);
    EXPECT_EQ(p->IsFinite(), 0);
    // The corner dragged above and left of the top-left one.
    EXPECT_EQ(Drive({{10, 25}, {-40, 80}}, [&] { return GestBddRedimImage(view.get(), &engine); }), 1);
    ExpectRectangle(p, -40, 80, 40, 30);
    EXPECT_EQ(Drive({{-150, -100}}, [&] { return GestBddRedimImage(view.get(), &engine); }), 0); // no picture
}

TEST_F(Pictures, FittedFromMarksOntoMarks)
{
    CBddDib* p = Add(GestBddCreeImage(nullptr, 0, &engine, png, 0, 0, 0, 0)); // (0, 50) to (100, 0)
    // Source (10, 10)-(60, 40) onto (-100, -100)-(0, -40): twice as large, moved.
    EXPECT_EQ(
        Drive({{10, 10}, {60, 40}, {0, -40}, {-100, -100}}, [&] { return GestBddCaleImage(view.get(), &engine); }), 1);
    ExpectRectangle(p, -120, -20, 200, 100);
    EXPECT_EQ(
        Drive({{-100, 50}, {-100.5f, 51}, {0, 0}, {10, 10}}, [&] { return GestBddCaleImage(view.get(), &engine); }),
        0); // no span in the source
}

TEST(PictureFit, ScaleAndOffsetPerAxis)
{
    PictureFit fit{};
    ASSERT_TRUE(FitRectangles(10, 10, 60, 40, 0, -40, -100, -100, fit));
    EXPECT_FLOAT_EQ(fit.kx, 2.0f);
    EXPECT_FLOAT_EQ(fit.ox, -120.0f);
    EXPECT_FLOAT_EQ(fit.ky, 2.0f);
    EXPECT_FLOAT_EQ(fit.oy, -120.0f);
    // A source 1.5 wide and 40 high: both axes by the height ratio, x mapped on the first corner.
    ASSERT_TRUE(FitRectangles(5, 0, 6.5f, 40, 20, 0, 30, 80, fit));
    EXPECT_FLOAT_EQ(fit.ky, 2.0f);
    EXPECT_FLOAT_EQ(fit.kx, 2.0f);
    EXPECT_FLOAT_EQ(fit.kx * 5 + fit.ox, 20.0f);
    EXPECT_FALSE(FitRectangles(0, 0, 2, 2, 0, 0, 10, 10, fit));
}

TEST(PictureType, ExtensionsOfTheFirstPatternList)
{
    const std::string filter = "Pictures (*.bmp *.jpg;*.PDF);;All files (*)";
    const struct
    {
        const char* path;
        bool accepted;
    } cases[] = {{"/a/b.bmp", true}, {"/a/b.JPG", true},  {"/a/b.pdf", true}, {"/a/b.png", false},
                 {"/a/b", false},    {"/a.bmp/b", false}, {"/a/b.", false}};
    for (const auto& c : cases)
        EXPECT_EQ(PictureTypeAccepted(filter, c.path), c.accepted) << c.path;
    EXPECT_FALSE(PictureTypeAccepted("no patterns", "/a/b.bmp"));
}

TEST_F(Pictures, BitmapFilesDecodedThroughTheCheckedReader)
{
    QImage image;
    ASSERT_TRUE(ChargeBitmapBMP(bmp, image));
    EXPECT_EQ(image.width(), 100);
    EXPECT_EQ(image.height(), 50);
    EXPECT_FALSE(ChargeBitmapBMP(broken, image));
    EXPECT_FALSE(ChargeBitmapBMP((dir.Path() / "missing.bmp").string(), image));
}
