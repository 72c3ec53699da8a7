/*
 * Checks how dimension values become text, how wide that text is, and how dimension arrows are
 * drawn on the screen and in an HP-GL/2 plot file. The routines under test read settings shared by
 * the whole process: the dimension metrics, the output device code and the profile. The fixture
 * therefore resets the program context before and after a test, and a test changes a setting
 * before the call that depends on it. Screen arrows are checked line by line through a
 * RecordingDC. Plotted arrows are checked by comparing the bytes of two recordings, one from the
 * arrow routine and one from plain line calls.
 */
#include <Services/ProgramContextReset.h>
#include <Output/CoteMetrics.h>
#include <Output/CEG.h>
#include <Output/DefaultTextHeight.h>
#include <Output/HpglWriter.h>
#include <Output/KernelState.h>
#include <Output/OutputDeviceCode.h>
#include <Output/OutputFile.h>
#include <Output/PlotSetup.h>
#include <TestSupport/LimitedWrite.h>
#include <TestSupport/RecordingDC.h>

#include "DatabaseFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using TestSupport::RecordingDC;

namespace
{
class CoteMetricsTest : public ProgramProfileTest
{
protected:
    CoteMetricsTest()
    {
        // Metrics changed by an earlier test in the same process must not reach this one.
        ResetProgramContext();
        engine.SetDeviceSize(2000, 1000, 2000.0f); // one pixel per millimetre
    }
    ~CoteMetricsTest() override
    {
        // Covers a test that ended while its plot file was open.
        if (OutputIsOpen())
            OutputCloseFile();
        ResetProgramContext();
    }

    // What calls send to the HP-GL/2 plot file after its set-up.
    std::string Plotted(const std::function<void()>& calls)
    {
        const std::filesystem::path path = dir.Path() / "plot.hpgl";
        float box[4] = {0, 0, 100, 50};
        EXPECT_EQ(OutputOpenFile(path), 1);
        OutputBegin(box, 11);
        // Marks the end of the set-up records. What follows comes from calls alone, so two
        // recordings can be compared as strings.
        const int64_t start = OutputTell();
        calls();
        // Closed before it is read, so that no record is still held in a buffer.
        EXPECT_EQ(OutputCloseFile(), 1);
        // Back to the screen value, for drawing later in the same test.
        OutputDeviceCode = 0;
        return TestSupport::FileBytes(path).substr(static_cast<std::size_t>(start));
    }

    CEG engine;
};

// One call of FormatCoteValue with both of its results, the text and the returned number.
struct ValueCase
{
    const char* what;
    float value;
    float scale;
    int32_t decimals;
    // Not an argument of the call: it is written to the profile as "conv_unit".
    int32_t inches;
    const char* text;
    // Can be finer than the text: 1.23456 with four decimals is returned as it is but shown as
    // "1.235".
    float shown;
};

// How far the end of a barb lies beyond the tip along +x (negative: back along the shaft).
int32_t BarbReach(const RecordingDC::Line& barb) { return barb.x2 - barb.x1; }
} // namespace

TEST_F(CoteMetricsTest, ValuesShowAsTheDimensionTextWants)
{
    // Several values have no exact float. 40000.1f is stored as 40000.1015625 and 123456.7f as
    // 123456.703125, so printing extra digits would show up in the text.
    const ValueCase cases[] = {
        {"one decimal", 12.5f, 1, 1, 0, "12.5", 12.5f},
        {"a whole value loses its decimals", 12.0f, 1, 1, 0, "12", 12.0f},
        {"zeros of the whole part stay", 100.0f, 1, 2, 0, "100", 100.0f},
        {"two decimals", 0.05f, 1, 2, 0, "0.05", 0.05f},
        {"rounded to no decimal, a half toward zero", 100.5f, 1, 0, 0, "100", 100.0f},
        {"millimetres shown in inches", 25.4f, 1, 1, 1, "1", 1.0f},
        {"scale divides", 25.0f, 2, 1, 0, "12.5", 12.5f},
        {"scale 0 counts as 1", 12.5f, 0, 1, 0, "12.5", 12.5f},
        {"negative scale: neither scaled nor converted", 25.4f, -2, 1, 1, "25.4", 25.4f},
        {"large values shown whole", 123456.7f, 1, 1, 0, "123456.7", 123456.7f},
        {"large negative values shown whole", -12345.5f, 1, 1, 0, "-12345.5", -12345.5f},
        {"no float noise past the decimals asked", 40000.1f, 1, 1, 0, "40000.1", 40000.1f},
        {"two decimals, one shown", 7.10f, 1, 2, 0, "7.1", 7.1f},
        {"two decimals of a whole value", 7.0f, 1, 2, 0, "7", 7.0f},
        {"very large values shown whole", 3.0e9f, 1, 0, 0, "3000000000", 3.0e9f},
        {"four decimals: not rounded, three shown", 1.23456f, 1, 4, 0, "1.235", 1.23456f},
        {"a tiny negative value is minus zero", -0.0001f, 1, 4, 0, "-0", -0.0001f},
        {"three decimals rounded", 1.23456f, 1, 3, 0, "1.235", 1.235f},
    };
    for (const ValueCase& c : cases)
    {
        // Written for each row, in both directions, so that an inch row does not change the rows
        // after it.
        profile.WriteProfileString("Preferences", "conv_unit", c.inches ? "1" : "0");
        // The old content must be replaced, not added to.
        std::string text = "old";
        const float shown = FormatCoteValue(c.value, c.scale, c.decimals, text);
        EXPECT_EQ(text, c.text) << c.what;
        EXPECT_FLOAT_EQ(shown, c.shown) << c.what;
    }
}

TEST_F(CoteMetricsTest, TolerancesSignOnlyPositiveResults)
{
    // The sign follows the rounded result: 0.04 at one decimal becomes 0 and gets no plus. A
    // negative value brings its own minus.
    const struct
    {
        float value;
        const char* text;
    } cases[] = {{0.1f, "+0.1"}, {-0.1f, "-0.1"}, {0.0f, "0"}, {0.04f, "0"}, {2.0f, "+2"}};
    for (const auto& c : cases)
    {
        std::string text;
        FormatCoteTolerance(c.value, 1, 1, text);
        EXPECT_EQ(text, c.text) << c.value;
    }
}

TEST_F(CoteMetricsTest, TrailingZerosGoOnlyAfterASeparator)
{
    // The comma counts as a separator like the point. "1200" has neither, so its zeros belong to
    // the number and stay.
    const struct
    {
        const char* in;
        const char* out;
    } cases[] = {{"12.500", "12.5"}, {"3,50", "3,5"}, {"1200", "1200"}, {"", ""}};
    for (const auto& c : cases)
    {
        std::string text = c.in;
        StripTrailingZeros(text);
        EXPECT_EQ(text, c.out) << c.in;
    }
}

TEST_F(CoteMetricsTest, MetricsFollowTheDefaultTextHeight)
{
    // A positive code is put back to 0 by the new height, unlike the negative one further down.
    GetCoteMetrics().textSizeCode = 3;
    SetDefaultTextHeight(20);
    const CoteMetrics& m = GetCoteMetrics();
    EXPECT_EQ(GetKernelState().defaultTextHeight, 20);
    EXPECT_FLOAT_EQ(m.textHeight, 20.0f);
    // Width is 0.9 and barb 0.75 of the height: 20 gives 18 and 15, and 9 gives a barb of 6.75.
    EXPECT_FLOAT_EQ(m.charWidth, 18.0f);
    EXPECT_FLOAT_EQ(m.arrowBarbLength, 15.0f);
    EXPECT_FLOAT_EQ(m.textSize, 20.0f);
    EXPECT_EQ(m.textSizeCode, 0);

    GetCoteMetrics().textSizeCode = -2; // a negative code is the caller's choice
    SetDefaultTextHeight(9);
    EXPECT_EQ(GetCoteMetrics().textSizeCode, -2);
    EXPECT_FLOAT_EQ(GetCoteMetrics().arrowBarbLength, 6.75f);

    ResetProgramContext();
    // The same ratios at a height of 10.
    EXPECT_FLOAT_EQ(GetCoteMetrics().charWidth, 9.0f);
    EXPECT_FLOAT_EQ(GetCoteMetrics().arrowBarbLength, 7.5f);
}

// "12.5" with the tolerances "+0.1" over "-0.25": 4 + 5 characters.
TEST_F(CoteMetricsTest, TextWidthCountsTheLongerToleranceOnly)
{
    EXPECT_FLOAT_EQ(MeasureCoteText(&engine, "12.5", "", "+0.1", "-0.25", ""), 81.0f); // 9 x 9 pixels
    EXPECT_FLOAT_EQ(MeasureCoteText(&engine, "12.5", "", "-0.25", "+0.1", ""), 81.0f);
    // Prefix, value and suffix all count: 1 + 4 + 3 characters of 9 pixels are 72.
    EXPECT_FLOAT_EQ(MeasureCoteText(&engine, "R", "12.5", "", "", " mm"), 72.0f);
    engine.SetDeviceSize(2000, 1000, 1000.0f); // two pixels per millimetre
    // The width is returned in millimetres: the same 81 pixels are now half as long.
    EXPECT_FLOAT_EQ(MeasureCoteText(&engine, "12.5", "", "+0.1", "-0.25", ""), 40.5f);
    SetDefaultTextHeight(11); // 9.9 pixels a character: 89.1 truncated to 89
    EXPECT_FLOAT_EQ(MeasureCoteText(&engine, "12.5", "", "+0.1", "-0.25", ""), 44.5f);

    // On the plotter the height comes from the profile, and 9 characters x 4 x 0.9 give 32.4.
    profile.WriteProfileString("Traceur", "texte", "4");
    OutputDeviceCode = 11;
    EXPECT_NEAR(MeasureCoteText(&engine, "12.5", "", "+0.1", "-0.25", ""), 32.4f, 1e-4); // 9 x 4 x 27 / 30
    // The plotted width needs no zoom, so it works without an engine and gives the same number.
    EXPECT_NEAR(MeasureCoteText(nullptr, "12.5", "", "+0.1", "-0.25", ""), 32.4f, 1e-4);
}

// At one pixel per millimetre the screen barbs are 7 (7.5 truncated) long: arrows shorter than
// 8.75 open them beyond the tip.
TEST_F(CoteMetricsTest, ShortArrowsOpenTheirBarbsBeyondTheTip)
{
    const struct
    {
        float length;
        bool beyond;
    } cases[] = {{8.0f, true}, {8.75f, false}, {20.0f, false}};
    for (const auto& c : cases)
    {
        RecordingDC dc;
        DrawArrowScreen(&dc, &engine, 100, 500, 0, c.length);
        // The shaft comes first, then the two barbs. The indices below rely on that order.
        ASSERT_EQ(dc.Lines().size(), 3u) << c.length;
        for (std::size_t i = 1; i < 3; ++i)
        {
            const RecordingDC::Line& barb = dc.Lines()[i];
            EXPECT_EQ(barb.x1, dc.Lines()[0].x2) << c.length; // from the tip
            EXPECT_EQ(BarbReach(barb) > 0, c.beyond) << c.length;
            // A barb of 7 pixels at 15 degrees spans about 6.8 by 1.8 pixels. The margin of 1
            // takes up the rounding to whole pixels.
            EXPECT_NEAR(std::abs(BarbReach(barb)), 7 * std::cos(15 * M_PI / 180), 1.0) << c.length;
            EXPECT_NEAR(std::abs(barb.y2 - barb.y1), 7 * std::sin(15 * M_PI / 180), 1.0) << c.length;
        }
        EXPECT_NE(dc.Lines()[1].y2, dc.Lines()[2].y2) << "one barb on each side";

        RecordingDC head;
        DrawArrowHeadScreen(&head, &engine, 100, 500, 0, c.length);
        // Without the shaft the barbs start at index 0.
        ASSERT_EQ(head.Lines().size(), 2u);
        EXPECT_EQ(BarbReach(head.Lines()[0]) > 0, c.beyond) << c.length;
    }
}

// On the screen the barbs keep their pixel size whatever the zoom, and the screen forms keep the
// screen rule while a file is written.
TEST_F(CoteMetricsTest, ScreenBarbsKeepTheirPixelSize)
{
    engine.SetDeviceSize(2000, 1000, 200.0f); // ten pixels per millimetre
    // Code 0 is the screen and 11 the plotter; DrawArrowScreen must not look at it.
    for (const uint16_t code : {uint16_t{0}, uint16_t{11}})
    {
        OutputDeviceCode = code;
        RecordingDC dc;
        DrawArrowScreen(&dc, &engine, 10, 50, 90, 5); // 50 pixels upward
        ASSERT_EQ(dc.Lines().size(), 3u) << code;
        const RecordingDC::Line& barb = dc.Lines()[1];
        EXPECT_NEAR(std::hypot(barb.x2 - barb.x1, barb.y2 - barb.y1), 7.0, 1.0) << code;
        EXPECT_GT(barb.y2, barb.y1) << "device y grows downward: back along the shaft";
    }
    OutputDeviceCode = 0;
    RecordingDC dc;
    DrawArrow(&dc, &engine, 10, 50, 90, 5);
    EXPECT_EQ(dc.Lines().size(), 3u);
    // The same recorder is used on purpose: the count stays at 3 if these two calls add nothing.
    DrawArrow(&dc, nullptr, 10, 50, 90, 5);
    DrawArrowScreen(&dc, nullptr, 10, 50, 90, 5);
    EXPECT_EQ(dc.Lines().size(), 3u) << "no engine, nothing drawn";
}

// On the plotter the barbs are "Traceur" / "texte" long whatever the zoom.
TEST_F(CoteMetricsTest, PlottedBarbsTakeThePlotTextHeight)
{
    // Builds the wanted records from plain HpglLine calls. A negative barb points past the tip:
    // length 4.9 with barb -4 ends at about 8.76. The inner lambda copies its values, because it
    // is called after the outer one has returned.
    const auto expected = [](float length, float barb, bool shaft) {
        return [=] {
            if (shaft)
                HpglLine(0, 0, length, 0, true);
            // The order matters, as the recordings are compared byte for byte.
            for (const float a : {-15.0f, 15.0f})
                HpglLine(length, 0, length - barb * static_cast<float>(std::cos(a * M_PI / 180.0)),
                         -barb * static_cast<float>(std::sin(a * M_PI / 180.0)), true);
        };
    };
    const auto arrow = [this](float length) { return [=] { DrawArrow(nullptr, &engine, 0, 0, 0, length); }; };

    // With no "texte" entry written yet, the barb is 10 long.
    EXPECT_EQ(Plotted(arrow(50)), Plotted(expected(50, 10, true)));
    profile.WriteProfileString("Traceur", "texte", "4");
    // 1 and then 100 pixels per millimetre. A barb that depended on the zoom would differ between
    // the two.
    for (const float worldWidth : {2000.0f, 20.0f})
    {
        engine.SetDeviceSize(2000, 1000, worldWidth);
        EXPECT_EQ(Plotted(arrow(50)), Plotted(expected(50, 4, true))) << worldWidth;
        // 4.9 is just under 1.25 x 4 = 5, the same ratio as 8.75 to 7 on the screen.
        EXPECT_EQ(Plotted(arrow(4.9f)), Plotted(expected(4.9f, -4, true))) << "beyond the tip, " << worldWidth;
        EXPECT_EQ(Plotted([this] { DrawArrowHead(nullptr, &engine, 0, 0, 0, 50); }), Plotted(expected(50, 4, false)));
    }
    // Guards the comparisons above: if recordings did not change with the barb length, being equal
    // would prove nothing.
    EXPECT_NE(Plotted(arrow(50)), Plotted(expected(50, 7, true))) << "the records tell barb lengths apart";
}
