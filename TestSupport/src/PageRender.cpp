/*
 * Has an outside renderer turn a PDF into a binary PPM in the given folder, then parses that
 * picture by hand and measures its non-white pixels. The result is the drawn share of the rows
 * above a bottom strip; the optional extent gets the bounds of the drawn area. Failed steps are
 * reported through EXPECT, so the function still returns a number.
 */
#include <TestSupport/PageRender.h>

#include <TestSupport/RunProcess.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <vector>

namespace TestSupport
{
double DrawnShare(const std::filesystem::path& pdf, const std::filesystem::path& folder, double bottom,
                  const std::string& reader, DrawnExtent* extent)
{
    const std::filesystem::path prefix = folder / (pdf.stem().string() + "-" + reader);
    // Both commands render at 36 dpi. pdftoppm adds ".ppm" to the prefix itself, while Ghostscript
    // needs the full file name.
    const std::vector<std::string> command =
        reader == "gs" ? std::vector<std::string>{"gs",        "-q",
                                                  "-dSAFER",   "-dBATCH",
                                                  "-dNOPAUSE", "-sDEVICE=ppmraw",
                                                  "-r36",      "-sOutputFile=" + prefix.string() + ".ppm",
                                                  pdf.string()}
                       : std::vector<std::string>{"pdftoppm", "-r", "36", "-singlefile", pdf.string(), prefix.string()};
    std::string output;
    EXPECT_EQ(TestSupport::RunProcess(command, output), 0)
        << reader << " (scripts/setup installs poppler-utils and ghostscript): " << output;
    std::ifstream in(prefix.string() + ".ppm", std::ios::binary);
    // The header's four fields, past the comment lines Ghostscript writes between them.
    const auto field = [&in]() {
        std::string word;
        while (in >> word && word[0] == '#')
            in.ignore(1 << 16, '\n');
        return word;
    };
    const std::string magic = field();
    const int width = std::atoi(field().c_str());
    const int height = std::atoi(field().c_str());
    const int depth = std::atoi(field().c_str());
    // Exactly one whitespace byte parts the header from the pixels; skipping more could swallow
    // pixel data that looks like a space.
    in.get();
    EXPECT_EQ(depth, 255);
    EXPECT_EQ(magic, "P6");
    // A missing file also ends here, since its fields read as empty.
    if (magic != "P6" || width <= 0 || height <= 0)
        return 0.0;
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 3);
    in.read(reinterpret_cast<char*>(pixels.data()), static_cast<std::streamsize>(pixels.size()));
    EXPECT_TRUE(in.good());
    // Leaves out the bottom strip, measured on a scale of 500: height 400 and bottom 100 keep 320
    // rows.
    const int rows = std::min(height, static_cast<int>(height * (500.0 - bottom) / 500.0));
    std::size_t drawn = 0;
    // These starting bounds are inverted, so right stays below left until a pixel counts.
    int left = width, right = -1, top = rows, foot = -1;
    for (std::size_t i = 0; i < static_cast<std::size_t>(rows) * width * 3; i += 3)
        if (pixels[i] < 235 || pixels[i + 1] < 235 || pixels[i + 2] < 235)
        {
            ++drawn;
            const int x = static_cast<int>(i / 3 % static_cast<std::size_t>(width));
            const int y = static_cast<int>(i / 3 / static_cast<std::size_t>(width));
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            foot = std::max(foot, y);
        }
    // On a blank area the caller's extent is left untouched.
    if (extent != nullptr && right >= left && rows > 0)
    {
        extent->across = static_cast<double>(right - left + 1) / width;
        extent->down = static_cast<double>(foot - top + 1) / rows;
        extent->atEdge = left == 0 || top == 0 || right == width - 1 || foot == rows - 1;
    }
    return rows > 0 ? static_cast<double>(drawn) / (static_cast<double>(width) * rows) : 0.0;
}
} // namespace TestSupport
