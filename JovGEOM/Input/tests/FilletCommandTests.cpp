// The fillet, chamfer, notch and connection commands driven through the scripted input loop.
#include "DrawingCommandFixture.h"

#include <Database/CCurrentSelect.h>
#include <Input/FilletCommands.h>

#include <Database/CBddArc.h>
#include <Database/CBddEllipse.h>
#include <Database/CBddSeg.h>
#include <Database/CListAsso.h>
#include <Database/CSuperBase.h>
#include <Des99Format/Des99Format.h>
#include <Geometry/MathFunctions.h>
#include <Compound/CUndoRedo.h>
#include <TestSupport/RecordingDC.h>
#include <TestSupport/TraceFile.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
struct CommandPt
{
    float x, y;
};

// A segment from a to b, cut, group 0.
CBddSeg* CommandSeg(CommandPt a, CommandPt b, uint8_t layer = 1)
{
    float angle = 0.0f;
    float length = 0.0f;
    GetSegmentAngleLength(a.x, a.y, b.x, b.y, &angle, &length);
    return new CBddSeg((a.x + b.x) / 2.0f, (a.y + b.y) / 2.0f, angle, length / 2.0f, 0, CListAsso(), layer, 1, 0, 0, 0);
}

CommandPt First(const CBdd* s)
{
    return {s->GetX() - s->GetRadius() * CosDegF(s->GetAngle()), s->GetY() - s->GetRadius() * SinDegF(s->GetAngle())};
}
CommandPt Second(const CBdd* s)
{
    return {s->GetX() + s->GetRadius() * CosDegF(s->GetAngle()), s->GetY() + s->GetRadius() * SinDegF(s->GetAngle())};
}
float Dist(CommandPt a, CommandPt b) { return std::hypot(a.x - b.x, a.y - b.y); }
// The distance from p to the nearer end of the segment.
float NearestEnd(const CBdd* s, CommandPt p) { return std::fmin(Dist(First(s), p), Dist(Second(s), p)); }

class FilletCommand : public DrawingCommandTest
{
public:
    // The command run over what the script posted, then two Escapes.
    int32_t Run(int32_t id, CUndoRedo* stack = nullptr)
    {
        Escape();
        Escape();
        const int32_t result =
            RunViewFilletCommand(id, view.get(), &engine, &drawing, stack != nullptr ? stack : &undo);
        QCoreApplication::removePostedEvents(&target);
        return result;
    }
    // The corner of two segments at (x, y) running right and up, each of length 100, the one up
    // on layer 7.
    std::pair<CBddSeg*, CBddSeg*> Corner(float x, float y, float gap = 0.0f)
    {
        return {Add(CommandSeg({x + gap, y}, {x + 100, y})), Add(CommandSeg({x, y + gap}, {x, y + 100}, 7))};
    }
};
} // namespace

// A null window, engine or drawing writes the command's trace line, stopping at the first.
TEST_F(FilletCommand, NullArgumentsWriteTheirTraceLines)
{
    const struct
    {
        int32_t id;
        int null; // 0 window, 1 engine, 2 drawing
        const char* line;
    } cases[] = {
        {FilletCommandId, 0, "1: Dans ConstrArrondis pCWnd est nul"},
        {NotchCommandId, 1, "1: Dans ConstrEchancrure pEG est nul "},
        {ChamferCommandId, 2, "1: Dans ConstrChanfrein pSB nul"},
        {ConnectionCommandId, 2, "1: Dans ConstrConnexion pSB nul"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.line);
        TestSupport::TraceFile trace;
        EXPECT_EQ(RunViewFilletCommand(c.id, c.null == 0 ? nullptr : view.get(), c.null == 1 ? nullptr : &engine,
                                       c.null == 2 ? nullptr : &drawing, &undo),
                  0);
        EXPECT_EQ(trace.Lines(), std::vector<std::string>{c.line});
    }
    EXPECT_EQ(undo.GetStateCount(), 0);
}

// One click near a corner finds both segments and only the radius is asked; the fillet takes the
// first picked entity's attributes (the nearer one, on layer 7) and an undo state follows each. A
// radius of 0 closes the corner with no arc; a negative one changes nothing; a segment with an
// arc is filleted in either order; a pair with an ellipse ends the command, keeping earlier
// fillets.
TEST_F(FilletCommand, FilletsOfOneRun)
{
    const struct
    {
        const char* name;
        float gap; // the segments stop this short of the corner
        std::vector<std::string> radii;
        int32_t result;
        bool arc;        // an arc of radius 5 about (5, 5) stored
        float cornerEnd; // where the lower segment's near end lies (x)
    } cases[] = {
        {"radius 5", 0, {"5"}, 1, true, 5},
        {"radius 0", 10, {"0"}, 1, false, 0},
        {"negative", 10, {"-5"}, 0, false, 10},
        {"cancelled", 10, {}, 0, false, 10},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        drawing.RemoveAll();
        CUndoRedo fresh;
        auto [low, up] = Corner(0, 0, c.gap);
        prompts.values = c.radii;
        prompts.valueAsked = 0;
        ClickWorld(2, 4);
        EXPECT_EQ(Run(FilletCommandId, &fresh), c.result);
        EXPECT_EQ(prompts.valueAsked, 1);
        const std::vector<CBdd*> added = From(3);
        ASSERT_EQ(added.size(), c.arc ? 1u : 0u);
        if (c.arc)
        {
            auto* arc = dynamic_cast<CBddArc*>(added[0]);
            ASSERT_NE(arc, nullptr);
            EXPECT_NEAR(arc->GetX(), 5, 1e-3);
            EXPECT_NEAR(arc->GetY(), 5, 1e-3);
            EXPECT_NEAR(arc->GetRadius(), 5, 1e-4);
            EXPECT_NEAR(std::fabs(arc->GetSweepAngle()), 90, 1e-2);
            EXPECT_EQ(arc->GetLayer(), 7);
        }
        EXPECT_NEAR(NearestEnd(low, {c.cornerEnd, 0}), 0, 1e-3);
        EXPECT_NEAR(NearestEnd(up, {0, c.cornerEnd}), 0, 1e-3);
        ASSERT_EQ(fresh.GetStateCount(), c.result);
        if (c.result != 0)
        {
            EXPECT_EQ(fresh.GetLabelId(0), FilletCommandId);
        }
    }
}

// A radius typed in the command bar serves every cycle without a question; a pair with an ellipse
// then ends the run, the fillets made before it staying. A segment and an arc are filleted with
// the segment handed first whichever was picked first.
TEST_F(FilletCommand, ImposedRadiusServesEveryCycleUntilAWrongPair)
{
    auto [low1, up1] = Corner(-150, -100);
    auto [low2, up2] = Corner(50, -100);
    // A quarter circle about (-100, 80) and a line below its centre that runs short of it.
    CBddArc* circleArc = Add(new CBddArc(-100, 80, 180, 30, 0, CListAsso(), 1, 1, 0, 0, 0, 90));
    CBddSeg* line = Add(CommandSeg({-180, 60}, {-125, 60}));
    CBddEllipse* ellipse = Add(new CBddEllipse(360, 0, 0.5f, 100, 80, 0, 30, 0, CListAsso(), 1, 1, 0));
    CBddSeg* byEllipse = Add(CommandSeg({130, 80}, {180, 80}));
    const int32_t before = drawing.GetCount();
    engine.SetImposedDimension(5);
    prompts.valueAsked = 0;
    ClickWorld(-148, -96);
    ClickWorld(52, -96);
    // Outside the circle and above the line, 4 from both.
    ClickWorld(-130, 64);
    ClickWorld(130, 80);
    ClickWorld(130.5f, 80.5f);
    EXPECT_EQ(Run(FilletCommandId), 1);
    engine.SetImposedDimension(0);
    EXPECT_EQ(prompts.valueAsked, 0);
    const std::vector<CBdd*> added = From(before + 1);
    ASSERT_EQ(added.size(), 3u);
    for (CBdd* a : added)
    {
        EXPECT_EQ(a->GetType(), des99::kTypeArc);
        EXPECT_NEAR(a->GetRadius(), 5, 1e-4);
    }
    EXPECT_NEAR(added[0]->GetX(), -145, 1e-3);
    EXPECT_NEAR(added[1]->GetX(), 55, 1e-3);
    // Tangent to the line from above and to the circle from outside.
    EXPECT_NEAR(added[2]->GetY(), 65, 1e-3);
    EXPECT_NEAR(std::hypot(added[2]->GetX() + 100, added[2]->GetY() - 80), 35, 1e-3);
    EXPECT_NEAR(NearestEnd(line, {added[2]->GetX(), 60}), 0, 1e-3);
    EXPECT_EQ(undo.GetStateCount(), 3);
    EXPECT_EQ(ellipse->IsErased(), 0);
    EXPECT_NEAR(byEllipse->GetRadius(), 25, 1e-4);
    (void)low1, (void)up1, (void)low2, (void)up2, (void)circleArc, (void)line;
}

// Each fillet is linked to the entities its own two segments share, and each of those to it.
TEST_F(FilletCommand, FilletsTakeTheAssociationsTheirPairShares)
{
    CBddSeg* t1 = Add(CommandSeg({-190, 140}, {-180, 140}));
    CBddSeg* t2 = Add(CommandSeg({-170, 140}, {-160, 140}));
    auto [a1, b1] = Corner(-150, -100);
    auto [a2, b2] = Corner(50, -100);
    const auto link = [](CBdd* from, CBdd* to) {
        CListAsso list = from->GetAssoList();
        list.Add(2, to);
        from->SetAssoList(list);
    };
    link(a1, t1);
    link(a1, t2);
    link(b1, t1);
    link(a2, t2);
    link(b2, t2);
    prompts.values = {"5", "5"};
    ClickWorld(-148, -96);
    ClickWorld(52, -96);
    EXPECT_EQ(Run(FilletCommandId), 1);
    const std::vector<CBdd*> arcs = From(7);
    ASSERT_EQ(arcs.size(), 2u);
    const struct
    {
        CBdd* arc;
        CBdd* target;
    } expected[] = {{arcs[0], t1}, {arcs[1], t2}};
    for (const auto& e : expected)
    {
        CListAsso& own = e.arc->GetAssoList();
        ASSERT_EQ(own.GetCount(), 1);
        EXPECT_EQ(own.GetKindAt(1), 2);
        EXPECT_EQ(own.GetTargetAt(1), e.target);
        CListAsso& back = e.target->GetAssoList();
        ASSERT_EQ(back.GetCount(), 1);
        EXPECT_EQ(back.GetKindAt(1), 1);
        EXPECT_EQ(back.GetTargetAt(1), e.arc);
    }
    // The undo state of each cycle holds the links already.
    ASSERT_EQ(undo.GetStateCount(), 2);
    EXPECT_EQ(undo.GetState(0)->GetEntityAt(7)->GetAssoList().GetCount(), 1);
}

// The chamfer's angle comes from the command bar and its length is asked in every cycle; the view
// saves one undo state for the run.
TEST_F(FilletCommand, ChamferAsksItsLengthEachCycle)
{
    auto [low1, up1] = Corner(-150, -100);
    auto [low2, up2] = Corner(50, -100);
    engine.SetImposedDirection(45);
    prompts.values = {"10", "20"};
    prompts.valueAsked = 0;
    ClickWorld(-100, -100);
    ClickWorld(-150, -50);
    ClickWorld(100, -100);
    ClickWorld(50, -50);
    EXPECT_EQ(Run(ChamferCommandId), 1);
    engine.SetImposedDirection(0);
    EXPECT_EQ(prompts.valueAsked, 2);
    const std::vector<CBdd*> chamfers = From(5);
    ASSERT_EQ(chamfers.size(), 2u);
    const float lengths[] = {10, 20};
    const CommandPt corners[] = {{-150, -100}, {50, -100}};
    CBddSeg* lows[] = {low1, low2};
    CBddSeg* ups[] = {up1, up2};
    for (int i = 0; i < 2; ++i)
    {
        const CommandPt p = corners[i];
        const float d = lengths[i];
        EXPECT_EQ(chamfers[i]->GetType(), des99::kTypeSegment);
        EXPECT_NEAR(chamfers[i]->GetRadius(), d * std::sqrt(2.0f) / 2, 1e-3);
        EXPECT_NEAR(NearestEnd(lows[i], {p.x + d, p.y}), 0, 1e-3);
        EXPECT_NEAR(NearestEnd(ups[i], {p.x, p.y + d}), 0, 1e-3);
        EXPECT_NEAR(NearestEnd(chamfers[i], {p.x + d, p.y}), 0, 1e-3);
    }
    ASSERT_EQ(undo.GetStateCount(), 1);
    EXPECT_EQ(undo.GetLabelId(0), ChamferCommandId);
}

// A notch of radius 5 in a right-angle corner: an arc of that radius joining the two segments'
// new ends, an undo state after it.
TEST_F(FilletCommand, NotchJoinsTheTurnedSegments)
{
    auto [low, up] = Corner(0, 0);
    prompts.values = {"5"};
    ClickWorld(2, 4);
    EXPECT_EQ(Run(NotchCommandId), 1);
    const std::vector<CBdd*> added = From(3);
    ASSERT_EQ(added.size(), 1u);
    auto* arc = dynamic_cast<CBddArc*>(added[0]);
    ASSERT_NE(arc, nullptr);
    EXPECT_NEAR(arc->GetRadius(), 5, 1e-4);
    const CommandPt start{arc->GetX() + 5 * CosDegF(arc->GetAngle()), arc->GetY() + 5 * SinDegF(arc->GetAngle())};
    const float endAngle = arc->GetAngle() + arc->GetSweepAngle();
    const CommandPt end{arc->GetX() + 5 * CosDegF(endAngle), arc->GetY() + 5 * SinDegF(endAngle)};
    EXPECT_NEAR(std::fmin(NearestEnd(low, start), NearestEnd(low, end)), 0, 2e-3);
    EXPECT_NEAR(std::fmin(NearestEnd(up, start), NearestEnd(up, end)), 0, 2e-3);
    ASSERT_EQ(undo.GetStateCount(), 1);
    EXPECT_EQ(undo.GetLabelId(0), NotchCommandId);
}

// Three selected segments of a triangle whose corners miss by about 0.05 and a tolerance of 0.1:
// every corner closes, the selection is emptied and one undo state saved.
TEST_F(FilletCommand, ConnectionOfTheSelectionClosesATriangle)
{
    const float d = 0.05f / std::sqrt(2.0f);
    CBddSeg* s1 = Add(CommandSeg({0.05f, 0}, {99.95f, 0}));
    CBddSeg* s2 = Add(CommandSeg({100, 0.05f}, {100, 99.95f}));
    CBddSeg* s3 = Add(CommandSeg({d, d}, {100 - d, 100 - d}));
    for (CBdd* s : {static_cast<CBdd*>(s1), static_cast<CBdd*>(s2), static_cast<CBdd*>(s3)})
        CurSel.Toggle(s, 0);
    prompts.values = {"0.1"};
    EXPECT_EQ(Run(ConnectionCommandId), 1);
    const struct
    {
        CBdd* s;
        CommandPt a, b;
    } expected[] = {{s1, {0, 0}, {100, 0}}, {s2, {100, 0}, {100, 100}}, {s3, {0, 0}, {100, 100}}};
    for (const auto& e : expected)
    {
        EXPECT_NEAR(NearestEnd(e.s, e.a), 0, 1e-3);
        EXPECT_NEAR(NearestEnd(e.s, e.b), 0, 1e-3);
    }
    EXPECT_EQ(CurSel.GetCount(), 0);
    ASSERT_EQ(undo.GetStateCount(), 1);
    EXPECT_EQ(undo.GetLabelId(0), ConnectionCommandId);

    // A cancelled tolerance ends the command at once.
    CurSel.Toggle(s1, 0);
    prompts.values.clear();
    EXPECT_EQ(Run(ConnectionCommandId), 0);
    EXPECT_EQ(undo.GetStateCount(), 1);
}

// Picked pairs are joined one cycle at a time with an undo state each; the same entity picked
// twice ends the command, the earlier connection still reported.
TEST_F(FilletCommand, ConnectionByPicksEndsOnTheSameEntityTwice)
{
    CBddSeg* a = Add(CommandSeg({-100, 0}, {-10, 0}));
    CBddSeg* b = Add(CommandSeg({0, 10}, {0, 100}));
    CBddSeg* c = Add(CommandSeg({50, -100}, {50, -50}));
    ClickWorld(-50, 0);
    ClickWorld(0, 50);
    ClickWorld(50, -75);
    ClickWorld(50, -75);
    EXPECT_EQ(Run(ConnectionCommandId), 1);
    EXPECT_NEAR(NearestEnd(a, {0, 0}), 0, 1e-3);
    EXPECT_NEAR(NearestEnd(b, {0, 0}), 0, 1e-3);
    EXPECT_NEAR(c->GetRadius(), 25, 1e-4);
    EXPECT_EQ(undo.GetStateCount(), 1);
}

// Where a pair is joined, each end of its first entity that had to move (more than 0.01, within
// the tolerance) is marked with a white square where it lay; ends that met already (two collinear
// segments, merged) and pairs farther apart are not.
TEST_F(FilletCommand, ConnectNearEndsMarksTheMovedEnds)
{
    const struct
    {
        const char* name;
        CommandPt b1, b2;
        int marks;
        int32_t result;
        int erased;
    } cases[] = {
        {"0.1 apart", {50.1f, 0}, {50.1f, 50}, 1, 1, 0},
        {"touching, collinear", {50, 0}, {100, 0}, 0, 1, 1},
        {"0.3 apart", {50.3f, 0}, {50.3f, 50}, 0, 0, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        drawing.RemoveAll();
        CBddSeg* a = Add(CommandSeg({0, 0}, {50, 0}));
        CBddSeg* b = Add(CommandSeg(c.b1, c.b2));
        TestSupport::RecordingDC dc;
        EXPECT_EQ(ConnectNearEnds(&dc, &engine, {a, b}, 0.2f), c.result);
        int whiteLines = 0;
        for (const auto& line : dc.Lines())
            if (line.rasterOp == R2_WHITE)
            {
                ++whiteLines;
                EXPECT_NEAR((line.x1 + line.x2) / 2.0, engine.WorldToDeviceX(50), 3.5);
            }
        EXPECT_EQ(whiteLines, 4 * c.marks);
        EXPECT_EQ(a->IsErased() + b->IsErased(), c.erased);
        if (c.erased == 0)
        {
            EXPECT_NEAR(NearestEnd(a, c.result != 0 ? c.b1 : CommandPt{50, 0}), 0, 1e-3);
        }
        else
        {
            EXPECT_NEAR((a->IsErased() ? b : a)->GetRadius(), 50, 1e-3);
        }
    }
}
