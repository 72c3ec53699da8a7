/*
 * Saves a plain coloured widget as a bitmap and reads the file back in several independent ways.
 * The raw bytes are checked first, then the identify tool and Python's PIL open the file, and last
 * CDib reads it from memory. The failing calls at the end expect 0 where a successful save gives
 * 1.
 */
#include <ShellWidgets/WindowSnapshot.h>

#include <Database/CDib.h>
#include <Framework/CMemFile.h>
#include <TestSupport/RunProcess.h>
#include <TestSupport/ScopedTempDir.h>

#include "WidgetApplication.h"

#include <QImage>
#include <QPalette>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
// Reads a little-endian value: the bytes 36 04 00 00 give 1078. There is no bounds check, so at +
// 3 must lie inside the data.
uint32_t U32(const std::vector<uint8_t>& bytes, std::size_t at)
{
    return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
           uint32_t(bytes[at + 3]) << 24;
}

// An 800 x 600 view saves as 798 x 598 pixels behind a 256-entry colour table, which the outside
// readers take.
TEST(WindowSnapshot, SavesTheWindowAsABitmap)
{
    WidgetApplication();
    QWidget window;
    window.resize(800, 600);
    window.setAutoFillBackground(true);
    QPalette palette = window.palette();
    // One colour all over, so any pixel sampled later has a known value.
    palette.setColor(QPalette::Window, QColor(0, 128, 255));
    window.setPalette(palette);

    TestSupport::ScopedTempDir dir;
    const std::filesystem::path path = dir.Path() / "view.bmp";
    ASSERT_EQ(SaveWindowAsBitmap(path.string(), &window), 1);

    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Fatal so that the header reads below stay in range. The 1078 bytes are 14 of file header, 40
    // of info header and 256 colour entries of 4 bytes.
    ASSERT_GE(bytes.size(), 1078u);
    EXPECT_EQ(U32(bytes, 10), 1078u);
    EXPECT_EQ((U32(bytes, 10) - 14 - U32(bytes, 14)) / 4, 256u);
    // Rows are padded to a multiple of 4 bytes: 798 pixels of 3 bytes make 2394, stored as 2396.
    const uint32_t rowLength = (798 * 24 + 31) / 32 * 4;
    EXPECT_EQ(bytes.size(), 1078u + rowLength * 598);

    std::string output;
    ASSERT_EQ(TestSupport::RunProcess({"identify", "-format", "%w %h", path.string()}, output), 0) << output;
    EXPECT_EQ(output, "798 598");
    ASSERT_EQ(TestSupport::RunProcess({TestSupport::Python3(), "-c",
                                       "import sys\nfrom PIL import Image\nim = Image.open(sys.argv[1])\n"
                                       "print(im.size[0], im.size[1], im.getpixel((10, 10)), end='')",
                                       path.string()},
                                      output),
              0)
        << output;
    EXPECT_EQ(output, "798 598 (0, 128, 255)");

    CMemFile file(bytes);
    CDib dib;
    ASSERT_TRUE(dib.ReadBmp(file));
    QImage image;
    ASSERT_TRUE(dib.ToImage(image));
    // The far corner of the 798 x 598 picture, which a wrong size or row length would miss.
    EXPECT_EQ(image.pixel(797, 597), qRgb(0, 128, 255));

    EXPECT_EQ(SaveWindowAsBitmap(path.string(), nullptr), 0);
    // The parent folder does not exist, and saving reports failure instead of creating it.
    EXPECT_EQ(SaveWindowAsBitmap((dir.Path() / "no folder" / "view.bmp").string(), &window), 0);
}
} // namespace
