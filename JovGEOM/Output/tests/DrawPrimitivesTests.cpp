/*
 * Checks the drawing primitives from two sides. On a screen or metafile, a RecordingDC keeps the
 * context calls as text to compare with expected strings; for file codes, the records a primitive
 * produces are mostly compared with those of the format's writers called directly, so the format
 * itself is not spelled out here. Output code, pen, clip and settings are global, which is why the
 * fixture resets the program context around each test. Its view is 1000 pixels high at one pixel
 * per unit with y pointing down, so world y 900 is device row 100.
 */
#include <Services/ProgramContextReset.h>
#include <Database/CBezierCurve.h>
#include <Output/CEG.h>
#include <Output/DrawPrimitives.h>
#include <Output/KernelState.h>
#include <Output/PenTables.h>
#include <TestSupport/RecordingDC.h>

#include "OutputHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

using TestSupport::RecordingDC;

namespace
{
class Primitives : public OutputHarness::OutputProfileTest
{
protected:
    Primitives()
    {
        // The pens are loaded after the reset, because loading them first would leave them exposed
        // to it; tests that need another scale call SetDeviceSize or SetWindow again.
        ResetProgramContext();
        LoadParamPen();
        engine.SetDeviceSize(2000, 1000, 2000.0f); // one pixel per millimetre
    }
    ~Primitives() override { ResetProgramContext(); }

    // Runs the calls with the given code active and returns the text they left in the file. The
    // result is a separate string, so two runs can share one file name and still be compared in a
    // single EXPECT_EQ.
    std::string Records(uint16_t code, const std::function<void()>& calls)
    {
        return OutputHarness::RecordsOf(dir.Path() / "records.out", code, calls);
    }

    // The point counts of the polylines the context received, in order.
    static std::vector<int32_t> PolylineCounts(const RecordingDC& dc)
    {
        // "Polyline " has nine characters, so the number starts at index 9 and stoi stops at the
        // next space: "Polyline 11 60 50" gives 11.
        std::vector<int32_t> counts;
        for (const std::string& call : dc.Calls())
            if (call.rfind("Polyline ", 0) == 0)
                counts.push_back(std::stoi(call.substr(9)));
        return counts;
    }

    CEG engine;
};

struct ChordCase
{
    const char* what;
    // A plain function pointer lets one table drive the screen, metafile and preview rules, which
    // share this signature; the ellipse counts are checked separately below.
    int32_t (*count)(int32_t, float);
    int32_t pixels;
    // Degrees, negative for clockwise; the sign must not change the count.
    float sweep;
    int32_t expected;
};
} // namespace

TEST_F(Primitives, ChordCountsFollowTheirRules)
{
    // For the first row the circumference is 2 x pi x 100 = 628 pixels, and 62 agrees with one
    // chord per 10 pixels. At 1000 pixels that would give 628 chords, but 1.4 x 360 = 504 limits
    // it.
    const ChordCase cases[] = {
        {"screen circle of 100 px", ChordCount::ScreenArc, 100, 360, 62},
        {"screen circle of 1000 px: 1.4 per degree", ChordCount::ScreenArc, 1000, 360, 504},
        {"screen circle of 1 px: at least 10", ChordCount::ScreenArc, 1, 360, 10},
        {"clockwise screen circle", ChordCount::ScreenArc, 100, -360, 62},
        {"screen arc of half a degree: the cap of 1", ChordCount::ScreenArc, 100000, 0.5f, 1},
        {"metafile arc of half a degree: a cap of 0", ChordCount::MetafileArc, 100000, 0.5f, 0},
        {"preview of 10 px over 90 degrees", ChordCount::PreviewArc, 10, 90, 3},
        {"preview of 10000 px over 360 degrees", ChordCount::PreviewArc, 10000, 360, 80},
        {"clockwise preview as its twin", ChordCount::PreviewArc, 10000, -360, 80},
        {"clockwise preview of 1000 px over 180", ChordCount::PreviewArc, 1000, -180, 50},
    };
    for (const ChordCase& c : cases)
        EXPECT_EQ(c.count(c.pixels, c.sweep), c.expected) << c.what;

    // The sizes of 1000 and 0.05 pin the two ends of the ellipse count, 200 and 2, so even a tiny
    // ellipse keeps two chords.
    EXPECT_EQ(ChordCount::EllipseArc(100, 360), 140);
    EXPECT_EQ(ChordCount::EllipseArc(1000, 360), 200);
    EXPECT_EQ(ChordCount::EllipseArc(1, 10), 2);
    EXPECT_EQ(ChordCount::EllipseArc(0.05f, 360), 2);
    EXPECT_EQ(ChordCount::EllipseArc(100, -360), 140);
    // The screen ellipse count depends on the sweep alone, one chord per 4.5 degrees: 4 / 4.5
    // truncates to 0, and 360 / 4.5 gives 80.
    EXPECT_EQ(ChordCount::EllipseArcScreen(4), 0);
    EXPECT_EQ(ChordCount::EllipseArcScreen(-360), 80);
}

// The counts reach the context as one polyline of count + 1 points per curve.
TEST_F(Primitives, ScreenCurvesAreOnePolylineEach)
{
    RecordingDC dc;
    DrawArc(&dc, &engine, 600, 500, 600, 500, 500, 500, 100, 0, 360, 0, 0);
    DrawArc(&dc, &engine, 1500, 500, 1500, 500, 500, 500, 1000, 0, -360, 0, 0);
    DrawArcPolyline(&dc, &engine, 510, 500, 500, 510, 500, 500, 10, 0, 90);
    DrawArcPolyline(&dc, &engine, 1500, 500, 1500, 500, 500, 500, 1000, 0, -180);
    DrawEllipseArc(&dc, &engine, 500, 500, 30, 100, 360, 0, 0.5f);
    DrawEllipseArcScreen(&dc, &engine, 500, 500, 0, 100, 2, 0, 0.5f); // under 4.5 degrees: nothing
    // Six calls leave five polylines: 62 + 1, 504 + 1, 3 + 1, 50 + 1 and 140 + 1 points. The last
    // call sweeps 2 degrees, gets no chord and so adds no call.
    EXPECT_EQ(PolylineCounts(dc), (std::vector<int32_t>{63, 505, 4, 51, 141}));
}

TEST_F(Primitives, ScreenSegmentsCloseTheirEndPixels)
{
    SelectPen(nullptr, 1);
    RecordingDC dc;
    SelectPen(&dc, 1);
    // The expected colour is read from the kernel state once the pen is selected, and written as
    // six hex digits to match the recorded SetPixel text.
    const std::string colour = [] {
        char text[16];
        std::snprintf(text, sizeof text, "0x%06x", static_cast<unsigned>(GetKernelState().currentColour));
        return std::string(text);
    }();
    // Drops the calls recorded while the pen was selected, so the comparisons below see the
    // segment alone.
    dc.Clear();

    // Rows come from 1000 - 990.4 = 9.6 and 1000 - 990.9 = 9.1, both truncated to 9. A GDI LineTo
    // leaves out its end pixel, so a line of zero length would show nothing; a single SetPixel
    // takes its place.
    DrawSegment(&dc, &engine, 10.2f, 990.4f, 10.7f, 990.9f); // both ends on pixel (10, 9)
    EXPECT_EQ(dc.Calls(), (std::vector<std::string>{"SetPixel 10 9 " + colour}));

    dc.Clear();
    DrawSegment(&dc, &engine, 10, 990, 20, 990);
    EXPECT_EQ(dc.Calls(), (std::vector<std::string>{"SetPixel 10 10 " + colour, "MoveTo 10 10", "LineTo 20 10",
                                                    "SetPixel 20 10 " + colour}));

    dc.Clear();
    // While printing, no pixels are set: even a segment that falls on one pixel goes out as MoveTo
    // and LineTo.
    dc.SetPrinting(true);
    DrawSegment(&dc, &engine, 10.2f, 990.4f, 10.7f, 990.9f);
    EXPECT_EQ(dc.Calls(), (std::vector<std::string>{"MoveTo 10 9", "LineTo 10 9"}));
}

TEST_F(Primitives, TheClipCullsOnlyBridgedSegmentsAndCurves)
{
    KernelState& kernel = GetKernelState();
    kernel.clipOn = 1;
    kernel.clipRect = {0, 0, 100, 100}; // the device's top-left corner: world y 900 to 1000
    RecordingDC dc;
    // World y 500 is device row 500, far below the clip's last row of 100, so the bridged segment,
    // the circle and the ellipse must all leave the context untouched.
    DrawSegmentBridged(&dc, &engine, 500, 500, 600, 500, 0, 0);
    DrawArc(&dc, &engine, 510, 500, 510, 500, 500, 500, 10, 0, 360, 0, 0);
    DrawEllipseArc(&dc, &engine, 500, 500, 0, 10, 360, 0, 1);
    EXPECT_TRUE(dc.Calls().empty());

    DrawSegment(&dc, &engine, 500, 500, 600, 500);            // the plain form is never culled
    DrawSegmentBridged(&dc, &engine, 50, 500, 50, 950, 0, 0); // crosses the clip
    EXPECT_EQ(dc.Lines().size(), 2u);

    // The clip rectangle stays as it was and only the flag changes, so the segment culled above
    // now being drawn shows that the flag alone switches culling.
    kernel.clipOn = 0;
    dc.Clear();
    DrawSegmentBridged(&dc, &engine, 500, 500, 600, 500, 0, 0);
    EXPECT_EQ(dc.Lines().size(), 1u);
}

TEST_F(Primitives, SegmentMayCrossRectRejectsOnlyOneOuterSide)
{
    // A segment is refused only when both ends lie strictly beyond the same side. For (0, 0)-(30,
    // 1) both y values are under 10, so it goes although its x range spans the box; a coordinate
    // of exactly 20 still counts as inside.
    const DeviceRect r{10, 10, 20, 20};
    struct Case
    {
        DevicePoint a, b;
        bool expected;
    };
    const Case cases[] = {
        {{0, 0}, {5, 30}, false},   // both left
        {{25, 0}, {30, 30}, false}, // both right
        {{0, 0}, {30, 5}, false},   // both above
        {{0, 25}, {30, 30}, false}, // both below
        {{0, 0}, {30, 30}, true},   // through
        {{0, 0}, {30, 1}, false},   // above, whatever x does
        {{20, 20}, {40, 40}, true}, // right and bottom are inside
        {{5, 25}, {25, 5}, true},   // corner to corner, missing the box: kept, culling is coarse
    };
    for (const Case& c : cases)
        EXPECT_EQ(SegmentMayCrossRect(c.a, c.b, r), c.expected)
            << c.a.x << "," << c.a.y << " " << c.b.x << "," << c.b.y;
}

// Code 7: world units, x truncated, y down from the device y factor; no end pixels.
TEST_F(Primitives, MetafileTargetDrawsInWorldUnits)
{
    OutputDeviceCode = 7;
    // With this factor at 100, y becomes 100 - y before truncation: 20.2 gives 79.8 and then 79,
    // and 40 gives 60. The device height of 1000 plays no part.
    GetOutputSettings().plotScale = 100;
    RecordingDC dc;
    DrawSegment(&dc, &engine, 10.7f, 20.2f, 30, 40);
    EXPECT_EQ(dc.Calls(), (std::vector<std::string>{"MoveTo 10 79", "LineTo 30 60"}));
    dc.Clear();
    DrawArc(&dc, &engine, 60, 50, 40, 50, 50, 50, 10, 0, 180, 0, 0);
    // This has to be an ASSERT: front() and back() below are undefined on an empty list of calls.
    ASSERT_EQ(PolylineCounts(dc).size(), 1u);
    // Ten chords over 180 degrees are 18 degrees each, so the second point has x = 50 + 10 x cos
    // 18 = 59.5, truncated to 59.
    EXPECT_EQ(dc.Calls().front().substr(0, 21), "Polyline 11 60 50 59 "); // 10 chords, start at (60, 100 - 50)
    // Unlike a segment, the arc does set a pixel at its end, here (40, 50); matching only the
    // prefix leaves its colour open.
    EXPECT_EQ(dc.Calls().back().rfind("SetPixel 40 50", 0), 0u);
    OutputDeviceCode = 0;
    EXPECT_EQ(DrawSegment(nullptr, &engine, 0, 0, 1, 1), 0); // the screen needs a context
    EXPECT_EQ(DrawSegment(&dc, nullptr, 0, 0, 1, 1), 0);
}

// Each file code receives what its writer would be called with directly.
TEST_F(Primitives, DispatchReachesTheWriterOfTheActiveCode)
{
    // Both members are run through Records under the same code, one going through the dispatch and
    // the other naming the expected writer calls.
    struct Case
    {
        uint16_t code;
        std::function<void()> primitives;
        std::function<void()> writers;
    };
    // The context is null because a file code draws without one; the engine is still passed.
    const auto segment = [this] { DrawSegment(nullptr, &engine, 1, 2, 3, 4); };
    const auto bridged = [this] { DrawSegmentBridged(nullptr, &engine, 1, 2, 3, 4, 2, 1.5f); };
    // Starts at (20, 10), ends at (10, 0) and turns clockwise by 90 degrees around (10, 10), with
    // one bridge of width 2 that only some formats keep.
    const auto arc = [this] { DrawArc(nullptr, &engine, 20, 10, 10, 0, 10, 10, 10, 0, -90, 1, 2.0f); };
    const auto pen = [] { SelectPen(nullptr, 3); };
    const Case cases[] = {
        {1,
         [&] {
             pen();
             segment();
             bridged();
             arc();
         },
         [] {
             // HP-GL gets the pen as a record of its own, and the bridge values are dropped: the
             // plain and the bridged segment give the same line.
             HpglSelectPen(3);
             HpglLine(1, 2, 3, 4, 0);
             HpglLine(1, 2, 3, 4, 0);
             HpglArc(10, 10, 20, 10, 10, 0, -90, 0);
         }},
        {3,
         [&] {
             pen();
             segment();
             bridged();
             arc();
         },
         [] {
             // CF2 takes the pen with every entity and keeps the bridges: 0 and 0 for the plain
             // segment, 2 and 1.5 for the bridged one, 1 and 2.0 for the arc.
             Cf2Line(1, 2, 3, 4, 3, 0, 0);
             Cf2Line(1, 2, 3, 4, 3, 2, 1.5f);
             Cf2Arc(10, 10, 20, 10, 10, 0, -90, 3, 1, 2.0f);
         }},
        {5,
         [&] {
             pen();
             segment();
             bridged();
             arc();
         },
         [] {
             DxfLine(1, 2, 3, 4, 3);
             DxfLine(1, 2, 3, 4, 3);
             DxfArc(10, 10, 20, 10, 10, 0, -90, 3);
         }},
        {8,
         [&] {
             pen();
             segment();
             bridged();
             arc();
         },
         [] {
             // Two segments are drawn but one vertex call is expected, because the plain segment
             // writes nothing under this code, as the check after the loop confirms; the vertex
             // comes from the bridged one.
             DxfPolylineVertex(1, 2, 3, 4, 3);
             DxfPolylineArc(10, 10, 20, 10, 10, 0, 10, 0, -90, 3);
         }},
        {10,
         [&] {
             pen();
             segment();
             bridged();
             arc();
         },
         [] {
             AiLine(1, 2, 3, 4, 3);
             AiLine(1, 2, 3, 4, 3);
             // The cubic arc writer takes no pen argument, so the pen that SelectPen would have
             // left in the settings is set by hand before it.
             GetOutputSettings().currentPen = 3;
             OutputEllipseArcBezier(10, 10, 0, 10, -90, 0, 1, 1);
         }},
        {13,
         [&] {
             pen();
             segment();
             bridged();
             arc();
         },
         [] {
             Ddes2Line(1, 2, 3, 4, 3, 0, 0);
             Ddes2Line(1, 2, 3, 4, 3, 2, 1.5f);
             // The seventh argument is -10, the radius carrying the sign of the sweep, where the
             // CF2 arc takes the sweep of -90 itself.
             Ddes2Arc(10, 10, 20, 10, 10, 0, -10, 3, 1, 2.0f);
         }},
        {2,
         [&] {
             pen();
             segment();
             bridged();
             arc();
         },
         [] {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("code " + std::to_string(c.code));
        const std::string expected = Records(c.code, c.writers);
        // Two empty records would compare equal and prove nothing, so the writers must have
        // produced something; code 2 is exempt because nothing is expected from it.
        EXPECT_FALSE(expected.empty() && c.code != 2);
        EXPECT_EQ(Records(c.code, c.primitives), expected);
    }
    EXPECT_EQ(Records(8, segment), "");
}

TEST_F(Primitives, CurvesReachTheFilesAsChordsOrCubics)
{
    CBezierCurve chain;
    chain.AddSegment(0, 0, 30, 0, 10, 10, 20, 10);
    const std::vector<CJovPoint> polyline = chain.GetPolyline();
    // Guards the indexing of the first two points below and makes sure there is at least one chord
    // after the first.
    ASSERT_GT(polyline.size(), 2u);
    const auto output = [&] { OutputBezierCurve(nullptr, &engine, chain); };

    // Polyline DXF receives both ends of each chord, so every inner point is passed twice, once as
    // an end and once as a start.
    EXPECT_EQ(Records(8, output), Records(8, [&] {
                  for (size_t i = 1; i < polyline.size(); ++i)
                      DxfPolylineVertex(polyline[i - 1].GetX(), polyline[i - 1].GetY(), polyline[i].GetX(),
                                        polyline[i].GetY(), 0);
              }));
    // HP-GL gets both ends only for the first chord; each later chord adds just its new end point.
    EXPECT_EQ(Records(1, output), Records(1, [&] {
                  HpglLine(polyline[0].GetX(), polyline[0].GetY(), polyline[1].GetX(), polyline[1].GetY(), 0);
                  for (size_t i = 2; i < polyline.size(); ++i)
                      HpglLineTo(polyline[i].GetX(), polyline[i].GetY(), 0);
              }));
    // The plain EPS set-up (15) draws with code 4.
    EXPECT_EQ(Records(15, output), Records(15, [] { PsBezier(0, 0, 30, 0, 10, 10, 20, 10, 0); }));

    // Ellipses: the first chord and then its further points on HP-GL; nothing on polyline DXF.
    const auto ellipse = [&] { DrawEllipseArc(nullptr, &engine, 0, 0, 0, 1, 90, 0, 1); };
    const std::string hpgl = Records(1, ellipse);
    // One newline per chord means the first chord is a single line although it carries two points,
    // and that no other line may appear.
    EXPECT_EQ(std::count(hpgl.begin(), hpgl.end(), '\n'), ChordCount::EllipseArc(1, 90));
    EXPECT_EQ(Records(8, ellipse), "");

    // A NURBS of four control points is one cubic on PostScript only.
    const CJovPoint p[4] = {{0, 0}, {1, 2}, {3, 2}, {4, 0}};
    // The control points are given in curve order, while PsBezier takes both ends first: (0, 0)
    // and (4, 0), then (1, 2) and (3, 2).
    EXPECT_EQ(Records(15, [&] { OutputNurbsAsBezier(nullptr, &engine, p, 4); }),
              Records(15, [] { PsBezier(0, 0, 4, 0, 1, 2, 3, 2, 0); }));
    EXPECT_EQ(Records(5, [&] { OutputNurbsAsBezier(nullptr, &engine, p, 4); }), "");
    EXPECT_EQ(Records(15, [&] { OutputNurbsAsBezier(nullptr, &engine, p, 3); }), "");
}

TEST_F(Primitives, HpglPenChangesOnlyWhenThePenDiffers)
{
    const std::string records = Records(1, [] {
        SelectPen(nullptr, 2);
        SelectPen(nullptr, 2);
        // The repeated pen 2 writes nothing, so three selections leave two records. Pen 0 reaches
        // the writer as 0, yet the current pen held in the settings ends as 1.
        SelectPen(nullptr, 0);
        EXPECT_EQ(GetOutputSettings().currentPen, 1);
    });
    EXPECT_EQ(records, Records(1, [] {
                  HpglSelectPen(2);
                  HpglSelectPen(0);
              }));
}

// The head on a plot is "Traceur" / "texte" long whatever the zoom; on the screen 0.75 of the
// default text height in pixels.
TEST_F(Primitives, ArrowHeadsTakeThePlotLengthOnFiles)
{
    const auto barbs = [](float head) {
        // Copies head by value because the returned closure runs after barbs has finished. A head
        // of 10 puts the barb ends at x = 50 + 10 x cos 120 = 45 and y = -8.66, then 8.66.
        return [head] {
            DxfLine(0, 0, 50, 0, 0);
            for (const float a : {-120.0f, 120.0f})
                DxfLine(50, 0, 50 + head * static_cast<float>(std::cos(a * M_PI / 180.0)),
                        head * static_cast<float>(std::sin(a * M_PI / 180.0)), 0);
        };
    };
    const auto arrow = [this] { DrawDirectionArrow(nullptr, &engine, 0, 0, 0, 50); };
    EXPECT_EQ(Records(5, arrow), Records(5, barbs(10)));
    profile.WriteProfileString("Traceur", "texte", "4");
    // The window shrinks to 20 by 10 units, a hundredfold zoom, and the file still gets a head of
    // exactly 4, the length just written to the profile.
    engine.SetWindow(0, 0, 20, 10);
    EXPECT_EQ(Records(5, arrow), Records(5, barbs(4)));

    RecordingDC dc;
    DrawDirectionArrow(&dc, &engine, 0, 0, 0, 5); // 100 pixels per millimetre now
    ASSERT_EQ(dc.Lines().size(), 3u);
    const RecordingDC::Line& barb = dc.Lines()[1];
    // The tolerance allows for barb ends that fall on whole pixels. A head that followed the zoom
    // would be hundreds of pixels long.
    EXPECT_NEAR(std::hypot(barb.x2 - barb.x1, barb.y2 - barb.y1), 7.0, 1.5); // 0.75 x 10 pixels, truncated
}

TEST_F(Primitives, MarksAndCirclesAreOutlinesAroundTheirPoints)
{
    RecordingDC dc;
    DrawSquareMark(&dc, &engine, 100, 900, 3);
    EXPECT_EQ(dc.Calls(), (std::vector<std::string>{"MoveTo 97 97", "LineTo 97 103", "LineTo 103 103", "LineTo 103 97",
                                                    "LineTo 97 97"}));
    dc.Clear();
    // The last argument picks the unit of the radius, 0 for pixels and 1 for world units, which
    // agree at this scale. Equal start and end points make GDI's Arc draw the full circle.
    DrawCircleScreen(&dc, &engine, 100, 900, 2, 0);
    DrawCircleScreen(&dc, &engine, 100, 900, 5, 1);
    EXPECT_EQ(dc.Calls(),
              (std::vector<std::string>{"Arc 98 98 102 102 102 100 102 100", "Arc 95 95 105 105 105 100 105 100"}));
    dc.Clear();
    GetKernelState().endMarks = 1;
    EraseArcMarks(&dc, &engine, 100, 900, 10, 0, 90);
    // Eight lines are two square marks of four sides; highlighting draws twelve, one mark more.
    EXPECT_EQ(dc.Lines().size(), 8u); // the two ends only
    dc.Clear();
    HighlightArcMarks(&dc, &engine, 100, 900, 10, 0, 90);
    EXPECT_EQ(dc.Lines().size(), 12u);
}

// A point far out maps onto the ends of the device's integers: a circle's box stays there, in
// pixels or in world units.
TEST_F(Primitives, ScreenMarksFarOutStayAtTheEndsOfTheIntegers)
{
    RecordingDC dc;
    // The centre lands on 2147483647, so the left edge is 2 less while the right edge stays put;
    // adding 2 there would overflow a signed integer.
    DrawCircleScreen(&dc, &engine, 1e20f, 900, 2, 0);
    DrawCircleScreen(&dc, &engine, -1e20f, 900, 2, 0);
    // Here the radius is in world units, and a float of 1e20 does not change by adding or
    // subtracting 5, so top and bottom both map to the same end.
    DrawCircleScreen(&dc, &engine, 100, -1e20f, 5, 1);
    EXPECT_EQ(dc.Calls(), (std::vector<std::string>{
                              "Arc 2147483645 98 2147483647 102 2147483647 100 2147483647 100",
                              "Arc -2147483648 98 -2147483646 102 -2147483646 100 -2147483646 100",
                              "Arc 95 2147483647 105 2147483647 105 2147483647 105 2147483647",
                          }));
    // The squares of end marks and the reference mark likewise.
    dc.Clear();
    // x is held at the largest integer and y, which is flipped, at the smallest, so only the inner
    // half of the square remains: sides of 3 instead of 6.
    DrawSquareMark(&dc, &engine, 1e20f, 1e20f, 3);
    DrawReferenceMark(&dc, &engine, -1e20f, -1e20f);
    EXPECT_EQ(dc.Calls(), (std::vector<std::string>{
                              "MoveTo 2147483644 -2147483648",
                              "LineTo 2147483644 -2147483645",
                              "LineTo 2147483647 -2147483645",
                              "LineTo 2147483647 -2147483648",
                              "LineTo 2147483644 -2147483648",
                              "Arc -2147483648 2147483637 -2147483638 2147483647 -2147483648 2147483637 -2147483638 "
                              "2147483647",
                              "MoveTo -2147483648 2147483647",
                              "LineTo -2147483638 2147483647",
                              "LineTo -2147483638 2147483647",
                          }));
}

TEST_F(Primitives, GridLinesCrossTheViewAndEveryFifthIsThick)
{
    engine.SetDeviceSize(200, 100, 200.0f);
    engine.SetGrid(1, 10, 10);
    RecordingDC dc;
    DrawGridLines(&dc, &engine);
    int32_t vertical = 0, horizontal = 0, thick = 0;
    for (const RecordingDC::Line& line : dc.Lines())
    {
        if (line.x1 == line.x2)
        {
            ++vertical;
            EXPECT_EQ(line.y1, 0);
            EXPECT_EQ(line.y2, 100);
        }
        else
        {
            ++horizontal;
            EXPECT_EQ(line.x2, 200);
        }
        // The comparison adds 1 for each line drawn with a pen of width 2, in both directions
        // together.
        thick += line.pen.GetWidth() == 2;
    }
    EXPECT_EQ(vertical, 22); // 200 / 10 + 1, plus one
    EXPECT_EQ(horizontal, 12);
    EXPECT_EQ(thick, 5 + 3); // x 0, 50, 100, 150, 200; y 0, 50, 100
    EXPECT_EQ(dc.GetCurrentPen().GetWidth(), GetLinePen(15, 0).GetWidth());

    engine.SetGrid(1, 0, 10); // a step that would never advance draws nothing
    dc.Clear();
    EXPECT_EQ(DrawGridLines(&dc, &engine), 0);
    EXPECT_TRUE(dc.Lines().empty());
}

// Three thousand million steps of one from the origin: more steps than an integer counts, and
// finer than the window's coordinates there. No column is drawn; the rows, near the origin, are.
TEST_F(Primitives, GridLinesOfAWindowFarOutAreLeftOutOnThatAxisOnly)
{
    engine.SetDeviceSize(200, 100, 200.0f);
    // Floats near 3.0e9 lie 256 apart, so adding a step of 1 gives back the same value and a loop
    // advancing that way would never end.
    engine.SetWindow(3.0e9f, 0.0f, 3.0e9f + 2000.0f, 1000.0f);
    engine.SetGrid(1, 1, 100);
    RecordingDC dc;
    // The return is still 1, since the rows at steps of 100 from y = 0 are drawn even though the
    // columns are left out.
    EXPECT_EQ(DrawGridLines(&dc, &engine), 1);
    int32_t horizontal = 0;
    for (const RecordingDC::Line& line : dc.Lines())
    {
        EXPECT_NE(line.x1, line.x2) << "a column at " << line.x1;
        horizontal += line.y1 == line.y2;
    }
    EXPECT_GT(horizontal, 0);
}

TEST_F(Primitives, NumbersAreCentredOnTheirBaselineAndTheContextKeepsItsAlignment)
{
    RecordingDC dc;
    DrawNumberAt(&dc, &engine, 42, 100, 900);
    DrawLabelAt(&dc, &engine, "X", 10, 990);
    // The number sets its alignment and puts back 0 after the text, while the label never touches
    // the alignment. Each turns the background mode to 1 for its text and leaves it at 2.
    EXPECT_EQ(dc.Calls(), (std::vector<std::string>{"SetTextAlign 30", "SetBkMode 1", "TextOut 100 100 42",
                                                    "SetBkMode 2", "SetTextAlign 0", "SetMapMode 1", "SetBkMode 1",
                                                    "TextOut 10 10 X", "SetBkMode 2"}));
}
