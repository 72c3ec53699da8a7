// The curve conversion commands over the current selection and over picked curves.
#include "DrawingCommandFixture.h"

#include <Database/CBezierConfig.h>
#include <Database/CCurrentSelect.h>
#include <Database/CListe.h>
#include <Input/CurveCommands.h>

#include <Compound/CBddNurbs.h>
#include <Database/CBddArc.h>
#include <Database/CBddBezier.h>
#include <Database/CBddSeg.h>
#include <Database/CListAsso.h>
#include <Database/CSuperBase.h>
#include <Des99Format/Des99Format.h>
#include <Database/CBezierCurve.h>
#include <Geometry/MathFunctions.h>
#include <Compound/CUndoRedo.h>
#include <TestSupport/TraceFile.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
// A chain of cubics straight along x from (x, y), each 20 long with its handles a third in; layer
// 3, line type 6, group 5.
CBddBezier* Chain(float x, float y, int cubics)
{
    CBezierCurve curve;
    for (int i = 0; i < cubics; ++i)
    {
        const float a = x + 20.0f * i;
        curve.AddSegment(a, y, a + 20, y + (i % 2 == 0 ? 10.0f : -10.0f), a + 5, y + 8, a + 15, y + 8);
    }
    return new CBddBezier(curve, 0, CListAsso(), 3, 6, 5);
}

class CurveCommand : public DrawingCommandTest
{
public:
    ~CurveCommand() override { GetBezierConfig().Definition = definition; }
    int32_t Run(int32_t id)
    {
        for (int i = 0; i < 3; ++i)
            Key(Qt::Key_Escape);
        const int32_t result = RunViewCurveCommand(id, view.get(), &engine, &drawing, &undo);
        QCoreApplication::removePostedEvents(&target);
        return result;
    }
    static void ExpectReplaced(const CBdd* source)
    {
        EXPECT_EQ(source->IsErased(), 1);
        EXPECT_EQ(source->IsHidden(), 1);
        EXPECT_EQ(source->IsSelected(), 0);
    }

    const int32_t definition = GetBezierConfig().Definition;
};
} // namespace

// Missing arguments write the lines each operation is known by, and change nothing.
TEST_F(CurveCommand, MissingArgumentsAreTraced)
{
    CBddSeg* segment = Add(new CBddSeg(0, 0, 0, 10, 0, CListAsso(), 1, 1, 0, 0, 0));
    using Command = int32_t (*)(CWnd*, CEG*, CSuperBase*, int32_t, int32_t, int32_t);
    const struct
    {
        Command command;
        int null; // 0 window, 1 engine, 2 database
        const char* line;
    } commands[] = {
        {&SaisieDissocierCourbeBezier, 0, "1: Dans SaisieDissocierCourbeBezier pCWnd est nul"},
        {&SaisieDissocierCourbeBezierEnSegments, 1, "1: Dans  SaisieDissocierCourbeBezier pEG est nul "},
        {&SaisieBezier2Circles, 2, "1: Dans  SaisieBezier2Circles pSB est nul "},
    };
    for (const auto& c : commands)
    {
        SCOPED_TRACE(c.line);
        TestSupport::TraceFile trace;
        EXPECT_EQ(c.command(c.null == 0 ? nullptr : view.get(), c.null == 1 ? nullptr : &engine,
                            c.null == 2 ? nullptr : &drawing, 0, 0, 0),
                  0);
        EXPECT_EQ(trace.Lines(), std::vector<std::string>{c.line});
    }
    using Split = CListe* (*)(CSuperBase*, CBdd*);
    for (Split split : {&DissocierCourbeBezier, &DissocierCourbeBezierEnSegments})
    {
        TestSupport::TraceFile trace;
        EXPECT_EQ(split(nullptr, segment), nullptr);
        EXPECT_EQ(split(&drawing, nullptr), nullptr);
        EXPECT_EQ(split(&drawing, segment), nullptr);
        EXPECT_EQ(trace.Lines(),
                  (std::vector<std::string>{"1: Dans DissocierCourbeBezier pSB est nul",
                                            "2: Dans  DissocierCourbeBezier pEntiteBezier est nul ",
                                            "3: Dans  DissocierCourbeBezier pEntiteBezier  n'est pas un CBddBezier"}));
    }
    EXPECT_EQ(drawing.GetCount(), 1);
    EXPECT_EQ(segment->IsErased(), 0);
}

// With two chains and a segment selected, the split runs over both chains in one pass without a
// pick; each new chain is one cubic of its source with the chain's attributes and associations, and
// the view saves one undo state. An erase-locked chain in the selection is left as it is.
TEST_F(CurveCommand, SplitWorksOnTheSelectionInOnePass)
{
    CBddSeg* target = Add(new CBddSeg(0, 100, 0, 10, 0, CListAsso(), 1, 1, 0, 0, 0));
    CBddBezier* two = Add(Chain(-150, 0, 2));
    CBddBezier* three = Add(Chain(0, 0, 3));
    CBddBezier* locked = Add(Chain(0, -100, 2));
    CBddSeg* segment = Add(new CBddSeg(0, 50, 0, 10, 0, CListAsso(), 1, 1, 0, 0, 0));
    locked->SetLocks(des99::kLockErase);
    CListAsso links;
    links.Add(2, target);
    three->SetAssoList(links);
    three->SetHidden(0);
    for (CBdd* e :
         {static_cast<CBdd*>(two), static_cast<CBdd*>(segment), static_cast<CBdd*>(three), static_cast<CBdd*>(locked)})
        CurSel.Toggle(e, 0);
    const CBezierCurve twoCurve = two->GetCurve();
    const CBezierCurve threeCurve = three->GetCurve();
    EXPECT_EQ(Run(SplitBezierCommandId), 1);
    const std::vector<CBdd*> split = From(6);
    ASSERT_EQ(split.size(), 5u);
    for (size_t i = 0; i < split.size(); ++i)
    {
        SCOPED_TRACE(i);
        auto* cubic = dynamic_cast<CBddBezier*>(split[i]);
        ASSERT_NE(cubic, nullptr);
        ASSERT_EQ(cubic->GetCurve().GetCount(), 1);
        const CBezierCurve& source = i < 2 ? twoCurve : threeCurve;
        EXPECT_TRUE(cubic->GetCurve().GetAt(0) == source.GetAt(static_cast<int32_t>(i < 2 ? i : i - 2)));
        EXPECT_EQ(cubic->GetLayer(), 3);
        EXPECT_EQ(cubic->GetLineType(), 6);
        EXPECT_EQ(cubic->GetGroup(), 5);
        EXPECT_EQ(cubic->GetAssoList().GetCount(), i < 2 ? 0 : 1);
    }
    ExpectReplaced(two);
    ExpectReplaced(three);
    EXPECT_EQ(locked->IsErased() + locked->IsHidden(), 0);
    EXPECT_EQ(segment->IsErased(), 0);
    ASSERT_EQ(undo.GetStateCount(), 1);
    EXPECT_EQ(undo.GetLabelId(0), SplitBezierCommandId);
}

// A chain of one cubic is only redrawn by the split but turned into segments by the other
// command; a chain of three cubics at Definition 6 gives 96 segments that follow its polyline end
// to end, with -1 in both spare values.
TEST_F(CurveCommand, ChainsIntoSegments)
{
    GetBezierConfig().Definition = 6;
    const struct
    {
        int cubics;
        int32_t command;
        int32_t result;
        size_t added;
    } cases[] = {
        {1, SplitBezierCommandId, 0, 0},
        {1, BezierToSegmentsCommandId, 1, 32},
        {3, BezierToSegmentsCommandId, 1, 96},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.cubics) + " cubics, command " + std::to_string(c.command));
        CurSel.Clear();
        drawing.RemoveAll();
        CBddBezier* chain = Add(Chain(-100, 0, c.cubics));
        CurSel.Toggle(chain, 0);
        const std::vector<CJovPoint> polyline = chain->GetCurve().GetPolyline();
        EXPECT_EQ(Run(c.command), c.result);
        const std::vector<CBdd*> segments = From(2);
        ASSERT_EQ(segments.size(), c.added);
        for (size_t i = 0; i < segments.size(); ++i)
        {
            const CBdd* s = segments[i];
            const float ax = s->GetX() - s->GetRadius() * CosDegF(s->GetAngle());
            const float ay = s->GetY() - s->GetRadius() * SinDegF(s->GetAngle());
            EXPECT_NEAR(ax, polyline[i].GetX(), 1e-3);
            EXPECT_NEAR(ay, polyline[i].GetY(), 1e-3);
            EXPECT_EQ(s->GetType(), des99::kTypeSegment);
            ASSERT_NE(dynamic_cast<const CBddSeg*>(s), nullptr);
            EXPECT_EQ(static_cast<const CBddSeg*>(s)->GetAux1(), -1);
            EXPECT_EQ(static_cast<const CBddSeg*>(s)->GetAux2(), -1);
            EXPECT_EQ(s->GetLayer(), 3);
        }
        if (c.result != 0)
        {
            ExpectReplaced(chain);
        }
        else
        {
            EXPECT_EQ(chain->IsErased(), 0);
        }
    }
}

// Without a selection, curves are picked one after the other: a picked NURBS curve is skipped by
// the split, a Bezier chain is split; cancelling the first pick answers 0 with no undo state. The
// arc conversion replaces a picked NURBS curve by arcs and segments.
TEST_F(CurveCommand, PickedCurves)
{
    CBddNurbs* nurbs = Add(
        new CBddNurbs(2, {{-150, 50}, {-100, 100}, {-50, 50}}, {0, 0, 0, 1, 1, 1}, {1, 1, 1}, 0, CListAsso(), 1, 1, 1));
    CBddBezier* chain = Add(Chain(0, 0, 2));
    // Cancelled at once.
    EXPECT_EQ(Run(SplitBezierCommandId), 0);
    EXPECT_EQ(undo.GetStateCount(), 0);
    // The NURBS curve, then the chain at its first node.
    ClickWorld(-100, 75);
    ClickWorld(0, 0);
    EXPECT_EQ(Run(SplitBezierCommandId), 1);
    EXPECT_EQ(nurbs->IsErased(), 0);
    ExpectReplaced(chain);
    EXPECT_EQ(drawing.GetCount(), 4);
    // The arc conversion of the NURBS curve, then a click on nothing.
    ClickWorld(-100, 75);
    ClickWorld(150, -100);
    EXPECT_EQ(Run(CurvesToArcsCommandId), 1);
    ExpectReplaced(nurbs);
    EXPECT_GT(drawing.GetCount(), 4);
    for (CBdd* e : From(5))
        EXPECT_TRUE(e->GetType() == des99::kTypeArc || e->GetType() == des99::kTypeSegment);
    ASSERT_EQ(undo.GetStateCount(), 2);
    EXPECT_EQ(undo.GetLabelId(1), CurvesToArcsCommandId);
}
