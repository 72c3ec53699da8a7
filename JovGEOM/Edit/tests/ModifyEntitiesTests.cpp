// Reshaping entities by dragging their points: segment ends under the locks and the imposed
// values, arc ends and starts under the sweep, angle and radius locks, full circles, Bezier nodes
// and NURBS control points, and the undo state of each applied change.
#include "DrawingCommandFixture.h"

#include <Edit/ModifyEntities.h>

#include <Compound/CBddNurbs.h>
#include <Database/CBddArc.h>
#include <Database/CBddBezier.h>
#include <Database/CBddSeg.h>
#include <Database/CListAsso.h>
#include <Output/LineType.h>
#include <Des99Format/Des99Format.h>
#include <Database/CBezierCurve.h>
#include <Geometry/MathFunctions.h>
#include <Input/BezierEditPreview.h>
#include <Database/CBezierConfig.h>
#include <Compound/CUndoRedo.h>
#include <Services/LanguageLibrary.h>
#include <TestSupport/StatusRecorder.h>
#include <TestSupport/TraceFile.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace
{
using ModifiedEnds = std::array<float, 4>;
constexpr float Nan = std::numeric_limits<float>::quiet_NaN();
constexpr uint8_t Angle = des99::kLockAngle;
constexpr uint8_t Radius = des99::kLockRadius;
constexpr uint8_t Sweep = des99::kLockFurther;

// The segment's ends in their stored order.
ModifiedEnds EndsOf(const CBddSeg& s)
{
    ModifiedEnds e{};
    SegmentEndsFromMiddle(s.GetX(), s.GetY(), s.GetAngle(), s.GetRadius(), &e[0], &e[1], &e[2], &e[3]);
    return e;
}

::testing::AssertionResult Near(const ModifiedEnds& got, const ModifiedEnds& want)
{
    for (size_t i = 0; i < got.size(); ++i)
        if (std::fabs(got[i] - want[i]) > 0.05f)
            return ::testing::AssertionFailure()
                   << "(" << got[0] << ", " << got[1] << ") - (" << got[2] << ", " << got[3] << ")";
    return ::testing::AssertionSuccess();
}

// The arc's centre, radius, start angle and sweep.
struct ArcShape
{
    float x, y, radius, start, sweep;
};

::testing::AssertionResult Near(const CBddArc& arc, const ArcShape& want)
{
    const float got[] = {arc.GetX(), arc.GetY(), arc.GetRadius(), NormalizeAngle360(arc.GetAngle()),
                         arc.GetSweepAngle()};
    const float expected[] = {want.x, want.y, want.radius, want.start, want.sweep};
    for (size_t i = 0; i < 5; ++i)
        if (std::fabs(got[i] - expected[i]) > 0.05f)
            return ::testing::AssertionFailure() << "centre (" << got[0] << ", " << got[1] << ") radius " << got[2]
                                                 << " start " << got[3] << " sweep " << got[4];
    return ::testing::AssertionSuccess();
}

class ModifyEntities : public DrawingCommandTest
{
protected:
    ModifyEntities() : controlsShown(GetBezierConfig().AfficheControles) {}
    ~ModifyEntities() override
    {
        GetBezierConfig().AfficheControles = controlsShown;
        engine.SetImposedDirection(0.0f);
        engine.SetImposedDimension(0.0f);
    }
    int32_t Run(const std::vector<WorldPoint>& clicks)
    {
        return Drive(clicks, [&] { return ModifEntites(view.get(), &engine, &drawing, &undo); });
    }
    bool Showed(int32_t number) const
    {
        const std::vector<std::string> shown = status.Messages();
        return std::find(shown.begin(), shown.end(), LanguageLibrary::GetText(number)) != shown.end();
    }

    bool controlsShown;
    TestSupport::StatusRecorder status;
};
} // namespace

// The segment from (-50, 0) to (50, 0) picked near one end and dragged: the other end stays, the
// ends keep their order; the angle lock keeps the direction (a point behind the anchor changes
// nothing), the length lock the length; both locks, a construction line or a cancelled point
// change nothing; an imposed length places the end without a point, an imposed direction alone
// does not.
TEST_F(ModifyEntities, SegmentEnds)
{
    const struct
    {
        const char* name;
        uint8_t locks;
        LineType lineType;
        float direction, dimension;
        std::vector<WorldPoint> clicks;
        ModifiedEnds after;
        int32_t result;
    } cases[] = {
        {"second end dragged", 0, LineTypes::Cut, 0, 0, {{45, 0}, {60, 30}}, {-50, 0, 60, 30}, 1},
        {"first end dragged", 0, LineTypes::Cut, 0, 0, {{-45, 0}, {-60, -30}}, {-60, -30, 50, 0}, 1},
        {"angle lock: the foot on the line", Angle, LineTypes::Cut, 0, 0, {{45, 0}, {70, 20}}, {-50, 0, 70, 0}, 1},
        {"angle lock: behind the anchor", Angle, LineTypes::Cut, 0, 0, {{45, 0}, {-80, 5}}, {-50, 0, 50, 0}, 0},
        {"length lock at half the length", Radius, LineTypes::Cut, 0, 0, {{45, 0}, {-50, 50}}, {-50, 0, -50, 100}, 1},
        {"both locks", Angle | Radius, LineTypes::Cut, 0, 0, {{45, 0}, {60, 30}}, {-50, 0, 50, 0}, 0},
        {"construction line", 0, LineTypes::Construction, 0, 0, {{45, 0}, {60, 30}}, {-50, 0, 50, 0}, 0},
        {"second point cancelled", 0, LineTypes::Cut, 0, 0, {{45, 0}, {Nan, 0}, {60, 30}}, {-50, 0, 50, 0}, 0},
        {"imposed length", 0, LineTypes::Cut, 0, 50, {{45, 0}}, {-50, 0, 0, 0}, 1},
        {"imposed length and direction", 0, LineTypes::Cut, 90, 30, {{45, 0}}, {-50, 0, -50, 30}, 1},
        {"imposed direction alone asks the point", 0, LineTypes::Cut, 90, 0, {{45, 0}, {60, 30}}, {-50, 0, 60, 30}, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        drawing.RemoveAll();
        undo.Clear();
        CBddSeg* segment = Add(new CBddSeg(0, 0, 0, 50, 0, CListAsso(), 1, c.lineType, 1, 0, 0));
        segment->SetLocks(c.locks);
        engine.SetImposedDirection(c.direction);
        engine.SetImposedDimension(c.dimension);
        EXPECT_EQ(Run(c.clicks), c.result);
        if (c.lineType == LineTypes::Construction)
            EXPECT_EQ(segment->GetRadius(), 50.0f);
        else
            EXPECT_TRUE(Near(EndsOf(*segment), c.after));
        EXPECT_EQ(undo.GetStateCount(), c.result);
    }
}

// The arc of radius 50 about the origin from 0 to 90 degrees, its end or start point dragged.
TEST_F(ModifyEntities, ArcEndsUnderTheirLocks)
{
    const struct
    {
        const char* name;
        uint8_t locks;
        std::vector<WorldPoint> clicks;
        ArcShape after;
        int32_t result;
        int32_t message; // shown on the way, 0 for none
    } cases[] = {
        {"end dragged", 0, {{3, 50}, {-50, 0}}, {0, 0, 50, 0, 180}, 1, 0},
        {"end with the sweep locked changes the radius", Sweep, {{3, 50}, {10, 80}}, {0, 0, 80, 0, 90}, 1, 0},
        {"end across the centre refused and asked again",
         Sweep,
         {{3, 50}, {0, -80}, {0, 70}},
         {0, 0, 70, 0, 90},
         1,
         3016},
        {"end with the radius locked keeps the radius", Radius, {{3, 50}, {-80, 0}}, {0, 0, 50, 0, 180}, 1, 0},
        {"end locked in radius and sweep", Radius | Sweep, {{3, 50}, {-50, 0}}, {0, 0, 50, 0, 90}, 0, 3018},
        {"start dragged", 0, {{50, 3}, {0, -50}}, {0, 0, 50, 270, 180}, 1, 0},
        {"start with the angle lock keeps both angles", Angle, {{50, 3}, {70, 10}}, {0, 0, 70, 0, 90}, 1, 0},
        {"start locked in radius and angle", Radius | Angle, {{50, 3}, {0, -50}}, {0, 0, 50, 0, 90}, 0, 3018},
        {"end point cancelled", 0, {{3, 50}, {Nan, 0}}, {0, 0, 50, 0, 90}, 0, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        drawing.RemoveAll();
        undo.Clear();
        status.texts.clear();
        CBddArc* arc = Add(new CBddArc(0, 0, 0, 50, 0, CListAsso(), 1, LineTypes::Cut, 1, 0, 0, 90));
        arc->SetLocks(c.locks);
        EXPECT_EQ(Run(c.clicks), c.result);
        EXPECT_TRUE(Near(*arc, c.after));
        EXPECT_EQ(undo.GetStateCount(), c.result);
        if (c.message)
        {
            EXPECT_TRUE(Showed(c.message));
        }
    }
}

// A full circle takes the radius of the entered point, or the imposed length without a point
// being asked (keeping its start angle); under the radius lock it is refused.
TEST_F(ModifyEntities, FullCircles)
{
    const struct
    {
        const char* name;
        uint8_t locks;
        float dimension;
        std::vector<WorldPoint> clicks;
        ArcShape after;
        int32_t result;
    } cases[] = {
        {"radius of the point", 0, 0, {{50, 0}, {0, 40}}, {0, 0, 40, 90, 360}, 1},
        {"imposed length", 0, 30, {{50, 0}}, {0, 0, 30, 0, 360}, 1},
        {"radius locked", Radius, 0, {{50, 0}, {0, 40}}, {0, 0, 50, 0, 360}, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        drawing.RemoveAll();
        status.texts.clear();
        CBddArc* circle = Add(new CBddArc(0, 0, 0, 50, 0, CListAsso(), 1, LineTypes::Cut, 1, 0, 0, 360));
        circle->SetLocks(c.locks);
        engine.SetImposedDimension(c.dimension);
        EXPECT_EQ(Run(c.clicks), c.result);
        EXPECT_TRUE(Near(*circle, c.after));
        if (c.locks)
        {
            EXPECT_TRUE(Showed(3019));
        }
    }
}

// Several picks in one run, each applied change its own undo state; a Bezier node and a NURBS
// control point move to the entered point; a pick on nothing changes nothing.
TEST_F(ModifyEntities, CurvesAndOneUndoStatePerChange)
{
    GetBezierConfig().AfficheControles = true;
    CBezierCurve curve;
    curve.AddSegment(-150, 0, -50, 0, -120, 40, -80, 40);
    CBddBezier* bezier = Add(new CBddBezier(curve, 0, CListAsso(), 1, LineTypes::Cut, 1));
    CBddNurbs* nurbs =
        Add(new CBddNurbs(2, {{50, 0}, {100, 80}, {150, 0}}, {0, 0, 0, 1, 1, 1}, {1, 1, 1}, 0, CListAsso(), 1, 1, 1));
    EXPECT_EQ(Run({{-150, 0}, {-160, -20}, {0, 120}, {50, 0}, {50, -20}}), 1);
    const auto& first = bezier->GetCurve();
    ASSERT_EQ(first.GetCount(), 1);
    const CJovPoint start = first.GetAt(0).GetStart(), end = first.GetAt(0).GetEnd();
    EXPECT_TRUE(
        Near(ModifiedEnds{start.GetX(), start.GetY(), end.GetX(), end.GetY()}, ModifiedEnds{-160, -20, -50, 0}));
    std::vector<CJovPoint> points;
    std::vector<double> weights;
    nurbs->GetControlPoints(points, weights);
    EXPECT_TRUE(Near(ModifiedEnds{points[0].GetX(), points[0].GetY(), points[2].GetX(), points[2].GetY()},
                     ModifiedEnds{50, -20, 150, 0}));
    EXPECT_EQ(undo.GetStateCount(), 2);
    EXPECT_EQ(undo.GetLabelId(undo.GetCurrentIndex()), 33268);
    EXPECT_TRUE(Showed(3025));
}

TEST_F(ModifyEntities, NothingPickedAndMissingArguments)
{
    Add(new CBddSeg(0, 0, 0, 50, 0, CListAsso(), 1, LineTypes::Cut, 1, 0, 0));
    EXPECT_EQ(Run({}), 0);
    TestSupport::TraceFile trace;
    EXPECT_EQ(ModifEntites(nullptr, &engine, &drawing, &undo), 0);
    EXPECT_EQ(ModifEntites(view.get(), nullptr, &drawing, &undo), 0);
    EXPECT_EQ(ModifEntites(view.get(), &engine, nullptr, &undo), 0);
    EXPECT_EQ(trace.Lines(),
              (std::vector<std::string>{"1: Dans ModifEntites pCWnd est nul", "2: Dans ModifEntites pEG est nul ",
                                        "3: Dans ModifEntites pSB est nul "}));
}

// A Bezier drag fills the edit preview the band draws from: the picked kind and the segment as it
// stood before the move.
TEST_F(ModifyEntities, BezierDragFillsTheEditPreview)
{
    GetBezierConfig().AfficheControles = true;
    CBezierCurve curve;
    curve.AddSegment(-150, 0, -50, 0, -120, 40, -80, 40);
    Add(new CBddBezier(curve, 0, CListAsso(), 1, LineTypes::Cut, 1));
    BeginBezierPreview(CBezierCurve(), 0, 0);
    EXPECT_EQ(Run({{-150, 0}, {-160, -20}}), 1);
    EXPECT_EQ(BezierEditPreview.kind, BezierPickStartNode);
    ASSERT_EQ(BezierEditPreview.chain.GetCount(), 1);
    EXPECT_FLOAT_EQ(BezierEditPreview.chain.GetAt(0).GetStart().GetX(), -150.0f);
}
