// Stretching by two factors about the origin: the entity rules, the conversion of elliptic arcs
// to chords, and the window command driven through the input loop.
#include "InputLoopFixture.h"

#include <Edit/ScaleXY.h>

#include <Database/CBddArc.h>
#include <Database/CBddEllipse.h>
#include <Database/CBddPoint.h>
#include <Database/CBddSeg.h>
#include <Database/CListAsso.h>
#include <Database/CSuperBase.h>
#include <Output/LineType.h>
#include <Des99Format/Des99Format.h>
#include <Geometry/MathFunctions.h>
#include <Database/CCurrentSelect.h>
#include <Database/CListe.h>
#include <TestSupport/MessageRecorder.h>
#include <TestSupport/TraceFile.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
CBddSeg* ScaledSegment(float x, float y, float angle, float half, LineType type = LineTypes::Cut)
{
    return new CBddSeg(x, y, angle, half, 0, CListAsso(), 2, type, 3, 0, 0);
}
CBddArc* Arc(float x, float y, float start, float radius, float sweep)
{
    return new CBddArc(x, y, start, radius, 0, CListAsso(), 2, LineTypes::Crease, 3, 0, 0, sweep);
}
CBddEllipse* Ellipse(float sweep, float start, float ratio, float x, float y, float angle, float radius)
{
    return new CBddEllipse(sweep, start, ratio, x, y, angle, radius, 0, CListAsso(), 2, LineTypes::Cut, 3);
}
CBddPoint* ScaledPoint(float x, float y, float angle) { return new CBddPoint(x, y, angle, 0, 0, CListAsso(), 2, 1, 3); }

// The entities of a list, owned for the test's length.
struct Owned
{
    ~Owned()
    {
        for (int32_t i = 1; i <= list.GetCount(); ++i)
            delete list.GetEntityAt(i);
        list.RemoveAll();
    }
    template <class T>
    T* Add(T* e)
    {
        list.AddReference(e);
        return e;
    }
    CListe list;
};

// The ends of a segment.
void ScaledEnds(const CBdd* e, float& x1, float& y1, float& x2, float& y2)
{
    const float c = CosDegF(e->GetAngle());
    const float s = SinDegF(e->GetAngle());
    x1 = e->GetX() - e->GetRadius() * c;
    y1 = e->GetY() - e->GetRadius() * s;
    x2 = e->GetX() + e->GetRadius() * c;
    y2 = e->GetY() + e->GetRadius() * s;
}

// Segments keep their ends' images; arcs become elliptic arcs in the output; ellipses change
// their ratio and keep their rotation; other kinds move their point and fold their angle;
// construction lines stay.
TEST(ScaleEntitiesXY, EachKindByItsOwnRule)
{
    Owned in;
    Owned out;
    CBdd* diagonal = in.Add(ScaledSegment(0.5f, 0.5f, 45, std::sqrt(2.0f) / 2)); // (0, 0) to (1, 1)
    CBddArc* circle = in.Add(Arc(0, 0, 30, 1, 360));
    CBddEllipse* turned = in.Add(Ellipse(180, 40, 0.5f, 1, 2, 30, 4));
    CBdd* text135 = in.Add(ScaledPoint(1, 1, 135));
    CBdd* text90 = in.Add(ScaledPoint(-1, 3, 90));
    CBdd* construction = in.Add(ScaledSegment(5, 5, 10, 3, LineTypes::Construction));
    ASSERT_EQ(ScaleEntitiesXY(&in.list, 2, 1, &out.list), 1);

    float x1, y1, x2, y2;
    ScaledEnds(diagonal, x1, y1, x2, y2);
    EXPECT_NEAR(x1, 0, 1e-5);
    EXPECT_NEAR(y1, 0, 1e-5);
    EXPECT_NEAR(x2, 2, 1e-5);
    EXPECT_NEAR(y2, 1, 1e-5);

    EXPECT_EQ(circle->IsHidden(), 1);
    EXPECT_EQ(circle->IsErased(), 1);
    ASSERT_EQ(out.list.GetCount(), 1);
    auto* made = dynamic_cast<CBddEllipse*>(out.list.GetEntityAt(1));
    ASSERT_NE(made, nullptr);
    EXPECT_FLOAT_EQ(made->GetRadius(), 2);
    EXPECT_FLOAT_EQ(made->GetAxisRatio(), 0.5f);
    EXPECT_FLOAT_EQ(made->GetSweepAngle(), 360);
    EXPECT_FLOAT_EQ(made->GetStartAngle(), 30);
    EXPECT_EQ(made->GetAngle(), 0);
    EXPECT_EQ(made->IsHidden(), 0);
    EXPECT_EQ(made->GetLayer(), 2);
    EXPECT_EQ(made->GetLineType(), LineTypes::Crease);
    EXPECT_EQ(made->GetGroup(), 3);

    EXPECT_FLOAT_EQ(turned->GetAxisRatio(), 0.25f);
    EXPECT_FLOAT_EQ(turned->GetX(), 2);
    EXPECT_FLOAT_EQ(turned->GetY(), 2);
    EXPECT_FLOAT_EQ(turned->GetRadius(), 8);
    EXPECT_FLOAT_EQ(turned->GetAngle(), 30);

    EXPECT_FLOAT_EQ(text135->GetX(), 2);
    EXPECT_NEAR(NormalizeAngle360(text135->GetAngle()), 315, 1e-4);
    EXPECT_FLOAT_EQ(text90->GetX(), -2);
    EXPECT_NEAR(NormalizeAngle360(text90->GetAngle()), 90, 1e-4);

    EXPECT_FLOAT_EQ(construction->GetX(), 5);
    EXPECT_FLOAT_EQ(construction->GetRadius(), 3);
}

// Refusals change nothing: a zero factor, a null list, an arc under the erase lock (it would
// stay beside its replacement); unit factors still replace arcs by elliptic arcs of ratio 1.
TEST(ScaleEntitiesXY, RefusalsAndUnitFactors)
{
    Owned in;
    Owned out;
    CBdd* segment = in.Add(ScaledSegment(1, 1, 0, 1));
    CBddArc* arc = in.Add(Arc(3, 4, 0, 2, 90));
    for (const auto& [a, b] : {std::pair{0.0f, 1.0f}, std::pair{2.0f, 0.0f}})
        EXPECT_EQ(ScaleEntitiesXY(&in.list, a, b, &out.list), 0);
    EXPECT_EQ(ScaleEntitiesXY(nullptr, 2, 2, &out.list), 0);
    EXPECT_FLOAT_EQ(segment->GetX(), 1);
    EXPECT_EQ(arc->IsHidden(), 0);
    EXPECT_EQ(out.list.GetCount(), 0);

    arc->SetLocks(des99::kLockErase);
    EXPECT_EQ(ScaleEntitiesXY(&in.list, 1, 1, &out.list), 1);
    EXPECT_EQ(arc->IsHidden(), 0);
    EXPECT_EQ(out.list.GetCount(), 0);

    arc->SetLocks(0);
    EXPECT_EQ(ScaleEntitiesXY(&in.list, 1, 1, &out.list), 1);
    ASSERT_EQ(out.list.GetCount(), 1);
    auto* made = static_cast<CBddEllipse*>(out.list.GetEntityAt(1));
    EXPECT_FLOAT_EQ(made->GetAxisRatio(), 1);
    EXPECT_FLOAT_EQ(made->GetX(), 3);
    EXPECT_FLOAT_EQ(made->GetY(), 4);
    EXPECT_FLOAT_EQ(segment->GetX(), 1);
}

// Chords per arc: 80 for a whole turn, at least one for a short arc; the chain runs along the
// ellipse from its start point, and the ellipse is erased and hidden; a locked one stays.
TEST(EllipsesToSegments, ChainsOfChordsOnTheEllipse)
{
    const struct
    {
        const char* name;
        float sweep;
        size_t chords;
    } cases[] = {{"whole turn", 360, 80}, {"quarter", 90, 20}, {"short arc", 2, 1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Owned in;
        Owned out;
        CBddEllipse* e = in.Add(Ellipse(c.sweep, 50, 0.5f, 10, 20, 20, 4));
        ASSERT_EQ(EllipsesToSegments(&in.list, 80, &out.list), 1);
        ASSERT_EQ(static_cast<size_t>(out.list.GetCount()), c.chords);
        EXPECT_EQ(e->IsHidden(), 1);
        EXPECT_EQ(e->IsErased(), 1);
        float sx, sy, ex, ey;
        e->GetPointAt(50 - 20, sx, sy);
        e->GetPointAt(50 - 20 + c.sweep, ex, ey);
        float px = sx, py = sy;
        for (int32_t i = 1; i <= out.list.GetCount(); ++i)
        {
            CBdd* s = out.list.GetEntityAt(i);
            EXPECT_EQ(s->GetType(), 1);
            EXPECT_EQ(s->GetLayer(), 2);
            float x1, y1, x2, y2;
            ScaledEnds(s, x1, y1, x2, y2);
            EXPECT_NEAR(x1, px, 1e-3);
            EXPECT_NEAR(y1, py, 1e-3);
            px = x2;
            py = y2;
        }
        EXPECT_NEAR(px, ex, 1e-3);
        EXPECT_NEAR(py, ey, 1e-3);
    }
    Owned in;
    Owned out;
    CBddEllipse* locked = in.Add(Ellipse(360, 0, 1, 0, 0, 0, 1));
    locked->SetLocks(des99::kLockErase);
    EXPECT_EQ(EllipsesToSegments(&in.list, 80, &out.list), 0);
    EXPECT_EQ(EllipsesToSegments(&in.list, 0, &out.list), 0);
    EXPECT_EQ(out.list.GetCount(), 0);
    EXPECT_EQ(locked->IsHidden(), 0);
}

// A view one pixel to a unit over an attached base with a segment and a circle in the window
// (90, 90)-(160, 160) and a segment outside it.
class AffinityCommand : public ::testing::Test, public InputLoopFixture
{
protected:
    AffinityCommand()
    {
        CurSel.Clear();
        segment = Add(ScaledSegment(110, 100, 0, 5));
        circle = Add(Arc(140, 140, 0, 10, 360));
        outside = Add(ScaledSegment(300, 250, 0, 5));
    }
    ~AffinityCommand() override { CurSel.Clear(); }
    CBdd* Add(CBdd* e)
    {
        base.AddEntity(e);
        return e;
    }
    int32_t Run()
    {
        return Drive({{90, 90}, {160, 160}}, [&] { return GAffinite(view.get(), &engine, &base); });
    }

    CSuperBase base;
    SelectionSettingsGuard attached{&base};
    // Answers Yes, the default button, to every question.
    TestSupport::MessageRecorder questions;
    CBdd* segment = nullptr;
    CBdd* circle = nullptr;
    CBdd* outside = nullptr;
};

// Factors (2, 0.5) with the arcs to segments: the circle's elliptic arc becomes 80 chords in the
// drawing (the elliptic arc itself is not kept), the window's segment is stretched, the rest
// stays, and the view shows the whole drawing.
TEST_F(AffinityCommand, StretchesTheWindowAndZoomsToTheDrawing)
{
    prompts.values = {"2", "0.5"};
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(questions.boxes.size(), 1u);
    EXPECT_FLOAT_EQ(segment->GetX(), 220);
    EXPECT_FLOAT_EQ(segment->GetY(), 50);
    EXPECT_FLOAT_EQ(segment->GetRadius(), 10);
    EXPECT_FLOAT_EQ(outside->GetX(), 300);
    EXPECT_EQ(circle->IsHidden(), 1);
    ASSERT_EQ(base.GetCount(), 3 + 80);
    for (int32_t k = 4; k <= base.GetCount(); ++k)
        EXPECT_EQ(base.GetEntityAt(k)->GetType(), 1);
    EXPECT_GE(engine.GetWindowXMax(), 300.0f);
    EXPECT_LE(engine.GetWindowXMin(), 220.0f);
}

// Nothing is done while the current selection holds entities; a cancelled factor or a zero
// factor changes nothing.
TEST_F(AffinityCommand, RefusedOrCancelledStretchesChangeNothing)
{
    const struct
    {
        const char* name;
        std::vector<std::string> values;
        bool selection;
    } cases[] = {
        {"selection not empty", {"2", "2"}, true},
        {"x factor cancelled", {}, false},
        {"y factor cancelled", {"2"}, false},
        {"zero factor", {"0", "2"}, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CurSel.Clear();
        if (c.selection)
            CurSel.Toggle(outside, 1);
        prompts.values = c.values;
        prompts.valueAsked = 0;
        EXPECT_EQ(Run(), 0);
        EXPECT_EQ(base.GetCount(), 3);
        EXPECT_FLOAT_EQ(segment->GetX(), 110);
        EXPECT_EQ(circle->IsHidden(), 0);
        if (c.selection)
        {
            EXPECT_EQ(prompts.valueAsked, 0);
        }
    }
}

TEST_F(AffinityCommand, MissingArgumentsAreTraced)
{
    TestSupport::TraceFile trace;
    EXPECT_EQ(GAffinite(nullptr, &engine, &base), 0);
    EXPECT_EQ(GAffinite(view.get(), nullptr, &base), 0);
    EXPECT_EQ(GAffinite(view.get(), &engine, nullptr), 0);
    EXPECT_EQ(trace.Lines(),
              (std::vector<std::string>{"1: Dans GAffinite pCWnd est nul", "2: Dans GAffinite pEG est nul ",
                                        "3: Dans GAffinite pSB est nul "}));
}
} // namespace
