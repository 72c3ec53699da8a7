/*
 * Checks the exact bytes the output writers produce for each device code, along with the active
 * code and the failure state they leave behind. A test usually puts its settings into the profile,
 * lets a helper open a file and run the set-up, and compares the result with literal text. Records
 * drops the header and keeps what the passed calls wrote, Header keeps the set-up's output alone,
 * and WriteSample makes a whole file with its trailer. The writers share the open file, the output
 * settings and OutputDeviceCode as global state, so profile entries must be written before the
 * call they are meant to influence, and every file must be closed before the next is opened.
 */
#include <Output/CuttingTableWriters.h>
#include <Output/DxfWriter.h>
#include <Output/HpglWriter.h>
#include <Output/OutputDeviceCode.h>
#include <Output/OutputFile.h>
#include <Output/PlotSetup.h>
#include <Output/PostScriptWriter.h>

#include "OutputHarness.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

using OutputHarness::ReadBytes;

namespace
{
// Adds short forms of the harness calls to the profile fixture. Each helper reuses one fixed file
// name in the test's own folder, so a later call replaces the earlier file; the returned strings
// stay valid because they are copies of the bytes.
class OutputTest : public OutputHarness::OutputProfileTest
{
protected:
    // The bytes that the calls write into a file of their own after the set-up of code with box.
    std::string Records(uint16_t code, const std::function<void()>& calls, std::vector<float> box = {0, 0, 100, 50})
    {
        return OutputHarness::RecordsOf(dir.Path() / "records.out", code, calls, std::move(box));
    }
    // The header that the set-up of code writes for box.
    std::string Header(uint16_t code, std::vector<float> box)
    {
        const auto path = dir.Path() / "header.out";
        // OutputEnd is left out here, so the file holds no trailer and ends where the set-up
        // stopped writing.
        EXPECT_EQ(OutputOpenFile(path), 1);
        OutputBegin(box.data(), code);
        EXPECT_EQ(OutputCloseFile(), 1);
        // OutputEnd would have put the code back to 0; without it the reset has to be done by
        // hand, or the next use would start with this code still active.
        OutputDeviceCode = 0;
        return ReadBytes(path);
    }

    // The base class constructs dir before this member is initialised, so its path can be used
    // here. The helpers write to other names, so target exists only when a test writes it itself.
    std::filesystem::path target = dir.Path() / "export.out";
};

const std::filesystem::path kGolden = std::filesystem::path(JOV_TEST_DATA_DIR) / "golden";

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
// compare clamps the length to the text's end, so a text shorter than part simply compares
// unequal.
bool StartsWith(const std::string& text, const std::string& part) { return text.compare(0, part.size(), part) == 0; }
// The size test must come first: the sizes are unsigned, and for a shorter text the subtraction
// would wrap to a huge position and make compare throw.
bool EndsWith(const std::string& text, const std::string& part)
{
    return text.size() >= part.size() && text.compare(text.size() - part.size(), part.size(), part) == 0;
}

// Counts occurrences that do not overlap, as the search resumes behind each match. part must not
// be empty: an empty one is found again at the same position and the loop would never end.
std::size_t Count(const std::string& text, const std::string& part)
{
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++n;
    return n;
}
} // namespace

// One call sequence per device code, byte for byte. JOVGEOM_WRITE_GOLDEN=1 rewrites the files
// (to be read through before they are committed).
TEST_F(OutputTest, EveryCodeWritesItsGoldenFile)
{
    // Only the presence of the variable counts; setting it to 0 rewrites the files as well.
    const bool rewrite = std::getenv("JOVGEOM_WRITE_GOLDEN") != nullptr;
    // The harness has no drawing case for codes 2 and 7, so their golden files cover only what the
    // set-up and the trailer write.
    for (const uint16_t code : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15})
    {
        SCOPED_TRACE("code " + std::to_string(code));
        ASSERT_TRUE(OutputHarness::WriteSample(target, code));
        EXPECT_EQ(OutputDeviceCode, 0);
        const auto golden = kGolden / ("code" + std::to_string(code) + ".txt");
        // The temporary stream is closed at the end of its statement, so the comparison below
        // already reads the new file and passes. Without rewriting, a golden file that is absent
        // reads as an empty string and fails against any output.
        if (rewrite)
            std::ofstream(golden, std::ios::binary) << ReadBytes(target);
        EXPECT_EQ(ReadBytes(target), ReadBytes(golden));
    }
}

// Several requested codes share one writer: 4 and 14 both draw with code 10, and 15 draws with
// code 4. The harness switches on the active code, so a sample requested as 4 goes through the Ai
// functions and one requested as 15 through the Ps functions.
TEST_F(OutputTest, TheSetUpDrawsWithTheCodeOfItsWriters)
{
    struct Case
    {
        uint16_t requested;
        uint16_t drawing;
    };
    const Case cases[] = {{1, 1}, {2, 2},   {3, 3},   {4, 10},  {5, 5},   {6, 6},   {7, 7},  {8, 8},
                          {9, 9}, {10, 10}, {11, 11}, {12, 12}, {13, 13}, {14, 10}, {15, 4}, {16, 16}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE("code " + std::to_string(c.requested));
        ASSERT_EQ(OutputOpenFile(target), 1);
        float box[4] = {0, 0, 100, 50};
        OutputBegin(box, c.requested);
        EXPECT_EQ(OutputDeviceCode, c.drawing);
        // The end takes the requested code because the active one is ambiguous by now: 10 may have
        // been asked for as 4, 10 or 14.
        OutputEnd(c.requested);
        EXPECT_EQ(OutputDeviceCode, 0);
        EXPECT_EQ(OutputCloseFile(), 1);
    }
}

TEST_F(OutputTest, TrailersFollowTheActiveCodeAndTheRequestedOne)
{
    // A plain EPS ends with showpage, an Illustrator file with the Illustrator trailer.
    ASSERT_TRUE(OutputHarness::WriteSample(target, 15));
    const std::string eps = ReadBytes(target);
    EXPECT_TRUE(EndsWith(eps, "showpage\n%%Trailer\n%%EOF\n"));
    EXPECT_FALSE(Contains(eps, "PageTrailer"));
    ASSERT_TRUE(OutputHarness::WriteSample(target, 10));
    const std::string ai = ReadBytes(target);
    EXPECT_TRUE(Contains(ai, "%%PageTrailer\ngsave annotatepage grestore showpage\n%%Trailer\n"));
    EXPECT_TRUE(Contains(ai, "%AI5_FileFormat 1.1\n"));
    EXPECT_TRUE(EndsWith(ai, "Adobe_level2_AI5 /terminate get exec\n%%EOF\n"));
}

TEST_F(OutputTest, HpglRecordsMatchTheirExamples)
{
    // A plotter unit is 1/40 mm, so 30.5 mm becomes 1220.
    EXPECT_EQ(Records(1, [] { HpglLine(10, 20, 30.5f, 20, 0); }), "PUPA400,800;PD1220,800;\n");
    // The scale of 2 stays set for the rest of the test. The circle's radius is 5 mm x 40 x 2 =
    // 400 units.
    profile.WriteProfileString("Traceur", "Echelle", "2");
    EXPECT_EQ(Records(1, [] { HpglArc(0, 0, 5, 0, 5, 0, 360, 0); }), "PUPA0,0;\nPDCI400;\n");
    // Line type 9 has no plotter pen or width of its own.
    EXPECT_EQ(Records(1, [] { HpglSelectPen(9); }), "SP1;\nLT;\n");
    // SI takes centimetres: a height of 10 mm gives 1.00, with a width of 0.6 of it. The plot
    // scale of 2 does not show because HpglLabel expects a height already scaled by its caller, as
    // the harness does.
    EXPECT_EQ(Records(1, [] { HpglLabel(0, 0, 10, 0, 0, "A"); }), "PU;\nPA0,0;\nSI0.60,1.00;\nDI;\nLBA\x03\n");
    EXPECT_TRUE(Contains(Records(1, [] { HpglLabel(0, 0, 10, 90, 0, "A"); }), "DI0.00,1.00;\n"));
    // Plain HP-GL plots at scale 1 whatever the plot scale.
    EXPECT_EQ(Records(11, [] { HpglLine(1, 2, 3, 4, 1); }),
              "PU;\nPA40.000000,80.000000;\nPD;\nPA120.000000,160.000000;\n");
}

// Without the HPGL2 header setting, the pattern length is given as a percentage of the page
// diagonal. Margins of 300 and 400 make a diagonal of 500, so lengths of 5 and 10 become 1 and 2
// percent. A diagonal of 0 would mean dividing by zero, hence the absolute form, which the HPGL2
// setting also selects.
TEST_F(OutputTest, HpglDashPatternsAreFiniteForEverySetting)
{
    struct Case
    {
        const char* header; // "Entete HPGL2"
        const char* right;  // margins "droit" and "haut"; "gauche" and "bas" stay 0
        const char* top;
        const char* perfo; // line type 4
        const char* axis;  // line type 7
    };
    const Case cases[] = {
        {"0", "0", "0", "LT2,5,1;\n", "LT4,10,1;\n"}, // defaults: no diagonal, the absolute form
        {"0", "300", "400", "LT2,1.000000;\n", "LT4,2.000000;\n"},
        {"1", "300", "400", "LT2,5,1;\n", "LT4,10,1;\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string("margins ") + c.right + " " + c.top);
        profile.WriteProfileString("Traceur", "Entete HPGL2", c.header);
        profile.WriteProfileString("Traceur", "droit", c.right);
        profile.WriteProfileString("Traceur", "haut", c.top);
        // Both line types are chosen in one file, so the second selection must write its pen,
        // width and pattern in full again after the first.
        const std::string pens = Records(1, [] {
            HpglSelectPen(4);
            HpglSelectPen(7);
        });
        EXPECT_EQ(pens, std::string("PU;\nSP1;\nPW0.350000;\n") + c.perfo + "PU;\nSP1;\nPW0.350000;\n" + c.axis);
    }
}

TEST_F(OutputTest, HpglHeaderFollowsThePlotterSettings)
{
    profile.WriteProfileString("Traceur", "Format Papier", "10");
    profile.WriteProfileString("Traceur", "haut", "420");
    profile.WriteProfileString("Traceur", "orientation", "1");
    profile.WriteProfileString("Traceur", "cotation", "5");
    profile.WriteProfileString("Traceur", "Ep cotation", "50");
    const std::string file = Header(1, {0, 0, 10, 10});
    // The page length is the upper margin in plotter units: 420 x 40 = 16800. The 29 characters
    // compared end just after the LA command's name, leaving its parameters out.
    EXPECT_EQ(file.substr(0, 29), "IN;\nPS16800;\nSP1;LT;\nRO90;\nLA");
    // Line type 8 takes its pen from "cotation" and its width from "Ep cotation", which counts
    // hundredths of a millimetre: 50 gives 0.50.
    EXPECT_EQ(Records(1, [] { HpglSelectPen(8); }), "PU;\nSP5;\nPW0.500000;\nLT;\n");
}

// With a setting of 0.0 the width grows with the drawing but stays within 1 and 10. The thin width
// is half of it yet not below 1, so 5 gives 2.5 while 1 stays 1. A setting other than zero
// replaces both widths, whatever the size.
TEST_F(OutputTest, EpsWidthsFollowTheDrawingSize)
{
    struct Case
    {
        float w, h;
        const char* setting;
        const char* thick; // the plain EPS width of line type 1
        float thin;
    };
    const Case cases[] = {
        {2000, 500, "0.0", " 5.00 w\n", 2.5f},
        {100, 100, "0.0", " 1.00 w\n", 1.0f},
        {10000, 10, "0.0", "10.00 w\n", 5.0f},
        {100, 100, "0.7", " 0.70 w\n", 0.7f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        profile.WriteProfileString("Preferences", "EpsThicknessLine", c.setting);
        EXPECT_TRUE(Contains(Records(15, [] { PsLine(0, 0, 1, 1, 1); }, {0, 0, c.w, c.h}), c.thick));
        // Valid only after the Records call above, whose set-up computes the thin width; the
        // settings outlive the closed file.
        EXPECT_FLOAT_EQ(GetOutputSettings().epsThinWidth, c.thin);
    }
}

// The art size is the box plus 10 mm on each side, in points of 1/72 inch: (100 + 20) mm x 72 /
// 25.4 = 340.16. Larger art gets a zoom further from -1.
TEST_F(OutputTest, IllustratorHeaderGivesArtSizeAndZoom)
{
    struct Case
    {
        std::vector<float> box;
        const char* artSize;
        int zoom;
    };
    const Case cases[] = {
        {{0, 0, 100, 50}, "%AI5_ArtSize: 340.16 198.43\n", -1},
        {{0, 0, 300, 200}, "%AI5_ArtSize: 907.09 623.62\n", -2},
        {{0, 0, 500, 400}, "%AI5_ArtSize: 1474.02 1190.55\n", -4},
        {{0, 0, 2000, 400}, "%AI5_ArtSize: 5725.98 1190.55\n", -8},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.artSize);
        const std::string header = Header(10, c.box);
        EXPECT_TRUE(Contains(header, c.artSize));
        EXPECT_TRUE(Contains(header, " " + std::to_string(c.zoom) + " 1242 702 26 1 0 19 79 0 0\n"));
    }
    // The caller's box becomes the enlarged box in points.
    std::vector<float> box = {0, 0, 100, 50};
    ASSERT_EQ(OutputOpenFile(target), 1);
    // The set-up writes through the pointer it is given, so the box must be writable and is no
    // longer in millimetres afterwards: the left edge goes from 0 to -10 mm, which is -28.35
    // points, and the top from 50 to 60 mm, which is 170.08.
    OutputBegin(box.data(), 4);
    EXPECT_NEAR(box[0], -28.346457f, 1e-4f);
    EXPECT_NEAR(box[3], 170.07874f, 1e-3f);
    // There is no OutputEnd here, so the active code stays set until the fixture's destructor puts
    // it back to 0.
    OutputCloseFile();
}

TEST_F(OutputTest, IllustratorFilesSupplyOrNameTheirProcedureSets)
{
    const std::string prolog = ReadBytes(OutputHarness::TestProlog());
    const std::string eps = Header(4, {0, 0, 100, 50});
    EXPECT_TRUE(Contains(eps, "%%DocumentSuppliedResources: procset Adobe_level2_AI5 1.2 0\n"));
    EXPECT_TRUE(Contains(eps, "%%BeginProlog\n" + prolog + "\n%%EndProlog\n"));
    const std::string ai = Header(10, {0, 0, 100, 50});
    EXPECT_TRUE(Contains(ai, "%%DocumentNeededResources: procset Adobe_level2_AI5 1.2 0\n"));
    EXPECT_EQ(Count(ai, "%%IncludeResource: procset "), 3u);
    EXPECT_FALSE(Contains(ai, "Adobe_blend_AI5 4 dict"));
    // A prolog that is missing, empty or a folder fails the file: nothing takes the target's
    // place, and the reason names the prolog.
    std::ofstream(dir.Path() / "empty.txt").flush();
    // The empty name joined to the folder's path gives the folder itself, which is the third case.
    for (const char* name : {"missing.txt", "empty.txt", ""})
    {
        SCOPED_TRACE(name);
        const std::string prologPath = (dir.Path() / name).string();
        profile.WriteProfileString("Preferences", "AiPrologFile", prologPath);
        std::vector<float> box = {0, 0, 100, 50};
        // Opening still succeeds, since the prolog is read only during the set-up. The failure is
        // remembered from there: OutputEnd may still be called, and closing then returns 0.
        ASSERT_EQ(OutputOpenFile(target), 1);
        OutputBegin(box.data(), 14);
        EXPECT_EQ(OutputFailed(), 1);
        OutputEnd(14);
        EXPECT_EQ(OutputCloseFile(), 0);
        // Holds because this test has not written target before; Header uses a file of its own.
        EXPECT_FALSE(std::filesystem::exists(target));
        EXPECT_TRUE(Contains(OutputFailureReason(), "PostScript prolog " + prologPath + " could not be read"))
            << OutputFailureReason();
    }
}

TEST_F(OutputTest, EllipseArcsArePiecesOfAtMost91Degrees)
{
    struct Case
    {
        float sweep;
        std::size_t pieces;
    };
    // The sign of the sweep does not change the number of pieces. A full turn gives four quarters,
    // and 92 degrees is the first whole number that needs a second piece.
    const Case cases[] = {{360, 4}, {91, 1}, {92, 2}, {-360, 4}, {-92, 2}, {10, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.sweep);
        const std::string records = Records(15, [&] { OutputEllipseArcBezier(0, 0, 0, 10, c.sweep, 0, 1, 0); });
        EXPECT_EQ(Count(records, " c\n"), c.pieces);
    }
    // A clockwise circle keeps its size: its first piece runs from 0 to -90 degrees.
    const std::string clockwise = Records(15, [] { OutputEllipseArcBezier(0, 0, 0, 10, -360, 0, 1, 0); });
    EXPECT_TRUE(Contains(clockwise, "28.35  0.00 m\n28.35  -15.55  15.55  -28.35  0.00  -28.35 c\n")) << clockwise;
}

TEST_F(OutputTest, DxfRecordsMatchTheirExamples)
{
    // The arc starts at 30 degrees and runs clockwise to -60. DXF arcs run counter-clockwise, so
    // the two angles are written in exchanged order, -60 first.
    const std::string arc = Records(5, [] { DxfArc(0, 0, 8.660254f, 5, 0, 0, -90, 1); });
    EXPECT_TRUE(Contains(arc, "50\n-60.000\n51\n30.000\n")) << arc;
    // A full turn becomes a CIRCLE, whereas 359.4 degrees must remain an ARC so that its gap is
    // not closed.
    EXPECT_TRUE(Contains(Records(5, [] { DxfArc(0, 0, 1, 0, 1, 0, 360, 1); }), "0\nCIRCLE\n"));
    EXPECT_TRUE(Contains(Records(5, [] { DxfArc(0, 0, 1, 0, 1, 0, 359.4f, 1); }), "0\nARC\n"));
    // The letter is chosen inside the calls, after the set-up, and by its place in the alphabet: 3
    // gives C.
    const std::string letter = Records(9, [] {
        SetDxfLayerLetter(3);
        DxfLine(0, 0, 1, 1, 2);
    });
    EXPECT_TRUE(StartsWith(letter, "0\nLINE\n8\nC\n62\n 136\n10\n0.000\n")) << letter;
    // Texts are left out of the letter-layer and three-layer variants.
    EXPECT_EQ(Records(9, [] { DxfText(0, 0, 1, 0, "x", 1, 1); }), "");
    EXPECT_EQ(Records(12, [] { DxfStrokeText(0, 0, 1, 0, "x", 1); }), "");
    // A configured name is text, never a format.
    profile.WriteProfileString("DxfLayerName", "Crease", "Rain%d%s");
    EXPECT_TRUE(Contains(Records(5, [] { DxfLine(0, 0, 1, 1, 6); }), "8\nRain%d%s\n10\n"));
}

TEST_F(OutputTest, DxfLayersFollowTheVariant)
{
    struct Case
    {
        uint16_t code;
        int32_t pen;
        const char* layer;
    };
    // Line types without a layer of their own fall back: 16 goes to Cut in code 5, and 3 and 9 go
    // to NORMAL in code 12.
    const Case cases[] = {{5, 1, "Cut\n"},  {5, 13, "Area\n"},   {5, 16, "Cut\n"},    {12, 1, "COUPE\n"},
                          {12, 5, "PLI\n"}, {12, 3, "NORMAL\n"}, {12, 9, "NORMAL\n"}, {9, 7, "M\n62\n 216\n"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.code) + " pen " + std::to_string(c.pen));
        EXPECT_TRUE(
            StartsWith(Records(c.code, [&] { DxfPoint(0, 0, c.pen); }), std::string("0\nPOINT\n8\n") + c.layer));
    }
}

TEST_F(OutputTest, ProfilePolylinesChainTheirElements)
{
    // Chords of an arc: one per 10 mm, at least 10, at most 1.4 per degree.
    struct Case
    {
        float radius, sweep;
        std::size_t chords;
    };
    // Radius 100 over 90 degrees is 157 mm long and gets 15 chords; radius 10 is 15.7 mm long and
    // is raised to the minimum of 10. For 5 degrees the upper limit of 1.4 x 5 = 7 wins over that
    // minimum.
    const Case cases[] = {{100, 90, 15}, {10, 90, 10}, {100, -90, 15}, {10, 5, 7}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.radius) + " " + std::to_string(c.sweep));
        float x1, y1, x2, y2;
        OutputHarness::ArcEnds(0, 0, c.radius, 0, c.sweep, x1, y1, x2, y2);
        const std::string records = Records(8, [&] {
            DxfPolylineBegin(1);
            // The line ends where the arc begins. That shared point is written once, so the arc
            // adds one vertex per chord.
            DxfPolylineVertex(x1 - 5, y1, x1, y1, 1);
            DxfPolylineArc(0, 0, x1, y1, x2, y2, c.radius, 0, c.sweep, 1);
            DxfPolylineEnd(1);
        });
        // The held line's two ends, then the arc's chords.
        EXPECT_EQ(Count(records, "VERTEX\n"), 2 + c.chords);
    }
    // A first arc keeps its vertices, walked from the end away from the second element; a
    // polyline of one element is written at its end.
    const std::string first = Records(8, [] {
        DxfPolylineBegin(1);
        DxfPolylineArc(0, 0, 10, 0, 0, 10, 10, 0, 90, 1);
        DxfPolylineVertex(10, 0, 20, 0, 1);
        DxfPolylineEnd(1);
    });
    // Ten chords have 11 vertices, and the far end of the line makes 12. The line touches the arc
    // at (10, 0), so the chain has to start at the arc's other end, (0, 10).
    EXPECT_EQ(Count(first, "VERTEX\n"), 12u);
    EXPECT_TRUE(Contains(first, "VERTEX\n8\nCut\n10\n0.000\n20\n10.000\n")) << first;
    EXPECT_TRUE(EndsWith(first, "10\n20.000\n20\n0.000\n70\n192\n0\nSEQEND\n8\nCut\n"));
    EXPECT_EQ(Count(Records(8,
                            [] {
                                DxfPolylineBegin(1);
                                DxfPolylineVertex(0, 0, 5, 5, 1);
                                DxfPolylineEnd(1);
                            }),
                    "VERTEX\n"),
              2u);
}

TEST_F(OutputTest, CuttingTableRecordsMatchTheirExamples)
{
    // The first field after the L is the line type's setting, here 2 for line type 1.
    profile.WriteProfileString("POINTAGES", "Stylo1", "2");
    EXPECT_EQ(Records(3, [] { Cf2Line(0, 0, 10, 0, 1, 2, 3); }), "L,2,1,0,0.00,0.00,10.00,0.00,2,3.0\n");
    EXPECT_TRUE(EndsWith(Records(3, [] { Cf2Arc(0, 0, 1, 0, 0, 1, -90, 1, 0, 0); }), ",-1,0,0.0\n"));
    EXPECT_TRUE(EndsWith(Records(6, [] { NFormatArc(0, 0, 1, 0, 0, 1, -90, 1, 0, 0); }), "]0.00]0.00]-1]\n"));
    // This writer takes a signed radius instead of a sweep: -1 stands for a clockwise arc of
    // radius 1 and is written with its sign.
    EXPECT_EQ(Records(13, [] { Ddes2Arc(0, 0, 1, 0, 0, 1, -1, 6, 0, 0); }),
              "ARC 1.00 0.00 0.00 1.00 0.00 0.00 -1.00 200 0.356 0 0.0\n");
    // Line types beyond the tables: the settings' default rule and code 43.
    EXPECT_EQ(Records(3, [] { Cf2Line(0, 0, 1, 0, 16, 0, 0); }), "L,1,43,0,0.00,0.00,1.00,0.00,0,0.0\n");
    EXPECT_EQ(Records(6, [] { NFormatText(1, 2, 3, 0, "ABC", 12); }),
              "T]1]3.00]2.00]1]3]17]16]1.00]2.00]0.00]\nABC]\n");
    EXPECT_EQ(Records(3, [] { Cf2Text(1, 2, 3, 0, "ABC", 8); }), "T,1,46,0,1.00,2.00,0.00,3.00,2.70\nABC\n");
}

// The header is written before the number of records is known, so the count goes into a field of
// five characters. It is padded with blanks on the left, and larger counts stop at 99999 so that
// the header keeps its length.
TEST_F(OutputTest, NFormatCountIsWrittenIntoItsHeader)
{
    struct Case
    {
        int32_t records;
        const char* field;
    };
    const Case cases[] = {{0, "    0"}, {12, "   12"}, {99999, "99999"}, {100001, "99999"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.records);
        ASSERT_EQ(OutputOpenFile(target), 1);
        float box[4] = {0, 0, 10, 10};
        OutputBegin(box, 6);
        for (int32_t i = 0; i < c.records; ++i)
            NFormatLine(0, 0, 1, 1, 1, 0, 0);
        OutputEnd(6);
        ASSERT_EQ(OutputCloseFile(), 1);
        const std::string file = ReadBytes(target);
        EXPECT_TRUE(Contains(file, std::string("S]1]]2]SL]") + c.field + "]1]0.00]0.00]10.00]10.00]\n"));
        EXPECT_TRUE(EndsWith(file, "*]\n*]\n*]\n"));
    }
}

TEST_F(OutputTest, TextsCannotBreakTheirRecords)
{
    // Each character threatens some format: parentheses and backslash a PostScript string, line
    // breaks the line-based records, ] the fields of code 6, and \x03 the end of an HP-GL label.
    // The letter after \x03 must not be a hexadecimal digit, or the compiler would read it as part
    // of the escape.
    const std::string nasty = "a(b)c\\d\r\ne]f\x03g";
    struct Case
    {
        uint16_t code;
        std::function<void()> write;
        const char* expected;
    };
    // Each writer alters only what its own format cannot hold: HP-GL keeps the line breaks but
    // drops \x03, the others do the reverse. Code 6 also drops the ], and its length field counts
    // the text as written, 11 characters.
    const Case cases[] = {
        {15, [&] { PsText(0, 0, 1, 0, nasty, 1); }, "(a\\(b\\)c\\\\de]f\x03g) t\n"},
        {5, [&] { DxfText(0, 0, 1, 0, nasty, 1, 1); }, "1\na(b)c\\de]f\x03g\n41\n"},
        {5, [&] { DxfStrokeText(0, 0, 1, 0, nasty, 1); }, "1\na(b)c\\de]f\x03g\n41\n"},
        {3, [&] { Cf2Text(0, 0, 1, 0, nasty, 1); }, "\na(b)c\\de]f\x03g\n"},
        {13, [&] { Ddes2Text(0, 0, 1, 0, nasty); }, "\na(b)c\\de]f\x03g\n"},
        {6, [&] { NFormatText(0, 0, 1, 0, nasty, 1); }, "]1]11]17]16]0.00]0.00]0.00]\na(b)c\\def\x03g]\n"},
        {1, [&] { HpglLabel(0, 0, 1, 0, 0, nasty); }, "LBa(b)c\\d\r\ne]fg\x03\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.expected);
        const std::string records = Records(c.code, c.write);
        EXPECT_TRUE(Contains(records, c.expected)) << records;
    }
    // Configured names go into PostScript strings escaped and into DXF as one line.
    profile.WriteProfileString("AI_Layer_ColName", "Cut", "C(u)t");
    profile.WriteProfileString("DxfLayerName", "Cut", "C(u)t");
    EXPECT_TRUE(Contains(Records(10, [] { AiBeginLayer(1); }), "(C\\(u\\)t) Ln\n"));
    EXPECT_TRUE(Contains(Header(10, {0, 0, 1, 1}), "%+ 0 1 1 0 (C\\(u\\)t)\n"));
}

TEST_F(OutputTest, TextsAreWrittenInWindows1252)
{
    // The first 34 characters are the record's line of attributes with its line break. The
    // accented letter has to arrive as the single byte E9, not as its two UTF-8 bytes.
    EXPECT_EQ(Records(3, [] { Cf2Text(0, 0, 1, 0, "Rainé", 1); }).substr(34), "Rain\xE9\n");
}

TEST_F(OutputTest, LongRecordsAreWrittenWhole)
{
    // Far longer than an ordinary record, so a writer that formatted into a small fixed buffer
    // would cut the text or lose the closing group.
    const std::string text(5000, 'x');
    const std::string records = Records(5, [&] { DxfText(0, 0, 1, 0, text, 1, 1); });
    EXPECT_TRUE(Contains(records, "1\n" + text + "\n41\n"));
}

// The inverted box, with its minimum at FLT_MAX and its maximum at -FLT_MAX, is what extents look
// like before any element has widened them. It has to count as a box of zeros. Code 10 still adds
// its 10 mm margin, 28.35 points, rounded outwards to 29.
TEST_F(OutputTest, AnEmptyDrawingGivesAZeroBox)
{
    struct Case
    {
        uint16_t code;
        const char* part;
    };
    const Case cases[] = {
        {3, "LL,0.00,0.00\nUR,0.00,0.00\n"},
        {6, "F]0.00]0.00]0.00]0.00]\n"},
        {5, "$EXTMIN\n10\n0.00\n20\n0.00\n9\n$EXTMAX\n10\n0.00\n20\n0.00\n"},
        {15, "%%BoundingBox:-1 -1 1 1\n"},
        {10, "%%BoundingBox:-29 -29 29 29\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.code);
        const std::string header = Header(c.code, {FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX});
        EXPECT_TRUE(Contains(header, c.part)) << header.substr(0, 300);
        EXPECT_FALSE(Contains(header, "inf"));
        // These are the leading digits of FLT_MAX printed in full, which would show that an unset
        // extent had reached the header.
        EXPECT_FALSE(Contains(header, "340282"));
    }
}

TEST_F(OutputTest, AiTopLayerOnlyWhenAsked)
{
    // The argument selects the half to write, 0 for the layer's beginning and 1 for its end. Both
    // calls must see the same setting, or a layer would be opened without being closed.
    EXPECT_EQ(Records(10, [] { WriteAiTopLayer(0); }), "");
    profile.WriteProfileString("Preferences", "AiTopLayer", "1");
    EXPECT_EQ(Records(10, [] { WriteAiTopLayer(0); }),
              "%AI5_BeginLayer\n1 1 1 1 0 0 1 0 79 128 255 0 50 0 Lb\n(DIECUT) Ln\n");
    EXPECT_EQ(Records(10, [] { WriteAiTopLayer(1); }), "LB\n%AI5_EndLayer--\n");
}
