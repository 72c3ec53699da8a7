// The metafile recorder's bytes: header, records and their parameters, the object table, the
// placeable header's checksum and the file written in place of its target.
#include <Output/MetafileDC.h>

#include <TestSupport/RunProcess.h>
#include <TestSupport/ScopedTempDir.h>
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace
{
uint16_t U16(const std::vector<uint8_t>& b, size_t at) { return static_cast<uint16_t>(b[at] | (b[at + 1] << 8)); }
uint32_t U32(const std::vector<uint8_t>& b, size_t at)
{
    return U16(b, at) | (static_cast<uint32_t>(U16(b, at + 2)) << 16);
}

struct Rec
{
    uint16_t function;
    std::vector<int16_t> params;
};

// The records after the 18-byte header, each checked to fit the metafile.
std::vector<Rec> Records(const std::vector<uint8_t>& mf)
{
    std::vector<Rec> out;
    for (size_t at = 18; at < mf.size();)
    {
        const uint32_t words = U32(mf, at);
        EXPECT_GE(words, 3u);
        EXPECT_LE(at + words * 2, mf.size());
        if (words < 3 || at + words * 2 > mf.size())
            break;
        Rec r{U16(mf, at + 4), {}};
        for (uint32_t i = 3; i < words; ++i)
            r.params.push_back(static_cast<int16_t>(U16(mf, at + i * 2)));
        out.push_back(r);
        at += words * 2;
    }
    return out;
}
} // namespace

TEST(MetafileDCTest, RecordsHeaderPensAndLines)
{
    CMetaFileDC dc;
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowOrg(-5, 0);
    dc.SetWindowExt(200, 100);
    dc.SelectPen(CPen(PS_SOLID, 2, 0x0000FF));
    dc.MoveTo(10, 20);
    dc.LineTo(30, 40);
    dc.LineTo(50, 40);                         // continues: no move
    dc.SelectPen(CPen(PS_SOLID, 2, 0x0000FF)); // the same pen: no new object
    dc.LineTo(40000, -40000);                  // clamped to the 16-bit range
    dc.SelectPen(CPen(PS_DASH, 0, 0x00FF00));
    const DevicePoint chain[3] = {{1, 2}, {3, 4}, {5, 6}};
    dc.Polyline(chain, 3);
    const std::vector<uint8_t> mf = dc.Close();

    ASSERT_GE(mf.size(), 24u);
    EXPECT_EQ(U16(mf, 0), 1);
    EXPECT_EQ(U16(mf, 2), 9);
    EXPECT_EQ(U16(mf, 4), 0x0300);
    EXPECT_EQ(U32(mf, 6) * 2, mf.size());
    EXPECT_EQ(U16(mf, 10), 1); // one pen slot, reused

    const std::vector<Rec> recs = Records(mf);
    uint32_t largest = 0;
    for (const Rec& r : recs)
        largest = std::max<uint32_t>(largest, 3 + static_cast<uint32_t>(r.params.size()));
    EXPECT_EQ(U32(mf, 12), largest);

    const std::vector<Rec> expected = {
        {0x0103, {8}},
        {0x020B, {0, -5}},
        {0x020C, {100, 200}},
        {0x02FA, {0, 2, 0, 0xFF, 0}},
        {0x012D, {0}},
        {0x0214, {20, 10}},
        {0x0213, {40, 30}},
        {0x0213, {40, 50}},
        {0x0213, {-32768, 32767}},
        {0x01F0, {0}},
        {0x02FA, {1, 0, 0, static_cast<int16_t>(0xFF00), 0}},
        {0x012D, {0}},
        {0x0325, {3, 1, 2, 3, 4, 5, 6}},
        {0x0000, {}},
    };
    ASSERT_EQ(recs.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(recs[i].function, expected[i].function) << "record " << i;
        EXPECT_EQ(recs[i].params, expected[i].params) << "record " << i;
    }
}

TEST(MetafileDCTest, TextFontAndCubicRecords)
{
    CMetaFileDC dc;
    TextFont font;
    font.face = "DejaVu Sans";
    font.height = 12;
    font.escapement = 900;
    dc.SelectFont(font);
    dc.TextOut(7, 8, "abc");
    dc.TextOut(9, 10, "de"); // the same font: no second object
    const DevicePoint cubic[4] = {{0, 0}, {0, 30}, {30, 30}, {30, 0}};
    dc.PolyBezier(cubic);
    const std::vector<Rec> recs = Records(dc.Close());
    ASSERT_EQ(recs.size(), 8u);
    EXPECT_EQ(recs[0].function, 0x02FB);
    ASSERT_EQ(recs[0].params.size(), 9u + 16u);
    EXPECT_EQ(recs[0].params[0], 12);
    EXPECT_EQ(recs[0].params[2], 900);
    EXPECT_EQ(recs[0].params[9], 'D' | ('e' << 8));
    EXPECT_EQ(recs[1].function, 0x012D);
    EXPECT_EQ(recs[2].function, 0x0521);
    EXPECT_EQ(recs[2].params, (std::vector<int16_t>{3, 'a' | ('b' << 8), 'c', 8, 7}));
    EXPECT_EQ(recs[3].params, (std::vector<int16_t>{2, 'd' | ('e' << 8), 10, 9}));
    // The first line makes the pen; the cubic is one chain from its start to its end.
    EXPECT_EQ(recs[4].function, 0x02FA);
    EXPECT_EQ(recs[5].function, 0x012D);
    EXPECT_EQ(recs[6].function, 0x0325);
    const std::vector<int16_t>& p = recs[6].params;
    ASSERT_EQ(p.size(), 1u + 2u * static_cast<size_t>(p[0]));
    EXPECT_EQ(p[1], 0);
    EXPECT_EQ(p[2], 0);
    EXPECT_EQ(p[p.size() - 2], 30);
    EXPECT_EQ(p[p.size() - 1], 0);
    EXPECT_EQ(recs[7].function, 0x0000);
}

TEST(MetafileDCTest, PlaceableHeaderChecksumAndSafeWrite)
{
    CMetaFileDC dc;
    dc.MoveTo(0, 0);
    dc.LineTo(10, 10);
    const std::vector<uint8_t> mf = dc.Close();
    MetafilePlacement placement;
    placement.left = -3;
    placement.right = 200;
    placement.bottom = 100;
    placement.unitsPerInch = 96;
    const std::vector<uint8_t> file = PlaceableMetafile(mf, placement);
    ASSERT_EQ(file.size(), 22 + mf.size());
    EXPECT_EQ(U32(file, 0), 0x9AC6CDD7u);
    EXPECT_EQ(static_cast<int16_t>(U16(file, 6)), -3);
    EXPECT_EQ(U16(file, 10), 200);
    EXPECT_EQ(U16(file, 12), 100);
    EXPECT_EQ(U16(file, 14), 96);
    uint16_t x = 0;
    for (size_t i = 0; i < 20; i += 2)
        x ^= U16(file, i);
    EXPECT_EQ(U16(file, 20), x);
    EXPECT_TRUE(std::equal(mf.begin(), mf.end(), file.begin() + 22));

    TestSupport::ScopedTempDir dir;
    const std::string path = (dir.Path() / "a.wmf").string();
    std::ofstream(path) << "old";
    ASSERT_TRUE(WriteMetafileFile(path, mf, placement));
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {}), file);
    // A folder that is not there: refused with its reason, nothing written.
    std::string error;
    EXPECT_FALSE(WriteMetafileFile((dir.Path() / "none" / "b.wmf").string(), mf, placement, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "none"));
}

// A solid fill, a picture and a cubic as libwmf's renderer (wmf2gd, scripts/setup) draws them:
// one metafile unit a pixel (the frame drawn on the window's edges), the fill's red over its box, the picture's four
// coloured quarters upright in the box it was stretched into, the cubic's ink along its chain, white elsewhere.
TEST(MetafileDCTest, FillsPicturesAndCubicsRenderThroughLibwmf)
{
    CMetaFileDC dc;
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowOrg(0, 0);
    dc.SetWindowExt(200, 100);
    dc.SelectPen(CPen(PS_SOLID, 1, 0x000000));
    // A frame on the window's edges: the renderer fits what is drawn to the picture.
    const DevicePoint frame[5] = {{0, 0}, {199, 0}, {199, 99}, {0, 99}, {0, 0}};
    dc.Polyline(frame, 5);
    dc.FillSolidRect({10, 10, 49, 49}, 0x0000FF);
    dc.FillSolidRect({10, 60, 49, 89}, 0x0000FF); // the same colour: no second brush
    // Quarters of 2 x 2 pixels: red, green above blue, white.
    QImage quarters(4, 4, QImage::Format_RGB32);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            quarters.setPixel(x, y,
                              y < 2 ? (x < 2 ? qRgb(255, 0, 0) : qRgb(0, 255, 0))
                                    : (x < 2 ? qRgb(0, 0, 255) : qRgb(255, 255, 255)));
    dc.DrawPicture({100, 10, 140, 50}, quarters);
    const DevicePoint cubic[4] = {{150, 90}, {150, 60}, {190, 60}, {190, 90}};
    dc.PolyBezier(cubic);
    const std::vector<uint8_t> mf = dc.Close();

    std::vector<uint16_t> functions;
    for (const Rec& r : Records(mf))
        functions.push_back(r.function);
    EXPECT_EQ(std::count(functions.begin(), functions.end(), 0x02FC), 1); // one brush
    EXPECT_EQ(std::count(functions.begin(), functions.end(), 0x041B), 2); // two rectangles
    EXPECT_EQ(std::count(functions.begin(), functions.end(), 0x0F43), 1); // one picture

    TestSupport::ScopedTempDir dir;
    const std::string wmf = (dir.Path() / "f.wmf").string(), png = (dir.Path() / "f.png").string();
    MetafilePlacement placement;
    placement.right = 200;
    placement.bottom = 100;
    placement.unitsPerInch = 96;
    ASSERT_TRUE(WriteMetafileFile(wmf, mf, placement));
    std::string output;
    ASSERT_EQ(
        TestSupport::RunProcess({"wmf2gd", "--maxwidth=200", "--maxheight=100", "--maxsize", "-o", png, wmf}, output),
        0)
        << output;
    QImage image(QString::fromStdString(png));
    ASSERT_EQ(image.size(), QSize(200, 100));
    struct Probe
    {
        int x, y;
        QRgb colour;
    };
    const Probe probes[] = {
        {30, 30, qRgb(255, 0, 0)},      {12, 12, qRgb(255, 0, 0)},      {47, 47, qRgb(255, 0, 0)},
        {30, 75, qRgb(255, 0, 0)},      {30, 55, qRgb(255, 255, 255)},  {5, 5, qRgb(255, 255, 255)},
        {110, 20, qRgb(255, 0, 0)},     {130, 20, qRgb(0, 255, 0)},     {110, 40, qRgb(0, 0, 255)},
        {130, 40, qRgb(255, 255, 255)}, {170, 95, qRgb(255, 255, 255)},
    };
    for (const Probe& p : probes)
    {
        SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
        const QRgb got = image.pixel(p.x, p.y);
        EXPECT_NEAR(qRed(got), qRed(p.colour), 40);
        EXPECT_NEAR(qGreen(got), qGreen(p.colour), 40);
        EXPECT_NEAR(qBlue(got), qBlue(p.colour), 40);
    }
    // The cubic: its top near y 67.5 in the middle, its ends at the bottom corners.
    int ink = 0, top = 100;
    for (int y = 55; y < 100; ++y)
        for (int x = 145; x < 196; ++x)
            if (qGray(image.pixel(x, y)) < 128)
                ++ink, top = std::min(top, y);
    EXPECT_GT(ink, 50);
    EXPECT_NEAR(top, 67, 2);
}
