// The writers' files checked by outside readers: ezdxf for DXF, hp2xx for HP-GL, Ghostscript for
// the EPS files (a Bezier chain's among them), and a reader of our own written from the record
// tables for the die-making formats. Every tool is installed by scripts/setup; a missing one fails
// its test.
#include <Database/CBddBezier.h>
#include <Services/ProgramContextReset.h>
#include <Database/CBezierCurve.h>
#include <Output/CEG.h>
#include <Output/OutputDeviceCode.h>
#include <Output/OutputFile.h>
#include <Output/PenTables.h>
#include <Output/PlotSetup.h>

#include "OutputHarness.h"

#include <TestSupport/FileSizeLimit.h>
#include <TestSupport/RunProcess.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

using OutputHarness::ReadBytes;

namespace
{
const std::filesystem::path kOracleData(JOV_TEST_DATA_DIR);

class OutputOracleTest : public OutputHarness::OutputProfileTest
{
protected:
    std::filesystem::path Write(uint16_t code, float dx = 0, float dy = 0)
    {
        const auto path = dir.Path() / ("sample" + std::to_string(code) + ".out");
        EXPECT_TRUE(OutputHarness::WriteSample(path, code, dx, dy));
        return path;
    }
};

struct Box
{
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// The first "%%BoundingBox:" of a text, with or without a blank after the colon.
bool ParseBoundingBox(const std::string& text, Box& box)
{
    const auto at = text.find("%%BoundingBox:");
    return at != std::string::npos &&
           std::sscanf(text.c_str() + at + 14, "%d %d %d %d", &box.x0, &box.y0, &box.x1, &box.y1) == 4;
}

// The box of the set pixels of a binary portable bitmap ("P4"); false when it has none.
bool InkBox(const std::string& pbm, int& width, int& height, Box& ink)
{
    std::istringstream in(pbm);
    std::string magic;
    in >> magic >> width >> height;
    in.get();
    if (magic != "P4" || !in)
        return false;
    const std::string bits = pbm.substr(static_cast<std::size_t>(in.tellg()));
    const int row = (width + 7) / 8;
    if (static_cast<int>(bits.size()) < row * height)
        return false;
    bool any = false;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if ((static_cast<unsigned char>(bits[static_cast<std::size_t>(y * row + x / 8)]) >> (7 - x % 8)) & 1)
            {
                ink = any ? Box{std::min(ink.x0, x), std::min(ink.y0, y), std::max(ink.x1, x), std::max(ink.y1, y)}
                          : Box{x, y, x, y};
                any = true;
            }
    return any;
}

// Ghostscript's bounding box of the ink of the files, read in order.
bool GhostscriptInk(const std::vector<std::string>& files, Box& ink)
{
    std::vector<std::string> argv = {"gs", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-q", "-sDEVICE=bbox"};
    argv.insert(argv.end(), files.begin(), files.end());
    std::string output;
    const int status = TestSupport::RunProcess(argv, output);
    EXPECT_EQ(status, 0) << output;
    return status == 0 && ParseBoundingBox(output, ink);
}
} // namespace

TEST_F(OutputOracleTest, EzdxfReadsEveryDxfVariantCleanly)
{
    struct Case
    {
        uint16_t code;
        std::string entities;
    };
    const Case cases[] = {
        {5, "LINE Cut 10.000 20.000 30.500 20.000\nARC Crease 50.000 25.000 10.000 -60.000 30.000\n"
            "CIRCLE Cut 20.000 25.000 5.000\nCIRCLE Half-Cut 80.000 25.000 5.000\n"
            "LINE Cut 0.000 0.000 100.000 0.000\nTEXT Text 10.000 40.000 5.000 Die (A)\n"},
        // A closed chain does not repeat its first vertex.
        {8, "POLYLINE Cut closed 14 60.000 25.000 60.000 0.000\n"},
        {9, "LINE M 10.000 20.000 30.500 20.000\nARC M 50.000 25.000 10.000 -60.000 30.000\n"
            "CIRCLE M 20.000 25.000 5.000\nCIRCLE M 80.000 25.000 5.000\nLINE M 0.000 0.000 100.000 0.000\n"},
        {12, "LINE COUPE 10.000 20.000 30.500 20.000\nARC PLI 50.000 25.000 10.000 -60.000 30.000\n"
             "CIRCLE COUPE 20.000 25.000 5.000\nCIRCLE PLI 80.000 25.000 5.000\n"
             "LINE COUPE 0.000 0.000 100.000 0.000\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("code " + std::to_string(c.code));
        std::string output;
        ASSERT_EQ(
            TestSupport::RunProcess(
                {TestSupport::Python3(), (kOracleData / "dxf_entities.py").string(), Write(c.code).string()}, output),
            0)
            << output;
        EXPECT_EQ(output, "audit errors 0 fixes 0\n" + c.entities);
    }
}

TEST_F(OutputOracleTest, Hp2xxPlotsBothDialectsInsideTheExpectedBox)
{
    for (const uint16_t code : {1, 11})
    {
        SCOPED_TRACE("code " + std::to_string(code));
        const auto picture = dir.Path() / "plot.pbm";
        std::string output;
        ASSERT_EQ(TestSupport::RunProcess(
                      {"hp2xx", "-m", "pbm", "-t", "-d", "75", "-f", picture.string(), Write(code).string()}, output),
                  0)
            << output;
        // The figures span 100 x 45 mm from the origin: 4000 x 1800 plotter units.
        EXPECT_NE(output.find("Coordinate range: (0, 0) ... (4000, 1800)"), std::string::npos) << output;
        EXPECT_NE(output.find("HPGL command(s) ignored: 0"), std::string::npos) << output;
        int width = 0, height = 0;
        Box ink;
        ASSERT_TRUE(InkBox(ReadBytes(picture), width, height, ink));
        // 100 x 45 mm at 75 dots per inch, give or take the pen.
        EXPECT_NEAR(ink.x1 - ink.x0, 295, 5);
        EXPECT_NEAR(ink.y1 - ink.y0, 133, 5);
    }
}

// Plotter units are the nearest ones, not the truncated ones: a coordinate a float's step
// short of 5 mm is 200 units, as is 5.0124 mm, and 5.0126 mm is 201; negative ones alike.
// hp2xx reads the file and reports the range it found.
TEST_F(OutputOracleTest, Hp2xxFindsPlotterUnitsRoundedToTheNearest)
{
    struct Case
    {
        float mm;
        const char* range;
    };
    const Case cases[] = {
        {std::nextafter(5.0f, 0.0f), "Coordinate range: (0, 0) ... (200, 200)"},
        {5.0124f, "Coordinate range: (0, 0) ... (200, 200)"},
        {5.0126f, "Coordinate range: (0, 0) ... (201, 201)"},
        {-std::nextafter(2.5f, 0.0f), "Coordinate range: (-100, -100) ... (0, 0)"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.range);
        const auto plot = dir.Path() / "round.hpgl";
        OutputHarness::WriteDrawing(plot, 1, {0, 0, 10, 10}, [&] {
            HpglSelectPen(1);
            HpglLine(0, 0, c.mm, c.mm, 0);
        });
        const auto picture = dir.Path() / "round.pbm";
        std::string output;
        ASSERT_EQ(TestSupport::RunProcess({"hp2xx", "-m", "pbm", "-f", picture.string(), plot.string()}, output), 0)
            << output;
        EXPECT_NE(output.find(c.range), std::string::npos) << output;
        EXPECT_NE(output.find("HPGL command(s) ignored: 0"), std::string::npos) << output;
    }
}

TEST_F(OutputOracleTest, GhostscriptInkAgreesWithThePlainEpsBoundingBox)
{
    // Moved off the origin so that no ink falls outside the page.
    const auto eps = Write(15, 20, 20);
    Box declared, ink;
    ASSERT_TRUE(ParseBoundingBox(ReadBytes(eps), declared));
    ASSERT_TRUE(GhostscriptInk({eps.string()}, ink));
    EXPECT_LE(declared.x0, ink.x0);
    EXPECT_LE(declared.y0, ink.y0);
    EXPECT_GE(declared.x1, ink.x1);
    EXPECT_GE(declared.y1, ink.y1);
    // The declared box is the drawing's extents plus a twentieth on each side; the figures reach
    // the extents on the left, the right and the bottom.
    const int mx = (declared.x1 - declared.x0) / 22;
    const int my = (declared.y1 - declared.y0) / 22;
    EXPECT_LE(ink.x0 - declared.x0, mx + 3);
    EXPECT_LE(declared.x1 - ink.x1, mx + 3);
    EXPECT_LE(ink.y0 - declared.y0, my + 3);
}

TEST_F(OutputOracleTest, IllustratorFilesRenderWithTheTestProlog)
{
    struct Case
    {
        uint16_t code;
        bool prologAhead; // the file only names its procedure sets
    };
    for (const Case c : {Case{4, false}, Case{10, true}, Case{14, false}})
    {
        SCOPED_TRACE("code " + std::to_string(c.code));
        const auto file = Write(c.code, 20, 20);
        std::vector<std::string> files;
        if (c.prologAhead)
            files.push_back(OutputHarness::TestProlog().string());
        files.push_back(file.string());
        Box declared, ink;
        ASSERT_TRUE(ParseBoundingBox(ReadBytes(file), declared));
        ASSERT_TRUE(GhostscriptInk(files, ink));
        EXPECT_LT(declared.x0, ink.x0);
        EXPECT_LT(declared.y0, ink.y0);
        EXPECT_GT(declared.x1, ink.x1);
        EXPECT_GT(declared.y1, ink.y1);
        // The ink spans the 100 mm of the drawing (283 points).
        EXPECT_NEAR(ink.x1 - ink.x0, 284, 3);
    }
}

TEST_F(OutputOracleTest, CuttingTableFilesParseWithAnIndependentReader)
{
    struct Case
    {
        uint16_t code;
        std::string records;
    };
    const Case cases[] = {
        {3, "line 1 10.00 20.00 30.50 20.00 0 0.0\narc 2 58.66 30.00 55.00 16.34 50.00 25.00 -1 0 0.0\n"
            "arc 1 25.00 25.00 25.00 25.00 20.00 25.00 1 0 0.0\narc 4 85.00 25.00 85.00 25.00 80.00 25.00 -1 0 0.0\n"
            "line 1 0.00 0.00 100.00 0.00 2 3.0\ntext 10.00 40.00 5.00 Die (A)\n"},
        {13, "line 100 10.00 20.00 30.50 20.00 0 0.0\narc 200 58.66 30.00 55.00 16.34 50.00 25.00 -1 0 0.0\n"
             "arc 100 25.00 25.00 25.00 25.00 20.00 25.00 1 0 0.0\n"
             "arc 300 85.00 25.00 85.00 25.00 80.00 25.00 -1 0 0.0\n"
             "line 100 0.00 0.00 100.00 0.00 2 3.0\ntext 10.00 40.00 5.00 Die (A)\n"},
        {6, "line 1 10.00 20.00 30.50 20.00 0 0.0\narc 2 58.66 30.00 55.00 16.34 50.00 25.00 -1 0 0.0\n"
            "arc 1 25.00 25.00 25.00 25.00 20.00 25.00 1 0 0.0\narc 5 85.00 25.00 85.00 25.00 80.00 25.00 -1 0 0.0\n"
            "line 1 0.00 0.00 100.00 0.00 2 3.0\ntext 10.00 40.00 5.00 Die (A)\ncount 6 records 6\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("code " + std::to_string(c.code));
        std::string output;
        EXPECT_EQ(TestSupport::RunProcess({TestSupport::Python3(), (kOracleData / "cutting_table_reader.py").string(),
                                           Write(c.code).string()},
                                          output),
                  0)
            << output;
        EXPECT_EQ(output, c.records);
    }
}

TEST_F(OutputOracleTest, EveryWriterWritesTheSameBytesUnderAFrenchLocale)
{
    const uint16_t codes[] = {1, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15};
    std::vector<std::string> plain;
    for (const uint16_t code : codes)
        plain.push_back(ReadBytes(Write(code)));

    const std::string previous = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(std::setlocale(LC_ALL, "fr_FR.UTF-8"), nullptr);
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    const std::string decimal = probe;
    std::vector<std::string> french;
    for (const uint16_t code : codes)
        french.push_back(ReadBytes(Write(code)));
    std::setlocale(LC_ALL, previous.c_str());

    ASSERT_EQ(decimal, "1,5"); // the locale really writes commas
    for (std::size_t i = 0; i < plain.size(); ++i)
    {
        SCOPED_TRACE("code " + std::to_string(codes[i]));
        EXPECT_EQ(french[i], plain[i]);
    }
}

TEST_F(OutputOracleTest, AFailedWriteLeavesTheEarlierFileUntouched)
{
    const auto target = dir.Path() / "export.out";
    for (const uint16_t code : {1, 3, 5, 6, 10, 15})
    {
        SCOPED_TRACE("code " + std::to_string(code));
        ASSERT_TRUE(OutputHarness::WriteSample(target, 11));
        const std::string earlier = ReadBytes(target);

        // A full disk, as the file system reports it: writes past 256 bytes fail.
        bool written = true;
        {
            TestSupport::FileSizeLimit fullDisk(256);
            ASSERT_TRUE(fullDisk.Active());
            written = OutputHarness::WriteSample(target, code);
        }

        EXPECT_FALSE(written);
        EXPECT_EQ(OutputDeviceCode, 0);
        EXPECT_EQ(ReadBytes(target), earlier);
        // Nothing is left beside it.
        std::size_t files = 0;
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
            files += entry.path().filename() != "JovGEOM.ini" ? 1 : 0;
        EXPECT_EQ(files, 1u);
    }
}

TEST_F(OutputOracleTest, AFailedOpenIsReportedAndWritesNothing)
{
    const auto target = dir.Path() / "missing" / "export.out";
    EXPECT_EQ(OutputOpenFile(target), 0);
    EXPECT_EQ(OutputPrintf("%s", "x"), 0);
    float box[4] = {0, 0, 1, 1};
    OutputBegin(box, 5);
    OutputEnd(5);
    EXPECT_EQ(OutputDeviceCode, 0);
    EXPECT_EQ(OutputCloseFile(), 0);
    EXPECT_FALSE(std::filesystem::exists(target.parent_path()));
}

TEST_F(OutputOracleTest, GhostscriptDrawsABezierEntityOnItsCurveInPlainEps)
{
    ResetProgramContext();
    LoadParamPen();
    // Two arches: up to y = 80 and down to y = 20, while their controls reach 90 and 10 (all of
    // it on the page).
    CBezierCurve chain;
    chain.AddSegment(20, 50, 50, 50, 20, 90, 50, 90);
    chain.AddSegment(50, 50, 80, 50, 50, 10, 80, 10);
    CBddBezier e(chain, 0, CListAsso(), 0, LineTypes::Cut, 0);
    CEG engine;
    engine.SetDeviceSize(1000, 1000, 100.0f);
    std::vector<float> box(4, 0.0f);
    e.UpdateExtents(&engine, box.data());
    const auto eps = dir.Path() / "bezier.eps";
    OutputHarness::WriteDrawing(eps, 15, box, [&] { EXPECT_EQ(e.Draw(nullptr, &engine, 0, nullptr), 1); });

    // One curve record per piece.
    const std::string text = ReadBytes(eps);
    size_t curves = 0;
    for (size_t at = text.find(" c\n"); at != std::string::npos; at = text.find(" c\n", at + 1))
        ++curves;
    EXPECT_EQ(curves, 2u);
    // The ink spans the curve (60 mm both ways: 170 points), not the control polygon (80 mm).
    Box ink;
    ASSERT_TRUE(GhostscriptInk({eps.string()}, ink));
    EXPECT_NEAR(ink.x1 - ink.x0, 170, 4);
    EXPECT_NEAR(ink.y1 - ink.y0, 170, 4);
    ResetProgramContext();
}
