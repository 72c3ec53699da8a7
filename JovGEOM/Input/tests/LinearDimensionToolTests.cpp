// The linear dimension tools driven by scripted clicks on the drawing view: the direction rules of
// the two-point commands, parallel and chained distances between segments, the parametric
// dimension with its attached entities and the attaching to existing dimensions.
#include "DrawingCommandFixture.h"

#include <Database/CCurrentSelect.h>
#include <Formulas/DimensionCreation.h>
#include <Formulas/LinearDimensionTools.h>

#include <Compound/CBddCote.h>
#include <Database/CBddSeg.h>
#include <Database/CListAsso.h>
#include <Output/LineType.h>
#include <Database/ModeFlags.h>
#include <Geometry/MathFunctions.h>
#include <Compound/CUndoRedo.h>
#include <TestSupport/StatusRecorder.h>
#include <TestSupport/TraceFile.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{
using Point = InputLoopFixture::WorldPoint;
constexpr Point Stop{NAN, NAN};

class LinearDimensionTool : public DrawingCommandTest
{
public:
    int32_t Run(int32_t id, const std::vector<Point>& clicks, CUndoRedo* stack = nullptr)
    {
        CUndoRedo* u = stack != nullptr ? stack : &undo;
        return Drive(clicks, [&] { return RunViewLinearDimensionCommand(id, view.get(), &engine, &drawing, u); });
    }
    // 100 pixels to a unit, so that clicks land within a hundredth: the world from (-2, -1.5) to
    // (2, 1.5).
    void Zoom()
    {
        engine.SetDeviceSize(400, 300, 4.0f);
        engine.SetWindow(-2.0f, -1.5f, 2.0f, 1.5f);
    }
    CBddSeg* Seg(float x1, float y1, float x2, float y2)
    {
        float angle = 0.0f, length = 0.0f;
        GetSegmentAngleLength(x1, y1, x2, y2, &angle, &length);
        return Add(
            new CBddSeg((x1 + x2) / 2, (y1 + y2) / 2, angle, length / 2, 0, CListAsso(), 1, LineTypes::Cut, 0, 0, 0));
    }
    CBddCoteDistance* Cote(int32_t key) { return dynamic_cast<CBddCoteDistance*>(drawing.GetEntityAt(key)); }
    // The measured ends of a distance dimension.
    static Point First(const CBdd* d)
    {
        return {d->GetX() - d->GetRadius() * CosDegF(d->GetAngle()),
                d->GetY() - d->GetRadius() * SinDegF(d->GetAngle())};
    }
    static Point Second(const CBdd* d)
    {
        return {d->GetX() + d->GetRadius() * CosDegF(d->GetAngle()),
                d->GetY() + d->GetRadius() * SinDegF(d->GetAngle())};
    }
    SavedCoteSettings keep;
};

void ExpectPoint(Point got, Point want, float tolerance = 1e-3f)
{
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
}
} // namespace

// The direction each two-point command measures along, and the settings after it: the settings'
// direction for 32798; 33699 and 33677 choose horizontal or vertical for one dimension, the
// parametric ones make a CONSTRUCTION dimension with the parametric settings.
TEST_F(LinearDimensionTool, TwoPointCommandsChooseTheirDirection)
{
    Zoom();
    const struct
    {
        int32_t id;
        Point p2;
        int32_t settingsDirection;
        int32_t direction;
        LineType lineType;
    } cases[] = {
        {32798, {1, 0.5f}, 0, 0, LineTypes::Dimension},     {32798, {1, 0.5f}, 2, 2, LineTypes::Dimension},
        {33699, {0, 1}, 2, 1, LineTypes::Dimension},        {33699, {0.05f, 0.05f}, 2, 0, LineTypes::Dimension},
        {33699, {1, 0.5f}, 2, 0, LineTypes::Dimension},     {33677, {1, 0.05f}, 2, 0, LineTypes::Dimension},
        {33677, {0.5f, 1}, 2, 1, LineTypes::Dimension},     {33467, {1, 0.5f}, 2, 0, LineTypes::Construction},
        {33467, {0.05f, 1}, 2, 1, LineTypes::Construction}, {33467, {0.05f, 0.05f}, 2, 0, LineTypes::Construction},
        {33489, {1, 0.05f}, 2, 0, LineTypes::Construction}, {33489, {1, 0.5f}, 2, 1, LineTypes::Construction},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.id << " to (" << c.p2.x << ", " << c.p2.y << ")");
        drawing.RemoveAll();
        CUndoRedo fresh;
        CurrentCoteSettings = CoteSettings{};
        CurrentCoteSettings.Direction = c.settingsDirection;
        CurrentCoteSettings.Decimals = 3;
        prompts.values = {"W"};
        EXPECT_EQ(Run(c.id, {{0, 0}, c.p2, {-0.5f, -1}}, &fresh), 1);
        ASSERT_EQ(drawing.GetCount(), 1);
        CBddCoteDistance* d = Cote(1);
        ASSERT_NE(d, nullptr);
        ExpectPoint(First(d), {0, 0});
        ExpectPoint(Second(d), c.p2);
        EXPECT_EQ(d->GetDirection(), c.direction);
        EXPECT_EQ(d->GetLineType(), c.lineType);
        const bool parametric = c.lineType == LineTypes::Construction;
        EXPECT_EQ(d->GetText(), parametric ? "W" : "");
        EXPECT_EQ(d->GetDecimals(), parametric ? 1 : 3);
        EXPECT_EQ(CurrentCoteSettings.Direction, c.settingsDirection);
        EXPECT_EQ(CurrentCoteSettings.AskText, 0);
        EXPECT_EQ(CurrentCoteSettings.Decimals, 3);
        ASSERT_EQ(fresh.GetStateCount(), 1);
        EXPECT_EQ(fresh.GetLabelId(0), DistanceCoteCommandId);
    }
}

// A cancelled second point or position starts again from the first point; a cancelled text
// prompt ends the tool, keeping what it made; a cancelled first point ends it.
TEST_F(LinearDimensionTool, CancelsAtEachStep)
{
    CurrentCoteSettings.Direction = 0;
    EXPECT_EQ(Run(32798, {{0, 0}, Stop, {10, 10}, {50, 10}, Stop, {20, 20}, {60, 20}, {0, -30}}), 1);
    ASSERT_EQ(drawing.GetCount(), 1);
    ExpectPoint(First(Cote(1)), {20, 20});
    EXPECT_NEAR(Cote(1)->GetOffset(), -50, 1e-3);
    EXPECT_EQ(undo.GetStateCount(), 1);

    CurrentCoteSettings.AskText = 1;
    prompts.values = {"first"};
    EXPECT_EQ(Run(32798, {{0, 0}, {40, 0}, {0, -10}, {0, 50}, {40, 50}, {0, 60}, {0, 0}}), 1);
    ASSERT_EQ(drawing.GetCount(), 2);
    EXPECT_EQ(Cote(2)->GetText(), "first");
    EXPECT_EQ(Run(32798, {Stop}), 0);
    EXPECT_NE(IsModeFlagClear(36), 0);
}

// Two parallel segments: the distance between the feet of the perpendicular through the second
// pick, measured aligned, which the settings keep; a segment that is not parallel is asked again.
TEST_F(LinearDimensionTool, ParallelSegments)
{
    CurrentCoteSettings.Direction = 0;
    Seg(-50, 0, 50, 0);
    Seg(50, 30, -50, 30);
    Seg(-50, -40, 50, -37); // 1.7 degrees off
    EXPECT_EQ(Run(33104, {{10, 0}, {0, -38.5f}, {20, 30}, {60, 15}}), 1);
    ASSERT_EQ(drawing.GetCount(), 4);
    CBddCoteDistance* d = Cote(4);
    ExpectPoint(First(d), {20, 0});
    ExpectPoint(Second(d), {20, 30});
    EXPECT_EQ(d->GetDirection(), 2);
    EXPECT_NEAR(std::fabs(d->GetOffset()), 40, 1e-3);
    EXPECT_EQ(CurrentCoteSettings.Direction, 2);
    ASSERT_EQ(undo.GetStateCount(), 1);
    EXPECT_EQ(undo.GetLabelId(0), ParallelCoteCommandId);

    // The parametric form measures the way the feet lie further apart and leaves aligned.
    prompts.values = {"H"};
    EXPECT_EQ(Run(33475, {{10, 0}, {-20, 30}, {60, 15}}), 1);
    ASSERT_EQ(drawing.GetCount(), 5);
    EXPECT_EQ(Cote(5)->GetDirection(), 1);
    EXPECT_EQ(Cote(5)->GetLineType(), LineTypes::Construction);
    EXPECT_EQ(Cote(5)->GetText(), "H");
    EXPECT_EQ(CurrentCoteSettings.Direction, 2);
    EXPECT_EQ(CurrentCoteSettings.AskText, 0);

    EXPECT_EQ(ChooseCoteDirection(0, 0, 10, 10), 1);
    EXPECT_EQ(ChooseCoteDirection(0, 0, 10, 9.9f), 0);
}

// A row of four parallel segments picked in order: three dimensions on one line through the first
// position, then the closing one from the first to the last at its own position; two picks make
// one dimension and no closing one.
TEST_F(LinearDimensionTool, ChainAlongParallelSegments)
{
    for (float x : {0.0f, 20.0f, 50.0f, 90.0f})
        Seg(x, -50, x, 50);
    EXPECT_EQ(Run(33521, {{0, 10}, {20, 10}, {10, 60}, {50, 10}, {90, 10}, Stop, {40, 80}}), 1);
    const std::vector<CBdd*> made = From(5);
    ASSERT_EQ(made.size(), 4u);
    const struct
    {
        float from, to, line;
    } want[] = {{0, 20, 60}, {20, 50, 60}, {50, 90, 60}, {0, 90, 80}};
    for (std::size_t i = 0; i < made.size(); ++i)
    {
        SCOPED_TRACE(i);
        auto* d = dynamic_cast<CBddCoteDistance*>(made[i]);
        ASSERT_NE(d, nullptr);
        const float lowX = std::min(First(d).x, Second(d).x);
        const float highX = std::max(First(d).x, Second(d).x);
        EXPECT_NEAR(lowX, want[i].from, 1e-3);
        EXPECT_NEAR(highX, want[i].to, 1e-3);
        EXPECT_NEAR(First(d).y, 10, 1e-3);
        // Aligned along +x or -x: the line lies the offset to the left of the measured direction.
        EXPECT_NEAR(d->GetY() + d->GetOffset() * CosDegF(d->GetAngle()), want[i].line, 1e-3);
        EXPECT_EQ(d->GetDirection(), 2);
    }
    EXPECT_EQ(undo.GetStateCount(), 4);
    EXPECT_EQ(undo.GetLabelId(3), ChainCoteCommandId);

    EXPECT_EQ(Run(33521, {{0, 10}, {20, 10}, {10, 60}, Stop}), 1);
    EXPECT_EQ(drawing.GetCount(), 9);
    EXPECT_EQ(Run(33521, {{0, 10}, Stop}), 0);
    EXPECT_EQ(drawing.GetCount(), 9);
}

// The parametric dimension: its text with a blank after it, the tolerances when asked, added
// (counted) as the user attaches entities; a cancelled tolerance frees it. The view saves one
// state for the command.
TEST_F(LinearDimensionTool, ParametricDimensionWithAttachedEntities)
{
    engine.SetCurrentLayer(5);
    CurrentCoteSettings.Direction = 0;
    prompts.values = {"W/2"};
    EXPECT_EQ(Run(33375, {{0, 0}, {40, 0}, {20, -20}}), 1);
    ASSERT_EQ(drawing.GetCount(), 1);
    CBddCoteDistance* d = Cote(1);
    EXPECT_EQ(d->GetText(), "W/2 ");
    EXPECT_EQ(d->GetOption2(), 1);
    EXPECT_EQ(d->GetLayer(), 5);
    EXPECT_EQ(d->GetLineType(), LineTypes::Dimension);
    EXPECT_NEAR(d->GetOffset(), -20, 1e-3);
    EXPECT_EQ(d->IsMarked(), 0);
    ASSERT_EQ(undo.GetStateCount(), 1);
    EXPECT_EQ(undo.GetLabelId(0), 33375);

    CurrentCoteSettings.AskTolerances = 1;
    prompts.values = {"L", "0.1", "-0.2"};
    EXPECT_EQ(Run(33375, {{0, 0}, {40, 0}, {20, -20}}), 1);
    ASSERT_EQ(drawing.GetCount(), 2);
    EXPECT_NEAR(Cote(2)->GetFloatOption2(), 0.1f, 1e-6);
    EXPECT_NEAR(Cote(2)->GetFloatOption1(), -0.2f, 1e-6);
    prompts.values = {"L", "0.1"};
    EXPECT_EQ(Run(33375, {{0, 0}, {40, 0}, {20, -20}}), 0);
    EXPECT_EQ(drawing.GetCount(), 2);
}

// Attaching: the dimension the selection holds alone serves one pass, after which a pick is asked,
// whose cancel ends the tool; without a selection the dimension is picked.
TEST_F(LinearDimensionTool, AttachToExistingDimensions)
{
    auto* d = Add(new CBddCoteDistance(0, 0, 0, 20, 0, CListAsso(), 1, LineTypes::Dimension, 0, -10, 1, 0, 0, 0, 0, 0,
                                       0, 1, "", 0));
    CurSel.Toggle(d, 1);
    EXPECT_EQ(Run(33374, {}), 1);
    ASSERT_EQ(undo.GetStateCount(), 1);
    EXPECT_EQ(undo.GetLabelId(0), 33374);
    CurSel.Clear();
    EXPECT_EQ(Run(33374, {{0, -10}}), 1);
    EXPECT_EQ(Run(33374, {{150, 100}}), 0);
}

// While the position is chosen the status line shows the measure along the direction, divided by
// the scale; it is cleared when the tool ends.
TEST_F(LinearDimensionTool, PreviewShowsTheMeasure)
{
    const struct
    {
        int32_t direction;
        float scale;
        const char* text;
    } cases[] = {{0, 1, "D = 40.000"}, {1, 1, "D = 30.000"}, {2, 2, "D = 25.000"}, {2, 0, "D = 50.000"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        TestSupport::StatusRecorder status;
        CurrentCoteSettings.Direction = c.direction;
        CurrentCoteSettings.Scale = c.scale;
        EXPECT_EQ(Run(32798, {{0, 0}, {40, 30}, {-20, 50}}), 1);
        const std::vector<std::string> shown = status.Messages();
        EXPECT_NE(std::find(shown.begin(), shown.end(), c.text), shown.end());
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.back(), "");
    }
}

// A missing view, engine or drawing writes the tool's trace line.
TEST_F(LinearDimensionTool, NullArgumentsWriteTheirTraceLines)
{
    TestSupport::TraceFile trace;
    EXPECT_EQ(SaisieCoteDistance(nullptr, &engine, &drawing, &undo, 0, 0, 0, 0, 0), 0);
    EXPECT_EQ(SaisieCoteChaine(view.get(), nullptr, &drawing, &undo, 0, 0, 0), 0);
    EXPECT_EQ(SaisieCoteAttache(view.get(), &engine, nullptr), 0);
    EXPECT_EQ(trace.Lines(), (std::vector<std::string>{"1: Dans SaisieCoteDistance pCWnd est nul",
                                                       "2: Dans SaisieCoteChaine pEG est nul ",
                                                       "3: Dans SaisieCoteAttache pSB est nul"}));
    EXPECT_EQ(RunViewLinearDimensionCommand(33086, view.get(), &engine, &drawing, &undo), 0);
}
