// The connection of the ends of the whole drawing, and the view command around it.
#include "DrawingCommandFixture.h"

#include <Database/CBddArc.h>
#include <Database/CBddSeg.h>
#include <Database/CBddEllipse.h>
#include <Database/CListAsso.h>
#include <Database/CSuperBase.h>
#include <Database/ModeFlags.h>
#include <Edit/ConnectExtremities.h>
#include <Geometry/MathFunctions.h>
#include <Compound/CUndoRedo.h>
#include <TestSupport/TraceFile.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
struct Pt
{
    float x, y;
};

CBddSeg* Seg(Pt a, Pt b)
{
    float angle = 0.0f;
    float length = 0.0f;
    GetSegmentAngleLength(a.x, a.y, b.x, b.y, &angle, &length);
    return new CBddSeg((a.x + b.x) / 2.0f, (a.y + b.y) / 2.0f, angle, length / 2.0f, 0, CListAsso(), 1, 1, 0, 0, 0);
}

// The distance from p to the nearer end of the segment.
float NearestEnd(const CBdd* s, Pt p)
{
    const float c = s->GetRadius() * CosDegF(s->GetAngle());
    const float d = s->GetRadius() * SinDegF(s->GetAngle());
    return std::fmin(std::hypot(s->GetX() - c - p.x, s->GetY() - d - p.y),
                     std::hypot(s->GetX() + c - p.x, s->GetY() + d - p.y));
}

using ConnectExtremities = DrawingCommandTest;
} // namespace

// With a tolerance of 0.2 a corner 0.1 open closes, one 0.3 open stays, two collinear segments
// touching end to end become one (the other erased), and a drawing of other kinds answers 0.
TEST_F(ConnectExtremities, JoinsTheEndsWithinTheTolerance)
{
    CBddSeg* a = Add(Seg({-150, 0}, {-100, 0}));
    CBddSeg* b = Add(Seg({-99.9f, 0}, {-99.9f, 50}));
    CBddSeg* c = Add(Seg({0, 0}, {50, 0}));
    CBddSeg* d = Add(Seg({50.3f, 0}, {50.3f, 50}));
    CBddSeg* e = Add(Seg({0, -100}, {50, -100}));
    CBddSeg* f = Add(Seg({50, -100}, {120, -100}));
    CBddArc* arc = Add(new CBddArc(100, 100, 0, 20, 0, CListAsso(), 1, 1, 0, 0, 0, 90));
    EXPECT_EQ(GConnecterExtremites(view.get(), &engine, &drawing, 0.2f), 1);
    EXPECT_NEAR(NearestEnd(a, {-99.9f, 0}), 0, 1e-3);
    EXPECT_NEAR(NearestEnd(b, {-99.9f, 0}), 0, 1e-3);
    EXPECT_NEAR(NearestEnd(c, {50, 0}), 0, 1e-4);
    EXPECT_NEAR(NearestEnd(d, {50.3f, 0}), 0, 1e-4);
    ASSERT_EQ(e->IsErased() + f->IsErased(), 1);
    const CBdd* merged = e->IsErased() ? f : e;
    EXPECT_NEAR(NearestEnd(merged, {0, -100}), 0, 1e-3);
    EXPECT_NEAR(NearestEnd(merged, {120, -100}), 0, 1e-3);
    EXPECT_EQ(arc->GetSweepAngle(), 90);

    CSuperBase other;
    other.AddEntity(new CBddEllipse(360, 0, 0.5f, 0, 0, 0, 30, 0, CListAsso(), 1, 1, 0));
    other.AddEntity(new CBddEllipse(360, 0, 0.5f, 60.05f, 0, 0, 30, 0, CListAsso(), 1, 1, 0));
    EXPECT_EQ(GConnecterExtremites(view.get(), &engine, &other, 0.2f), 0);
    EXPECT_EQ(GConnecterExtremites(nullptr, &engine, &other, 0.2f), 0);
}

TEST_F(ConnectExtremities, MissingDatabaseOrEngineIsTraced)
{
    TestSupport::TraceFile trace;
    EXPECT_EQ(GConnecterExtremites(view.get(), &engine, nullptr, 0.2f), 0);
    EXPECT_EQ(GConnecterExtremites(view.get(), nullptr, &drawing, 0.2f), 0);
    EXPECT_EQ(trace.Lines(), (std::vector<std::string>{"1: Dans GConnecterExtremites pSB est nul ",
                                                       "2: Dans GConnecterExtremites pEG est nul "}));
}

// The view command asks the tolerance and saves one undo state on a change, its mode-flag entry
// clear again afterwards; a cancelled tolerance, or one the gap exceeds, changes nothing.
TEST_F(ConnectExtremities, ViewCommandAsksTheToleranceAndSavesAnUndoState)
{
    CBddSeg* a = Add(Seg({-150, 0}, {-100, 0}));
    Add(Seg({-99.9f, 0}, {-99.9f, 50}));
    const float length = a->GetRadius();
    EXPECT_EQ(RunConnectExtremitiesCommand(view.get(), &engine, &drawing, &undo), 0);
    EXPECT_EQ(a->GetRadius(), length);
    EXPECT_EQ(undo.GetStateCount(), 0);
    prompts.values = {"0.05"};
    EXPECT_EQ(RunConnectExtremitiesCommand(view.get(), &engine, &drawing, &undo), 0);
    EXPECT_EQ(a->GetRadius(), length);
    prompts.values = {"0.2"};
    EXPECT_EQ(RunConnectExtremitiesCommand(view.get(), &engine, &drawing, &undo), 1);
    EXPECT_NEAR(a->GetRadius(), length + 0.05f, 1e-3);
    EXPECT_EQ(IsModeFlagClear(200), 1);
    ASSERT_EQ(undo.GetStateCount(), 1);
    EXPECT_EQ(undo.GetLabelId(0), ConnectExtremitiesCommandId);
}
