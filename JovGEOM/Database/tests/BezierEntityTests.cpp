#include "EntityDrawingFixture.h"
#include "RecordBytes.h"

#include <Database/CBddBezier.h>
#include <Services/ProgramContextReset.h>
#include <Des99Format/Des99Format.h>
#include <Framework/CMemFile.h>
#include <Framework/CPainterDC.h>
#include <Framework/QtPen.h>
#include <Database/CBezier.h>
#include <Database/CBezierConfig.h>
#include <Database/CSelect.h>
#include <Compound/EntityWalk.h>
#include <Output/CEG.h>
#include <Output/KernelState.h>
#include <Output/PenTables.h>
#include <Output/WhiteBackgroundFlag.h>
#include <TestSupport/RecordingDC.h>

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace
{
// Reference point, angle and radius 0; CUT, layer 0, group 0, no locks.
const std::string kCommon = "01 07 00 00 00 02 00 00 00 00 03 00 00 00 00 04 00 00 00 00 05 00 00 00 00 "
                            "96 01 97 00 98 00 99 00";
// One piece: start (1, 2), end (3, 4), control 1 (5, 6), control 2 (7, 8).
const std::string kPiece = "42 00 00 80 3f 42 00 00 00 40 43 00 00 40 40 43 00 00 80 40 "
                           "44 00 00 a0 40 44 00 00 c0 40 45 00 00 e0 40 45 00 00 00 41";
// Bridges at 0.25 (10 long) and 0.5 (5 long).
const std::string kBezierBridgeItem = "d9 14 00 00 00 00 00 00 40 00 00 80 3e 00 00 20 41 00 00 00 3f 00 00 a0 40";
const float kBezierBridgePairs[] = {0.25f, 10.0f, 0.5f, 5.0f};

// The Bezier settings as the tests want them, the first values again afterwards.
class BezierSettings
{
public:
    BezierSettings()
    {
        GetBezierConfig() = CBezierConfig();
        GetBezierConfig().Definition = 6;
    }
    ~BezierSettings() { GetBezierConfig() = CBezierConfig(); }
};

CBezierCurve OnePiece()
{
    CBezierCurve c;
    c.AddSegment(1, 2, 3, 4, 5, 6, 7, 8);
    return c;
}

CBddBezier Entity(const CBezierCurve& curve, LineType lt = LineTypes::Cut)
{
    return CBddBezier(curve, 0, CListAsso(), 0, lt, 0);
}

class BezierDrawing : public EntityDrawingTest
{
protected:
    // Three arches along y = 50, nodes 30 apart, controls 20 off the line.
    static CBezierCurve Arches()
    {
        CBezierCurve c;
        c.AddSegment(0, 50, 30, 50, 10, 70, 20, 70);
        c.AddSegment(30, 50, 60, 50, 40, 30, 50, 30);
        c.AddSegment(60, 50, 90, 50, 70, 70, 80, 70);
        return c;
    }
    std::unique_ptr<CSelect> Pick(float x, float y, int32_t aperture = 3)
    {
        auto sel = std::make_unique<CSelect>(10, aperture, 10, kCursor);
        sel->SetEG(&engine);
        sel->GetPickBuffer()[0] = static_cast<int32_t>(engine.WorldToDeviceX(x));
        sel->GetPickBuffer()[1] = static_cast<int32_t>(engine.WorldToDeviceY(y));
        return sel;
    }
    BezierSettings settings;
};
} // namespace

TEST(BezierRecord, WritesAndReadsBackByteForByte)
{
    const std::string cases[] = {
        kCommon + " 41 00 00 00 00",
        kCommon + " 41 01 00 00 00 " + kPiece,
        kCommon + " " + kBezierBridgeItem + " 41 02 00 00 00 " + kPiece + " " + kPiece,
        kCommon + " c8 09 00 00 00 01 00 00 00 05 03 00 00 00 41 01 00 00 00 " + kPiece,
    };
    for (const std::string& record : cases)
    {
        SCOPED_TRACE(record);
        ExpectRewrittenAsRead<CBddBezier>(record);
    }
    // Built in memory the same; the piece block is 5 + 40 bytes per piece.
    CBddBezier built = Entity(OnePiece());
    EXPECT_EQ(Written(built), ToHex(HexBytes(cases[1])));
    for (int32_t m = 0; m <= 3; ++m)
    {
        CBezierCurve chain;
        for (int32_t i = 0; i < m; ++i)
            chain.AddSegment(1, 2, 3, 4, 5, 6, 7, 8);
        CBddBezier e = Entity(chain);
        EXPECT_EQ(HexBytes(Written(e)).size(), HexBytes(kCommon).size() + 5u + 40u * static_cast<size_t>(m)) << m;
    }
    // A table of count 0 writes nothing; reading count 0 leaves no table.
    built.SetBridges(0, nullptr);
    EXPECT_EQ(Written(built), ToHex(HexBytes(cases[1])));
    CBddBezier read;
    PendingAssociations pending;
    ASSERT_EQ(Read(read, Body(kCommon + " d9 04 00 00 00 00 00 00 00 41 00 00 00 00"), pending), 0);
    EXPECT_EQ(read.GetBridges(), nullptr);
}

TEST(BezierRecord, ASecondPieceBlockAppendsAndUnknownItemsArePassedOver)
{
    // Two blocks, an unknown item of 3 bytes and an unknown 4-byte value between them.
    const std::string second = "42 00 00 40 40 42 00 00 80 40 43 00 00 20 41 43 00 00 30 41 "
                               "44 00 00 a0 40 44 00 00 c0 40 45 00 00 e0 40 45 00 00 00 41";
    const std::string record =
        kCommon + " 41 01 00 00 00 " + kPiece + " e6 03 00 00 00 61 62 63 3c 01 02 03 04 " + "41 01 00 00 00 " + second;
    for (int32_t mode : {0, 2})
    {
        CBddBezier e;
        PendingAssociations pending;
        ASSERT_EQ(Read(e, Body(record), pending, mode), 0);
        ASSERT_EQ(e.GetCurve().GetCount(), 2);
        EXPECT_EQ(e.GetCurve().GetAt(0), OnePiece().GetAt(0));
        EXPECT_EQ(e.GetCurve().GetAt(1), CBezier(3, 4, 10, 11, 5, 6, 7, 8));
    }
}

TEST(BezierRecord, CountsBeyondTheRecord)
{
    // A piece count the bytes left cannot hold: damage, nothing read past the record.
    {
        const std::vector<uint8_t> body = Body(kCommon + " 41 e8 03 00 00 " + kPiece);
        CBddBezier e;
        PendingAssociations pending;
        CMemFile file(body);
        EXPECT_EQ(e.ReadWriteDes(&file, 0, static_cast<uint32_t>(body.size()), &pending), 165);
        EXPECT_LE(file.GetPosition(), body.size());
        EXPECT_EQ(e.GetCurve().GetCount(), 0);
        CBddBezier negative;
        EXPECT_EQ(Read(negative, Body(kCommon + " 41 ff ff ff ff " + kPiece), pending), 165);
    }
    // A bridge count beyond its item: the pairs it holds, then reading goes on.
    {
        CBddBezier e;
        PendingAssociations pending;
        const std::string record =
            kCommon + " d9 0c 00 00 00 28 6b 6e 4e 00 00 00 3f 00 00 80 3f 41 01 00 00 00 " + kPiece;
        ASSERT_EQ(Read(e, Body(record), pending), 0);
        EXPECT_EQ(e.GetBridgeCount(), 1);
        EXPECT_EQ(e.GetCurve().GetCount(), 1);
        // Written again with the one bridge it holds.
        EXPECT_NE(Written(e).find("d9 0c 00 00 00 00 00 80 3f 00 00 00 3f 00 00 80 3f"), std::string::npos);
    }
    ExpectDamageWhereverCut<CBddBezier>(Body(kCommon + " " + kBezierBridgeItem + " 41 01 00 00 00 " + kPiece));
}

TEST(BezierEntity, ExtentsCopyCloneAndLabel)
{
    const BezierSettings settings;
    CBddBezier empty;
    EXPECT_EQ(empty.GetType(), des99::kTypeBezier);
    float box[4] = {1, 2, 3, 4};
    empty.UpdateExtents(nullptr, box);
    EXPECT_EQ(std::vector<float>(box, box + 4), (std::vector<float>{1, 2, 3, 4}));
    EXPECT_EQ(empty.GetLength(), 0.0f);
    int32_t count = -1;
    CJovPoint* points = reinterpret_cast<CJovPoint*>(&count);
    empty.GetAllPoints(count, points);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(points, nullptr);

    // The control polygon's box: the controls lie outside the curve's own.
    CBezierCurve arch;
    arch.AddSegment(0, 0, 30, 0, 10, 40, 20, 40);
    CBddBezier e = Entity(arch, LineTypes::Crease);
    e.UpdateExtents(nullptr, box);
    EXPECT_EQ(std::vector<float>(box, box + 4), (std::vector<float>{0, 0, 30, 40}));
    e.GetAllPoints(count, points);
    ASSERT_EQ(count, 4);
    EXPECT_EQ(points[1], CJovPoint(10, 40));
    EXPECT_EQ(points[3], CJovPoint(30, 0));
    delete[] points;
    // The polyline's length: a straight piece is its chord.
    CBezierCurve straight;
    straight.AddSegment(0, 0, 30, 40, 6, 8, 24, 32);
    EXPECT_NEAR(Entity(straight).GetLength(), 50.0f, 1e-3f);

    float lx = 0.0f, ly = 0.0f;
    e.GetLabelPoint(lx, ly);
    EXPECT_EQ(lx, 0.0f);
    EXPECT_EQ(ly, 0.0f);
    CBddBezier shifted = Entity(OnePiece());
    shifted.GetLabelPoint(lx, ly);
    EXPECT_EQ(lx, 1.0f);
    EXPECT_EQ(ly, 2.0f);

    // Copies: the chain and the bridges; from itself nothing; from a chain without bridges the
    // table goes.
    e.SetBridges(2, kBezierBridgePairs);
    e.SetLayer(4);
    e.CopyFrom(&e);
    EXPECT_EQ(e.GetBridgeCount(), 2);
    std::unique_ptr<CBdd> clone(GestBddCloneEntity(&e));
    auto* copy = dynamic_cast<CBddBezier*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetCurve(), arch);
    EXPECT_EQ(copy->GetLineType(), LineTypes::Crease);
    EXPECT_EQ(copy->GetLayer(), 4);
    ASSERT_EQ(copy->GetBridgeCount(), 2);
    EXPECT_EQ(copy->GetBridges()[3], 0.5f);
    CBddBezier constructed(&e);
    EXPECT_EQ(constructed.GetCurve(), arch);
    copy->CopyFrom(&shifted);
    EXPECT_EQ(copy->GetBridges(), nullptr);
    EXPECT_EQ(copy->GetCurve(), OnePiece());

    // Piece access.
    float v[8] = {};
    EXPECT_TRUE(shifted.GetSegmentPoints(0, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7]));
    EXPECT_EQ(std::vector<float>(v, v + 8), (std::vector<float>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_FALSE(shifted.GetSegmentPoints(1, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7]));
    EXPECT_FALSE(shifted.GetSegmentPoints(0, nullptr, &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7]));
    EXPECT_EQ(shifted.SetSegmentPoints(1, 0, 0, 0, 0, 0, 0, 0, 0), 0);
    EXPECT_NE(shifted.SetSegmentPoints(0, 8, 7, 6, 5, 4, 3, 2, 1), 0);
    EXPECT_EQ(shifted.GetCurve().GetAt(0), CBezier(8, 7, 6, 5, 4, 3, 2, 1));
    // The reference point is only carried: it never moves the curve.
    shifted.SetX(100.0f);
    EXPECT_EQ(shifted.GetCurve().GetAt(0), CBezier(8, 7, 6, 5, 4, 3, 2, 1));
}

TEST_F(BezierDrawing, PickControlPointAnswersTheKindsInOrder)
{
    CBddBezier e = Entity(Arches());
    struct Case
    {
        float x, y;
        bool controlsShown;
        int32_t index, kind;
        float px, py;
    };
    const Case cases[] = {
        {90, 50, true, 2, 4, 90, 50},  // the last node
        {0, 50, true, 0, 1, 0, 50},    // the first node
        {30, 50, true, 1, 1, 30, 50},  // an inner node is the start of the piece after it
        {40, 30, true, 1, 2, 40, 30},  // the first control of piece 1
        {50, 30, true, 1, 5, 50, 30},  // its second
        {35, 40, true, 1, 3, 30, 50},  // the handle from node 1 to the first control of piece 1
        {25, 60, true, 0, 6, 30, 50},  // the handle from node 1 to the second control of piece 0
        {45, 35, true, 1, 7, 45, 35},  // the middle of piece 1
        {90, 50, false, 2, 4, 90, 50}, // hidden controls: nodes and the curve only
        {45, 35, false, 1, 7, 45, 35}, {40, 30, false, -1, -1, 0, 0},
        {35, 40, false, -1, -1, 0, 0}, {45, 80, true, -1, -1, 0, 0}, // nothing
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y) + (c.controlsShown ? " shown" : ""));
        auto sel = Pick(c.x, c.y);
        int32_t index = 7, kind = 7;
        CJovPoint point;
        const bool hit = e.PickControlPoint(&engine, sel.get(), index, kind, point, c.controlsShown);
        EXPECT_EQ(hit, c.index >= 0);
        EXPECT_EQ(index, c.index);
        EXPECT_EQ(kind, c.kind);
        EXPECT_EQ(sel->GetCount(), hit ? 1 : 0);
        if (hit)
        {
            EXPECT_NEAR(point.GetX(), c.px, 0.05f);
            EXPECT_NEAR(point.GetY(), c.py, 0.05f);
        }
    }
    int32_t index = 0, kind = 0;
    CJovPoint point;
    auto sel = Pick(90, 50);
    EXPECT_FALSE(e.PickControlPoint(nullptr, sel.get(), index, kind, point, true));
    EXPECT_FALSE(e.PickControlPoint(&engine, nullptr, index, kind, point, true));
    EXPECT_FALSE(CBddBezier().PickControlPoint(&engine, sel.get(), index, kind, point, false));
}

TEST_F(BezierDrawing, PickDirectionIsThatOfTheChordPicked)
{
    CBezierCurve straight;
    straight.AddSegment(10, 50, 90, 50, 30, 50, 70, 50);
    CBezierCurve back;
    back.AddSegment(90, 60, 10, 60, 70, 60, 30, 60);
    CBddBezier e = Entity(straight);
    CBddBezier r = Entity(back);
    auto sel = Pick(50, 50);
    EXPECT_EQ(e.PickDirection(&engine, sel.get()), 0.0f);
    EXPECT_EQ(sel->GetCount(), 1);
    EXPECT_EQ(r.PickDirection(&engine, Pick(50, 60).get()), 180.0f);
    EXPECT_EQ(e.PickDirection(&engine, Pick(50, 70).get()), 0.0f);
    EXPECT_EQ(e.PickDirection(nullptr, sel.get()), 0.0f);
}

TEST_F(BezierDrawing, SelectionModesWorkOnThePolyline)
{
    // A straight piece run from x = 50 to 40 with its handles at the thirds: evenly spaced chords.
    CBezierCurve leftward;
    leftward.AddSegment(50, 50, 40, 50, 50.0f - 10.0f / 3.0f, 50, 40.0f + 10.0f / 3.0f, 50);
    CBddBezier e = Entity(leftward);
    const float chord = 10.0f / static_cast<float>(CBezier::ChordsPerSegment());
    struct Case
    {
        int32_t mode;
        std::initializer_list<float> values;
        int32_t selected;
    };
    const Case cases[] = {
        {17, {40.0f + 1.5f * chord}, 1}, // the last edge alone lies left of the line
        {17, {40.0f + 0.5f * chord}, 0},
        {18, {49.0f}, 1},
        {15, {49.0f}, 1},
        {16, {49.0f}, 0},
        {11, {45, 45, 47, 55}, 1},
        {12, {45, 45, 47, 55}, 0},
        {12, {30, 40, 60, 60}, 1},
        {13, {45, 45, 47, 55}, 1},
        {13, {30, 40, 60, 60}, 0},
        {14, {60, 60, 70, 70}, 1},
        {14, {45, 45, 47, 55}, 0},
        {19, {49.0f}, 1}, // draws nothing, selects nothing
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " at " + std::to_string(*c.values.begin()));
        auto sel = World(c.mode, c.values);
        EXPECT_EQ(e.Draw(nullptr, &engine, c.mode, sel.get()), c.selected);
        EXPECT_EQ(sel->GetCount(), c.mode == 19 ? 0 : c.selected);
    }
    // The point pick: on the curve, beside it; with controls shown, on a handle line.
    CBddBezier arches = Entity(Arches());
    for (const auto& [x, y, shown, hit] : {std::tuple{45.0f, 35.0f, false, 1}, std::tuple{45.0f, 45.0f, false, 0},
                                           std::tuple{35.0f, 40.0f, false, 0}, std::tuple{35.0f, 40.0f, true, 1}})
    {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        GetBezierConfig().AfficheControles = shown;
        auto sel = Pick(x, y);
        EXPECT_EQ(arches.Draw(nullptr, &engine, 10, sel.get()), hit);
        EXPECT_EQ(sel->GetCount(), hit);
    }
    CBddBezier empty;
    for (int32_t mode = 10; mode <= 18; ++mode)
    {
        EXPECT_EQ(arches.Draw(nullptr, &engine, mode, nullptr), 0) << mode;
        auto sel = mode == 10 ? Pick(45, 35) : World(mode, {0, 0, 100, 100});
        EXPECT_EQ(empty.Draw(nullptr, &engine, mode, sel.get()), 0) << mode;
    }
}

TEST_F(BezierDrawing, ModesChooseTheirRasterOperations)
{
    WhiteBackgroundFlag = 1;
    struct Case
    {
        int32_t mode;
        bool controls;
        std::vector<std::string> rasterOps;
        size_t curves;
    };
    // Mode 4 draws the chain, then goes on as mode 2 and draws it again.
    const Case cases[] = {
        {0, false, {"SetROP2 13"}, 1},
        {0, true, {"SetROP2 13", "SetROP2 1", "SetROP2 13"}, 1},
        {2, false, {"SetROP2 1"}, 1},
        {3, false, {"SetROP2 16", "SetROP2 13"}, 1},
        {4, false, {"SetROP2 1", "SetROP2 1"}, 2},
        {5, false, {"SetROP2 13", "SetROP2 13"}, 1},
        {6, false, {}, 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.mode) + (c.controls ? " with controls" : ""));
        GetBezierConfig().AfficheControles = c.controls;
        CBddBezier e = Entity(Arches());
        TestSupport::RecordingDC dc;
        ASSERT_EQ(e.Draw(&dc, &engine, c.mode, nullptr), 1);
        EXPECT_EQ(CallsNamed(dc, "SetROP2"), c.rasterOps);
        // The curve once: a polyline, or in mode 6 a device Bezier curve per piece.
        EXPECT_EQ(CallsNamed(dc, c.mode == 6 ? "PolyBezier" : "Polyline").size(), c.curves);
    }
    // A marked chain in mode 5 stops after the pen.
    CBddBezier marked = Entity(Arches());
    marked.SetMarked(1);
    TestSupport::RecordingDC dc;
    EXPECT_EQ(marked.Draw(&dc, &engine, 5, nullptr), 1);
    EXPECT_TRUE(CallsNamed(dc, "Polyline").empty());
}

TEST_F(BezierDrawing, BridgesLeaveGapsInAnOffscreenImage)
{
    // Along y = 50 from x = 10 to 90 (80 long); a bridge at 0.5, 10 long: the gap from 50 to 60.
    CBezierCurve straight;
    straight.AddSegment(10, 50, 90, 50, 30, 50, 70, 50);
    CBddBezier e = Entity(straight);
    const float pairs[] = {0.5f, 10.0f};
    e.SetBridges(1, pairs);
    SetPenWidth(LineTypes::Cut, 3, 0);
    GetKernelState().bridgeGapCircles = 0;
    const QRgb grey = qRgb(128, 128, 128);
    for (int32_t gapPen : {1, 0})
    {
        SCOPED_TRACE(gapPen);
        GetKernelState().bridgeGapPen = gapPen;
        QImage image(1000, 1000, QImage::Format_RGB32);
        image.fill(grey);
        {
            QPainter painter(&image);
            CPainterDC dc(painter);
            ASSERT_EQ(e.Draw(&dc, &engine, 0, nullptr), 1);
        }
        EXPECT_EQ(image.pixel(300, 500), ToQColor(GetPenColour(LineTypes::Cut, 0)).rgb());
        EXPECT_EQ(image.pixel(800, 500), ToQColor(GetPenColour(LineTypes::Cut, 0)).rgb());
        EXPECT_EQ(image.pixel(550, 500), gapPen ? ToQColor(GetPenColour(LineTypes::Bridges, 0)).rgb() : grey);
        EXPECT_EQ(GetPenWidth(LineTypes::Bridges, 0), 3);
    }
    // Gaps hidden: the whole line.
    GetKernelState().showBridgeGaps = 0;
    QImage image(1000, 1000, QImage::Format_RGB32);
    image.fill(grey);
    {
        QPainter painter(&image);
        CPainterDC dc(painter);
        e.Draw(&dc, &engine, 0, nullptr);
    }
    EXPECT_EQ(image.pixel(550, 500), ToQColor(GetPenColour(LineTypes::Cut, 0)).rgb());
}
