// The construction commands driven through the scripted input loop: clicks and keys posted to
// the view, the prompts and confirmations answered by the script.
#include "DrawingCommandFixture.h"

#include <DatabaseFixtures.h>

#include <Database/CCurrentSelect.h>
#include <Input/ConstructionCommands.h>
#include <Input/PickOperations.h>
#include <Input/PointInput.h>

#include <Compound/CBddSousDessin.h>
#include <Database/CBddArc.h>
#include <Database/CBddBezier.h>
#include <Database/CBddSeg.h>
#include <Database/CListAsso.h>
#include <Database/CSuperBase.h>
#include <Database/ModeFlags.h>
#include <Des99Format/Des99Format.h>
#include <Database/CurrentBase.h>
#include <Compound/CUndoRedo.h>
#include <Services/LanguageLibrary.h>
#include <TestSupport/RunProcess.h>
#include <TestSupport/ScopedTempDir.h>
#include <TestSupport/StatusRecorder.h>
#include <TestSupport/TraceFile.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iomanip>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
CBddSeg* Segment(float x, float y, float angle, float half, LineType type = LineTypes::Cut)
{
    return new CBddSeg(x, y, angle, half, 0, CListAsso(), 1, type, 0, 0, 0);
}

CBddArc* CommandCircle(float x, float y, float radius, LineType type = LineTypes::Cut)
{
    return new CBddArc(x, y, 0, radius, 0, CListAsso(), 1, type, 0, 0, 0, 360);
}

// The drawing view of the command tests; picks within 4 pixels with automatic validation. The
// engine's current layer and group are 4 and 2.
class ConstructionCommand : public DrawingViewTest
{
public:
    ConstructionCommand()
    {
        engine.SetCurrentLayer(4);
        engine.SetCurrentGroup(2);
        engine.SetDeviceHorzRes(400);
    }
    int32_t Run(int32_t commandId)
    {
        return RunViewConstructionCommand(commandId, view.get(), &engine, &drawing, undo.get());
    }

    // A fresh stack where a case counts its own states: the stack keeps only the newest ones.
    void FreshUndo() { undo = std::make_unique<CUndoRedo>(); }
    std::unique_ptr<CUndoRedo> undo = std::make_unique<CUndoRedo>();
};

// The signed distance of a line's middle from the reference's line, on the reference's left.
float LeftOffset(const CBdd* line, const CBdd* reference)
{
    const double a = reference->GetAngle() * M_PI / 180.0;
    return static_cast<float>(-(line->GetX() - reference->GetX()) * std::sin(a) +
                              (line->GetY() - reference->GetY()) * std::cos(a));
}
} // namespace

// A null window, engine or drawing writes the command's trace line and changes nothing.
TEST_F(ConstructionCommand, NullArgumentsWriteTheirTraceLines)
{
    enum Null
    {
        Window,
        Engine,
        Drawing,
        All
    };
    const struct
    {
        int32_t id;
        Null null;
        std::vector<std::string> lines;
    } cases[] = {
        {32911, Window, {"Dans Droite Dist pCWnd est nul"}},
        {32911, Engine, {"Dans Droite Dist pEG est nul "}},
        {32911, Drawing, {"Dans Droite Dist pSB nul"}},
        {32954, Engine, {"Dans Construction pEG est nul "}},
        {32956, Drawing, {"Dans Construction pSB nul"}},
        {32909, Window, {"Dans Mediatrice pCWnd est nul"}},
        {32910, Window, {" pCWnd est nul"}},
        {32910, Engine, {" pEG est nul "}},
        {32925, Drawing, {" pSB nul"}},
        {32924, Engine, {" pEG est nul "}},
        {32941, Drawing, {"Dans ConstrCrclTg3Crcls pSB nul"}},
        {32941, All, {"Dans ConstrCrclTg3Crcls pCWnd est nul"}},
        {32923,
         All,
         {"Dans ConstrCrcl3Pts pCWnd est nul", "Dans ConstrCrcl3Pts pEG est nul ", "Dans ConstrCrcl3Pts pSB nul"}},
        {33062, Engine, {"Dans ConstrCrcl2CrclsPt pEG est nul "}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id);
        TestSupport::TraceFile trace;
        const bool all = c.null == All;
        EXPECT_EQ(RunViewConstructionCommand(c.id, all || c.null == Window ? nullptr : view.get(),
                                             all || c.null == Engine ? nullptr : &engine,
                                             all || c.null == Drawing ? nullptr : &drawing, undo.get()),
                  0);
        std::vector<std::string> numbered;
        for (size_t i = 0; i < c.lines.size(); ++i)
            numbered.push_back(std::to_string(i + 1) + ": " + c.lines[i]);
        EXPECT_EQ(trace.Lines(), numbered);
    }
    // Every command but the deletion (which works on the current drawing) checks the drawing.
    for (const ConstructionBinding& binding : ConstructionBindings())
    {
        if (binding.commandId == 32966)
            continue;
        SCOPED_TRACE(binding.name);
        TestSupport::TraceFile trace;
        EXPECT_EQ(RunViewConstructionCommand(binding.commandId, view.get(), &engine, nullptr, undo.get()), 0);
        ASSERT_EQ(trace.Lines().size(), 1u);
        EXPECT_EQ(trace.Lines()[0].substr(trace.Lines()[0].size() - 8), " pSB nul");
    }
    EXPECT_EQ(drawing.GetCount(), 0);
    EXPECT_EQ(undo->GetStateCount(), 0);
}

// One candidate is kept without a question; several are confirmed one by one, 7 skipping one and
// 2 skipping it and the rest; without asking all are kept. The candidates stay in their list.
TEST_F(ConstructionCommand, AddChosenSolutionsKeepsWhatTheUserConfirms)
{
    const struct
    {
        const char* name;
        int candidates;
        int32_t ask;
        std::vector<int32_t> confirmations;
        std::vector<float> kept; // the kept candidates' y
        size_t asked;
    } cases[] = {
        {"one candidate", 1, 1, {}, {10}, 0},       {"skip then keep", 2, 1, {7, 1}, {20}, 2},
        {"keep then stop", 3, 1, {1, 2}, {10}, 2},  {"cancel at once", 2, 1, {2}, {}, 1},
        {"no question", 3, 0, {}, {10, 20, 30}, 0},
    };
    engine.SetLastPoint(50.0f, 20.0f);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        drawing.RemoveAll();
        prompts.confirmations = c.confirmations;
        prompts.confirmAt.clear();
        CSuperBase candidates;
        for (int i = 1; i <= c.candidates; ++i)
            candidates.AddEntity(Segment(0, 10.0f * i, 0, 50, LineTypes::Construction));
        EXPECT_EQ(AddChosenSolutions(view.get(), nullptr, &engine, &candidates, &drawing, c.ask),
                  c.kept.empty() ? 0 : 1);
        std::vector<float> kept;
        for (CBdd* e : From(1))
        {
            kept.push_back(e->GetY());
            EXPECT_EQ(e->GetLineType(), LineTypes::Construction);
        }
        EXPECT_EQ(kept, c.kept);
        EXPECT_EQ(candidates.GetCount(), c.candidates);
        ASSERT_EQ(prompts.confirmAt.size(), c.asked);
        for (const auto& at : prompts.confirmAt)
            EXPECT_EQ(at, std::make_pair(engine.WorldToDeviceX(50.0f), engine.WorldToDeviceY(20.0f)));
    }
}

TEST(ConstructionDistanceText, ListsValuesAndRelativeValues)
{
    const struct
    {
        const char* text;
        float side;
        bool ok;
        std::vector<float> distances;
    } cases[] = {
        {"10;20;R5", 1, true, {10, 20, 25}},
        {"10;20;R5", -1, true, {-10, -20, -25}},
        {"r5;r5", 1, true, {5, 10}},
        {" 2*3 ", 1, true, {6}},
        {"12.35", -1, true, {-12.35f}},
        {"10;abc", 1, false, {}},
        {"10;;20;", 1, true, {10, 20}},
        {" ", 1, true, {}},
        {"R", 1, false, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        std::vector<float> distances{99};
        std::string unreadable;
        EXPECT_EQ(ParseDistanceText(c.text, c.side, distances, unreadable), c.ok);
        EXPECT_EQ(distances, c.distances);
    }
    const struct
    {
        float direction, side;
    } sides[] = {{0, 1}, {44.9f, 1}, {45, -1}, {90, -1}, {180, -1}, {224.9f, -1}, {225, 1}, {270, 1}, {359, 1}};
    for (const auto& s : sides)
        EXPECT_EQ(DistanceSideFactor(s.direction), s.side) << s.direction;
}

// A list adds its lines without questions, positive distances above a horizontal reference and
// on the +x side of a vertical one whichever way it is stored; undo states follow each reference.
TEST_F(ConstructionCommand, DroiteDistAddsAListOfParallelsOnTheUsersSide)
{
    const struct
    {
        float angle;
        float sign; // of the offset on the reference's left that a positive distance gives
    } cases[] = {{0, 1}, {180, -1}, {90, -1}, {270, 1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.angle);
        drawing.RemoveAll();
        CBddSeg* reference = Add(Segment(0, 0, c.angle, 60));
        FreshUndo();
        const int32_t undoBefore = undo->GetStateCount();
        prompts.values = {"10;20;R5"};
        prompts.confirmAt.clear();
        ClickWorld(c.angle == 0 || c.angle == 180 ? 30.0f : 0.0f, c.angle == 0 || c.angle == 180 ? 0.0f : 30.0f);
        Escape();
        EXPECT_NE(Run(32911), 0);
        const std::vector<CBdd*> lines = From(2);
        ASSERT_EQ(lines.size(), 3u);
        const float expected[] = {10, 20, 25};
        for (size_t i = 0; i < 3; ++i)
        {
            EXPECT_NEAR(LeftOffset(lines[i], reference), c.sign * expected[i], 1e-4f);
            EXPECT_EQ(lines[i]->GetLineType(), LineTypes::Construction);
            EXPECT_EQ(lines[i]->GetLayer(), 4);
            EXPECT_EQ(lines[i]->GetGroup(), 2);
            EXPECT_EQ(lines[i]->GetRadius(), FLT_MAX);
        }
        EXPECT_EQ(reference->HasSideMarker(), 0);
        EXPECT_TRUE(prompts.confirmAt.empty());
        ASSERT_EQ(undo->GetStateCount(), undoBefore + 1);
        EXPECT_EQ(undo->GetLabelId(undo->GetStateCount() - 1), 32911);
        EXPECT_EQ(undo->GetState(undo->GetStateCount() - 1)->GetCount(), 4);
    }
}

// A single value offers both sides, the user's side first; an imposed dimension is used with two
// decimals and no question; a text that holds no number adds nothing.
TEST_F(ConstructionCommand, DroiteDistSingleValueOffersBothSides)
{
    const struct
    {
        const char* name;
        float imposed;
        std::vector<std::string> values;
        std::vector<int32_t> confirmations;
        std::vector<float> kept; // as y
        int asked;
        size_t confirms = 2;
    } cases[] = {
        {"typed, first kept", 0, {"10"}, {1, 2}, {10}, 1},
        {"typed, second kept", 0, {"10"}, {7, 1}, {-10}, 1},
        {"imposed", 12.345f, {}, {1, 1}, {12.35f, -12.35f}, 0},
        {"no number", 0, {"1;x"}, {}, {}, 1, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        drawing.RemoveAll();
        Add(Segment(0, 0, 180, 60));
        engine.SetImposedDimension(c.imposed);
        prompts.values = c.values;
        prompts.valueAsked = 0;
        prompts.confirmations = c.confirmations;
        prompts.confirmAt.clear();
        ClickWorld(30, 0);
        Escape();
        EXPECT_EQ(Run(32911) != 0, !c.kept.empty());
        std::vector<float> kept;
        for (CBdd* e : From(2))
            kept.push_back(e->GetY());
        ASSERT_EQ(kept.size(), c.kept.size());
        for (size_t i = 0; i < kept.size(); ++i)
            EXPECT_FLOAT_EQ(kept[i], c.kept[i]);
        EXPECT_EQ(prompts.confirmAt.size(), c.confirms);
        EXPECT_EQ(prompts.valueAsked, c.asked);
    }
    engine.SetImposedDimension(0);
}

// Empty space clicked near an axis adds the axis as an infinite line, which stays when the
// distance is cancelled. A cancelled pick ends the command even when the axis tolerance is wide,
// and a click that finds nothing at (9, -9) is a click, not a cancel.
TEST_F(ConstructionCommand, DroiteDistAxisLinesAndCancel)
{
    const struct
    {
        const char* name;
        int32_t horzRes;
        bool click;
        float x, y;
        int escapes; // what ends the command after the click
        int32_t result;
        std::vector<std::vector<float>> axes; // x, y, angle
    } cases[] = {
        {"near the y axis", 400, true, 1, 50, 1, 1, {{0, 50, 90}}},
        {"near the x axis", 400, true, -70, -2, 1, 1, {{-70, 0, 0}}},
        {"far from both", 400, true, 40, 50, 0, 0, {}},
        {"cancel, wide tolerance", 4, false, 0, 0, 1, 0, {}},
        {"(9, -9) clicked, wide tolerance", 40, true, 9, -9, 1, 1, {{0, -9, 90}, {9, 0, 0}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        drawing.RemoveAll();
        engine.SetDeviceHorzRes(c.horzRes);
        prompts.values.clear(); // the distance question is cancelled
        if (c.click)
            ClickWorld(c.x, c.y);
        for (int i = 0; i < c.escapes; ++i)
            Escape();
        EXPECT_EQ(Run(32911), c.result);
        const std::vector<CBdd*> lines = From(1);
        ASSERT_EQ(lines.size(), c.axes.size());
        for (size_t i = 0; i < lines.size(); ++i)
        {
            EXPECT_EQ(lines[i]->GetType(), des99::kTypeSegment);
            EXPECT_EQ(lines[i]->GetX(), c.axes[i][0]);
            EXPECT_EQ(lines[i]->GetY(), c.axes[i][1]);
            EXPECT_EQ(lines[i]->GetAngle(), c.axes[i][2]);
            EXPECT_EQ(lines[i]->GetRadius(), FLT_MAX);
            EXPECT_EQ(lines[i]->GetLineType(), LineTypes::Construction);
            EXPECT_EQ(lines[i]->HasSideMarker(), 0);
        }
    }
    engine.SetDeviceHorzRes(400);

    // The pick itself tells the two apart.
    for (const bool escape : {true, false})
    {
        SCOPED_TRACE(escape ? "escape" : "click at (9, -9)");
        if (escape)
            Escape();
        else
            ClickWorld(9, -9);
        CBdd* out = nullptr;
        float x = 0;
        float y = 0;
        int32_t cancelled = -1;
        EXPECT_EQ(GestBddPickEntity(view.get(), &engine, 1, 41467, &out, &x, &y, nullptr, &cancelled), 0);
        EXPECT_EQ(cancelled, escape ? 1 : 0);
    }
}

// The horizontal and vertical commands keep one line per point with an undo state each; the
// other line commands keep what is confirmed, the view saving one undo state per run; a pass that
// keeps a line and one that keeps none still report a change; a failed later input starts the next
// pass, a count below 1 ends the command; the view's mode flag is set while the command runs. Each
// script ends its command.
TEST_F(ConstructionCommand, LineCommandsThroughTheSkeleton)
{
    using Script = std::function<void(ConstructionCommand&)>;
    const auto pick = [](ConstructionCommand& t) { t.ClickWorld(50, -40); };
    const struct
    {
        const char* name;
        int32_t id;
        int32_t modeFlag;
        Script script;
        std::vector<std::string> values;
        std::vector<int32_t> confirmations;
        std::vector<std::vector<float>> lines; // x, y, angle and, when checked, the half length
        std::vector<int32_t> undoLabels;
    } cases[] = {
        {"horizontal",
         32954,
         41,
         [](ConstructionCommand& t) {
             t.ClickWorld(10, 20);
             t.ClickWorld(-30, 70);
             t.Escape();
         },
         {},
         {},
         {{10, 20, 0, FLT_MAX}, {-30, 70, 0}},
         {32954, 32954}},
        {"vertical",
         32956,
         40,
         [](ConstructionCommand& t) {
             t.ClickWorld(10, 20);
             t.Escape();
         },
         {},
         {},
         {{10, 20, 270}},
         {32956}},
        {"bisector",
         32909,
         20,
         [&](ConstructionCommand& t) {
             pick(t);
             t.Escape();
         },
         {},
         {},
         {{0, -40, 90}},
         {32909}},
        {"construction copy",
         32908,
         19,
         [&](ConstructionCommand& t) {
             pick(t);
             t.Escape();
         },
         {},
         {},
         {{0, -40, 0, FLT_MAX}},
         {32908}},
        {"selection only",
         32906,
         18,
         [&](ConstructionCommand& t) {
             pick(t);
             t.Escape();
         },
         {},
         {},
         {},
         {}},
        {"parallel through a point",
         32910,
         57,
         [&](ConstructionCommand& t) {
             pick(t);
             t.ClickWorld(-20, 10);
             t.Escape();
         },
         {},
         {},
         {{-20, 10, 0}},
         {32910}},
        {"division of a distance",
         32904,
         16,
         [](ConstructionCommand& t) {
             t.ClickWorld(0, 0);
             t.ClickWorld(40, 0);
             t.Escape();
         },
         {"4"},
         {1, 1, 1},
         {{10, 0, 90}, {20, 0, 90}, {30, 0, 90}},
         {32904}},
        {"tangents: one kept, then a point inside",
         32917,
         59,
         [](ConstructionCommand& t) {
             t.ClickWorld(85, 50);
             t.ClickWorld(60, -20);
             t.ClickWorld(85, 50);
             t.ClickWorld(60, 45);
             t.Escape();
         },
         {},
         {7, 1},
         {{}},
         {32917}},
        {"a cancelled second pick starts the next pass",
         32915,
         53,
         [&](ConstructionCommand& t) {
             pick(t);
             t.Escape();
             t.Escape();
         },
         {},
         {},
         {},
         {}},
        {"an angle division into 0 parts ends",
         32916,
         54,
         [&](ConstructionCommand& t) {
             pick(t);
             t.ClickWorld(-60, -80);
         },
         {"0"},
         {},
         {},
         {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        drawing.RemoveAll();
        Add(Segment(0, -40, 0, 100));
        Add(CommandCircle(60, 50, 25));
        Add(Segment(-60, 0, 90, 100));
        const int32_t fixtures = drawing.GetCount();
        FreshUndo();
        const int32_t undoBefore = undo->GetStateCount();
        prompts.values = c.values;
        prompts.confirmations = c.confirmations;
        bool flagSeen = false;
        Then([&flagSeen, flag = c.modeFlag] { flagSeen = IsModeFlagClear(flag) == 0; });
        c.script(*this);
        EXPECT_EQ(Run(c.id), c.lines.empty() ? 0 : 1);
        EXPECT_TRUE(flagSeen);
        EXPECT_EQ(IsModeFlagClear(c.modeFlag), 1);
        const std::vector<CBdd*> added = From(fixtures + 1);
        ASSERT_EQ(added.size(), c.lines.size());
        for (size_t i = 0; i < added.size(); ++i)
        {
            EXPECT_EQ(added[i]->GetType(), des99::kTypeSegment);
            EXPECT_EQ(added[i]->GetLineType(), LineTypes::Construction);
            EXPECT_EQ(added[i]->GetLayer(), 4);
            EXPECT_EQ(added[i]->GetGroup(), 2);
            if (c.lines[i].empty())
                continue; // the geometry is the kernels' tests' concern
            EXPECT_NEAR(added[i]->GetX(), c.lines[i][0], 1e-4f);
            EXPECT_NEAR(added[i]->GetY(), c.lines[i][1], 1e-4f);
            EXPECT_FLOAT_EQ(added[i]->GetAngle(), c.lines[i][2]);
            if (c.lines[i].size() > 3)
            {
                EXPECT_EQ(added[i]->GetRadius(), c.lines[i][3]);
            }
        }
        ASSERT_EQ(undo->GetStateCount() - undoBefore, static_cast<int32_t>(c.undoLabels.size()));
        for (size_t i = 0; i < c.undoLabels.size(); ++i)
            EXPECT_EQ(undo->GetLabelId(undoBefore + static_cast<int32_t>(i)), c.undoLabels[i]);
    }
}

namespace
{
// One circle command on the fixture: the clicks and answers of one pass, and the conditions
// every circle it offers must meet (as the residual script reads them).
struct CircleCase
{
    int32_t id;
    int32_t modeFlag;
    std::vector<std::string> steps; // "L1" .. "C3" picks, "x,y" a point, "=v" a value
    std::string conditions;
};

const char* const L1 = "T 0 -40 0";
const char* const L2 = "T -60 0 90";
const char* const L3 = "T 40 40 135";
const char* const C1 = "C 60 50 25";
const char* const C2 = "C -50 60 20";
const char* const C3 = "C 130 -90 15";

std::string Cond(std::initializer_list<std::string> parts)
{
    std::string s;
    for (const std::string& p : parts)
        s += p + " ";
    return s;
}
} // namespace

// Every circle command keeps what it offers when each is confirmed; the circles meet their
// conditions by an independent numpy check, and are construction circles of the command's layer
// and group. Doubly bound commands behave alike under both ids.
TEST_F(ConstructionCommand, EveryCircleCommandMeetsItsConditionsForNumpy)
{
    const auto fill = [this] {
        drawing.RemoveAll();
        Add(Segment(0, -40, 0, 100));     // L1, picked at (50, -40)
        Add(Segment(-60, 0, 90, 100));    // L2, picked at (-60, -80)
        Add(Segment(40, 40, 135, 80));    // L3, picked at (10, 70)
        Add(CommandCircle(60, 50, 25));   // C1, picked at (85, 50)
        Add(CommandCircle(-50, 60, 20));  // C2, picked at (-30, 60)
        Add(CommandCircle(130, -90, 15)); // C3, picked at (145, -90)
    };
    const int32_t fixtures = 6;
    const CircleCase cases[] = {
        {32920, 65, {"0,-20", "L1", "=30"}, Cond({"P 0 -20", "R 30"})},
        {32922, 62, {"-20,0", "20,0", "=30"}, Cond({"P -20 0", "P 20 0", "R 30"})},
        {32921, 61, {"-20,10", "20,30", "L1"}, Cond({"P -20 10", "P 20 30", "K 0 -40 0"})},
        {32923, 24, {"0,0", "40,0", "0,40"}, Cond({"P 0 0", "P 40 0", "P 0 40"})},
        {32925, 50, {"L1", "10,20"}, Cond({L1, "O 10 20"})},
        {32930, 51, {"L1", "L2", "=15"}, Cond({L1, L2, "R 15"})},
        {32926, 52, {"L1", "0,-10", "=20"}, Cond({L1, "P 0 -10", "R 20"})},
        {32943, 45, {"L1", "C1", "20,0"}, Cond({L1, C1, "P 20 0"})},
        {32942, 46, {"L1", "C1", "=40"}, Cond({L1, C1, "R 40"})},
        {32950, 26, {"L1", "L2", "L3"}, Cond({L1, L2, L3})},
        {32932, 23, {"L1", "L2", "-30,-10"}, Cond({L1, L2, "P -30 -10"})},
        {32927, 29, {"L1", "-10,0", "10,20"}, Cond({L1, "P -10 0", "P 10 20"})},
        {32935, 64, {"C1", "0,0"}, Cond({C1, "O 0 0"})},
        {32937, 67, {"C1", "0,0", "0,20"}, Cond({C1, "P 0 0", "P 0 20"})},
        {32936, 66, {"C1", "0,0", "=30"}, Cond({C1, "P 0 0", "R 30"})},
        {32939, 27, {"C1", "C2", "=60"}, Cond({C1, C2, "R 60"})},
        {33062, 82, {"C1", "C2", "0,0"}, Cond({C1, C2, "P 0 0"})},
        {32941, 28, {"C1", "C2", "C3"}, Cond({C1, C2, C3})},
        {32947, 47, {"L1", "C1", "C2"}, Cond({L1, C1, C2})},
        {33053, 84, {"L1", "C1", "C2"}, Cond({L1, C1, C2})},
        {32945, 48, {"L1", "C1", "L2"}, Cond({L1, C1, "K -60 0 90"})},
        {33063, 83, {"L1", "C1", "L2"}, Cond({L1, C1, "K -60 0 90"})},
        {32946, 49, {"L1", "L2", "C1"}, Cond({L1, L2, C1})},
        {33070, 85, {"L1", "L2", "C1"}, Cond({L1, L2, C1})},
    };
    const std::map<std::string, std::pair<float, float>> pickAt = {{"L1", {50, -40}}, {"L2", {-60, -80}},
                                                                   {"L3", {10, 70}},  {"C1", {85, 50}},
                                                                   {"C2", {-30, 60}}, {"C3", {145, -90}}};
    TestSupport::ScopedTempDir work;
    const std::filesystem::path path = work.Path() / "circles.txt";
    std::map<std::string, std::string> byName; // the circles of each doubly bound command
    std::ofstream out(path);
    out << std::setprecision(9);
    for (const CircleCase& c : cases)
    {
        const ConstructionBinding* binding = FindConstructionBinding(c.id);
        ASSERT_NE(binding, nullptr);
        SCOPED_TRACE(binding->name);
        fill();
        prompts.values.clear();
        prompts.confirmations.assign(16, 1);
        for (const std::string& step : c.steps)
        {
            if (step[0] == '=')
                prompts.values.push_back(step.substr(1));
            else if (auto at = pickAt.find(step); at != pickAt.end())
                ClickWorld(at->second.first, at->second.second);
            else
            {
                std::istringstream xy(step);
                float x = 0;
                float y = 0;
                char comma = 0;
                xy >> x >> comma >> y;
                ClickWorld(x, y);
            }
        }
        bool flagSeen = false;
        Then([&flagSeen, flag = c.modeFlag] { flagSeen = IsModeFlagClear(flag) == 0; });
        Escape();
        FreshUndo();
        const int32_t undoBefore = undo->GetStateCount();
        EXPECT_EQ(Run(c.id), 1);
        EXPECT_TRUE(flagSeen);
        EXPECT_EQ(IsModeFlagClear(c.modeFlag), 1);
        ASSERT_EQ(undo->GetStateCount(), undoBefore + 1);
        EXPECT_EQ(undo->GetLabelId(undoBefore), c.id);
        const std::vector<CBdd*> circles = From(fixtures + 1);
        EXPECT_GE(circles.size(), 1u);
        EXPECT_LE(circles.size(), static_cast<size_t>(binding->candidates));
        std::ostringstream found;
        found << std::setprecision(9);
        for (CBdd* e : circles)
        {
            ASSERT_EQ(e->GetType(), des99::kTypeArc);
            EXPECT_EQ(static_cast<CBddArc*>(e)->GetSweepAngle(), 360.0f);
            EXPECT_EQ(e->GetLineType(), LineTypes::Construction);
            EXPECT_EQ(e->GetLayer(), 4);
            EXPECT_EQ(e->GetGroup(), 2);
            found << e->GetX() << ' ' << e->GetY() << ' ' << e->GetRadius() << ' ';
        }
        if (auto [it, fresh] = byName.emplace(binding->name, found.str()); !fresh)
        {
            EXPECT_EQ(it->second, found.str()) << "the second id behaves otherwise";
        }
        out << binding->name << ' ' << c.id << " | " << c.conditions << " | " << found.str() << '\n';
    }
    out.close();
    ASSERT_TRUE(out.good());
    std::string report;
    const int status = TestSupport::RunProcess(
        {TestSupport::Python3(), JOV_TEST_DATA_DIR "/construction_command_residuals.py", path.string()}, report);
    EXPECT_EQ(status, 0) << report;
}

// Three points on a line offer nothing; a point at an arc's centre offers two circles of its
// radius; a radius question cancelled in the second pass ends the command with the first pass's
// circle kept.
TEST_F(ConstructionCommand, CircleCommandEdgeCases)
{
    Add(CommandCircle(60, 50, 25));
    Add(CommandCircle(-50, 60, 20));

    prompts.confirmations.assign(4, 1);
    ClickWorld(0, 0);
    ClickWorld(20, 10);
    ClickWorld(40, 20);
    Escape();
    EXPECT_EQ(Run(32923), 0);
    EXPECT_EQ(drawing.GetCount(), 2);
    EXPECT_EQ(prompts.confirmAt.size(), 0u);

    ClickWorld(85, 50);
    ClickWorld(60, 50);
    Escape();
    EXPECT_EQ(Run(32935), 1);
    ASSERT_EQ(drawing.GetCount(), 4);
    for (CBdd* e : From(3))
    {
        EXPECT_EQ(e->GetX(), 60.0f);
        EXPECT_EQ(e->GetY(), 50.0f);
        EXPECT_FLOAT_EQ(e->GetRadius(), 25.0f);
    }

    prompts.values = {"60"};
    prompts.confirmations = {1, 2};
    ClickWorld(85, 50);
    ClickWorld(-30, 60);
    ClickWorld(85, 50);
    ClickWorld(-30, 60);
    EXPECT_EQ(Run(32939), 1);
    EXPECT_EQ(drawing.GetCount(), 5);
}

// The deletion erases and hides construction segments, points, arcs and ellipses, leaves other
// kinds, other line types and erase-locked entities alone, and reports any non-empty drawing.
TEST_F(ConstructionCommand, SupprConstructionsDeletesConstructionElements)
{
    CBezierCurve curve;
    curve.AddSegment(0, 0, 10, 10, 20, 10, 30, 0);
    CBdd* chain = Add(new CBddBezier(curve, 0, CListAsso(), 1, LineTypes::Construction, 0));
    EXPECT_EQ(SupprConstructions(view.get(), &engine), 1);
    EXPECT_EQ(chain->IsErased(), 0);
    EXPECT_EQ(chain->IsHidden(), 0);

    CBdd* line = Add(Segment(0, 0, 0, FLT_MAX, LineTypes::Construction));
    CBdd* circle = Add(CommandCircle(10, 10, 5, LineTypes::Construction));
    CBdd* cut = Add(Segment(0, 20, 0, 10));
    CBdd* locked = Add(Segment(0, 30, 0, 10, LineTypes::Construction));
    locked->SetLocks(des99::kLockErase);
    EXPECT_EQ(SupprConstructions(view.get(), &engine), 1);
    for (CBdd* e : {line, circle})
    {
        EXPECT_EQ(e->IsErased(), 1);
        EXPECT_EQ(e->IsHidden(), 1);
    }
    for (CBdd* e : {chain, cut, locked})
    {
        EXPECT_EQ(e->IsErased(), 0);
        EXPECT_EQ(e->IsHidden(), 0);
    }
    EXPECT_EQ(RunViewConstructionCommand(32966, view.get(), &engine, &drawing, undo.get()), 1);
    EXPECT_EQ(undo->GetLabelId(undo->GetStateCount() - 1), 32966);

    CSuperBase empty;
    GestBddDetachBase();
    GestBddAttachBase(&empty);
    EXPECT_EQ(SupprConstructions(view.get(), &engine), 0);
    GestBddDetachBase();
    GestBddAttachBase(&drawing);
}

// The toggle inverts the hidden flag of construction elements, inside sub-drawings too, leaves
// erased ones hidden and other line types alone; run twice it restores every flag.
TEST_F(ConstructionCommand, VisibilityToggleRunTwiceRestoresTheFlags)
{
    CBdd* shown = Add(Segment(0, 0, 0, FLT_MAX, LineTypes::Construction));
    CBdd* hidden = Add(CommandCircle(10, 10, 5, LineTypes::Construction));
    hidden->SetHidden(1);
    CBdd* erased = Add(Segment(0, 5, 0, FLT_MAX, LineTypes::Construction));
    erased->SetErased(1, 0);
    erased->SetHidden(1);
    CBdd* cut = Add(Segment(0, 20, 0, 10));
    auto* contents = new CSuperBase();
    CBdd* inner = Segment(0, 0, 90, FLT_MAX, LineTypes::Construction);
    contents->AddEntity(inner);
    CBdd* innerCut = Segment(5, 0, 90, 10);
    contents->AddEntity(innerCut);
    Add(new CBddSousDessin(0, 0, 0, 1, 1, "inner.des", contents, 0, CListAsso(), 1, LineTypes::Cut, 0));

    const std::vector<CBdd*> all = {shown, hidden, erased, cut, inner, innerCut};
    const std::vector<int32_t> before = {0, 1, 1, 0, 0, 0};
    const std::vector<int32_t> once = {1, 0, 1, 0, 1, 0};
    const auto flags = [&] {
        std::vector<int32_t> f;
        for (CBdd* e : all)
            f.push_back(e->IsHidden());
        return f;
    };
    EXPECT_EQ(flags(), before);
    EXPECT_NE(BasculerConstructions(), 0);
    EXPECT_EQ(flags(), once);
    EXPECT_NE(BasculerConstructions(), 0);
    EXPECT_EQ(flags(), before);
    EXPECT_EQ(erased->IsErased(), 1);
}

// A point comes back in world units with its prompt, filled with the cursor's coordinates, in the
// status bar; a cancel leaves the outputs alone; a window that takes no input gives none.
TEST_F(ConstructionCommand, GestBddGetPointShowsItsPromptWithTheCursor)
{
    const struct
    {
        int32_t prompt;
        const char* shown;
    } cases[] = {{0, "Point  X 10.00  Y 20.00"}, {41452, "Point of the line  X 10.00  Y 20.00"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.prompt);
        TestSupport::StatusRecorder status;
        ClickWorld(10, 20);
        float x = 0;
        float y = 0;
        EXPECT_EQ(GestBddGetPoint(view.get(), &engine, &x, &y, c.prompt, 100), 1);
        EXPECT_EQ(x, 10.0f);
        EXPECT_EQ(y, 20.0f);
        EXPECT_EQ(engine.GetLastPointX(), 10.0f);
        const std::vector<std::string> messages = status.Messages();
        EXPECT_NE(std::find(messages.begin(), messages.end(), c.shown), messages.end());
        EXPECT_NE(std::find(status.texts.begin(), status.texts.end(),
                            TestSupport::StatusRecorder::PaneText{1, LanguageLibrary::GetText(277)}),
                  status.texts.end());
    }
    Escape();
    float x = -1;
    float y = -1;
    EXPECT_EQ(GestBddGetPoint(view.get(), &engine, &x, &y, 0, 100), 0);
    EXPECT_EQ(x, -1.0f);
    CWnd plain;
    EXPECT_EQ(GestBddGetPoint(&plain, &engine, &x, &y, 0, 100), 0);
}
