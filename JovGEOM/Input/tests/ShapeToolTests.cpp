// The segment and shape tools driven by scripted clicks on an offscreen view: what each creates,
// the imposed length, the construction lines, the end point of the single segment, the undo
// states, the band callbacks, and the drawing written as DXF and read back by ezdxf.
#include "InputLoopFixture.h"

#include <Input/ShapeTools.h>

#include <Compound/CBddSurfUtile.h>
#include <Database/CBddSeg.h>
#include <Database/CSuperBase.h>
#include <Output/LineType.h>
#include <DatabaseFixtures.h>
#include <Des99Format/Des99Format.h>
#include <Files/GestFic.h>
#include <Geometry/MathFunctions.h>
#include <Input/SharedEntityCount.h>
#include <Database/CurrentBase.h>
#include <Compound/CUndoRedo.h>
#include <TestSupport/RecordingDC.h>
#include <TestSupport/RunProcess.h>
#include <TestSupport/StatusRecorder.h>
#include <TestSupport/TraceFile.h>

#include <QCoreApplication>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
using ShapePoint = InputLoopFixture::WorldPoint;
// Escape in place of a click.
constexpr ShapePoint Stop{NAN, NAN};

// End points in world units. A Seg written without a line type gets 0, which suits the band test,
// as that one compares coordinates alone.
struct Seg
{
    float x1, y1, x2, y2;
    LineType lineType = 0;
};

// Two pixels to a unit over x -50 .. 150 and y -50 .. 100; current layer 4, group 2, line type
// CUT.
class ShapeTool : public ProgramProfileTest, public InputLoopFixture
{
public:
    // The imposed values and the shared count are cleared because they steer or record what the
    // tools do: a leftover length would place a second point without a click.
    ShapeTool() : InputLoopFixture(400, 300, -50.0f, -50.0f, 2.0f)
    {
        engine.SetCurrentLayer(4);
        engine.SetCurrentGroup(2);
        engine.SetCurrentLineType(LineTypes::Cut);
        engine.SetImposedDimension(0.0f);
        engine.SetImposedDirection(0.0f);
        SharedEntityCount() = 0;
    }

    // The segments of db from key first on, as end points in the order of their direction.
    std::vector<Seg> Segments(int32_t first = 1)
    {
        // Keys start at 1 and the expected lists follow them, so the order of creation is checked
        // as well. Entities of other types are passed over.
        std::vector<Seg> out;
        for (int32_t key = first; key <= db.GetCount(); ++key)
        {
            CBdd* e = db.GetEntityAt(key);
            if (e->GetType() != des99::kTypeSegment)
                continue;
            Seg s{};
            // A segment is stored as middle, angle and half length, the last read through
            // GetRadius: middle (5, 0), angle 0 and 5 give (0, 0) to (10, 0).
            SegmentEndsFromMiddle(e->GetX(), e->GetY(), e->GetAngle(), e->GetRadius(), &s.x1, &s.y1, &s.x2, &s.y2);
            s.lineType = e->GetLineType();
            out.push_back(s);
        }
        return out;
    }

    CSuperBase db;
    // Held by pointer so that a test can swap in an empty history between its cases.
    std::unique_ptr<CUndoRedo> undo = std::make_unique<CUndoRedo>();
};

// Compares position by position in the list, but takes a segment drawn from either end as the
// same, within 1e-4 per coordinate.
void ExpectSegments(const std::vector<Seg>& got, const std::vector<Seg>& want)
{
    // Leaves this helper on a mismatch, before got[i] could run past the end; the calling test
    // goes on.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i)
    {
        SCOPED_TRACE(i);
        const Seg& g = got[i];
        const Seg& w = want[i];
        // Either way round.
        const bool same = std::fabs(g.x1 - w.x1) < 1e-4f && std::fabs(g.y1 - w.y1) < 1e-4f &&
                          std::fabs(g.x2 - w.x2) < 1e-4f && std::fabs(g.y2 - w.y2) < 1e-4f;
        const bool reversed = std::fabs(g.x1 - w.x2) < 1e-4f && std::fabs(g.y1 - w.y2) < 1e-4f &&
                              std::fabs(g.x2 - w.x1) < 1e-4f && std::fabs(g.y2 - w.y1) < 1e-4f;
        EXPECT_TRUE(same || reversed) << g.x1 << "," << g.y1 << " - " << g.x2 << "," << g.y2;
        EXPECT_EQ(g.lineType, w.lineType);
    }
}
} // namespace

TEST_F(ShapeTool, EachToolCreatesItsShapeFromTheClicks)
{
    using Tool = std::function<int32_t(ShapeTool&)>;
    const LineType cut = LineTypes::Cut;
    const LineType crease = LineTypes::Crease;
    const struct
    {
        const char* name;
        Tool tool;
        // Stop refuses the point being asked for, and the tool asks for a first point again. In
        // the segments case the lone (5, 5) is dropped and has to be clicked anew; in the polyline
        // the chain ends, so (-10, 15) is not joined to (40, 40). The parallelogram takes two
        // opposite corners, then a third: the fourth is (0 + 10 - 10, 0 + 10 - 0) = (0, 10).
        std::vector<ShapePoint> clicks;
        // The two-type pair tools put lines on both sides of the reference at the distance of the
        // third click, 11.5, and a second pair 1.5 nearer, at 10. The side of the click does not
        // change the order: the line to the right of the reference direction comes first, at y =
        // -11.5 for a reference along x and at x = 11.5 for one along y.
        std::vector<Seg> segments;
        // One state per creation: the four sides of a rectangle share one, while a polyline
        // records one per segment. The pair tools take no history, so their lists are empty.
        std::vector<std::string> undoLabels;
        // What the tool adds to SharedEntityCount, in segments; the pair tools leave it at 0.
        int32_t counted;
    } cases[] = {
        {"rectangle",
         [](ShapeTool& t) { return RectangleTool(t.view.get(), &t.engine, &t.db, t.undo.get(), 0, 0, 0, 0); },
         {{0, 0}, {10, 5}},
         {{0, 0, 10, 0, cut}, {10, 0, 10, 5, cut}, {10, 5, 0, 5, cut}, {0, 0, 0, 5, cut}},
         {"Rectangle"},
         4},
        {"parallelogram",
         [](ShapeTool& t) { return ParallelogramTool(t.view.get(), &t.engine, &t.db, t.undo.get(), 0, 0, 0, 0); },
         {{0, 0}, {10, 10}, {10, 0}},
         {{0, 0, 10, 0, cut}, {10, 0, 10, 10, cut}, {10, 10, 0, 10, cut}, {0, 0, 0, 10, cut}},
         {"Parallelogram"},
         4},
        {"segments: a stopped second point makes nothing",
         [](ShapeTool& t) { return SegmentsTool(t.view.get(), &t.engine, &t.db, t.undo.get(), 0, 0, 0, 0); },
         {{0, 0}, {20, 10}, {5, 5}, Stop, {5, 5}, {5, 25}},
         {{0, 0, 20, 10, cut}, {5, 5, 5, 25, cut}},
         {"Segment", "Segment"},
         2},
        {"polyline",
         [](ShapeTool& t) { return PolylineTool(t.view.get(), &t.engine, &t.db, t.undo.get(), 0, 0, 0, 0); },
         {{0, 0}, {20, 0}, {20, 15}, {-10, 15}, Stop, {40, 40}, {40, 60}},
         {{0, 0, 20, 0, cut}, {20, 0, 20, 15, cut}, {20, 15, -10, 15, cut}, {40, 40, 40, 60, cut}},
         {"Polyline", "Polyline", "Polyline", "Polyline"},
         4},
        {"crease and cut pairs",
         [](ShapeTool& t) { return CreaseAndCutPairsTool(t.view.get(), &t.engine, &t.db, 0, 0, 0, 0); },
         {{0, 0}, {20, 0}, {7, 11.5f}},
         {{0, -11.5f, 20, -11.5f, crease}, {0, 11.5f, 20, 11.5f, crease}, {0, -10, 20, -10, cut}, {0, 10, 20, 10, cut}},
         {},
         0},
        {"cut and crease pairs, offset below the reference",
         [](ShapeTool& t) { return CutAndCreasePairsTool(t.view.get(), &t.engine, &t.db, 0, 0, 0, 0); },
         {{0, 0}, {0, 20}, {-11.5f, 3}},
         {{11.5f, 0, 11.5f, 20, cut}, {-11.5f, 0, -11.5f, 20, cut}, {10, 0, 10, 20, crease}, {-10, 0, -10, 20, crease}},
         {},
         0},
        {"parallel cuts",
         [](ShapeTool& t) { return ParallelCutsTool(t.view.get(), &t.engine, &t.db, 0, 0, 0, 0); },
         {{0, 0}, {20, 0}, {30, -4}},
         {{0, -4, 20, -4, cut}, {0, 4, 20, 4, cut}},
         {},
         0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // One fixture serves the whole table, so drawing, history and count start afresh for each
        // case.
        db.RemoveAll();
        undo = std::make_unique<CUndoRedo>();
        SharedEntityCount() = 0;
        EXPECT_EQ(Drive(c.clicks, [&] { return c.tool(*this); }), 1);
        ExpectSegments(Segments(), c.segments);
        ASSERT_EQ(undo->GetStateCount(), static_cast<int32_t>(c.undoLabels.size()));
        for (std::size_t i = 0; i < c.undoLabels.size(); ++i)
            EXPECT_EQ(undo->GetLabel(static_cast<int32_t>(i)), c.undoLabels[i]);
        if (!c.undoLabels.empty())
        {
            // The last state must hold as many entities as the finished drawing, so a state
            // recorded before its shape was added would fail here.
            EXPECT_EQ(undo->GetState(static_cast<int32_t>(c.undoLabels.size()) - 1)->GetCount(), db.GetCount());
        }
        EXPECT_EQ(SharedEntityCount(), c.counted);
        // The tools were given 0 for layer, group and line type, which stands for the current
        // values of the engine.
        for (int32_t key = 1; key <= db.GetCount(); ++key)
        {
            EXPECT_EQ(db.GetEntityAt(key)->GetLayer(), 4);
            EXPECT_EQ(db.GetEntityAt(key)->GetGroup(), 2);
            EXPECT_EQ(db.GetEntityAt(key)->IsHidden(), 0);
        }
        // Nothing of the bands is left over the drawing.
        EXPECT_EQ(OverlayPixels(), 0);
    }
}

TEST_F(ShapeTool, AStopBeforeAnyShapeAnswersZeroAndMissingArgumentsAreTraced)
{
    // One click for a tool that takes two, then two clicks for one that takes three: an unfinished
    // shape leaves nothing in the drawing.
    EXPECT_EQ(Drive({{0, 0}}, [&] { return RectangleTool(view.get(), &engine, &db, undo.get(), 0, 0, 0, 0); }), 0);
    EXPECT_EQ(
        Drive({{0, 0}, {5, 5}}, [&] { return ParallelogramTool(view.get(), &engine, &db, undo.get(), 0, 0, 0, 0); }),
        0);
    EXPECT_EQ(db.GetCount(), 0);

    TestSupport::TraceFile trace;
    CWnd plainWindow;
    EXPECT_EQ(SegmentsTool(nullptr, &engine, &db, nullptr, 0, 0, 0, 0), 0);
    EXPECT_EQ(PolylineTool(view.get(), nullptr, &db, nullptr, 0, 0, 0, 0), 0);
    EXPECT_EQ(ParallelCutsTool(view.get(), &engine, nullptr, 0, 0, 0, 0), 0);
    EXPECT_EQ(UsefulSurfaceTool(&plainWindow, &engine, &db, 0, 0, 0), 0);
    EXPECT_EQ(CreateSegmentEntity(0, 0, 1, 1, nullptr, nullptr, &db, 0, 0, 0), 0);
    EXPECT_EQ(CreateUsefulSurface(0, 0, 1, 1, nullptr, &engine, nullptr, 0, 0, 0), 0);
    EXPECT_EQ(db.GetCount(), 0);
    // Six calls but three lines: the plain window and the two Create functions answer 0 without a
    // trace. The texts must match exactly, down to the blank that ends the second.
    EXPECT_EQ(trace.Lines(),
              (std::vector<std::string>{"1: Dans SegmentsTool pCWnd est nul", "2: Dans PolylineTool pEG est nul ",
                                        "3: Dans ParallelCutsTool pSB est nul"}));
}

TEST_F(ShapeTool, AnImposedLengthPlacesTheSecondPointOnce)
{
    engine.SetImposedDimension(20.0f);
    engine.SetImposedDirection(90.0f);
    // The click at (5, 0) is completed by length 20 at 90 degrees, ending at (5, 20). Both imposed
    // values then fall back to 0, so the next two clicks make an ordinary segment: three clicks,
    // two segments.
    EXPECT_EQ(Drive({{5, 0}, {10, 0}, {30, 0}},
                    [&] { return SegmentsTool(view.get(), &engine, &db, undo.get(), 0, 0, 0, 0); }),
              1);
    ExpectSegments(Segments(), {{5, 0, 5, 20, LineTypes::Cut}, {10, 0, 30, 0, LineTypes::Cut}});
    EXPECT_EQ(engine.GetImposedDimension(), 0.0f);
    EXPECT_EQ(engine.GetImposedDirection(), 0.0f);

    // The pair tools take the imposed length as their offset and leave it set.
    db.RemoveAll();
    engine.SetImposedDimension(3.0f);
    // Two clicks are enough, as the 3 replaces the third one: a reference at y = 0 gives y = -3
    // and y = 3.
    EXPECT_EQ(Drive({{0, 0}, {10, 0}}, [&] { return ParallelCutsTool(view.get(), &engine, &db, 0, 0, 0, 0); }), 1);
    ExpectSegments(Segments(), {{0, -3, 10, -3, LineTypes::Cut}, {0, 3, 10, 3, LineTypes::Cut}});
    EXPECT_EQ(engine.GetImposedDimension(), 3.0f);
}

TEST_F(ShapeTool, ConstructionLinesAreInfiniteUnlessStraightSegmentsAreSet)
{
    const struct
    {
        int32_t lineType;
        int32_t straight;
        // What GetRadius returns for a segment from x = 0 to x = 10: half its length, 5, or the
        // infinite value. The middle stays at x = 5 either way.
        float halfLength;
    } cases[] = {{LineTypes::Construction, 0, des99::kInfiniteRadius},
                 {LineTypes::Construction, 1, 5.0f},
                 {LineTypes::Cut, 0, 5.0f},
                 {0, 0, 5.0f}}; // the current line type, CUT
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.lineType) + " " + std::to_string(c.straight));
        // Must be in place before the tool runs. With 0 a construction line becomes infinite, with
        // 1 it keeps its clicked length; a CUT line keeps it with 0 too.
        profile.WriteProfileInt("Construction", "Segment droite", c.straight);
        db.RemoveAll();
        // Layer 7 and group 3 override the engine's 4 and 2, while a line type of 0 falls back on
        // its CUT. The history may be null.
        EXPECT_EQ(Drive({{0, 0}, {10, 0}},
                        [&] { return SegmentsTool(view.get(), &engine, &db, nullptr, 0, 7, 3, c.lineType); }),
                  1);
        ASSERT_EQ(db.GetCount(), 1);
        CBdd* line = db.GetEntityAt(1);
        EXPECT_EQ(line->GetRadius(), c.halfLength);
        EXPECT_EQ(line->GetX(), 5.0f);
        EXPECT_EQ(line->GetLayer(), 7);
        EXPECT_EQ(line->GetGroup(), 3);
        EXPECT_EQ(line->GetLineType(), c.lineType != 0 ? c.lineType : LineTypes::Cut);
    }
}

TEST_F(ShapeTool, TheSingleSegmentReportsItsEndWhereverItLies)
{
    const struct
    {
        std::vector<ShapePoint> clicks;
        bool made;
        ShapePoint end;
    } cases[] = {
        {{{-5, 0}, {5, 0}}, true, {5, 0}},  // centred on the origin
        {{{0, 2}, {0, 8}}, true, {0, 8}},   // on the y axis
        {{{1, 2}, {7, 10}}, true, {7, 10}}, // anywhere
        {{{1, 2}}, false, {-1, -1}},        // the second point stopped
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.clicks.size());
        db.RemoveAll();
        SharedEntityCount() = 0;
        // Start values that differ from the clicked ends, so the last case shows that a stopped
        // tool leaves x and y as they were.
        float x = -1.0f;
        float y = -1.0f;
        CBdd* made = Drive(c.clicks, [&] { return SingleSegmentTool(view.get(), &engine, &db, 0, 0, 0, 0, &x, &y); });
        EXPECT_EQ(made != nullptr, c.made);
        EXPECT_EQ(db.GetCount(), c.made ? 1 : 0);
        // The end is the second click even where zeros occur: from (-5, 0) to (5, 0) the middle is
        // the origin, and from (0, 2) to (0, 8) the end has x = 0.
        EXPECT_EQ(x, c.end.x);
        EXPECT_EQ(y, c.end.y);
        // Unlike SegmentsTool, this tool leaves the shared count alone.
        EXPECT_EQ(SharedEntityCount(), 0);
    }
}

TEST_F(ShapeTool, TheUsefulSurfaceSpansTheTwoCorners)
{
    // The first two clicks go from upper right to lower left, yet the surface starts at its lower
    // left corner, (10, 5), and measures 30 - 10 = 20 by 20 - 5 = 15. The other two clicks show
    // that the tool carries on after a surface.
    EXPECT_EQ(Drive({{30, 20}, {10, 5}, {0, 0}, {4, 4}},
                    [&] { return UsefulSurfaceTool(view.get(), &engine, &db, 0, 0, 0); }),
              1);
    ASSERT_EQ(db.GetCount(), 2);
    auto* surface = dynamic_cast<CBddSurfUtile*>(db.GetEntityAt(1));
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->GetX(), 10.0f);
    EXPECT_EQ(surface->GetY(), 5.0f);
    EXPECT_EQ(surface->GetWidth(), 20.0f);
    EXPECT_EQ(surface->GetHeight(), 15.0f);
    // The surface gets AXIS although the current line type is CUT; its layer does follow the
    // engine.
    EXPECT_EQ(surface->GetLineType(), LineTypes::Axis);
    EXPECT_EQ(surface->GetLayer(), 4);
    EXPECT_EQ(SharedEntityCount(), 2);
}

TEST(RubberBandShape, CopiesWhatTheCountSaysWithinBounds)
{
    // Element 0 is the count and includes itself. The array is shared and later checks rely on
    // what earlier calls left, so the order of the calls matters. Here 150 values are cut to 100,
    // yet element 0 is copied as given.
    std::vector<float> many(150, 7.0f);
    many[0] = 150.0f;
    EXPECT_EQ(SetRubberBandShape(many.data(), 150), 100);
    EXPECT_EQ(RubberBandShape[0], 150.0f);
    EXPECT_EQ(RubberBandShape[99], 7.0f);
    EXPECT_EQ(SetRubberBandShape({5.0f, 1, 2, 3, 4, 99}), 5);
    EXPECT_EQ(RubberBandShape[4], 4.0f);
    // Still the 7 of the first call: a count of 5 copies elements 0 to 4 and leaves out the sixth
    // value given, 99.
    EXPECT_EQ(RubberBandShape[5], 7.0f);
    EXPECT_EQ(SetRubberBandShape({9.0f, 1, 2}), 3); // no more than given
    // A count below 1, one that is not a number and a null pointer copy nothing.
    EXPECT_EQ(SetRubberBandShape({0.5f}), 0);
    EXPECT_EQ(SetRubberBandShape({NAN, 1}), 0);
    EXPECT_EQ(SetRubberBandShape(nullptr, 3), 0);
}

TEST(ShapeBands, EachCallbackDrawsItsShapeOnlyForItsCount)
{
    CEG engine;
    engine.SetDeviceSize(400, 300, 200.0f);
    engine.SetWindow(-50, -50, 150, 100);
    TestSupport::StatusRecorder status;
    using Band = void (*)(float, float, float, float, CEG*, CDC*);
    const struct
    {
        const char* name;
        Band band;
        // Goes into RubberBandShape, whose first value is the count a callback checks before
        // drawing: 3 for the rectangle, 5 for the parallel pair. The fixed rectangle finds its
        // size there, 4 by 2, and sets its lower left corner at the cursor, so it reaches from
        // (10, 5) to (14, 7).
        std::vector<float> shape;
        ShapePoint anchor, cursor;
        // In the order and direction of drawing, both of which count here, unlike in
        // ExpectSegments.
        std::vector<Seg> lines; // world units
    } cases[] = {
        {"rectangle",
         &RectangleBandCallback,
         {3, 0, 0},
         {0, 0},
         {10, 5},
         {{0, 0, 0, 5}, {0, 5, 10, 5}, {10, 5, 10, 0}, {10, 0, 0, 0}}},
        {"rectangle, wrong count", &RectangleBandCallback, {5, 0, 0, 1, 1}, {0, 0}, {10, 5}, {}},
        {"fixed rectangle",
         &FixedRectangleBandCallback,
         {3, 4, 2},
         {0, 0},
         {10, 5},
         {{10, 5, 10, 7}, {10, 7, 14, 7}, {14, 7, 14, 5}, {14, 5, 10, 5}}},
        {"parallelogram",
         &ParallelogramBandCallback,
         {5, 0, 0, 10, 10},
         {10, 10},
         {10, 0},
         {{0, 0, 10, 0}, {10, 0, 10, 10}, {10, 10, 0, 10}, {0, 10, 0, 0}}},
        {"parallel pair",
         &ParallelPairBandCallback,
         {5, 0, 0, 20, 0},
         {20, 0},
         {7, 11.5f},
         {{0, -11.5f, 20, -11.5f}, {0, 11.5f, 20, 11.5f}}},
        {"parallel pair, wrong count", &ParallelPairBandCallback, {3, 0, 0}, {20, 0}, {7, 11.5f}, {}},
        {"status only", &ShapeStatusCallback, {3, 0, 0}, {0, 0}, {10, 5}, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetRubberBandShape(c.shape.data(), static_cast<int32_t>(c.shape.size()));
        TestSupport::RecordingDC dc;
        c.band(c.anchor.x, c.anchor.y, c.cursor.x, c.cursor.y, &engine, &dc);
        ASSERT_EQ(dc.Lines().size(), c.lines.size());
        for (std::size_t i = 0; i < c.lines.size(); ++i)
        {
            const auto& l = dc.Lines()[i];
            // Converted by the engine the callback was given, so the comparison can be exact in
            // pixels.
            EXPECT_EQ(l.x1, engine.WorldToDeviceX(c.lines[i].x1)) << i;
            EXPECT_EQ(l.y1, engine.WorldToDeviceY(c.lines[i].y1)) << i;
            EXPECT_EQ(l.x2, engine.WorldToDeviceX(c.lines[i].x2)) << i;
            EXPECT_EQ(l.y2, engine.WorldToDeviceY(c.lines[i].y2)) << i;
        }
    }
    // The rectangle's size in its status text, the default one or the one set.
    status.texts.clear();
    SetRubberBandShape({3, 0, 0});
    TestSupport::RecordingDC dc;
    SetShapeStatusString(-1);
    // The size is measured from the anchor and not from the corner in the shape: 11 - 1 = 10 and 6
    // - 1 = 5, where (0, 0) would give 11 and 6.
    RectangleBandCallback(1, 1, 11, 6, &engine, &dc);
    // Other wording for the same two numbers: the height 5 now stands after Angle.
    SetShapeStatusString(3013);
    RectangleBandCallback(1, 1, 11, 6, &engine, &dc);
    // The setting lasts beyond a call, so it goes back to the default before the next band and for
    // later tests.
    SetShapeStatusString(-1);
    SegmentBandCallback(0, 0, 0, 10, &engine, &dc);
    EXPECT_EQ(status.Messages(), (std::vector<std::string>{"Second point  10.00  5.00", "Length 10.00  Angle 5.00",
                                                           "Length 10.00  Angle 90.00"}));
}

// The shapes the tools made, written by the DXF route and read back by ezdxf.
TEST_F(ShapeTool, TheExportedDrawingHoldsTheLinesOnTheirLayers)
{
    EXPECT_EQ(Drive({{0, 0}, {10, 5}}, [&] { return RectangleTool(view.get(), &engine, &db, nullptr, 0, 0, 0, 0); }),
              1);
    // The third click is 11.5 away from the reference at y = 20, which gives creases at 8.5 and
    // 31.5 and cuts at 10 and 30.
    EXPECT_EQ(Drive({{0, 20}, {20, 20}, {5, 31.5f}},
                    [&] { return CreaseAndCutPairsTool(view.get(), &engine, &db, 0, 0, 0, 0); }),
              1);
    // GestFicWrite is given no drawing and writes the attached base. It is detached right after
    // the write, as db ends with the fixture.
    GestBddAttachBase(&db);
    const std::string path = (dir.Path() / "shapes.dxf").string();
    ASSERT_EQ(GestFicWrite(nullptr, path, 0), 1);
    GestBddDetachBase();
    std::string output;
    // The script rounds to three decimals and adds 0.0, which turns -0.0 into 0.0. It sorts the
    // two ends of a line, so direction does not count, and sorts the rows as text, which puts "Cut
    // 0 30" before "Cut 0 5".
    ASSERT_EQ(TestSupport::RunProcess(
                  {TestSupport::Python3(), "-c",
                   "import sys, ezdxf\n"
                   "d = ezdxf.readfile(sys.argv[1])\n"
                   "rows = []\n"
                   "for e in d.modelspace().query('LINE'):\n"
                   "    r = lambda v: round(v, 3) + 0.0\n"
                   "    s, t = sorted([(r(e.dxf.start.x), r(e.dxf.start.y)), (r(e.dxf.end.x), r(e.dxf.end.y))])\n"
                   "    rows.append('%s %g %g %g %g' % (e.dxf.layer, s[0], s[1], t[0], t[1]))\n"
                   "print('\\n'.join(sorted(rows)))\n",
                   path},
                  output),
              0)
        << output;
    // Each line where the tool put it, on the layer of its line type.
    EXPECT_EQ(output, "Crease 0 31.5 20 31.5\n"
                      "Crease 0 8.5 20 8.5\n"
                      "Cut 0 0 0 5\n"
                      "Cut 0 0 10 0\n"
                      "Cut 0 10 20 10\n"
                      "Cut 0 30 20 30\n"
                      "Cut 0 5 10 5\n"
                      "Cut 10 0 10 5\n");
}

// A command started while a tool waits for a second point stops the tool, which goes back to its
// first point, is stopped there too and ends; the command runs once the tool has returned.
TEST_F(ShapeTool, ACommandStartedWhileAToolWaitsEndsTheTool)
{
    bool ran = false;
    Click(engine.WorldToDeviceX(0), engine.WorldToDeviceY(0));
    Then([&] { StartViewCommand(&target, [&] { ran = true; }); });
    EXPECT_EQ(SegmentsTool(view.get(), &engine, &db, undo.get(), 0, 0, 0, 0), 0);
    // Still false after the tool has returned: the command runs when processEvents lets the event
    // loop work.
    EXPECT_FALSE(ran);
    EXPECT_EQ(InputLoopRunning, 0);
    QCoreApplication::processEvents();
    EXPECT_TRUE(ran);
    EXPECT_EQ(db.GetCount(), 0);
}

// The view can repaint its drawing while a tool waits (the R key of the input loop): the tool
// holds no painter on it between two creations, and what it created is in the repainted drawing.
TEST_F(ShapeTool, TheViewRepaintsItsDrawingWhileAToolWaits)
{
    profile.WriteProfileInt("Preferences", "Fond Ecran", 1); // white, the lines black
    // A view of its own, made after the background setting is written, on the same engine and
    // drawing as the tool.
    CInputView drawn(&engine, &db, &target, 400, 300);
    Click(engine.WorldToDeviceX(0), engine.WorldToDeviceY(0));
    Click(engine.WorldToDeviceX(20), engine.WorldToDeviceY(0));
    // By now the segment exists and the tool waits for a new first point. R repaints, Escape ends
    // the tool, and the answer is 1 for the segment made.
    Key(Qt::Key_R);
    Key(Qt::Key_Escape);
    EXPECT_EQ(SegmentsTool(&drawn, &engine, &db, nullptr, 0, 0, 0, 0), 1);
    const QImage& repainted = drawn.Cache();
    // Pixel (300, 50) is world (100, 75), far from the segment on y = 0, so it shows the bare
    // background.
    const QRgb background = repainted.pixel(300, 50);
    EXPECT_NE(repainted.pixel(engine.WorldToDeviceX(10), engine.WorldToDeviceY(0)), background);
    // The last pixel of the segment must be painted too, as well as its middle.
    EXPECT_NE(repainted.pixel(engine.WorldToDeviceX(20), engine.WorldToDeviceY(0)), background);
}
