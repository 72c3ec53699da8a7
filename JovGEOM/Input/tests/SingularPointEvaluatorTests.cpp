#include "InputLoopFixture.h"

#include <Database/CCurrentSelect.h>
#include <Input/CSAISIE.h>
#include <Input/CSingularPointEvaluator.h>
#include <Input/SnapSelections.h>
#include <Database/CBddArc.h>
#include <Database/CBddSeg.h>
#include <Database/CListAsso.h>
#include <Database/CSuperBase.h>
#include <Database/CurrentBase.h>
#include <TestSupport/TraceFile.h>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace
{
// A view one pixel to a unit over the world window from (-50, -50), an aperture of 4 pixels:
// candidates are kept within 4 units, the axes caught within 8.
class SingularPointEvaluator : public ::testing::Test, public InputLoopFixture
{
protected:
    SingularPointEvaluator() : InputLoopFixture(400, 300, -50.0f, -50.0f)
    {
        CurSel.SetAutoValidate(1, 0);
        CurSel.SetPixelAperture(4);
        CurSel.SetAssist(1);
    }
    // One evaluation as the input loop makes it.
    bool Evaluate(float cursorX, float cursorY, std::optional<CJovPoint> reference, CJovPoint& point, int32_t& kind)
    {
        return EvaluateSnap(engine.WorldToDeviceX(cursorX), engine.WorldToDeviceY(cursorY),
                            reference ? &*reference : nullptr, point, kind);
    }

    CSuperBase base;
    SelectionSettingsGuard guard{&base};
};

struct Shape
{
    enum
    {
        Seg,
        Circle
    } what;
    float x1, y1, x2, y2; // segment ends; circle centre and radius in x2
};

CBdd* Make(const Shape& s)
{
    if (s.what == Shape::Circle)
        return new CBddArc(s.x1, s.y1, 0, s.x2, 0, CListAsso(), 1, LineTypes::Cut, 0, 0, 0, 360);
    const float dx = s.x2 - s.x1;
    const float dy = s.y2 - s.y1;
    const float angle = std::atan2(dy, dx) * 180.0f / 3.14159265f;
    return new CBddSeg((s.x1 + s.x2) / 2, (s.y1 + s.y2) / 2, angle, std::hypot(dx, dy) / 2, 0, CListAsso(), 1,
                       LineTypes::Cut, 0, 0, 0);
}
} // namespace

// The first candidate kept wins, in the order origin, axes, end, middle, crossing, foot,
// alignments on the picked segment, end alignments, arc centres; the candidates of the reference
// point need it in force.
TEST_F(SingularPointEvaluator, TheOrderOfTheSearchIsThePriority)
{
    const std::optional<CJovPoint> none;
    const struct
    {
        const char* name;
        std::vector<Shape> shapes;
        std::optional<CJovPoint> reference;
        float cursorX, cursorY;
        int32_t kind; // 0: nothing offered
        float x, y;
    } cases[] = {
        {"the origin before an end", {{Shape::Seg, 3, 1, 60, 1}}, none, 1, 1, 4, 0, 0},
        {"an end before an arc centre",
         {{Shape::Seg, 100, 100, 160, 100}, {Shape::Circle, 102, 100, 30, 0}},
         none,
         101,
         100,
         1,
         100,
         100},
        {"the middle", {{Shape::Seg, 100, 100, 160, 100}}, none, 131, 101, 2, 130, 100},
        {"a crossing as kind 4",
         {{Shape::Seg, 150, 200, 350, 200}, {Shape::Seg, 200, 150, 200, 350}},
         none,
         201,
         201,
         4,
         200,
         200},
        {"the x axis under the reference", {}, CJovPoint(10, 20), 11, 1, 16, 10, 0},
        {"the y axis beside the reference", {}, CJovPoint(20, 10), 1, 11, 32, 0, 10},
        {"the perpendicular foot", {{Shape::Seg, 0, 100, 200, 100}}, CJovPoint(50, 60), 51, 101, 8, 50, 100},
        {"no foot beyond the ends", {{Shape::Seg, 0, 100, 200, 100}}, CJovPoint(300, 60), 190, 101, 0, 0, 0},
        {"the picked segment at the reference's height",
         {{Shape::Seg, 100, 100, 200, 200}},
         CJovPoint(300, 130),
         131,
         131,
         16,
         130,
         130},
        {"the picked segment at the reference's abscissa",
         {{Shape::Seg, 100, 100, 200, 200}},
         CJovPoint(130, 300),
         131,
         131,
         32,
         130,
         130},
        {"an end's height at the reference's abscissa",
         {{Shape::Seg, 100, 100, 200, 100}},
         CJovPoint(50, 200),
         51,
         101,
         64,
         50,
         100},
        {"an end's abscissa at the reference's height",
         {{Shape::Seg, 100, 100, 200, 100}},
         CJovPoint(200, 50),
         101,
         51,
         128,
         100,
         50},
        {"an arc centre", {{Shape::Circle, 100, 100, 50, 0}}, none, 101, 99, 256, 100, 100},
        {"no reference: no foot", {{Shape::Seg, 0, 100, 200, 100}}, none, 51, 101, 0, 0, 0},
        {"no reference: no axis point", {}, none, 11, 1, 0, 0, 0},
        {"no reference: no end alignment", {{Shape::Seg, 100, 100, 200, 100}}, none, 51, 101, 0, 0, 0},
        {"no reference: the origin and arc centres stay", {{Shape::Circle, 100, 100, 50, 0}}, none, -1, 2, 4, 0, 0},
        {"an empty drawing: nothing away from the origin", {}, CJovPoint(10, 20), 30, 30, 0, 0, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        base.RemoveAll();
        for (const Shape& shape : c.shapes)
            base.AddEntity(Make(shape));
        CJovPoint point(-1.0f, -1.0f);
        int32_t kind = -1;
        const bool found = Evaluate(c.cursorX, c.cursorY, c.reference, point, kind);
        ASSERT_EQ(found, c.kind != 0);
        if (!found)
            continue;
        EXPECT_EQ(kind, c.kind);
        EXPECT_NEAR(point.GetX(), c.x, 1e-3f);
        EXPECT_NEAR(point.GetY(), c.y, 1e-3f);
    }
    base.RemoveAll();
}

// Every candidate kept is within the tolerance, in the order found: one walk of the drawing in
// database order adds an arc's centre and a segment's end alignments as it meets them.
TEST_F(SingularPointEvaluator, CandidatesAreKeptInTheOrderFound)
{
    base.AddEntity(Make({Shape::Circle, 52, 98, 40, 0}));
    base.AddEntity(Make({Shape::Seg, 100, 100, 200, 100}));
    base.AddEntity(Make({Shape::Seg, 50, 300, 100, 300}));
    CSingularPointEvaluator evaluator;
    evaluator.SetContext(&engine, view.get());
    evaluator.SetTolerance(4.0f);
    evaluator.SetReference(CJovPoint(50, 200));
    CJovPoint point;
    int32_t kind = 0;
    ASSERT_TRUE(evaluator.Evaluate(&point, &kind, engine.WorldToDeviceX(51), engine.WorldToDeviceY(101)));
    std::vector<int32_t> kinds;
    for (const auto& candidate : evaluator.GetCandidates())
        kinds.push_back(candidate.kind);
    EXPECT_EQ(kinds, (std::vector<int32_t>{256, 64, 64}));
    EXPECT_EQ(kind, 256);
    // The acceptance test is strict.
    CSingularPointEvaluator strict;
    CJovPoint best;
    EXPECT_FALSE(strict.GetBest(&best, &kind));
    strict.SetTolerance(1.0f);
    strict.AddCandidate(CJovPoint(1, 0), 1);
    strict.AddCandidate(CJovPoint(0.5f, 0), 2);
    ASSERT_TRUE(strict.GetBest(&best, &kind));
    EXPECT_EQ(kind, 2);
}

// The input loop runs an evaluator on each mouse move while the assistance is on, and the click
// then enters the singular point; Shift alone or the assistance off leave the cursor free.
TEST_F(SingularPointEvaluator, TheInputLoopEntersTheSnappedPoint)
{
    const InputHooks saved = GetInputHooks();
    InstallSnapSelections();
    base.AddEntity(Make({Shape::Seg, 100, 100, 160, 100}));
    const struct
    {
        const char* name;
        int32_t assist;
        Qt::KeyboardModifiers modifiers;
        float x, y;
    } cases[] = {
        {"assisted", 1, Qt::NoModifier, 100, 100},
        {"Shift alone", 1, Qt::ShiftModifier, 102, 101},
        {"assistance off", 0, Qt::NoModifier, 102, 101},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CurSel.SetAssist(c.assist);
        CSAISIE input(view.get(), &engine, 0, 40);
        const int dx = engine.WorldToDeviceX(102);
        const int dy = engine.WorldToDeviceY(101);
        Post(new QMouseEvent(QEvent::MouseMove, QPointF(dx, dy), QPointF(dx, dy), Qt::NoButton, Qt::NoButton,
                             c.modifiers));
        Press(dx, dy);
        Release(dx, dy, Qt::LeftButton);
        float x = -1.0f;
        float y = -1.0f;
        ASSERT_EQ(input.GetPoint(x, y), 1);
        EXPECT_FLOAT_EQ(x, c.x);
        EXPECT_FLOAT_EQ(y, c.y);
    }
    GetInputHooks() = saved;
}

// The position line of each evaluation; a missing attached base is traced and offers nothing,
// not even the origin.
TEST_F(SingularPointEvaluator, AMissingBaseOffersNothing)
{
    TestSupport::TraceFile trace;
    CJovPoint point;
    int32_t kind = 0;
    ASSERT_TRUE(Evaluate(1, 1, std::nullopt, point, kind));
    GestBddDetachBase();
    DocBase = nullptr;
    bBaseAttache = 1;
    EXPECT_FALSE(Evaluate(1, 1, std::nullopt, point, kind));
    bBaseAttache = 0;
    EXPECT_EQ(trace.Lines(), (std::vector<std::string>{
                                 "1: (1.000000, 1.000000)",
                                 "2: Detache base",
                                 "3: (1.000000, 1.000000)",
                                 "4: Echec dans CSingularPointEvaluator::Evaluate DocBase est nul",
                             }));
}
