/*
 * Checks that CDib computes bitmap sizes, writes BMP files, packs 4- and 8-bit pixels as RLE and
 * reads files back, both from a CFile stream and through a mapped file. A DIB is filled in memory,
 * written to a temporary folder, then read by Pillow or ImageMagick as well as by CDib, so an
 * error shared by CDib's own writer and reader still shows. The fixture's helpers do the filling,
 * saving and outside reading. Damaged input must give exactly one message and an empty DIB. Python
 * with Pillow and the ImageMagick commands have to be present on the machine.
 */
#include "PictureFixtures.h"
#include "RecordBytes.h"

#include <Database/CDib.h>
#include <Framework/CMemFile.h>
#include <TestSupport/RecordingDC.h>

#include <QImage>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
class BitmapFile : public PictureTest
{
protected:
    // An 8- or 4-bit DIB of a pattern with runs and single pixels, over a grey ramp.
    static void FillPattern(CDib& dib)
    {
        // The ramp divides by colors - 1, so the DIB needs at least two colours. With 16 colours
        // the grey step is 17, with 256 it is 1; the factor 0x010101 copies the level into all
        // three colour bytes.
        const int32_t colors = dib.GetColorCount();
        for (int32_t i = 0; i < colors; ++i)
            dib.SetColor(i, static_cast<uint32_t>(i * 255 / (colors - 1)) * 0x010101u);
        const PictureSize size = dib.GetSize();
        const uint32_t rowLength = dib.GetRowLength();
        // The zero fill is needed, not just tidy: 4-bit pixels are ORed into their byte below, and
        // old bits would mix with the new ones. It also leaves the row padding at 0.
        dib.GetPixels().assign(rowLength * static_cast<uint32_t>(size.cy), 0);
        for (int32_t y = 0; y < size.cy; ++y)
            for (int32_t x = 0; x < size.cx; ++x)
            {
                // Long runs on the left, a different colour at each pixel on the right.
                const int32_t v = (x < size.cx / 2 ? y / 3 + 1 : x * 7 + y) % colors;
                // Two 4-bit pixels share a byte, the even x in the high half. For a width of 37,
                // columns 0 to 17 hold runs and the rest change at each step: in row 4, x = 5 gets
                // 4 / 3 + 1 = 2, while x = 20 gets 144, which is 0 of 16 colours.
                uint8_t& byte = dib.GetPixels()[y * rowLength + (dib.GetBitCount() == 8 ? x : x / 2)];
                byte = dib.GetBitCount() == 8 ? static_cast<uint8_t>(v)
                                              : static_cast<uint8_t>(byte | (x % 2 == 0 ? v << 4 : v));
            }
    }

    void Save(const CDib& dib, const fs::path& path)
    {
        CMemFile file;
        // A failed ASSERT here leaves only Save, not the test that called it; no file is then
        // written and the caller carries on.
        ASSERT_TRUE(dib.WriteBmp(file));
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before another program opens it.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(file.GetBytes().data()),
                   static_cast<std::streamsize>(file.GetBytes().size()));
    }

    static std::vector<uint8_t> Bytes(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    // "<width> <height> <bits> <pixel offset>" as Pillow reads the file.
    static std::string ReadWithPillow(const fs::path& path)
    {
        // The offset is taken before load(), which empties Pillow's tile list. load() also forces
        // the pixels to be decoded, so bad run data makes the script fail. The third number
        // printed is the compression value: 0 for plain rows, 1 for RLE8, 2 for RLE4.
        static const char* const script = R"(
import sys
from PIL import BmpImagePlugin, Image
im = Image.open(sys.argv[1])
offset = im.tile[0][2]
im.load()
print(im.size[0], im.size[1], im.info.get('compression', 0), offset, end='')
)";
        std::string output;
        // The script's error text goes into the result, so the failed comparison in the test shows
        // why Pillow refused the file.
        if (TestSupport::RunProcess({TestSupport::Python3(), "-c", script, path.string()}, output) != 0)
            return "refused: " + output;
        return output;
    }
};

TEST_F(BitmapFile, SizesFollowTheHeader)
{
    const CDib rgb({3, 2}, 24);
    // Rows are padded to 4 bytes: 3 pixels of 3 bytes make 9, rounded up to 12, and two rows make
    // 24. The 8-bit row below goes from 5 to 8.
    EXPECT_EQ(rgb.GetRowLength(), 12u);
    EXPECT_EQ(rgb.GetImageSize(), 24u);
    EXPECT_EQ(rgb.GetColorCount(), 0);
    const CDib indexed({5, 1}, 8);
    EXPECT_EQ(indexed.GetRowLength(), 8u);
    EXPECT_EQ(indexed.GetColorCount(), 256);

    // A 1-bit header that gives 0 colours used has 2 entries; one that gives 1 has 1.
    for (const auto& [used, entries] : {std::pair{0, 2}, std::pair{1, 1}})
    {
        std::vector<uint8_t> block = HexBytes("28 00 00 00 08 00 00 00 01 00 00 00 01 00 01 00 00 00 00 00 "
                                              "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00");
        // Byte 32 is the low byte of the header's count of colours used. After the 40-byte header
        // come 4 bytes per entry and one padded row of 4 bytes, so the block is 52 bytes for two
        // entries and 48 for one.
        block[32] = static_cast<uint8_t>(used);
        block.resize(block.size() + 4 * entries + 4, 0xAB);
        CDib dib;
        ASSERT_TRUE(dib.SetFromMemory(block.data(), block.size()));
        EXPECT_EQ(dib.GetColorCount(), entries);
        EXPECT_EQ(dib.GetPalette().size(), static_cast<std::size_t>(entries));
    }

    // 256 colours and 1000 bytes of pixels: a file of 2078 bytes, pixels at 1078.
    CDib big({40, 25}, 8);
    big.GetPixels().assign(1000, 7);
    CMemFile file;
    ASSERT_TRUE(big.WriteBmp(file));
    const std::vector<uint8_t>& bytes = file.GetBytes();
    ASSERT_EQ(bytes.size(), 2078u);
    // Sizes are stored low byte first: 1e 08 is 0x081e = 2078. The pixel offset 36 04 is 0x0436 =
    // 1078, from 14 bytes of file header, 40 of bitmap header and 256 * 4 of colour table.
    EXPECT_EQ(ToHex({bytes.begin(), bytes.begin() + 14}), "42 4d 1e 08 00 00 00 00 00 00 36 04 00 00");
    Save(big, dir.Path() / "big.bmp");
    EXPECT_EQ(Identify(dir.Path() / "big.bmp"), "40 25");
    EXPECT_EQ(ReadWithPillow(dir.Path() / "big.bmp"), "40 25 0 1078");
}

// What we write, the outside readers read: plain rows, and our RLE8 and RLE4 pixels.
TEST_F(BitmapFile, WrittenFilesReadBackElsewhere)
{
    CDib rgb({3, 2}, 24);
    // Each row is 9 bytes of pixels and 3 of padding. Without a colour table the pixels start at
    // 14 + 40 = 54, the offset Pillow reports below.
    rgb.GetPixels() = HexBytes("ff 00 00 00 ff 00 00 00 ff 00 00 00 ff ff ff 00 00 00 80 80 80 00 00 00");
    Save(rgb, dir.Path() / "rgb.bmp");
    EXPECT_EQ(Identify(dir.Path() / "rgb.bmp"), "3 2");
    EXPECT_EQ(ReadWithPillow(dir.Path() / "rgb.bmp"), "3 2 0 54");

    for (const int32_t bits : {8, 4})
    {
        SCOPED_TRACE(bits);
        // The odd width makes a 4-bit row end in half a byte, and both depths need padding: 37
        // bytes become 40, and 19 become 20.
        CDib dib({37, 9}, bits);
        FillPattern(dib);
        const fs::path plain = dir.Path() / ("plain" + std::to_string(bits) + ".bmp");
        const fs::path packed = dir.Path() / ("rle" + std::to_string(bits) + ".bmp");
        Save(dib, plain);
        QImage before;
        // The reference image has to be taken now, because Recompress changes this same DIB.
        ASSERT_TRUE(dib.ToImage(before));
        ASSERT_TRUE(dib.Recompress(true));
        EXPECT_EQ(dib.GetCompression(), bits == 8 ? 1 : 2);
        Save(dib, packed);
        EXPECT_EQ(Identify(packed), "37 9");
        // ImageMagick decodes our runs to the same pixels as the plain file.
        std::string output;
        // The AE metric counts differing pixels, so the output must be "0" besides the exit status
        // 0; null: drops the difference image.
        EXPECT_EQ(
            TestSupport::RunProcess({"compare", "-metric", "AE", plain.string(), packed.string(), "null:"}, output), 0)
            << output;
        EXPECT_EQ(output, "0");
        EXPECT_EQ(ReadWithPillow(packed), "37 9 " + std::to_string(bits == 8 ? 1 : 2) + (bits == 8 ? " 1078" : " 118"));

        // And back: the same pixels as plain rows.
        QImage decoded;
        ASSERT_TRUE(dib.ToImage(decoded));
        // Both sides are converted to RGB32 so that colours are compared, whatever format ToImage
        // chose.
        EXPECT_EQ(decoded.convertToFormat(QImage::Format_RGB32), before.convertToFormat(QImage::Format_RGB32));
        ASSERT_TRUE(dib.Recompress(false));
        EXPECT_EQ(dib.GetCompression(), 0);
        EXPECT_EQ(dib.GetImageSize(), dib.GetRowLength() * 9);
    }

    // Only 4- and 8-bit DIBs are compressed; nothing changes otherwise.
    const std::vector<uint8_t> pixels = rgb.GetPixels();
    EXPECT_FALSE(rgb.Recompress(true));
    EXPECT_EQ(rgb.GetPixels(), pixels);
    EXPECT_EQ(rgb.GetCompression(), 0);
}

TEST_F(BitmapFile, ReadsWhatItWroteAndLaterHeaderVersions)
{
    CDib dib({37, 9}, 4);
    FillPattern(dib);
    ASSERT_TRUE(dib.Recompress(true));
    CMemFile file;
    ASSERT_TRUE(dib.WriteBmp(file));
    // Writing leaves the position at the end of the file; ReadBmp needs it back at the start.
    file.Seek(0, CFile::begin);
    CDib read;
    ASSERT_TRUE(read.ReadBmp(file));
    EXPECT_EQ(read.GetHeaderBlock(), dib.GetHeaderBlock());
    EXPECT_EQ(read.GetPixels(), dib.GetPixels());

    // A version 5 header (124 bytes) keeps its colour table after itself.
    QImage image(4, 3, QImage::Format_Indexed8);
    image.setColorTable({qRgb(255, 0, 0), qRgb(0, 0, 255)});
    image.fill(0);
    // One blue pixel on a red ground: the checks at (1, 1) and (2, 2) cover both palette entries.
    image.setPixel(1, 1, 1);
    ASSERT_TRUE(image.save(QString::fromStdString((dir.Path() / "qt.bmp").string()), "BMP"));
    std::string output;
    ASSERT_EQ(TestSupport::RunProcess({"convert", (dir.Path() / "qt.bmp").string(), "-type", "Palette",
                                       "BMP3:" + (dir.Path() / "v3.bmp").string()},
                                      output),
              0)
        << output;
    ASSERT_EQ(TestSupport::RunProcess({"convert", (dir.Path() / "qt.bmp").string(), "-type", "Palette",
                                       "BMP:" + (dir.Path() / "v5.bmp").string()},
                                      output),
              0)
        << output;
    for (const char* name : {"v3.bmp", "v5.bmp"})
    {
        SCOPED_TRACE(name);
        CMemFile in(Bytes(dir.Path() / name));
        CDib bmp;
        ASSERT_TRUE(bmp.ReadBmp(in));
        QImage decoded;
        ASSERT_TRUE(bmp.ToImage(decoded));
        EXPECT_EQ(decoded.size(), QSize(4, 3));
        EXPECT_EQ(decoded.pixel(1, 1), qRgb(0, 0, 255));
        EXPECT_EQ(decoded.pixel(2, 2), qRgb(255, 0, 0));
    }
    // Byte 14 is the first of the header size, right after the file header. It proves that
    // ImageMagick really wrote the 124-byte header, without which the loop above would not have
    // tested it.
    EXPECT_EQ(Bytes(dir.Path() / "v5.bmp")[14], 124);
    EXPECT_TRUE(messages.boxes.empty());

    TestSupport::RecordingDC dc;
    EXPECT_TRUE(read.Draw(&dc, {1, 2}, {74, 18}));
    // Draw takes a position and a size, but the call records corners: 1 + 74 = 75 and 2 + 18 = 20.
    EXPECT_EQ(dc.Calls(), (std::vector<std::string>{"DrawPicture 1 2 75 20 37x9"}));
    EXPECT_FALSE(CDib().Draw(&dc, {0, 0}, {1, 1}));
}

TEST_F(BitmapFile, MappedFilesReadAndWriteWholeBitmaps)
{
    CDib dib({5, 3}, 8);
    FillPattern(dib);
    const fs::path path = dir.Path() / "mapped.bmp";
    ASSERT_TRUE(dib.SaveAsMappedFile(path.string()));
    EXPECT_EQ(Identify(path), "5 3");
    CDib read;
    ASSERT_TRUE(read.OpenMappedFile(path.string(), true));
    EXPECT_EQ(read.GetHeaderBlock(), dib.GetHeaderBlock());
    EXPECT_EQ(read.GetPixels(), dib.GetPixels());
    EXPECT_FALSE(dib.SaveAsMappedFile((dir.Path() / "no folder" / "x.bmp").string()));

    WriteText(dir.Path() / "empty.bmp", "");
    WriteText(dir.Path() / "text.bmp", "MZ and more text than a header");
    std::vector<uint8_t> cut = Bytes(path);
    // One byte short, so only the last byte of the pixel rows is missing and the headers stay
    // intact.
    cut.resize(cut.size() - 1);
    std::ofstream(dir.Path() / "cut.bmp", std::ios::binary)
        .write(reinterpret_cast<const char*>(cut.data()), static_cast<std::streamsize>(cut.size()));
    for (const auto& [name, message] :
         {std::pair{"empty.bmp", "Fichier Bitmap vide"}, std::pair{"missing.bmp", "Fichier Bitmap vide"},
          std::pair{"text.bmp", "Fichier Bitmap Invalide"}, std::pair{"cut.bmp", "Fichier Bitmap Invalide"}})
    {
        SCOPED_TRACE(name);
        messages.boxes.clear();
        EXPECT_FALSE(read.OpenMappedFile((dir.Path() / name).string(), false));
        // The DIB still held the good picture before the first of these calls, so a failed open
        // must also discard what was there.
        EXPECT_TRUE(read.IsEmpty());
        EXPECT_EQ(messages.Texts(), (std::vector<std::string>{message}));
    }
}

// Damaged files fail with their message and leave the DIB empty; no size in them is trusted.
TEST_F(BitmapFile, DamagedFilesFailCleanly)
{
    CDib good({5, 3}, 8);
    good.GetPixels().assign(good.GetImageSize(), 1);
    CMemFile written;
    ASSERT_TRUE(good.WriteBmp(written));
    const std::vector<uint8_t> bytes = written.GetBytes();
    // Overwrites bytes of a copy in place, low byte first, and keeps the length; the offset plus
    // the value must lie within the file, as std::copy does not check.
    const auto patched = [&](std::size_t at, std::vector<uint8_t> value) {
        std::vector<uint8_t> copy = bytes;
        std::copy(value.begin(), value.end(), copy.begin() + static_cast<std::ptrdiff_t>(at));
        return copy;
    };
    struct Case
    {
        const char* what;
        std::vector<uint8_t> file;
        const char* message;
    };
    // The good file has 1102 bytes: pixels at 1078, in three rows of 8. Each patch breaks one
    // field: 0x0200 colours would need 2048 bytes where 1024 fit, and a stated image size of 1 is
    // below the 24 bytes of rows. The messages differ in case: "read error 1" is for a file too
    // short for its 14-byte header, "Read error 1" for offsets or sizes beyond the data.
    const Case cases[] = {
        {"an executable", HexBytes("4d 5a 90 00 03 00 00 00 04 00 00 00 ff ff 00 00"), "Invalid bitmap file"},
        {"10 bytes", HexBytes("42 4d 00 00 00 00 00 00 00 00"), "read error 1"},
        {"pixels past the end", std::vector<uint8_t>(bytes.begin(), bytes.end() - 1), "Read error 1"},
        {"an offset past the end", patched(10, {0xff, 0xff, 0xff, 0x0f}), "Read error 1"},
        {"an offset inside the file header", patched(10, {0x0e, 0, 0, 0}), "Read error 1"},
        {"a header size beyond the offset", patched(14, {0x00, 0x10, 0, 0}), "Invalid bitmap file"},
        {"a short header", patched(14, {0x0c, 0, 0, 0}), "Invalid bitmap file"},
        {"a colour table beyond the offset", patched(46, {0x00, 0x02, 0, 0}), "Invalid bitmap file"},
        {"an image size beyond the file", patched(34, {0xff, 0xff, 0xff, 0x7f}), "Read error 1"},
        {"a stated image size below the rows", patched(34, {0x01, 0, 0, 0}), "Invalid bitmap file"},
        {"a huge width", patched(18, {0xff, 0xff, 0xff, 0x7f}), "Invalid bitmap file"},
        {"no planes", patched(26, {0, 0}), "Invalid bitmap file"},
        {"7 bits a pixel", patched(28, {7, 0}), "Invalid bitmap file"},
        {"RLE4 on 8 bits", patched(30, {2, 0, 0, 0}), "Invalid bitmap file"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        messages.boxes.clear();
        CMemFile file(c.file);
        CDib dib;
        EXPECT_FALSE(dib.ReadBmp(file));
        EXPECT_TRUE(dib.IsEmpty());
        EXPECT_EQ(messages.Texts(), (std::vector<std::string>{c.message}));
    }
}
} // namespace
