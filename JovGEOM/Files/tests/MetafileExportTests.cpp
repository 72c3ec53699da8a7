// The metafile export of the drawing (read back by ImageMagick), the selection's picture with
// its window and mirror, and the clipboard content made of it.
#include <Database/CBddDib.h>
#include <Database/CBddSeg.h>
#include <Database/CImage.h>
#include <Database/CSuperBase.h>
#include <DatabaseFixtures.h>
#include <Files/GestFic.h>
#include <Files/MetafileExport.h>
#include <Database/CCurrentSelect.h>
#include <Database/CurrentBase.h>
#include <Output/CEG.h>
#include <Output/OutputDeviceCode.h>
#include <Output/PlotSetup.h>
#include <TestSupport/HostApplication.h>
#include <TestSupport/RunProcess.h>
#include <gtest/gtest.h>

#include <QImage>
#include <QMimeData>

#include <cfloat>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

namespace
{
uint16_t U16(const std::vector<uint8_t>& b, size_t at) { return static_cast<uint16_t>(b[at] | (b[at + 1] << 8)); }

CBddSeg* Segment(float x1, float y1, float x2, float y2)
{
    auto* segment = new CBddSeg();
    segment->SetX((x1 + x2) / 2);
    segment->SetY((y1 + y2) / 2);
    segment->SetAngle(std::atan2(y2 - y1, x2 - x1) * 180.0f / 3.14159265f);
    segment->SetRadius(std::hypot(x2 - x1, y2 - y1) / 2);
    return segment;
}

// The points of the move and line records of a metafile (no placeable header).
std::vector<std::pair<int16_t, int16_t>> LinePoints(const std::vector<uint8_t>& mf)
{
    std::vector<std::pair<int16_t, int16_t>> points;
    for (size_t at = 18; at + 6 <= mf.size();)
    {
        const uint32_t words = U16(mf, at) | (static_cast<uint32_t>(U16(mf, at + 2)) << 16);
        const uint16_t function = U16(mf, at + 4);
        if (words < 3)
            break;
        if (function == 0x0213 || function == 0x0214)
            points.emplace_back(static_cast<int16_t>(U16(mf, at + 8)), static_cast<int16_t>(U16(mf, at + 6)));
        at += words * 2;
    }
    return points;
}

class MetafileExportTest : public ProgramProfileTest
{
protected:
    MetafileExportTest() { GestBddAttachBase(&db); }
    ~MetafileExportTest() override
    {
        CurSel.Clear();
        GestBddDetachBase();
    }
    CSuperBase db;
};
} // namespace

TEST_F(MetafileExportTest, WmfExportWritesTheDrawingThatImageMagickReads)
{
    db.AddEntity(Segment(0, 0, 100, 0));
    db.AddEntity(Segment(0, 0, 0, 50));
    CEG engine(&db);
    engine.SetDeviceSize(400, 300, 120.0f);
    // The tests that replace the routes leave them empty.
    InstallMetafileExportRoute();
    const std::string path = (dir.Path() / "d.wmf").string();
    ASSERT_EQ(GestFicWrite(&engine, path, 0), 1);

    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> file(std::istreambuf_iterator<char>(in), {});
    ASSERT_GT(file.size(), 40u);
    EXPECT_EQ(U16(file, 0), 0xCDD7);
    EXPECT_EQ(U16(file, 2), 0x9AC6);
    EXPECT_EQ(U16(file, 10), 400);
    EXPECT_EQ(U16(file, 12), 300);
    const std::vector<uint8_t> mf(file.begin() + 22, file.end());
    EXPECT_FALSE(LinePoints(mf).empty());

    // ImageMagick (scripts/setup) renders it: the drawing's lines come out dark on white.
    const std::string png = (dir.Path() / "d.png").string();
    std::string output;
    ASSERT_EQ(TestSupport::RunProcess({"convert", path, png}, output), 0) << output;
    QImage image(QString::fromStdString(png));
    ASSERT_FALSE(image.isNull());
    int32_t dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < 128;
    EXPECT_GT(dark, 50);

    // No engine: nothing written.
    EXPECT_EQ(ExportMetafile(nullptr, 0, (dir.Path() / "e.wmf").string()), 0);
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "e.wmf"));
}

TEST_F(MetafileExportTest, SelectionPictureWindowAndMirror)
{
    struct Case
    {
        float x1, y1, x2, y2;
        int32_t orgX, orgY, extX, extY;
    };
    // One horizontal segment would give an empty height: one unit. A selection far above the x
    // axis keeps its mirrored lines inside the window.
    const Case cases[] = {
        {0, 0, 100, 0, 0, 0, 110, 1},
        {10, 100, 30, 110, 10, 11, 22, 11},
    };
    CEG engine(&db);
    engine.SetDeviceSize(400, 300, 120.0f);
    GetOutputSettings().plotScale = 2.5f;
    for (const Case& c : cases)
    {
        CBddSeg* segment = Segment(c.x1, c.y1, c.x2, c.y2);
        db.AddEntity(segment);
        CurSel.Clear();
        CurSel.Toggle(segment, 1);
        const auto picture = BuildSelectionMetafilePicture(&CurSel, &engine, 0, 0);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->windowOrgX, c.orgX);
        EXPECT_EQ(picture->windowOrgY, c.orgY);
        EXPECT_EQ(picture->windowExtX, c.extX);
        EXPECT_EQ(picture->windowExtY, c.extY);
        EXPECT_EQ(picture->mapMode, MM_ANISOTROPIC);
        EXPECT_EQ(picture->xExtent, std::lround(c.extX * 2540.0 / picture->dotsPerInch));
        const auto points = LinePoints(picture->metafile);
        ASSERT_FALSE(points.empty());
        for (const auto& [x, y] : points)
        {
            EXPECT_GE(x, c.orgX);
            EXPECT_LE(x, c.orgX + c.extX);
            EXPECT_GE(y, c.orgY);
            EXPECT_LE(y, c.orgY + c.extY);
        }
        // The kernel is given back its screen code and its device y factor.
        EXPECT_EQ(OutputDeviceCode, 0);
        EXPECT_EQ(GetOutputSettings().plotScale, 2.5f);
    }
    CurSel.Clear();
    EXPECT_FALSE(BuildSelectionMetafilePicture(&CurSel, &engine, 0, 0));
    EXPECT_FALSE(BuildSelectionMetafilePicture(nullptr, &engine, 0, 0));
    EXPECT_FALSE(BuildSelectionMetafilePicture(&CurSel, nullptr, 0, 0));
    EXPECT_EQ(CopySelectionAsMetafile(&CurSel, &engine, 0, 0), nullptr);
    GetOutputSettings().plotScale = 1.0f;
}

// A selection whose picture the metafile's integers cannot hold gets none: too wide a window,
// a window far out on either axis, a size in hundredths of a millimetre past them, an endless line.
TEST_F(MetafileExportTest, ASelectionBeyondTheMetafileIntegersHasNoPicture)
{
    const struct
    {
        const char* what;
        float x1, y1, x2, y2;
    } cases[] = {
        {"three thousand million wide", 0, 0, 3.0e9f, 0},
        {"far out to the left", -3.0e9f, 0, -3.0e9f + 1000, 10},
        {"far up", 0, 2.5e10f, 1000, 2.5e10f},
        {"a size past the hundredths of a millimetre", 0, 0, 9.0e7f, 10},
    };
    CEG engine(&db);
    engine.SetDeviceSize(400, 300, 120.0f);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        CBddSeg* segment = Segment(c.x1, c.y1, c.x2, c.y2);
        db.AddEntity(segment);
        CurSel.Clear();
        CurSel.Toggle(segment, 1);
        EXPECT_FALSE(BuildSelectionMetafilePicture(&CurSel, &engine, 0, 0));
        EXPECT_EQ(CopySelectionAsMetafile(&CurSel, &engine, 0, 0), nullptr);
        EXPECT_EQ(OutputDeviceCode, 0);
    }

    // An endless cut line reaches past them too.
    CBddSeg* endless = Segment(0, 10, 100, 10);
    endless->SetLineType(LineTypes::Cut);
    endless->SetRadius(FLT_MAX);
    db.AddEntity(endless);
    CurSel.Clear();
    CurSel.Toggle(endless, 1);
    EXPECT_FALSE(BuildSelectionMetafilePicture(&CurSel, &engine, 0, 0));
    CurSel.Clear();
}

TEST_F(MetafileExportTest, ClipboardContentHoldsTheMetafileAndAnImage)
{
    const HostApplication application(true);
    CBddSeg* segment = Segment(0, 0, 100, 40);
    db.AddEntity(segment);
    CurSel.Toggle(segment, 1);
    CEG engine(&db);
    engine.SetDeviceSize(400, 300, 120.0f);
    std::unique_ptr<QMimeData> data(CopySelectionAsMetafile(&CurSel, &engine, 0, 0));
    ASSERT_TRUE(data);
    const auto picture = BuildSelectionMetafilePicture(&CurSel, &engine, 0, 0);
    const std::vector<uint8_t> file = MetafilePictureFile(*picture);
    const QByteArray bytes = data->data(MetafileMimeType);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.end()), file);
    ASSERT_TRUE(data->hasImage());
    const QImage image = qvariant_cast<QImage>(data->imageData());
    EXPECT_EQ(image.width(), 110);
    EXPECT_EQ(image.height(), 44);
    int32_t dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < 128;
    EXPECT_GT(dark, 50);
}

// A picture of the drawing reaches both metafiles, the exported file and the clipboard's, as a
// stretched bitmap that libwmf's renderer (wmf2gd, scripts/setup) paints in its colour: a green
// picture of 40 x 20 beside a black line of 100.
TEST_F(MetafileExportTest, PicturesReachTheExportAndTheClipboardMetafile)
{
    const HostApplication application(true);
    const std::string png = (dir.Path() / "green.png").string();
    QImage green(8, 4, QImage::Format_RGB32);
    green.fill(qRgb(0, 200, 0));
    ASSERT_TRUE(green.save(QString::fromStdString(png)));
    auto* picture = new CBddDib(new CImage(png), 10, 30, 50, 10, 0, CListAsso(), 0, LineTypes::Cut, 0, png);
    db.AddEntity(picture);
    CBddSeg* segment = Segment(0, 0, 100, 0);
    db.AddEntity(segment);
    CEG engine(&db);
    engine.SetDeviceSize(400, 300, 120.0f);
    InstallMetafileExportRoute();

    const std::string exported = (dir.Path() / "drawing.wmf").string();
    ASSERT_EQ(GestFicWrite(&engine, exported, 0), 1);
    CurSel.Toggle(picture, 1);
    CurSel.Toggle(segment, 1);
    const std::string copied = (dir.Path() / "clipboard.wmf").string();
    {
        std::unique_ptr<QMimeData> data(CopySelectionAsMetafile(&CurSel, &engine, 0, 0));
        ASSERT_TRUE(data);
        const QByteArray bytes = data->data(MetafileMimeType);
        std::ofstream(copied, std::ios::binary).write(bytes.constData(), bytes.size());
    }
    for (const std::string& wmf : {exported, copied})
    {
        SCOPED_TRACE(wmf);
        std::ifstream in(wmf, std::ios::binary);
        const std::vector<uint8_t> file(std::istreambuf_iterator<char>(in), {});
        ASSERT_GT(file.size(), 40u);
        int pictures = 0;
        for (size_t at = 22 + 18; at + 6 <= file.size();)
        {
            const uint32_t words = U16(file, at) | (static_cast<uint32_t>(U16(file, at + 2)) << 16);
            if (words < 3)
                break;
            pictures += U16(file, at + 4) == 0x0F43;
            at += words * 2;
        }
        EXPECT_EQ(pictures, 1);
        const std::string rendered = wmf + ".png";
        std::string output;
        ASSERT_EQ(TestSupport::RunProcess({"wmf2gd", "-o", rendered, wmf}, output), 0) << output;
        QImage image(QString::fromStdString(rendered));
        ASSERT_FALSE(image.isNull());
        // The line's ink is whatever the pen table says (black by default, the cut colour once a
        // pen table is loaded): count what is neither paper nor picture.
        int greenPixels = 0, ink = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
            {
                const QRgb p = image.pixel(x, y);
                const bool isGreen = qGreen(p) > 150 && qRed(p) < 60 && qBlue(p) < 60;
                greenPixels += isGreen;
                const bool greenish = qGreen(p) > qRed(p) + 30 && qGreen(p) > qBlue(p) + 30;
                ink += !greenish && qGray(p) < 200;
            }
        // The picture is 40 % of the line's length and 20 % of it high: more than a tenth of the
        // line's square in area, whatever the renderer's scale.
        EXPECT_GT(greenPixels, 20);
        EXPECT_GT(ink, 5);
    }
}
