#include <Production/Bridges.h>

#include "InputLoopFixture.h"
#include "PickSettingsScope.h"
#include "ProfileTestEntities.h"

#include <Database/CBddArc.h>
#include <Database/CBddBezier.h>
#include <Database/CBddSeg.h>
#include <Database/CSuperBase.h>
#include <Database/ModeFlags.h>
#include <Database/CBezierCurve.h>
#include <Database/CCurrentSelect.h>
#include <Database/CListe.h>
#include <Compound/CUndoRedo.h>
#include <TestSupport/MessageRecorder.h>

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <tuple>
#include <utility>
#include <vector>

namespace
{
using profile_test::Segment;
using TestSupport::MessageRecorder;
using Pairs = std::vector<std::pair<float, float>>;

Pairs BridgesOf(const CBdd* e)
{
    const float* t = nullptr;
    int32_t n = 0;
    if (auto* s = dynamic_cast<const CBddSeg*>(e))
        t = s->GetBridges(), n = s->GetBridgeCount();
    else if (auto* a = dynamic_cast<const CBddArc*>(e))
        t = a->GetBridges(), n = a->GetBridgeCount();
    else if (auto* b = dynamic_cast<const CBddBezier*>(e))
        t = b->GetBridges(), n = b->GetBridgeCount();
    Pairs out;
    for (int32_t i = 0; t && i < n && i < static_cast<int32_t>(t[0]); ++i)
        out.emplace_back(t[1 + 2 * i], t[2 + 2 * i]);
    return out;
}

void ExpectBridges(const CBdd* e, const Pairs& expected, float tolerance = 1e-4f)
{
    const Pairs got = BridgesOf(e);
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i)
    {
        EXPECT_NEAR(got[i].first, expected[i].first, tolerance) << i;
        EXPECT_NEAR(got[i].second, expected[i].second, tolerance) << i;
    }
}

// A horizontal segment of length 100 from (0, 0).
CBddSeg* Line100() { return Segment({0, 0}, {100, 0}); }

CBddArc* Arc(float radius, float sweep, uint8_t layer = 1)
{
    return new CBddArc(0, 0, 0, radius, 0, CListAsso(), layer, LineTypes::Cut, 0, -1, -1, sweep);
}

// A straight Bezier chain of the given length along x.
CBddBezier* StraightBezier(float length)
{
    CBezierCurve curve;
    curve.AddSegment(0, 0, length, 0, length / 3, 0, 2 * length / 3, 0);
    return new CBddBezier(curve, 0, CListAsso(), 1, LineTypes::Cut, 0);
}

int32_t StoreTable(CBdd* e, Pairs bridges)
{
    std::vector<float> p{static_cast<float>(bridges.size())}, w{p[0]};
    for (auto [a, b] : bridges)
    {
        p.push_back(a);
        w.push_back(b);
    }
    return SetBridgesCallback(e, p, w);
}
} // namespace

TEST(Bridges, StoreRules)
{
    const struct
    {
        const char* name;
        Pairs given;
        int32_t stored;
        Pairs kept;
    } cases[] = {
        {"sorted with each width beside its position",
         {{0.7f, 3}, {0.2f, 1}, {0.4f, 2}},
         1,
         {{0.2f, 1}, {0.4f, 2}, {0.7f, 3}}},
        {"touching bridges", {{0.25f, 25}, {0.5f, 5}}, 0, {}},
        {"position 1.0", {{1.0f, 5}}, 0, {}},
        {"width 0.01", {{0.5f, 0.01f}}, 0, {}},
        {"past the end", {{0.95f, 8}}, 0, {}},
        {"none", {}, 0, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CBddSeg* line = Line100();
        EXPECT_EQ(StoreTable(line, c.given), c.stored);
        ExpectBridges(line, c.kept);
        delete line;
    }
    // A refused store keeps what was there; a short array is refused, never read past.
    CBddSeg* line = Line100();
    ASSERT_EQ(StoreTable(line, {{0.5f, 4}}), 1);
    EXPECT_EQ(StoreTable(line, {{0.2f, 10}, {0.25f, 5}}), 0);
    std::vector<float> p{3, 0.1f}, w{3, 1};
    EXPECT_EQ(SetSegmentBridges(line, p, w), 0);
    EXPECT_EQ(SetArcBridges(line, p, w), 0);
    ExpectBridges(line, {{0.5f, 4}});
    EXPECT_EQ(RemoveBridgesCallback(line), 1);
    EXPECT_EQ(line->GetBridges(), nullptr);
    EXPECT_EQ(RemoveBridgesCallback(nullptr), 0);
    delete line;
}

TEST(Bridges, SpreadAddAndRemove)
{
    MessageRecorder boxes;
    CBddSeg* line = Line100();
    EXPECT_EQ(DistributeBridges(line, 8), 1);
    ExpectBridges(line, {{0.46f, 8}});
    EXPECT_EQ(DistributeBridges(line, 8), 1);
    ExpectBridges(line, {{0.21f, 8}, {0.71f, 8}});
    // One bridge fewer spreads the rest; the last one clears the table; none left: 3075.
    EXPECT_EQ(RemoveOneBridge(line), 1);
    ExpectBridges(line, {{0.46f, 8}});
    EXPECT_EQ(RemoveOneBridge(line), 1);
    EXPECT_EQ(line->GetBridges(), nullptr);
    EXPECT_EQ(RemoveOneBridge(line), 0);
    ASSERT_EQ(boxes.Texts().size(), 1u);

    // At a point: centred there, the others kept; removed by a point inside it.
    EXPECT_EQ(AddBridgeAtPoint(line, 30, 0, 8), 1);
    EXPECT_EQ(AddBridgeAtPoint(line, 70, 0.0005f, 4), 1);
    ExpectBridges(line, {{0.26f, 8}, {0.68f, 4}});
    EXPECT_EQ(AddBridgeAtPoint(line, 150, 0, 4), 0);
    EXPECT_EQ(RemoveBridgeAtPoint(line, 50, 0), 0);
    EXPECT_EQ(RemoveBridgeAtPoint(line, 69, 0), 1);
    ExpectBridges(line, {{0.26f, 8}});

    // On an arc of radius 50 an 8-unit bridge is about 9.17 degrees wide.
    CBddArc* arc = Arc(50, 90);
    EXPECT_EQ(DistributeBridges(arc, 8), 1);
    ASSERT_EQ(BridgesOf(arc).size(), 1u);
    EXPECT_NEAR(BridgesOf(arc)[0].second, 9.167f, 0.01f);
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    ASSERT_EQ(BridgeEndPoints(arc, BridgesOf(arc)[0].first, BridgesOf(arc)[0].second, &x1, &y1, &x2, &y2), 1);
    EXPECT_NEAR(std::hypot(x2 - x1, y2 - y1), 8.0f, 0.01f);
    ASSERT_EQ(BridgeEndPoints(line, 0.26f, 8, &x1, &y1, &x2, &y2), 1);
    EXPECT_NEAR(x1, 26, 1e-3);
    EXPECT_NEAR(x2, 34, 1e-3);
    EXPECT_EQ(y1, 0.0f);

    // No room: message 3074, nothing changed.
    CBddSeg* shortLine = Segment({0, 0}, {6, 0});
    const size_t before = boxes.Texts().size();
    EXPECT_EQ(DistributeBridges(shortLine, 8), 0);
    EXPECT_EQ(boxes.Texts().size(), before + 1);
    EXPECT_EQ(shortLine->GetBridges(), nullptr);
    delete shortLine;
    delete arc;
    delete line;
}

TEST(Bridges, BezierSpreadBelowTheMinimumCutIsRefusedAndTold)
{
    MessageRecorder boxes;
    CBddBezier* curve = StraightBezier(60);
    ASSERT_EQ(StoreTable(curve, {{0.1f, 2}}), 1);
    // Two bridges of 8 on 60 leave cuts of 22: the second's end plus "emini" (15) is past the end.
    EXPECT_EQ(DistributeBridges(curve, 8), 0);
    ExpectBridges(curve, {{0.1f, 2}});
    EXPECT_EQ(boxes.Texts().size(), 1u);
    delete curve;
}

TEST(Bridges, AutomaticCountsByKind)
{
    const struct
    {
        const char* name;
        CBdd* line;
        float emin;
        int32_t result;
        size_t count;
        float firstPosition; // < 0: not checked
        float width;
    } cases[] = {
        {"cut of 60", Segment({0, 0}, {60, 0}), 15, 1, 2, 0.18333f, 8},
        {"cut of 250", Segment({0, 0}, {250, 0}), 15, 1, 5, 21.0f / 250, 8},
        {"cut of 20", Segment({0, 0}, {20, 0}), 15, 1, 0, -1, 0},
        {"cut of 20, emin 5", Segment({0, 0}, {20, 0}), 5, 1, 1, -1, 3},
        {"circle of diameter 40", Arc(20, 360), 15, 1, 4, -1, 1.2f / (20 * 0.017453292f)},
        {"circle of diameter 40 on layer 3", Arc(20, 360, 3), 15, 1, 4, -1, 2.0f / (20 * 0.017453292f)},
        {"circle of diameter 600", Arc(300, 360), 15, 1, 33, -1, 8.0f / (300 * 0.017453292f)},
        {"Bezier of 100", StraightBezier(100), 15, 1, 2, 0.21f, 8},
        {"arc of radius 8", Arc(8, 180), 15, 1, 0, -1, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        StoreTable(c.line, {{0.0f, 0.5f}});
        EXPECT_EQ(AutoBridgesOnEntity(c.line, c.emin, 50, 8, 10), c.result);
        const Pairs got = BridgesOf(c.line);
        EXPECT_EQ(got.size(), c.count);
        if (!got.empty())
        {
            EXPECT_NEAR(got[0].second, c.width, 1e-3);
            if (c.firstPosition >= 0)
            {
                EXPECT_NEAR(got[0].first, c.firstPosition, 1e-4);
            }
        }
        delete c.line;
    }
    // A Bezier chain of 60 would get a cut of 22: its store refuses, the old bridges stay.
    CBddBezier* curve = StraightBezier(60);
    StoreTable(curve, {{0.0f, 0.5f}});
    EXPECT_EQ(AutoBridgesOnEntity(curve, 15, 50, 8, 10), 1);
    ExpectBridges(curve, {{0.0f, 0.5f}});
    // Settings of 0 or below change nothing (a negative one would never end the count).
    for (const auto& [emin, emax, w] :
         {std::tuple{15.f, 0.f, 8.f}, {15.f, -5.f, 8.f}, {-1.f, 50.f, 8.f}, {15.f, 50.f, -8.f}})
        EXPECT_EQ(AutoBridgesOnEntity(curve, emin, emax, w, 10), 0);
    ExpectBridges(curve, {{0.0f, 0.5f}});
    delete curve;
}

// An endless construction line (half length the largest float) has no length to spread bridges
// over: the automatic bridges, the spread and the point tools leave it alone, where the count
// was an infinite length turned into an integer. A finite line longer than any sheet gets a
// count an integer holds.
TEST(Bridges, EndlessLinesHoldNoneAndLongLinesABoundedCount)
{
    MessageRecorder boxes;
    CSuperBase drawing;
    auto* endless = new CBddSeg(10, 20, 45, FLT_MAX, 0, CListAsso(), 1, LineTypes::Construction, 0, -1, -1);
    drawing.AddEntity(endless);
    ASSERT_FALSE(std::isfinite(BridgeLineLength(endless)));
    EXPECT_EQ(AutoBridgesOnEntity(endless, 15, 50, 8, 10), 0);
    EXPECT_EQ(DistributeBridges(endless, 8), 0);
    EXPECT_EQ(AddBridgeAtPoint(endless, 10, 20, 8), 0);
    EXPECT_EQ(GAjoutPtsSilhouette(&drawing, 15, 50, 8, 10), 1);
    EXPECT_EQ(endless->GetBridgeCount(), 0);

    // The count stops at the largest the tools make; the store may refuse a table that long.
    CBddSeg* huge = Segment({0, 0}, {2e30f, 0});
    EXPECT_EQ(AutoBridgesOnEntity(huge, 15, 50, 8, 10), 1);
    EXPECT_LE(BridgesOf(huge).size(), 100001u);
    delete huge;
}

// The tools through the input loop: a view of 400 x 300 pixels, one to a unit, over an attached
// drawing with a line of 100 from (100, 100) and one of 100 from (100, 200).
class BridgeTools : public ::testing::Test, public InputLoopFixture
{
protected:
    BridgeTools()
    {
        base.AddEntity(low);
        base.AddEntity(high);
    }
    CSuperBase base;
    PickSettingsScope scope{&base};
    CBddSeg* low = Segment({100, 100}, {200, 100});
    CBddSeg* high = Segment({100, 200}, {200, 200});
    MessageRecorder boxes;
    CUndoRedo undo;
};

TEST_F(BridgeTools, PicksAndPointsChangeTheLinesAndSaveOneUndoState)
{
    // Two picks of the same line: two bridges.
    EXPECT_EQ(
        Drive({{150, 100}, {150, 100}}, [&] { return RunBridgeViewCommand(33322, view.get(), &engine, &base, &undo); }),
        1);
    ExpectBridges(low, {{0.21f, 8}, {0.71f, 8}});
    EXPECT_EQ(undo.GetStateCount(), 1);
    EXPECT_EQ(undo.GetLabelId(0), 33322);
    // A bridge centred at a point, then removed by a point inside it.
    EXPECT_EQ(Drive({{130, 200}}, [&] { return RunBridgeViewCommand(33439, view.get(), &engine, &base, &undo); }), 1);
    ExpectBridges(high, {{0.26f, 8}});
    EXPECT_EQ(Drive({{125, 100}}, [&] { return RunBridgeViewCommand(33441, view.get(), &engine, &base, &undo); }), 1);
    ExpectBridges(low, {{0.71f, 8}});
    EXPECT_EQ(undo.GetStateCount(), 3);
    // Nothing picked: nothing saved.
    EXPECT_EQ(Drive({}, [&] { return RunBridgeViewCommand(33323, view.get(), &engine, &base, &undo); }), 0);
    EXPECT_EQ(undo.GetStateCount(), 3);
    EXPECT_EQ(IsModeFlagClear(133), 1);

    // Remove all acts on the selection when there is one.
    CurSel.Toggle(high, 1);
    EXPECT_EQ(RunBridgeViewCommand(3036, view.get(), &engine, &base, &undo), 1);
    EXPECT_EQ(high->GetBridges(), nullptr);
    ExpectBridges(low, {{0.71f, 8}});
    CurSel.Clear();
    // Automatic bridges on the whole drawing: each line of 100 gets two.
    EXPECT_EQ(RunBridgeViewCommand(33272, view.get(), &engine, &base, &undo), 1);
    EXPECT_EQ(BridgesOf(low).size(), 2u);
    EXPECT_EQ(BridgesOf(high).size(), 2u);
    EXPECT_EQ(RunBridgeViewCommand(1, view.get(), &engine, &base, &undo), 0);
}
