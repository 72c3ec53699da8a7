// The hatch: its boundary from segments, arcs and profile members, the even-odd fill on the
// screen (a table of fills, and shapely's intersection of the same lines as an outside oracle),
// its transformations and its record.
#include <Compound/CBddHachure.h>
#include <Compound/CBddProfil.h>
#include <Database/CBddArc.h>
#include <Database/CBddSeg.h>
#include <Database/CListAsso.h>
#include <Output/LineType.h>
#include <Framework/CMemFile.h>
#include <Database/CSelect.h>
#include <Output/CEG.h>
#include <Output/OutputDeviceCode.h>
#include <Compound/PolygonModel.h>
#include <TestSupport/RecordingDC.h>
#include <TestSupport/RunProcess.h>

#include "CompoundTestSupport.h"
#include "HatchOracle.h"
#include "RecordBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <tuple>
#include <fstream>
#include <locale>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
// Entities that outline closed contours, and a hatch made around them.
struct Outline
{
    std::vector<std::unique_ptr<CBdd>> entities;
    CListAsso list;

    // A segment from (x1, y1) to (x2, y2), as the segment keeps it (middle, angle, half length).
    void Line(float x1, float y1, float x2, float y2)
    {
        const float angle = std::atan2(y2 - y1, x2 - x1) * 57.29577951308f;
        const float half = std::hypot(x2 - x1, y2 - y1) / 2.0f;
        Add(std::make_unique<CBddSeg>((x1 + x2) / 2, (y1 + y2) / 2, angle < 0 ? angle + 360 : angle, half, 0,
                                      CListAsso(), 0, LineTypes::Cut, 0, 0, 0));
    }
    void Square(float x, float y, float side)
    {
        Line(x, y, x + side, y);
        Line(x + side, y, x + side, y + side);
        Line(x + side, y + side, x, y + side);
        Line(x, y + side, x, y);
    }
    void Arc(float cx, float cy, float start, float radius, float sweep)
    {
        Add(std::make_unique<CBddArc>(cx, cy, start, radius, 0, CListAsso(), 0, LineTypes::Cut, 0, 0, 0, sweep));
    }
    void Add(std::unique_ptr<CBdd> e)
    {
        list.Add(1, e.get());
        entities.push_back(std::move(e));
    }
    std::unique_ptr<CBddHachure> Hatch(int32_t style, float spacing, float angle) const
    {
        return std::make_unique<CBddHachure>(style, spacing, angle, 0.0f, 0.0f, 0.0f, 0.0f, 0, list, 0,
                                             LineTypes::Dimension, 0);
    }
};

// A screen whose world window is as wide as its device: the step is 2 * spacing.
struct Screen
{
    Screen() { engine.SetDeviceSize(1000, 1000, 1000.0f); }
    CEG engine;
    TestSupport::RecordingDC dc;
};

using Chord = HatchChord;

// The lines the hatch's own sweep gives at a world step, in drawing coordinates.
std::vector<Chord> Sweep(const CBddHachure& hatch, double step, std::vector<double>* lineV = nullptr)
{
    const FrameEdges frame = TurnEdgesIntoFrame(hatch.GetBoundary(), hatch.GetSine(), hatch.GetCosine());
    const double s = frame.s;
    const double c = frame.c;
    std::vector<Chord> chords;
    ScanFrameEdges(
        frame, step, hatch.GetAttribute1() == 2 || hatch.GetAttribute1() == 4, 10000,
        [&](int32_t, double v, double ua, double ub) {
            chords.push_back({v * s + ua * c, ua * s - v * c, v * s + ub * c, ub * s - v * c});
        },
        [&](int32_t, double v) {
            if (lineV)
                lineV->push_back(v);
        });
    return chords;
}
} // namespace

TEST(HatchEntity, BoundaryComesFromSegmentsArcsAndProfileMembers)
{
    Outline o;
    o.Square(0, 0, 10);
    // A clockwise half turn counts its chords on the size of its sweep: 40, not the three a
    // negative count would clamp to.
    o.Arc(50, 0, 180, 10, -180);
    EXPECT_EQ(o.Hatch(1, 5, 0)->GetBoundary().GetCount(), 4 + 40);

    // A profile contributes its members (kind 1); erased targets and other kinds nothing.
    Outline members;
    members.Square(0, 0, 10);
    CBddProfil profile(1, 0, 0, 0, 0, 0, members.list, 0, LineTypes::Cut, 0);
    CBddSeg erased(0, 0, 0, 5, 0, CListAsso(), 0, LineTypes::Cut, 0, 0, 0);
    erased.SetErased(1, 0);
    CBddSeg other(0, 0, 0, 5, 0, CListAsso(), 0, LineTypes::Cut, 0, 0, 0);
    CListAsso list;
    list.Add(1, &profile);
    list.Add(1, &erased);
    list.Add(2, &other);
    CBddHachure hatch(1, 5, 0, 0, 0, 0, 0, 0, list, 0, LineTypes::Cut, 0);
    EXPECT_EQ(hatch.GetBoundary().GetCount(), 4);
    EXPECT_EQ(hatch.GetBoundary()[0].kind, 1);

    // A new list leaves a boundary that stands.
    CListAsso single;
    single.Add(1, &other);
    hatch.SetAssoList(single);
    EXPECT_EQ(hatch.GetBoundary().GetCount(), 4);
}

// Fills on a screen whose window is as wide as the device (a step of 2 * spacing world units).
TEST(HatchEntity, FillTable)
{
    struct Case
    {
        const char* what;
        void (*outline)(Outline&);
        int32_t style;
        float spacing;
        float angle;
        std::vector<double> ys; // the y of every horizontal line drawn, in order
    };
    const Case cases[] = {
        // Ten lines, the last one (on the far edge) moved a tenth of a step back inside.
        {"square", [](Outline& o) { o.Square(0, 0, 100); }, 1, 5, 0, {90, 80, 70, 60, 50, 40, 30, 20, 10, 1}},
        // Lines 3, 6 and 9 are left out; 11 lies beyond the extents.
        {"style 2", [](Outline& o) { o.Square(0, 0, 100); }, 2, 5, 0, {90, 80, 60, 50, 30, 20, 1}},
        {"style 4", [](Outline& o) { o.Square(0, 0, 100); }, 4, 5, 0, {90, 80, 60, 50, 30, 20, 1}},
        {"style 3 draws all",
         [](Outline& o) { o.Square(0, 0, 100); },
         3,
         5,
         0,
         {90, 80, 70, 60, 50, 40, 30, 20, 10, 1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Outline o;
        c.outline(o);
        auto hatch = o.Hatch(c.style, c.spacing, c.angle);
        Screen screen;
        ASSERT_EQ(hatch->Draw(&screen.dc, &screen.engine, 0, nullptr), 1);
        EXPECT_FLOAT_EQ(hatch->GetStepCache(), 10.0f);
        std::vector<double> ys;
        for (const auto& line : screen.dc.Lines())
        {
            EXPECT_EQ(line.y1, line.y2);
            EXPECT_EQ(std::min(line.x1, line.x2), screen.engine.WorldToDeviceX(0));
            EXPECT_EQ(std::max(line.x1, line.x2), screen.engine.WorldToDeviceX(100));
            ys.push_back(screen.engine.DeviceToWorldY(static_cast<float>(line.y1)));
        }
        ASSERT_EQ(ys.size(), c.ys.size());
        for (size_t i = 0; i < ys.size(); ++i)
            EXPECT_NEAR(ys[i], c.ys[i], 1.0) << i;
    }
}

TEST(HatchEntity, SweepPairsCrossingsEvenOdd)
{
    // Nested squares: every line crossing the hole gives two chords, beside the hole.
    Outline nested;
    nested.Square(0, 0, 100);
    nested.Square(25, 25, 50);
    auto hatch = nested.Hatch(1, 5, 0);
    const auto near = [](double a, double b) { return std::fabs(a - b) < 1e-4; };
    for (const Chord& ch : Sweep(*hatch, 10))
    {
        const double xlo = std::min(ch.x1, ch.x2);
        const double xhi = std::max(ch.x1, ch.x2);
        if (ch.y1 > 25 && ch.y1 < 75)
            EXPECT_TRUE((near(xlo, 0) && near(xhi, 25)) || (near(xlo, 75) && near(xhi, 100))) << ch.y1 << " " << xlo;
        else
            EXPECT_TRUE(near(xlo, 0) && near(xhi, 100)) << ch.y1;
    }

    // An open outline (three crossings on some lines) keeps the first pair and drops the odd one.
    Outline open;
    open.Line(0, 0, 100, 0);
    open.Line(100, 0, 100, 100);
    open.Line(100, 100, 0, 100);
    open.Line(50, 10, 50, 90);
    const std::vector<Chord> chords = Sweep(*open.Hatch(1, 5, 0), 10);
    ASSERT_FALSE(chords.empty());
    for (const Chord& ch : chords)
        if (ch.y1 > 10 && ch.y1 < 90)
        {
            EXPECT_NEAR(std::max(ch.x1, ch.x2), 100.0, 1e-4);
        }

    // A clockwise arc from 180 to 0 over the top, closed by its diameter: no chord reaches
    // outside the arc.
    Outline disc;
    disc.Arc(0, 0, 180, 50, -180);
    disc.Line(50, 0, -50, 0);
    for (const Chord& ch : Sweep(*disc.Hatch(1, 5, 0), 5))
    {
        EXPECT_GE(ch.y1, -1e-4);
        EXPECT_LE(std::hypot(ch.x1, ch.y1), 50.0 + 1e-3);
        EXPECT_LE(std::hypot(ch.x2, ch.y2), 50.0 + 1e-3);
    }

    // Far from the origin with a step of a hundredth: every line of the range is swept, each
    // across the whole square, and none runs for ever at a vertex.
    Outline far;
    far.Square(10000, 10000, 2);
    std::vector<double> lines;
    const std::vector<Chord> farChords = Sweep(*far.Hatch(1, 5, 0), 0.01, &lines);
    EXPECT_EQ(lines.size(), 201u);
    EXPECT_GE(farChords.size(), 199u);
    for (const Chord& ch : farChords)
        EXPECT_NEAR(std::fabs(ch.x2 - ch.x1), 2.0, 1e-3);
}

// On a file device the lines lie 2 * spacing 1024ths of the window apart: 10 on a window 1024 wide.
TEST(HatchEntity, FileOutputsDrawTheLines)
{
    Outline o;
    o.Square(0, 0, 100);
    auto hatch = o.Hatch(1, 5, 0);
    CEG engine;
    engine.SetDeviceSize(1024, 1024, 1024.0f);
    float box[4] = {0, 0, 100, 100};
    const std::string path = testing::TempDir() + "hatch_lines_" + std::to_string(getpid()) + ".dxf";
    const CompoundTestSupport::DxfDrawing dxf = CompoundTestSupport::WriteAndRead(*hatch, engine, path, box);
    std::remove(path.c_str());
    EXPECT_EQ(dxf.audit, "audit errors 0 fixes 0");
    const auto lines = dxf.Of("LINE");
    ASSERT_EQ(lines.size(), 10u);
    for (int y = 10; y <= 90; y += 10)
        EXPECT_TRUE(dxf.HasLine(0, y, 100, y)) << y;
    EXPECT_TRUE(dxf.HasLine(0, 1, 100, 1));
    EXPECT_FLOAT_EQ(hatch->GetStepCache(), 10.0f);
}

TEST(HatchEntity, NothingIsDrawnWithoutStepOrOutput)
{
    Outline o;
    o.Square(0, 0, 100);
    auto hatch = o.Hatch(1, 5, 0);
    Screen screen;
    // No engine, or neither a device context nor a file device, before any draw: no step.
    hatch->Draw(&screen.dc, nullptr, 0, nullptr);
    hatch->Draw(nullptr, &screen.engine, 0, nullptr);
    EXPECT_EQ(hatch->GetStepCache(), 0.0f);
    EXPECT_TRUE(screen.dc.Lines().empty());
    // A spacing of 0 draws nothing either.
    auto flat = o.Hatch(1, 0, 0);
    flat->Draw(&screen.dc, &screen.engine, 0, nullptr);
    EXPECT_TRUE(screen.dc.Lines().empty());
}

TEST(HatchEntity, TransformsMoveTheBoundaryAndTheExtentsFollow)
{
    Outline o;
    o.Square(0, 0, 100);
    auto hatch = o.Hatch(1, 5, 0);
    Screen screen;
    hatch->Draw(&screen.dc, &screen.engine, 0, nullptr);
    const size_t lines = screen.dc.Lines().size();
    const float before[4] = {hatch->GetExtents()[0], hatch->GetExtents()[1], hatch->GetExtents()[2],
                             hatch->GetExtents()[3]};

    ASSERT_TRUE(hatch->Translate(300, -40));
    TestSupport::RecordingDC again;
    hatch->Draw(&again, &screen.engine, 0, nullptr);
    // Across the lines v = -y, along them u = x.
    EXPECT_FLOAT_EQ(hatch->GetExtents()[0], before[0] + 40);
    EXPECT_FLOAT_EQ(hatch->GetExtents()[1], before[1] + 300);
    EXPECT_FLOAT_EQ(hatch->GetExtents()[2], before[2] + 40);
    EXPECT_FLOAT_EQ(hatch->GetExtents()[3], before[3] + 300);
    EXPECT_EQ(again.Lines().size(), lines);
    EXPECT_EQ(hatch->GetX(), 0.0f);

    struct Case
    {
        const char* what;
        bool (*apply)(CBddHachure&);
        float x, y; // where the corner (0, 0) goes
    };
    const Case cases[] = {
        {"scale", [](CBddHachure& h) { return h.Scale(2, 3); }, 0, 0},
        {"scale about", [](CBddHachure& h) { return h.ScaleAbout(100, 100, 2); }, -100, -100},
        {"mirror in a vertical line", [](CBddHachure& h) { return h.Mirror(10, 0, 90); }, 20, 0},
        {"rotate", [](CBddHachure& h) { return h.Rotate(100, 0, 90); }, 100, -100},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto h = o.Hatch(1, 5, 30);
        ASSERT_TRUE(c.apply(*h));
        EXPECT_NEAR(h->GetBoundary()[0].x1, c.x, 1e-3);
        EXPECT_NEAR(h->GetBoundary()[0].y1, c.y, 1e-3);
        EXPECT_EQ(h->GetHatchAngle(), 30.0f);
    }
}

TEST(HatchEntity, PicksBoundaryThenLinesAndTestsWindows)
{
    Outline o;
    o.Square(0, 0, 100);
    auto hatch = o.Hatch(1, 5, 0);
    Screen screen;
    hatch->Draw(&screen.dc, &screen.engine, 0, nullptr);
    const auto pick = [&](float x, float y) {
        CSelect sel(10, 2.0f, 10, -1);
        sel.SetCoordinateSpace(2);
        sel.SetEG(&screen.engine);
        sel.GetCoordinates()[0] = x;
        sel.GetCoordinates()[1] = y;
        hatch->Draw(nullptr, &screen.engine, 10, &sel);
        return sel.GetCount();
    };
    EXPECT_EQ(pick(0.5f, 50), 1);  // the boundary
    EXPECT_EQ(pick(50, 40.5f), 1); // a line, at the step of the last screen draw
    EXPECT_EQ(pick(50, 45), 0);    // between two lines

    const auto window = [&](int32_t mode, float x1, float y1, float x2, float y2) {
        CSelect sel(mode, 0.0f, 10, -1);
        sel.SetCoordinateSpace(2);
        sel.SetEG(&screen.engine);
        float* w = sel.GetCoordinates();
        w[0] = x1;
        w[1] = y1;
        w[2] = x2;
        w[3] = y2;
        const int32_t result = hatch->Draw(nullptr, &screen.engine, mode, &sel);
        EXPECT_EQ(result, sel.GetCount());
        return result;
    };
    EXPECT_EQ(window(11, -10, -10, 50, 50), 1);
    EXPECT_EQ(window(11, 200, 200, 300, 300), 0);
    EXPECT_EQ(window(12, -10, -10, 110, 110), 1);
    EXPECT_EQ(window(14, 200, 200, 300, 300), 1);
}

// The hatch's lines against shapely's intersection of the same lines with the boundary polygon.
TEST(HatchEntity, SweepMatchesShapelyIntersection)
{
    Outline o;
    o.Square(0, 0, 100);
    o.Square(20, 20, 30);
    o.Arc(70, 70, 0, 15, 360);
    o.Line(-20, 120, 60, 160);
    o.Line(60, 160, 10, 200);
    o.Line(10, 200, -20, 120);
    struct Case
    {
        float angle;
        double step;
    };
    const Case cases[] = {{0, 7}, {30, 3.3}, {90, 5}, {135, 2.5}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.angle);
        auto hatch = o.Hatch(1, 5, c.angle);
        std::vector<double> lines;
        const std::vector<Chord> chords = Sweep(*hatch, c.step, &lines);
        std::vector<Chord> expected;
        std::string failure;
        ASSERT_TRUE(ShapelyHatchChords(*hatch, lines, expected, failure)) << "shapely did not run: " << failure;
        std::vector<Chord> got;
        for (const Chord& ch : chords)
            if (std::hypot(ch.x2 - ch.x1, ch.y2 - ch.y1) > 1e-9)
                got.push_back(ch);
        ASSERT_EQ(got.size(), expected.size());
        OrderHatchChords(got, 1000);
        OrderHatchChords(expected, 1000);
        // shapely's rings join each piece's end to the next piece's start, which the pieces' float
        // ends miss by about a float step: 1e-4 at these sizes.
        for (size_t i = 0; i < got.size(); ++i)
        {
            EXPECT_NEAR(got[i].x1, expected[i].x1, 1e-4) << i;
            EXPECT_NEAR(got[i].y1, expected[i].y1, 1e-4) << i;
            EXPECT_NEAR(got[i].x2, expected[i].x2, 1e-4) << i;
            EXPECT_NEAR(got[i].y2, expected[i].y2, 1e-4) << i;
        }
    }
}

TEST(HatchEntity, RecordKeepsBoundaryAndFrame)
{
    Outline o;
    o.Square(0, 0, 10);
    auto hatch = o.Hatch(2, 2.5f, 30);
    hatch->SetX(1);
    hatch->Translate(5, 0);
    CMemFile file;
    ASSERT_EQ(hatch->ReadWriteDes(&file, 1, 0, nullptr), 0);
    std::vector<uint8_t> body(file.GetBytes().begin() + 5, file.GetBytes().end());

    CBddHachure back;
    PendingAssociations pending;
    ASSERT_EQ(Read(back, body, pending), 0);
    EXPECT_EQ(back.GetHatchAngle(), 30.0f);
    EXPECT_EQ(back.GetSpacing(), 2.5f);
    EXPECT_EQ(back.GetAttribute1(), 2);
    EXPECT_EQ(back.GetX(), 1.0f);
    EXPECT_EQ(back.IsFinite(), 0);
    EXPECT_EQ(pending.size(), 4u);
    ASSERT_EQ(back.GetBoundary().GetCount(), 4);
    EXPECT_EQ(back.GetBoundary()[2].x1, hatch->GetBoundary()[2].x1);
    EXPECT_EQ(back.GetSine(), hatch->GetSine());
    // The stored extents are those of the moved boundary.
    const FrameEdges frame = TurnEdgesIntoFrame(hatch->GetBoundary(), hatch->GetSine(), hatch->GetCosine());
    EXPECT_EQ(back.GetExtents()[0], static_cast<float>(frame.vmin));
    EXPECT_EQ(back.GetExtents()[3], static_cast<float>(frame.umax));
    // Written again, the hatch's own items are the same bytes (the associations wait in pending).
    const std::string own = ToHex(file.GetBytes());
    const std::string again = Written(back);
    EXPECT_EQ(again.substr(again.find(" 23 00 00 f0 41")), own.substr(own.find(" 23 00 00 f0 41")));
}

TEST(HatchEntity, DamagedItemsGive165)
{
    const auto f32 = [](std::vector<uint8_t>& b, float v) {
        uint8_t raw[4];
        std::memcpy(raw, &v, 4);
        b.insert(b.end(), raw, raw + 4);
    };
    const auto u32 = [](std::vector<uint8_t>& b, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    const auto frame = [&](uint32_t length) {
        std::vector<uint8_t> b{249};
        u32(b, length);
        for (uint32_t i = 0; i < length / 4; ++i)
            f32(b, static_cast<float>(i + 1));
        return b;
    };
    const auto boundary = [&](uint32_t length, uint32_t count, uint32_t pieces) {
        std::vector<uint8_t> b{248};
        u32(b, length);
        u32(b, count);
        for (uint32_t i = 0; i < pieces; ++i)
        {
            u32(b, 0);
            b.push_back(1);
            for (int k = 0; k < 4; ++k)
                f32(b, static_cast<float>(k));
        }
        return b;
    };
    struct Case
    {
        const char* what;
        std::vector<uint8_t> body;
        int32_t result;
    };
    std::vector<uint8_t> longer = frame(32);
    longer.push_back(36);
    f32(longer, 7.5f);
    const Case cases[] = {
        {"frame of 20 bytes", frame(20), 165},
        {"frame of 24", frame(24), 0},
        {"frame of 32, the rest passed", longer, 0},
        {"boundary of 2 pieces", boundary(46, 2, 2), 0},
        {"length one short", boundary(45, 2, 2), 165},
        {"count above its length", boundary(46, 3, 2), 165},
        {"count far past the record", boundary(25, 100000000, 1), 165},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CBddHachure h;
        PendingAssociations pending;
        EXPECT_EQ(Read(h, c.body, pending), c.result);
        if (c.result == 0 && c.body[0] == 249)
        {
            EXPECT_EQ(h.GetSine(), 1.0f);
            EXPECT_EQ(h.GetExtents()[3], 6.0f);
        }
    }
    CBddHachure h;
    PendingAssociations pending;
    ASSERT_EQ(Read(h, longer, pending), 0);
    EXPECT_EQ(h.GetSpacing(), 7.5f);

    // A frame of damaged values (no number for the sine, an infinite cosine) draws nothing.
    std::vector<uint8_t> damaged = boundary(46, 2, 2);
    damaged.push_back(249);
    u32(damaged, 24);
    f32(damaged, std::nanf(""));
    f32(damaged, INFINITY);
    for (int k = 0; k < 4; ++k)
        f32(damaged, 0.0f);
    CBddHachure nan;
    ASSERT_EQ(Read(nan, damaged, pending), 0);
    Screen screen;
    EXPECT_EQ(nan.Draw(&screen.dc, &screen.engine, 0, nullptr), 1);
    EXPECT_TRUE(screen.dc.Lines().empty());
}

// Found by the V8 drawing harness: an arc of a damaged file whose sweep is not a number (or far
// past a turn) made the chord count an undefined cast; it now takes the fewest or the most chords.
TEST(HatchBoundary, ArcSweepsWithoutAChordCountGiveTheBoundChords)
{
    const struct
    {
        float sweep;
        int32_t edges;
    } cases[] = {{std::nanf(""), 3}, {INFINITY, 80}, {-FLT_MAX, 80}, {1e30f, 80}, {0.0f, 3}, {180.0f, 40}};
    for (const auto& c : cases)
    {
        const CBddArc arc(0, 0, 0, 10, 0, CListAsso(), 1, 1, 0, -1, -1, c.sweep);
        L_Poly poly;
        AppendEntityEdges(arc, poly);
        EXPECT_EQ(poly.GetCount(), c.edges) << c.sweep;
    }
}
