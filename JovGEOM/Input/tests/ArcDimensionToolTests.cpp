// The radius, diameter, angle and arrow dimension tools driven by scripted clicks on the drawing
// view, and the sector rule of angle dimensions.
#include "DrawingCommandFixture.h"

#include <Formulas/ArcDimensionTools.h>
#include <Formulas/DimensionCreation.h>

#include <Compound/CBddCote.h>
#include <Database/CBddArc.h>
#include <Database/CBddSeg.h>
#include <Database/CListAsso.h>
#include <Output/LineType.h>
#include <Database/ModeFlags.h>
#include <Geometry/MathFunctions.h>
#include <TestSupport/TraceFile.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
using Point = InputLoopFixture::WorldPoint;
constexpr Point Stop{NAN, NAN};

class ArcDimensionTool : public DrawingCommandTest
{
public:
    int32_t Run(int32_t id, const std::vector<Point>& clicks)
    {
        return Drive(clicks, [&] { return RunViewArcDimensionCommand(id, view.get(), &engine, &drawing, &undo); });
    }
    // A segment from the origin of length 100 along angle.
    CBddSeg* Ray(float angle, float ox = 0.0f, float oy = 0.0f)
    {
        return Add(new CBddSeg(ox + 50 * CosDegF(angle), oy + 50 * SinDegF(angle), angle, 50, 0, CListAsso(), 1,
                               LineTypes::Cut, 0, 0, 0));
    }
    Point Along(float angle, float d, float ox = 0.0f, float oy = 0.0f)
    {
        return {ox + d * CosDegF(angle), oy + d * SinDegF(angle)};
    }
    CBddCote* Cote(int32_t key) { return dynamic_cast<CBddCote*>(drawing.GetEntityAt(key)); }
    SavedCoteSettings keep;
};
} // namespace

// The sector holding the point: between the two lines (each modulo 180) in the four quarters they
// make around the vertex, or the rest of the turn with the reflex setting.
TEST(CoteAngleSectorTest, FourSectorsAndTheReflexAngle)
{
    const struct
    {
        float a1, a2, direction;
        int32_t reflex;
        float start, sweep;
    } cases[] = {
        {20, 100, 60, 0, 20, 80},    {20, 100, 60, 1, 100, 280}, {20, 100, 150, 0, 100, 100},
        {20, 100, 150, 1, 200, 260}, {20, 100, 250, 0, 200, 80}, {20, 100, 250, 1, 280, 280},
        {20, 100, 300, 0, 280, 100}, {20, 100, 10, 0, 280, 100}, {20, 100, 10, 1, 20, 260},
        {200, 100, 60, 0, 20, 80},   {100, -160, 60, 0, 20, 80}, {100, 20, 60, 0, 20, 80},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.a1 << " " << c.a2 << " towards " << c.direction << " reflex " << c.reflex);
        float start = 0.0f, sweep = 0.0f;
        CoteAngleSector(c.a1, c.a2, 0, 0, 10 * CosDegF(c.direction), 10 * SinDegF(c.direction), c.reflex, start, sweep);
        EXPECT_NEAR(start, c.start, 1e-3);
        EXPECT_NEAR(sweep, c.sweep, 1e-3);
    }
}

// A circle of radius 50 picked on its right, then the position point: the dimension is drawn
// towards the point; the outer radius keeps d - r (negative inside), the outer diameter |d - r|.
// Each run ends at the next pick's cancel, with one undo state for the command.
TEST_F(ArcDimensionTool, CircleKindsFromTheArcAndThePoint)
{
    const struct
    {
        int32_t id;
        Point position;
        EntityTypeCode type;
        float angle, offset;
    } cases[] = {
        {33086, {0, 30}, 20, 90, 0},   {33080, {0, 80}, 21, 90, 30},   {33080, {-30, 0}, 21, 180, -20},
        {33082, {0, -30}, 22, 270, 0}, {33084, {-30, 0}, 23, 180, 20}, {33084, {0, 70}, 23, 90, 20},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.id << " (" << c.position.x << ", " << c.position.y << ")");
        drawing.RemoveAll();
        CUndoRedo fresh;
        Add(new CBddArc(0, 0, 0, 50, 0, CListAsso(), 1, LineTypes::Cut, 0, 0, 0, 360));
        EXPECT_EQ(Drive({{50, 0}, c.position},
                        [&] { return RunViewArcDimensionCommand(c.id, view.get(), &engine, &drawing, &fresh); }),
                  1);
        ASSERT_EQ(drawing.GetCount(), 2);
        CBddCote* d = Cote(2);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->GetType(), c.type);
        EXPECT_NEAR(d->GetX(), 0, 1e-4);
        EXPECT_NEAR(d->GetY(), 0, 1e-4);
        EXPECT_NEAR(d->GetRadius(), 50, 1e-4);
        EXPECT_NEAR(d->GetAngle(), c.angle, 1e-3);
        EXPECT_NEAR(d->GetOffset(), c.offset, 1e-3);
        EXPECT_EQ(d->GetLineType(), LineTypes::Dimension);
        ASSERT_EQ(fresh.GetStateCount(), 1);
        EXPECT_EQ(fresh.GetLabelId(0), c.id);
    }
    // Two arcs dimensioned in one run; a cancelled position point ends it.
    drawing.RemoveAll();
    Add(new CBddArc(0, 0, 0, 50, 0, CListAsso(), 1, LineTypes::Cut, 0, 0, 0, 360));
    Add(new CBddArc(-120, 0, 0, 20, 0, CListAsso(), 1, LineTypes::Cut, 0, 0, 0, 180));
    EXPECT_EQ(Run(33086, {{50, 0}, {0, 30}, {-100, 0}, {-120, 10}, {50, 0}, Stop}), 1);
    ASSERT_EQ(drawing.GetCount(), 4);
    EXPECT_NEAR(Cote(4)->GetX(), -120, 1e-4);
    EXPECT_NEAR(Cote(4)->GetRadius(), 20, 1e-4);
    EXPECT_EQ(Run(33086, {{50, 0}, Stop}), 0);
    EXPECT_EQ(Run(33086, {{0, 0}}), 0);
    EXPECT_EQ(drawing.GetCount(), 4);
    EXPECT_NE(IsModeFlagClear(86), 0);
}

// The parametric outer radius is CONSTRUCTION with the parametric settings for its creation only;
// the settings are as they were afterwards.
TEST_F(ArcDimensionTool, ParametricOuterRadius)
{
    CurrentCoteSettings.Decimals = 3;
    CurrentCoteSettings.Scale = 4.0f;
    CurrentCoteSettings.Direction = 1;
    Add(new CBddArc(0, 0, 0, 50, 0, CListAsso(), 1, LineTypes::Cut, 0, 0, 0, 360));
    prompts.values = {"R1"};
    EXPECT_EQ(Run(33477, {{50, 0}, {0, 80}}), 1);
    ASSERT_EQ(drawing.GetCount(), 2);
    CBddCote* d = Cote(2);
    EXPECT_EQ(d->GetType(), 21);
    EXPECT_EQ(d->GetLineType(), LineTypes::Construction);
    EXPECT_EQ(d->GetTextMode(), 1);
    EXPECT_EQ(d->GetOption2(), 1);
    EXPECT_EQ(d->GetDecimals(), 1);
    EXPECT_EQ(d->GetScale(), 1.0f);
    EXPECT_EQ(d->GetText(), "R1");
    EXPECT_EQ(CurrentCoteSettings.Decimals, 3);
    EXPECT_EQ(CurrentCoteSettings.Scale, 4.0f);
    EXPECT_EQ(CurrentCoteSettings.AskText, 0);
    EXPECT_EQ(CurrentCoteSettings.Direction, 1);
}

// Segments at 20 and 100 degrees from the origin, picked along them, then the point: the sector
// that holds it. Parallel segments and a second pick on nothing start again from the first pick.
TEST_F(ArcDimensionTool, AngleBetweenTwoSegments)
{
    const struct
    {
        const char* name;
        float second; // the angle of the second segment
        float direction;
        int32_t reflex;
        int32_t result;
        float start, sweep;
    } cases[] = {
        {"inside", 100, 60, 0, 1, 20, 80},
        {"reflex", 100, 60, 1, 1, 100, 280},
        {"beside", 100, 150, 0, 1, 100, 100},
        {"parallel", 200, 60, 0, 0, 0, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        drawing.RemoveAll();
        CurrentCoteSettings.ReflexAngle = c.reflex;
        Ray(20);
        Ray(c.second, 0, c.second == 200 ? 30 : 0);
        EXPECT_EQ(Run(33085, {Along(20, 70), Along(c.second, 70, 0, c.second == 200 ? 30 : 0), Along(c.direction, 40)}),
                  c.result);
        ASSERT_EQ(drawing.GetCount(), 2 + c.result);
        if (c.result == 0)
            continue;
        CBddCote* d = Cote(3);
        EXPECT_EQ(d->GetType(), 26);
        EXPECT_NEAR(d->GetX(), 0, 1e-3);
        EXPECT_NEAR(d->GetY(), 0, 1e-3);
        EXPECT_NEAR(d->GetAngle(), c.start, 1e-2);
        EXPECT_NEAR(d->GetOffset(), c.sweep, 1e-2);
        EXPECT_NEAR(d->GetRadius(), 40, 0.5); // the click lands on a whole pixel
    }
    // A second pick on nothing starts again: the next pair is dimensioned.
    drawing.RemoveAll();
    CurrentCoteSettings.ReflexAngle = 0;
    Ray(20);
    Ray(100);
    EXPECT_EQ(Run(33085, {Along(20, 70), {150, -100}, Along(20, 70), Along(100, 70), Along(60, 40)}), 1);
    EXPECT_EQ(drawing.GetCount(), 3);
}

// Style 1 is stored through the middle with half the length, style 2 from the first point; an
// arrow asks no tolerance.
TEST_F(ArcDimensionTool, ArrowStyles)
{
    CurrentCoteSettings.AskTolerances = 1;
    EXPECT_EQ(Run(33353, {{0, 0}, {10, 0}}), 1);
    EXPECT_EQ(Run(33350, {{0, 0}, {0, 10}, {20, 20}, Stop}), 1);
    EXPECT_EQ(prompts.valueAsked, 0);
    ASSERT_EQ(drawing.GetCount(), 2);
    const struct
    {
        float x, y, angle, length;
        int32_t style;
    } want[] = {{5, 0, 0, 5, 1}, {0, 0, 90, 10, 2}};
    for (int32_t i = 0; i < 2; ++i)
    {
        auto* arrow = dynamic_cast<CBddCoteFleche*>(drawing.GetEntityAt(i + 1));
        ASSERT_NE(arrow, nullptr);
        EXPECT_NEAR(arrow->GetX(), want[i].x, 1e-3);
        EXPECT_NEAR(arrow->GetY(), want[i].y, 1e-3);
        EXPECT_NEAR(arrow->GetAngle(), want[i].angle, 1e-3);
        EXPECT_NEAR(arrow->GetRadius(), want[i].length, 1e-3);
        EXPECT_EQ(arrow->GetArrowStyle(), want[i].style);
    }
    EXPECT_EQ(undo.GetStateCount(), 2);
}

// A missing view, engine or drawing writes the tool's trace line.
TEST_F(ArcDimensionTool, NullArgumentsWriteTheirTraceLines)
{
    TestSupport::TraceFile trace;
    EXPECT_EQ(SaisieCoteRayInt(nullptr, &engine, &drawing, 0, 0, 0), 0);
    EXPECT_EQ(SaisieCoteAngle(view.get(), nullptr, &drawing, 0, 0, 0), 0);
    EXPECT_EQ(SaisieCoteFleche(view.get(), &engine, nullptr, 0, 0, 0, 1), 0);
    EXPECT_EQ(trace.Lines(), (std::vector<std::string>{"1: Dans SaisieCoteRayInt pCWnd est nul",
                                                       "2: Dans SaisieCoteAngle pEG est nul ",
                                                       "3: Dans SaisieCoteFleche pSB est nul"}));
    EXPECT_EQ(RunViewArcDimensionCommand(32798, view.get(), &engine, &drawing, &undo), 0);
}
