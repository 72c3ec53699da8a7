/*
 * Draws a Bezier chain into a recording device context and checks the recorded calls for curve
 * pieces, gap lines, circles and handles. The fixture resets the program context, loads the pens
 * and sets up a horizontal chain at a round scale, so expected pixels can be worked out by hand.
 * Each test then draws into a context of its own and compares positions, call counts or whole call
 * texts.
 */
#include <Services/ProgramContextReset.h>
#include <Database/CBezierCurve.h>
#include <Output/CEG.h>
#include <Output/KernelState.h>
#include <Output/PenTables.h>
#include <TestSupport/RecordingDC.h>

#include "BezierFixtures.h"
#include "DatabaseFixtures.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using TestSupport::RecordingDC;

namespace
{
// A straight chain 400 mm long whose 33 polyline points (definition 6) lie 12.5 mm apart, drawn
// at ten pixels per millimetre.
class BridgedDrawing : public ProgramProfileTest
{
protected:
    BridgedDrawing()
    {
        // The members are built before this body runs, so the reset comes after definition 6 has
        // been set up.
        ResetProgramContext();
        LoadParamPen(); // pens 1 and 16 of different colours
        // Handles at one and two thirds of the way make x linear in the curve parameter, which is
        // what spaces the points evenly.
        chain.AddSegment(0, 50, 400, 50, 400.0f / 3, 50, 800.0f / 3, 50);
        engine.SetDeviceSize(4000, 1000, 400.0f);
    }
    ~BridgedDrawing() override { ResetProgramContext(); }

    struct Polyline
    {
        int32_t count, firstX, lastX;
    };
    // The polylines the context received: point count and the x of their first and last points.
    static std::vector<Polyline> Polylines(const RecordingDC& dc)
    {
        std::vector<Polyline> result;
        for (const std::string& call : dc.Calls())
        {
            if (call.rfind("Polyline ", 0) != 0)
                continue;
            // Skips the nine characters of the prefix. "Polyline 2 0 500 4000 500" gives count 2,
            // firstX 0 and lastX 4000.
            std::istringstream in(call.substr(9));
            Polyline p{};
            in >> p.count;
            int32_t x = 0, y = 0;
            for (int32_t i = 0; i < p.count && in >> x >> y; ++i)
            {
                if (i == 0)
                    p.firstX = x;
                p.lastX = x;
            }
            result.push_back(p);
        }
        return result;
    }
    static int32_t Count(const RecordingDC& dc, const std::string& prefix)
    {
        int32_t n = 0;
        // Searching backwards from position 0 can match only at the start of the call, so this
        // counts prefixes; each match adds 1.
        for (const std::string& call : dc.Calls())
            n += call.rfind(prefix, 0) == 0;
        return n;
    }

    // Declared first, so it is in place before chain and engine are built and outlives both.
    ScopedDefinition definition{6};
    CBezierCurve chain;
    CEG engine;
};
} // namespace

TEST_F(BridgedDrawing, PiecesLieBetweenTheGaps)
{
    struct Case
    {
        const char* what;
        std::vector<float> table;
        std::vector<Polyline> pieces;
        std::vector<int32_t> gapXs; // start and end of each gap line, in pixels
    };
    // A table holds the number of gaps, then for each its start as a fraction of the chain and its
    // length in millimetres. {1, 0.5f, 100} starts at 0.5 * 400 = 200 mm, pixel 2000, and ends at
    // 300 mm, pixel 3000. The gap at 0.9 would reach 460 mm, so it is cut at the chain's end,
    // pixel 4000, and no piece follows it.
    const Case cases[] = {
        {"no gap", {0}, {{33, 0, 4000}}, {}},
        {"a quarter gap at the middle", {1, 0.5f, 100}, {{17, 0, 2000}, {9, 3000, 4000}}, {2000, 3000}},
        {"a gap starting within 0.1 of a point",
         {1, 200.05f / 400, 50},
         {{17, 0, 2000}, {13, 2500, 4000}},
         {2000, 2500}},
        {"a gap starting between points", {1, 0.5005f, 50}, {{18, 0, 2002}, {5, 2502, 4000}}, {2002, 2502}},
        {"a gap past the end", {1, 0.9f, 100}, {{30, 0, 3600}}, {3600, 4000}},
        {"two gaps",
         {2, 0.25f, 50, 0.75f, 50},
         {{9, 0, 1000}, {6, 1500, 3000}, {5, 3500, 4000}},
         {1000, 1500, 3000, 3500}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        RecordingDC dc;
        // Starting from pen 1 makes the closing check for pen 16 show that the drawing itself
        // changed the pen.
        dc.SelectPen(GetLinePen(1, 0));
        dc.Clear();
        chain.DrawWithBridges(&dc, &engine, c.table.data(), true, false);
        const std::vector<Polyline> pieces = Polylines(dc);
        // Fatal, because the loop below indexes both lists by the size of one.
        ASSERT_EQ(pieces.size(), c.pieces.size());
        for (size_t i = 0; i < pieces.size(); ++i)
        {
            EXPECT_EQ(pieces[i].firstX, c.pieces[i].firstX) << "piece " << i;
            EXPECT_EQ(pieces[i].lastX, c.pieces[i].lastX) << "piece " << i;
        }
        // The gaps are drawn after the pieces, in pen 16.
        std::vector<int32_t> gapXs;
        // Gap lines are recognised by colour, which is why the fixture needs pens 1 and 16 to
        // differ. On a horizontal chain a line with equal x values cannot span a gap.
        for (const RecordingDC::Line& line : dc.Lines())
            if (line.pen.GetColour() == GetLinePen(16, 0).GetColour() && line.x1 != line.x2)
                gapXs.insert(gapXs.end(), {line.x1, line.x2});
        EXPECT_EQ(gapXs, c.gapXs);
        EXPECT_EQ(dc.GetCurrentPen().GetColour(), GetLinePen(16, 0).GetColour());
    }
}

TEST_F(BridgedDrawing, FlagsChooseGapLinesAndEndMarks)
{
    const std::vector<float> table{1, 0.5f, 100};
    struct Case
    {
        bool gaps, marks;
        int32_t lines, circles;
    };
    for (const Case& c :
         {Case{false, false, 0, 0}, Case{true, false, 1, 0}, Case{false, true, 0, 2}, Case{true, true, 1, 2}})
    {
        RecordingDC dc;
        chain.DrawWithBridges(&dc, &engine, table.data(), c.gaps, c.marks);
        EXPECT_EQ(Count(dc, "LineTo"), c.lines) << c.gaps << c.marks;
        EXPECT_EQ(Count(dc, "Arc"), c.circles) << c.gaps << c.marks;
        // Circles of one millimetre: ten pixels.
        if (c.marks)
        {
            // The box from 1990 to 2010 and 490 to 510 is centred on the gap's start, pixel (2000,
            // 500). Equal start and end points make Arc draw the full circle.
            EXPECT_NE(std::find(dc.Calls().begin(), dc.Calls().end(), "Arc 1990 490 2010 510 2010 500 2010 500"),
                      dc.Calls().end());
        }
        // Pen 16 is left selected even when both flags are off.
        EXPECT_EQ(dc.GetCurrentPen().GetColour(), GetLinePen(16, 0).GetColour());
    }
    RecordingDC dc;
    chain.DrawWithBridges(&dc, &engine, nullptr, true, true);
    EXPECT_EQ(Polylines(dc).size(), 1u);
    EXPECT_EQ(dc.Calls().size(), 1u); // no pen change without a table
    // A null context must simply be survived, and an empty chain must draw nothing; dc is not
    // cleared, so its single call is still the polyline from above.
    chain.DrawWithBridges(nullptr, &engine, table.data(), true, true);
    CBezierCurve().DrawWithBridges(&dc, &engine, table.data(), true, true);
    EXPECT_EQ(dc.Calls().size(), 1u);
}

TEST_F(BridgedDrawing, ControlsShowNodesAndHandlesOrOnlyTheEnds)
{
    // The second segment starts where the first ends, so the two share a node. That leaves one
    // starting node plus two handles and an end node per segment, seven circles, and one line per
    // handle.
    chain.AddSegment(400, 50, 400, 150, 450, 50, 450, 150);
    RecordingDC dc;
    chain.DrawControls(&dc, &engine);
    EXPECT_EQ(Count(dc, "Arc"), 1 + 2 * 3);
    EXPECT_EQ(Count(dc, "LineTo"), 2 * 2);

    GetKernelState().alwaysShowControls = 1;
    dc.Clear();
    chain.DrawControls(&dc, &engine);
    // Just the chain's two ends remain, in boxes four pixels wide, with no handle lines. Pixel y
    // runs downwards from the device height of 1000, so the end at y = 150 mm lands at 1000 - 1500
    // = -500.
    EXPECT_EQ(dc.Calls(), (std::vector<std::string>{"Arc -2 498 2 502 2 500 2 500",
                                                    "Arc 3998 -502 4002 -498 4002 -500 4002 -500"}));
}
