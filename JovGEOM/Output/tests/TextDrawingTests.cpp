/*
 * Checks how texts and dimensions are laid out, drawn, picked and exported. Screen output goes to
 * a recording context whose calls and lines are compared with computed coordinates; exported
 * output is compared with the records that direct calls of the format writers produce, or is read
 * back by external programs. The fixture resets the program context, then loads the pens and one
 * small stroke font as number 1, and the tests build on that state together with the profile and
 * the engine's scale. Global settings that a test changes are cleared by the reset in the
 * destructor.
 */
#include <Services/ProgramContextReset.h>
#include <Framework/CPainterDC.h>
#include <Database/CSelect.h>
#include <Output/CEG.h>
#include <Database/DimensionDrawing.h>
#include <Output/KernelState.h>
#include <Output/PenTables.h>
#include <Output/TextDrawing.h>
#include <Output/StrokeFont.h>
#include <Profile/CProfile.h>
#include <TestSupport/HostApplication.h>
#include <TestSupport/RecordingDC.h>
#include <TestSupport/RunProcess.h>

#include "OutputHarness.h"
#include "StrokeFontFixture.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using TestSupport::RecordingDC;

namespace
{
const std::filesystem::path kData(JOV_TEST_DATA_DIR);

// Glyph 200 is a full-width bar, glyph 'I' a single stroke, '|' the caret, 176 a small square.
std::string FontText()
{
    // Each point carries '1' to move there with the pen up or '2' to draw to it. At text height 30
    // one font unit is one unit of the drawing, so the bar of glyph 200 comes out 30 long.
    return StrokeFontFixture::Text(256, {{200, {{0, 0, '1'}, {30, 0, '2'}}},
                                         {'I', {{0, 0, '1'}, {0, 30, '2'}}},
                                         {'T', {{0, 30, '1'}, {20, 30, '2'}, {10, 30, '1'}, {10, 0, '2'}}},
                                         {' ', {}},
                                         {176, {{0, 20, '1'}, {5, 20, '2'}, {5, 25, '2'}}}});
}

class TextDrawing : public OutputHarness::OutputProfileTest
{
protected:
    TextDrawing()
    {
        ResetProgramContext();
        LoadParamPen();
        engine.SetDeviceSize(2000, 1000, 2000.0f); // one pixel per millimetre
        const auto font = StrokeFontFixture::Write(dir.Path() / "Police.jov", FontText());
        // The font is found through a profile: the entry "Default" of section POLICES names the
        // font file, and LoadStrokeFont files it under number 1. Number 2 is left unloaded, which
        // the missing-font check relies on.
        const auto fontProfile = dir.Path() / "Fonts.ini";
        Profile::CProfile(fontProfile).WriteProfileString("POLICES", "Default", font.string());
        EXPECT_EQ(LoadStrokeFont(1, fontProfile, "Default"), 1);
    }
    ~TextDrawing() override { ResetProgramContext(); }

    // Runs the calls with an output file of the given format code and returns what was written.
    // Expected records are made by the same route, so a comparison is between two sets of calls
    // and not with a literal copy of the format.
    std::string Records(uint16_t code, const std::function<void()>& calls)
    {
        // Drawn with pen 1 current, as after the entity's pen selection.
        return OutputHarness::RecordsOf(dir.Path() / "records.out", code, [&] {
            GetOutputSettings().currentPen = 1;
            calls();
        });
    }

    // Draws with the recording context; the empty face selects the stroke font given by number
    // instead of an outline font.
    void Text(std::string_view text, float x, float y, float height, float angle, int32_t justification,
              int32_t font = 1, std::string_view face = {})
    {
        DrawTextLines(&dc, &engine, text, x, y, height, angle, 0.0f, justification, font, face, 400, 0);
    }

    // Picks the calls that begin with "TextOut ", position and text included, in the order they
    // were made; rfind with position 0 tests the prefix alone.
    static std::vector<std::string> TextOuts(const RecordingDC& dc)
    {
        std::vector<std::string> out;
        for (const std::string& call : dc.Calls())
            if (call.rfind("TextOut ", 0) == 0)
                out.push_back(call);
        return out;
    }

    CEG engine;
    // Calls and lines pile up here until Clear, so a test that draws several times clears in
    // between.
    RecordingDC dc;
};
} // namespace

// A positive height is taken as it is, the codes from -999 to -992 stand for sizes derived from
// the default height, and zero or other negative values give the default itself. For the output
// codes 1 and 4, height zero takes the profile's entry "texte" instead.
TEST_F(TextDrawing, HeightsResolveTheSizeCodesFromTheDefaultHeight)
{
    struct Case
    {
        float height;
        uint16_t code;
        bool withEngine;
        float expected;
    };
    engine.SetDeviceSize(2000, 1000, 1000.0f); // two pixels per millimetre
    profile.WriteProfileString("Traceur", "texte", "12.5");
    // The scale shows in code -997: without an engine it gives 20 / 3 = 6.67, with one 3.0, which
    // is 6 whole pixels at two per millimetre.
    const Case cases[] = {
        {-995, 0, true, 20.0f},
        {-992, 0, true, 5.0f},
        {-0.5f, 0, true, 5.0f},
        {0, 0, true, 5.0f},
        {-999, 0, true, 2.5f},
        {-998, 0, true, 6.0f},
        {-997, 0, true, 3.0f},
        {-994, 0, true, 8.5f},
        {-993, 0, true, 4.0f},
        {-996, 0, true, 5.0f},
        {7.5f, 0, true, 7.5f},
        {-997, 0, false, 20.0f / 3.0f},
        {0, 4, true, 12.5f},
        {0, 1, true, 12.5f},
        {-995, 4, true, 20.0f},
        // Beyond the codes and beyond what an int holds (a record's field): the default height.
        {-1000.5f, 0, true, 5.0f},
        {-2.0756e13f, 0, true, 5.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.height) + " code " + std::to_string(c.code));
        // The global code decides whether height 0 means the screen default, 5.0 here, or the
        // profile's 12.5; size code -995 gives 20 under code 4 as well.
        OutputDeviceCode = c.code;
        EXPECT_FLOAT_EQ(ResolveTextHeight(c.withEngine ? &engine : nullptr, c.height), c.expected);
    }
    OutputDeviceCode = 0;
    // A default height of zero is not used as a size: the code that gave 5.0 in the table now
    // gives 10.0.
    GetKernelState().defaultTextHeight = 0;
    EXPECT_FLOAT_EQ(ResolveTextHeight(&engine, -996), 10.0f);
}

TEST_F(TextDrawing, JustificationShiftsTheLineBackFromItsPoint)
{
    EXPECT_FLOAT_EQ(GetJustifyOffset(2, 6, 9.0f), 27.0f);
    EXPECT_FLOAT_EQ(GetJustifyOffset(3, 6, 9.0f), 54.0f);
    for (const int32_t other : {0, 1, 4, -2})
        EXPECT_FLOAT_EQ(GetJustifyOffset(other, 6, 9.0f), 0.0f);
    // Six characters of height 10, centred at x = 100: the record starts 27 units early.
    EXPECT_EQ(Records(15, [&] { DrawTextLines(nullptr, &engine, "ABCDEF", 100, 50, 10, 0, 0, 2, 1, "", 400, 0); }),
              Records(15, [] { PsText(73, 50, 10, 0, "ABCDEF", 1); }));
}

TEST_F(TextDrawing, EachFormatReceivesItsTextRecord)
{
    // The fraction tells the formats apart: HP-GL is expected to cut 11.6 to 11, EPS to keep it.
    profile.WriteProfileString("Traceur", "texte", "11.6");
    // Pairs a call of the general text function with the format writer's call that must leave the
    // same records.
    struct Case
    {
        const char* what;
        uint16_t code;
        std::function<void()> drawn;
        std::function<void()> expected;
    };
    const Case cases[] = {
        {"HP-GL height 0 takes the plotter integer, not the number", 1,
         [&] { DrawTextLines(nullptr, &engine, "AB", 10, 20, 0, 0, 0, 1, 1, "", 400, 0); },
         [] { HpglLabel(10, 20, 11, 0, 0, "AB"); }},
        {"HP-GL ignores the size codes", 1,
         [&] { DrawTextLines(nullptr, &engine, "AB", 10, 20, -995, 0, 0, 1, 1, "", 400, 0); },
         [] { HpglLabel(10, 20, 11, 0, 0, "AB"); }},
        {"HP-GL/2 keeps the angle 180", 1,
         [&] { DrawTextLines(nullptr, &engine, "AB", 10, 20, 5, 180, 0, 1, 1, "", 400, 0); },
         [] { HpglLabel(10, 20, 5, 180, 0, "AB"); }},
        {"EPS height 0 takes the plotter number", 15,
         [&] { DrawTextLines(nullptr, &engine, "AB", 10, 20, 0, 0, 0, 1, 1, "", 400, 0); },
         [] { PsText(10, 20, 11.6f, 0, "AB", 1); }},
        {"EPS keeps the angle 180", 15,
         [&] { DrawTextLines(nullptr, &engine, "AB", 10, 20, 5, 180, 0, 1, 1, "", 400, 0); },
         [] { PsText(10, 20, 5, 180, "AB", 1); }},
        {"CF2 outline text: both lines at half height", 3,
         [&] { DrawTextLines(nullptr, &engine, "AB\r\nCD", 10, 50, 20, 0, 0, 1, 1, "Arial", 400, 0); },
         [] {
             Cf2Text(10, 50, 10, 0, "AB", 1);
             // The second baseline lies 18 * 1.2 = 21.6 lower, at 50 - 21.6 = 28.4.
             Cf2Text(10, 50 - 18 * 1.2f, 10, 0, "CD", 1);
         }},
        {"DXF carries the justification unshifted", 5,
         [&] { DrawTextLines(nullptr, &engine, "AB", 10, 20, 5, 0, 0, 3, 1, "", 400, 0); },
         [] { DxfText(10, 20, 5, 0, "AB", 1, 3); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string drawn = Records(c.code, c.drawn);
        // Two empty results would compare equal, so the drawn side must hold something first.
        EXPECT_FALSE(drawn.empty());
        EXPECT_EQ(drawn, Records(c.code, c.expected));
    }
}

// Exercises the path from character code to recorded line: the code picks the glyph, the height
// scales it and the angle turns it about the text point.
TEST_F(TextDrawing, StrokesFollowTheGlyphsAndStopAtAMissingFont)
{
    // Code 200 is the bar of the fixture, not the glyph of a negative code.
    Text("\xC8", 100, 500, 30, 0, 1);
    ASSERT_EQ(dc.Lines().size(), 1u);
    EXPECT_EQ(dc.Lines()[0].x2 - dc.Lines()[0].x1, 30);
    EXPECT_EQ(dc.Lines()[0].y1, dc.Lines()[0].y2);

    dc.Clear();
    // No font was loaded as number 2, so the two characters leave no line at all.
    Text("\xC8\xC8", 100, 500, 30, 0, 1, 2);
    EXPECT_TRUE(dc.Lines().empty());

    // Turned by 90 degrees the bar stands upward (device y downward).
    dc.Clear();
    Text("\xC8", 100, 500, 30, 90, 1);
    ASSERT_EQ(dc.Lines().size(), 1u);
    EXPECT_EQ(dc.Lines()[0].x1, dc.Lines()[0].x2);
    // The far end has the smaller device y: 30 pixels up from the text point.
    EXPECT_EQ(dc.Lines()[0].y1 - dc.Lines()[0].y2, 30);
}

TEST_F(TextDrawing, LinesWhollyOutsideTheClipAreSkipped)
{
    KernelState& kernel = GetKernelState();
    kernel.clipOn = 1;
    // Lines at world y 500, 482 and 464: device y 500, 518 and 536.
    kernel.clipRect = {0, 510, 2000, 1000};
    // At height 10 the line step is 18, which gives the three positions; the clip begins at device
    // y 510, so the first bar at 500 falls above it and is dropped.
    Text("\xC8\r\n\xC8\r\n\xC8", 100, 500, 10, 0, 1);
    ASSERT_EQ(dc.Lines().size(), 2u);
    EXPECT_EQ(dc.Lines()[0].y1, 518);
    EXPECT_EQ(dc.Lines()[1].y1, 536);
}

// The last argument of PsStrokePath tells the place of a piece in the path: 0 opens it, 1
// continues it and 2 closes it. A text must produce one opening and one closing piece, however its
// strokes are spread over the characters.
TEST_F(TextDrawing, StrokePathsOpenAndCloseOncePerText)
{
    profile.WriteProfileString("Preferences", "ExportDXFWMF", "1");
    const struct
    {
        const char* text;
        std::function<void()> expected;
    } cases[] = {
        // One stroke alone: opened, then closed by a zero-length piece.
        {"I",
         [] {
             PsStrokePath(0, 0, 0, 30, 1, 1, 0);
             // The lone stroke has already been used to open the path, so a piece from (0, 30) to
             // itself is needed to close it.
             PsStrokePath(0, 0 + 30, 0, 30, 1, 1, 2);
         }},
        {"IT",
         [] {
             PsStrokePath(0, 0, 0, 30, 1, 1, 0);
             // The second character starts one advance further, 0.9 * 30 = 27; its bar runs from
             // 27 to 47 and its stem stands at 27 + 10 = 37.
             PsStrokePath(27, 30, 47, 30, 1, 1, 1);
             PsStrokePath(37, 30, 37, 0, 1, 1, 2);
         }},
        // The last character is empty: a closing piece at the pen.
        {"I ",
         [] {
             PsStrokePath(0, 0, 0, 30, 1, 1, 0);
             PsStrokePath(0, 30, 0, 30, 1, 1, 2);
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        // The direction is passed as cosine and sine, here 1 and 0, ahead of the height 30.
        const std::string drawn = Records(15, [&] { DrawStrokeText(nullptr, &engine, 1, 0, 30, 0, 0, 0, 1, c.text); });
        EXPECT_EQ(drawn, Records(15, c.expected));
    }
}

TEST_F(TextDrawing, ScreenLabelsAndOutlineTextsUseTheContextsTextOutput)
{
    // A negative font number labels the line beside its point, centred on its baseline.
    DrawStrokeText(&dc, &engine, 1, 0, 10, 0, 100, 500, -2, "12");
    EXPECT_EQ(TextOuts(dc), std::vector<std::string>{"TextOut 100 496 12"});
    EXPECT_TRUE(dc.Lines().empty());

    dc.Clear();
    // With cosine 0 and sine 1 the line runs upward, so the same step of 4 pixels goes to the
    // left, from 100 to 96, instead of up from 500 to 496.
    DrawStrokeText(&dc, &engine, 0, 1, 10, 0, 100, 500, -2, "12");
    EXPECT_EQ(TextOuts(dc), std::vector<std::string>{"TextOut 96 500 12"});

    dc.Clear();
    // An outline text: its font at 10 pixels turned by 30 degrees, its lines one font height
    // (the recording context's estimate: 8 + 2) apart along -60 degrees, the font given back.
    DrawTextLines(&dc, &engine, "AB\rCD", 100, 500, 10, 30, 5, 3, 1, "Arial", 700, 1);
    // Ten pixels along -60 degrees are 5 across and 8.66 down, which truncates to (105, 508). Both
    // lines keep the unshifted point, as the alignment is left to the context.
    EXPECT_EQ(TextOuts(dc), (std::vector<std::string>{"TextOut 100 500 AB", "TextOut 105 508 CD"}));
    // The angle is given in tenths of a degree, so 30 becomes 300.
    EXPECT_NE(std::find(dc.Calls().begin(), dc.Calls().end(), "SelectFont Arial 10 300 700 1 1"), dc.Calls().end());
    // 26 is TA_BASELINE, 24, plus TA_RIGHT, 2, for justification 3.
    EXPECT_NE(std::find(dc.Calls().begin(), dc.Calls().end(), "SetTextAlign 26"), dc.Calls().end());
    // The last call must put back the font that was current before, or later texts would be drawn
    // in Arial.
    EXPECT_EQ(dc.Calls().back(), "SelectFont  0 0 400 0 0");
    EXPECT_TRUE(dc.Lines().empty());
}

// A point far out maps onto the ends of the device's integers: the label's step aside stays there.
TEST_F(TextDrawing, ScreenLabelsOfPointsFarOutStayAtTheEndsOfTheIntegers)
{
    // The upright line steps x and the level one below steps y. Both coordinates already sit at
    // the least 32-bit integer, where taking 4 more away would overflow.
    DrawStrokeText(&dc, &engine, 0, 1, 10, 0, -1e20f, 500, -2, "12");
    DrawStrokeText(&dc, &engine, 1, 0, 10, 0, 100, 1e20f, -2, "34");
    EXPECT_EQ(TextOuts(dc), (std::vector<std::string>{"TextOut -2147483648 500 12", "TextOut 100 -2147483648 34"}));
}

// The caret's place follows from the same line step and advance as the text, and "\r\n" counts as
// one break: counted as two, it would put the caret another 54 lower.
TEST_F(TextDrawing, TheCaretStandsAfterTheLastCharacter)
{
    DrawTextCaret(&dc, &engine, "AB\r\nCDE", 100, 500, 30, 0, 0, 1, 1, "", 400, 0);
    ASSERT_FALSE(dc.Lines().empty());
    // The second line starts 54 below; its three characters advance 81.
    EXPECT_EQ(dc.Lines()[0].x1, 181);
    EXPECT_EQ(dc.Lines()[0].y1, 554);
}

// The main text ends at the first slash or backslash. A slash starts the suffix, which keeps
// further slashes; backslashes then part off the upper and the lower tolerance, and what follows a
// third one is dropped. Blanks are kept, as in " +0.1".
TEST(CoteText, SplitsIntoMainSuffixAndTolerances)
{
    struct Case
    {
        const char* text;
        const char* main;
        const char* suffix;
        const char* upper;
        const char* lower;
    };
    const Case cases[] = {
        {"12\\ +0.1\\ -0.2", "12", "", " +0.1", " -0.2"},
        {"A/B\\U\\L", "A", "B", "U", "L"},
        {"A/B/C", "A", "B/C", "", ""},
        {"12\\U", "12", "", "U", ""},
        {"12\\U\\L\\rest", "12", "", "U", "L"},
        {"", "", "", "", ""},
        {"x/", "x", "", "", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        std::string text = c.text;
        // Filled beforehand, so that a part missing from the text is seen to be emptied and not
        // merely left alone.
        std::string main = "?", suffix = "?", lower = "?", upper = "?";
        // The lower tolerance comes before the upper one in the arguments, the reverse of their
        // order in the text.
        SplitCoteText(text, main, suffix, lower, upper);
        EXPECT_EQ(main, c.main);
        EXPECT_EQ(suffix, c.suffix);
        EXPECT_EQ(upper, c.upper);
        EXPECT_EQ(lower, c.lower);
        // The source string is changed too: it is cut down to the main part.
        EXPECT_EQ(text, c.main);
    }
}

TEST_F(TextDrawing, DimensionTextsNeverReadDownward)
{
    // Draws the same text at the given angle and returns its strokes as strings of end points, so
    // that whole drawings can be compared at once.
    const auto lines = [&](float angle) {
        dc.Clear();
        DrawCoteText(&dc, &engine, 500, 500, angle, 36, 0, 0, "II", "", "", "", "");
        std::vector<std::string> out;
        for (const auto& l : dc.Lines())
            out.push_back(std::to_string(l.x1) + "," + std::to_string(l.y1) + "-" + std::to_string(l.x2) + "," +
                          std::to_string(l.y2));
        return out;
    };
    // A text at 180 degrees would stand on its head and one at 270 would read downward; both are
    // turned by half a circle and must match 0 and 90 stroke for stroke.
    EXPECT_EQ(lines(180), lines(0));
    EXPECT_EQ(lines(89.9f), lines(90));
    EXPECT_EQ(lines(270), lines(90));
    EXPECT_NE(lines(0), lines(90));
    // Centred on its point by the given width 36, half a text height above it.
    const auto zero = lines(0);
    // The left edge is 500 - 36 / 2 = 482; the 18 pixels that two characters of 9 take would have
    // given 491. The stroke is 10 high and starts 5 above the point.
    EXPECT_EQ(zero.front(), "482,495-482,485");

    dc.Clear();
    // With a negative font number the main text is the one label written; suffix and tolerances do
    // not appear.
    DrawCoteText(&dc, &engine, 500, 500, 0, 36, 0, -1, "12", "34", "L", "U", "S");
    EXPECT_EQ(TextOuts(dc), std::vector<std::string>{"TextOut 500 496 12"});
}

// Writes a DXF file and lets a Python script list its entities, so the positions are checked as
// another reader understands them.
TEST_F(TextDrawing, HorizontalDistanceReadsBackThroughEzdxf)
{
    struct Case
    {
        float offset;
        const char* extensions;
        const char* text;
    };
    // (0, 0)-(100, 20) with spacing 10: the second extension line crosses to the far side of the
    // dimension line when its end would lie between the points.
    const Case cases[] = {
        {30, "LINE Cut 0.000 0.000 0.000 40.000\nLINE Cut 100.000 20.000 100.000 40.000\n",
         "TEXT Cut 36.500 35.000 10.000 100\n"},
        {5, "LINE Cut 0.000 0.000 0.000 15.000\nLINE Cut 100.000 20.000 100.000 -5.000\n",
         "TEXT Cut 36.500 10.000 10.000 100\n"},
    };
    // The dimension is given by the middle of its two points, the angle between them in degrees
    // and half their distance.
    const float angle = std::atan2(20.0f, 100.0f) * 57.2957795131f;
    const float radius = std::hypot(100.0f, 20.0f) / 2.0f;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.offset);
        const auto path = dir.Path() / "dimension.dxf";
        float box[4] = {0, 0, 100, 50};
        ASSERT_EQ(OutputOpenFile(path), 1);
        OutputBegin(box, 5);
        GetOutputSettings().currentPen = 1;
        DrawCoteDistanceFull(nullptr, &engine, 50, 10, angle, radius, c.offset, 1, 0, 0, 0, 0, 0, 0, 0, 0, "");
        OutputEnd(5);
        // The file has to be ended and closed before the script opens it.
        ASSERT_EQ(OutputCloseFile(), 1);
        std::string output;
        ASSERT_EQ(TestSupport::RunProcess({TestSupport::Python3(), (kData / "dxf_entities.py").string(), path.string()},
                                          output),
                  0)
            << output;
        // The report must begin with a clean audit; the entities are searched for after that.
        EXPECT_EQ(output.rfind("audit errors 0 fixes 0\n", 0), 0u) << output;
        EXPECT_NE(output.find(c.extensions), std::string::npos) << output;
        // The value, centred over the middle of the dimension line, half a text height above it.
        EXPECT_NE(output.find(c.text), std::string::npos) << output;
    }
}

// Covers the parts added around a dimension's text: the shoulder line under it and the degree sign
// behind it.
TEST_F(TextDrawing, ShouldersAndLabelsOfTheArrowsAndAngles)
{
    // Style 2 with an empty text: six characters of 9 pixels, and no text.
    DrawCoteFlecheFull(&dc, &engine, 100, 500, 0, 50, 20, 1, 0, 0, 0, "");
    ASSERT_EQ(dc.Lines().size(), 4u); // shaft, two barbs, shoulder
    // The shoulder is drawn last, so it is the final recorded line.
    const auto& shoulder = dc.Lines().back();
    EXPECT_EQ(shoulder.x2 - shoulder.x1, 54);
    EXPECT_EQ(shoulder.y1, shoulder.y2);
    EXPECT_TRUE(TextOuts(dc).empty());

    // An angle shown with TextMode keeps its degree sign after the text.
    const std::string records =
        Records(3, [&] { DrawCoteAngleFull(nullptr, &engine, 500, 500, 0, 100, 90, 1, 0, 0, 0, 0, 1, 0, "I"); });
    // 0xB0 is 176, the small square of the fixture font.
    const std::string expected = Records(3, [] { Cf2Text(0, 0, 10, 0, "I\xB0", 1); });
    // The first line of the expected record is cut off, so the text is looked for without regard
    // to its position; the newline kept in front ties the match to the start of a line.
    const std::string textLine = expected.substr(expected.find('\n'));
    EXPECT_NE(records.find(textLine), std::string::npos) << records;
}

TEST_F(TextDrawing, OutlineFacesMeasureWithTheirMetricCompatibleFonts)
{
    const HostApplication application(true); // fonts need one
    QImage image(400, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    TextExtent arial;
    TextExtent courier;
    {
        QPainter painter(&image);
        CPainterDC painterDc(painter);
        TextFont font;
        font.face = "Arial";
        font.height = 20;
        painterDc.SelectFont(font);
        arial = painterDc.MeasureText("Hello");
        font.face = "Courier New";
        painterDc.SelectFont(font);
        courier = painterDc.MeasureText("Hello");
        // The fixed-pitch face gives every character 0.6 of the height; the other one is narrower.
        EXPECT_EQ(courier.width, 60);
        EXPECT_LT(arial.width, 60);
        EXPECT_GT(arial.width, 40);
        EXPECT_GE(arial.ascent + arial.descent, 20);
        // A turned text inks upward from its point.
        painterDc.SetTextColor(0x000000);
        font.face = "Arial";
        // Tenths of a degree: a quarter turn, so the text's width becomes the height of its ink.
        font.escapement = 900;
        painterDc.SelectFont(font);
        painterDc.SetTextAlign(TA_LEFT | TA_BASELINE);
        painterDc.TextOut(200, 150, "Hello");
    }
    // If nothing were inked, bottom - top would stay at -201 and the last check would fail.
    int32_t top = 200, bottom = -1;
    for (int32_t y = 0; y < 200; ++y)
        for (int32_t x = 0; x < 400; ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                top = std::min(top, y), bottom = std::max(bottom, y);
    EXPECT_LE(bottom, 151);
    EXPECT_NEAR(bottom - top, arial.width, 3);
}

TEST_F(TextDrawing, DimensionPicksFollowTheirPieces)
{
    // Device (x, y) is world (x, 1000 - y) at one pixel per millimetre.
    const auto pick = [&](int32_t x, int32_t y) {
        auto sel = std::make_unique<CSelect>(10, 3, 10, -1);
        sel->SetEG(&engine);
        sel->GetPickBuffer()[0] = x;
        sel->GetPickBuffer()[1] = y;
        return sel;
    };
    struct Case
    {
        const char* what;
        int32_t x, y;
        std::function<int32_t(CSelect*)> test;
        int32_t picked;
    };
    const float angle = std::atan2(20.0f, 100.0f) * 57.2957795131f;
    const float radius = std::hypot(100.0f, 20.0f) / 2.0f;
    // The same geometry as the DXF dimension with offset 30, so its line lies at device y 1000 -
    // 30 = 970.
    const auto distance = [&](CSelect* sel) {
        return HitTestCoteDistance(sel, &engine, 50, 10, angle, radius, 30, 1, 0, 0, 0, 0, 0, 0, 0, 0, "", nullptr);
    };
    // An outer radius at (500, 500), radius 50, leader 20 long at 0 degrees: the shoulder
    // "R 50" runs 36 to the right of (570, 500).
    const auto outer = [&](CSelect* sel) {
        return HitTestCoteRayExt(sel, &engine, 500, 500, 0, 50, 20, 1, 0, 0, 0, "", nullptr);
    };
    const auto arrow = [&](CSelect* sel) {
        return HitTestArrowLine(sel, &engine, 500, 500, 90, 40, 0, 1, 0, 0, 0, "", nullptr);
    };
    const auto angleDimension = [&](CSelect* sel) {
        return HitTestCoteAngle(sel, &engine, 500, 500, 0, 100, 90, 1, 0, 0, 0, "", nullptr);
    };
    // The shoulder ends at 570 + 36 = 606, so 605 hits and 615 misses. On the arc, 45 degrees
    // gives 125 * 0.7071 = 88.4, hence (588, 412); (550, 450) is 70.7 from the centre and well
    // inside.
    const Case cases[] = {
        {"distance: on the dimension line", 50, 970, distance, 1},
        {"distance: on an extension line only", 0, 980, distance, 0},
        {"outer radius: on the leader", 560, 500, outer, 1},
        {"outer radius: at the shoulder's far end", 605, 500, outer, 1},
        {"outer radius: past the shoulder", 615, 500, outer, 0},
        {"arrow: through its centre", 500, 470, arrow, 1},
        {"arrow: beside it", 510, 500, arrow, 0},
        {"angle: on the arc of radius 125", 588, 412, angleDimension, 1},
        {"angle: inside the arc", 550, 450, angleDimension, 0},
    };
    for (const Case& c : cases)
    {
        // A fresh selection for each case keeps one pick from affecting the next.
        auto sel = pick(c.x, c.y);
        EXPECT_EQ(c.test(sel.get()), c.picked) << c.what;
    }
}

TEST_F(TextDrawing, DimensionLabelsRenderInHp2xx)
{
    const auto path = dir.Path() / "dimension.hpgl";
    float box[4] = {0, 0, 100, 50};
    ASSERT_EQ(OutputOpenFile(path), 1);
    OutputBegin(box, 1);
    DrawCoteDistanceFull(nullptr, &engine, 50, 10, 0, 50, 30, 1, 0, 0, 0, 0, 0, 0, 0, 0, "");
    OutputEnd(1);
    ASSERT_EQ(OutputCloseFile(), 1);
    const std::string bytes = OutputHarness::ReadBytes(path);
    // An HP-GL label runs from LB to the control character 3; the text between is the distance,
    // twice the radius of 50.
    EXPECT_NE(bytes.find("LB100\x03"), std::string::npos) << bytes;
    std::string output;
    const auto picture = dir.Path() / "dimension.pbm";
    ASSERT_EQ(TestSupport::RunProcess({"hp2xx", "-m", "pbm", "-t", "-d", "75", "-f", picture.string(), path.string()},
                                      output),
              0)
        << output;
    // Shows that the converter knew every command in the file; an exit status of 0 alone would not
    // tell.
    EXPECT_NE(output.find("HPGL command(s) ignored: 0"), std::string::npos) << output;
}

TEST_F(TextDrawing, TextPensOnThePlottersAndTheScreen)
{
    // HP-GL/2 writes the text pen once and leaves 100 x pen current, so that the next line pen
    // is written again; plain HP-GL always writes texts with pen 8.
    EXPECT_EQ(Records(1,
                      [] {
                          SelectTextPen(nullptr, 3, 0);
                          // Asking again for the same text pen must add nothing, since the
                          // expected side selects it once.
                          SelectTextPen(nullptr, 3, 0);
                          EXPECT_EQ(GetOutputSettings().currentPen, 300);
                      }),
              Records(1, [] { HpglSelectTextPen(3); }));
    EXPECT_EQ(Records(11,
                      [] {
                          SelectTextPen(nullptr, 3, 0);
                          // Pen 3 has already been written as pen 8, so this request finds its pen
                          // current and adds no record.
                          SelectTextPen(nullptr, 8, 0);
                          EXPECT_EQ(GetOutputSettings().currentPen, 8);
                      }),
              Records(11, [] { HpglSelectPenPlain(8); }));
    // On the screen an outline text takes only the pen's colour.
    SelectTextPen(&dc, 2, 1);
    const std::string colour = "SetTextColor 0x" + [] {
        char text[8];
        // Six hexadecimal digits, as the context records a colour; with the closing zero they fit
        // the eight characters.
        std::snprintf(text, sizeof text, "%06x", static_cast<unsigned>(GetSolidPen(2, 0).GetColour()));
        return std::string(text);
    }();
    EXPECT_NE(std::find(dc.Calls().begin(), dc.Calls().end(), colour), dc.Calls().end());
    // The line pen stays as it was, since outline glyphs are filled in the text colour.
    EXPECT_TRUE(std::none_of(dc.Calls().begin(), dc.Calls().end(),
                             [](const std::string& call) { return call.rfind("SelectPen", 0) == 0; }));
    // The kernel state keeps the colour as well.
    EXPECT_EQ(GetKernelState().currentColour, GetSolidPen(2, 0).GetColour());
}

// The frame is as wide as the longest line, "ABCD" with 4 * 10 = 40, and not "EF" with 20. Its
// height runs from 500 - 16 = 484 to 520 + 4 = 524. The sides are drawn from the lower left corner
// upward and around, each starting where the last one ended.
TEST_F(TextDrawing, TheFrameOfAnOutlineTextSpansItsLines)
{
    // Recording estimate at 20 pixels: ascent 16, descent 4, five pixels per character half.
    DrawTextFrame(&dc, &engine, "ABCD\rEF", 100, 500, 20, 0, 0, 2, 1, "Arial", 400, 0, 1);
    std::vector<std::string> sides;
    for (const auto& l : dc.Lines())
        sides.push_back(std::to_string(l.x1) + "," + std::to_string(l.y1) + "-" + std::to_string(l.x2) + "," +
                        std::to_string(l.y2));
    // Width 40 centred on x 100; from 16 above the first baseline to 4 below the second (20 on).
    EXPECT_EQ(sides,
              (std::vector<std::string>{"80,524-80,484", "80,484-120,484", "120,484-120,524", "120,524-80,524"}));
}
