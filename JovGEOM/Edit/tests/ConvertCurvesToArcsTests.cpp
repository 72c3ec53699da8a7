// The conversion of every curve of the drawing into arcs, and the view command around it.
#include "DrawingCommandFixture.h"

#include <Compound/CBddNurbs.h>
#include <Database/CBddBezier.h>
#include <Database/CBddSeg.h>
#include <Database/CListAsso.h>
#include <Database/CSuperBase.h>
#include <Des99Format/Des99Format.h>
#include <Edit/ConvertCurvesToArcs.h>
#include <Database/CBezierCurve.h>
#include <Database/CBezierConfig.h>
#include <Compound/CUndoRedo.h>
#include <Services/MessageBox.h>
#include <TestSupport/MessageRecorder.h>
#include <TestSupport/StatusRecorder.h>
#include <TestSupport/TraceFile.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
// A quarter circle of radius 50 about (x, y) as one cubic.
CBddBezier* Quarter(float x, float y)
{
    CBezierCurve curve;
    const float k = 50.0f * 0.5523f;
    curve.AddSegment(x + 50, y, x, y + 50, x + 50, y + k, x + k, y + 50);
    return new CBddBezier(curve, 0, CListAsso(), 3, 1, 2);
}

using ConvertCurvesToArcs = DrawingCommandTest;
} // namespace

// Every live curve is replaced by arcs and segments drawn into the drawing, under a progress
// counted over the live curves; erased and erase-locked curves and other entities stay as they
// are.
TEST_F(ConvertCurvesToArcs, ReplacesEveryLiveCurve)
{
    CBddBezier* first = Add(Quarter(-150, 0));
    CBddSeg* segment = Add(new CBddSeg(0, 100, 0, 10, 0, CListAsso(), 1, 1, 0, 0, 0));
    CBddNurbs* nurbs =
        Add(new CBddNurbs(2, {{0, 0}, {50, 80}, {100, 0}}, {0, 0, 0, 1, 1, 1}, {1, 1, 1}, 0, CListAsso(), 1, 1, 1));
    CBddBezier* erased = Add(Quarter(0, -100));
    erased->SetErased(1, 0);
    CBddBezier* locked = Add(Quarter(100, -100));
    locked->SetLocks(des99::kLockErase);
    const int32_t before = drawing.GetCount();
    TestSupport::StatusRecorder status;
    EXPECT_EQ(GConvertAllNURBS2Circles(view.get(), &engine, &drawing, 0.01f), 1);
    for (CBdd* curve : {static_cast<CBdd*>(first), static_cast<CBdd*>(nurbs)})
    {
        EXPECT_EQ(curve->IsErased(), 1);
        EXPECT_EQ(curve->IsHidden(), 1);
    }
    EXPECT_EQ(segment->IsErased(), 0);
    EXPECT_EQ(locked->IsErased() + locked->IsHidden(), 0);
    EXPECT_EQ(erased->IsHidden(), 0);
    ASSERT_GT(drawing.GetCount(), before + 1);
    // The quarter circle became one arc of radius 50 with its layer and group.
    CBdd* arc = drawing.GetEntityAt(before + 1);
    EXPECT_EQ(arc->GetType(), des99::kTypeArc);
    EXPECT_NEAR(arc->GetRadius(), 50, 0.5);
    EXPECT_EQ(arc->GetLayer(), 3);
    EXPECT_EQ(arc->GetGroup(), 2);
    ASSERT_GE(status.progress.size(), 2u);
    EXPECT_EQ(status.progress.front(), std::make_pair(0, 3));
    EXPECT_EQ(status.progress.back(), std::make_pair(-1, -1));
}

// No curve: 0 and nothing changes; no database: the trace.
TEST_F(ConvertCurvesToArcs, NothingToConvert)
{
    Add(new CBddSeg(0, 100, 0, 10, 0, CListAsso(), 1, 1, 0, 0, 0));
    EXPECT_EQ(GConvertAllNURBS2Circles(view.get(), &engine, &drawing, 0.01f), 0);
    EXPECT_EQ(drawing.GetCount(), 1);
    TestSupport::TraceFile trace;
    EXPECT_EQ(GConvertAllNURBS2Circles(view.get(), &engine, nullptr, 0.01f), 0);
    EXPECT_EQ(trace.Lines(), std::vector<std::string>{"1: Dans GConvertAllNURBS2Circles pSB est nul "});
}

// The view command shows the settings it will use and converts only on OK, saving one undo state.
TEST_F(ConvertCurvesToArcs, ViewCommandAsksFirst)
{
    CBddBezier* curve = Add(Quarter(-150, 0));
    CBezierConfig& settings = GetBezierConfig();
    const double step = settings.LengthStep;
    const double radius = settings.RadiusMax;
    const int32_t steps = settings.NoStepMin;
    const int32_t error = settings.RadiusError;
    settings.LengthStep = 12.5;
    settings.RadiusMax = 800;
    settings.NoStepMin = 6;
    settings.RadiusError = 3;
    {
        TestSupport::MessageRecorder cancel(IDCANCEL);
        EXPECT_EQ(RunConvertAllCurvesToArcsCommand(view.get(), &engine, &drawing, &undo), 0);
        ASSERT_EQ(cancel.Texts().size(), 1u);
        for (const char* shown : {"12.50", "800.00", "6", "3"})
            EXPECT_NE(cancel.Texts()[0].find(shown), std::string::npos) << shown;
    }
    EXPECT_EQ(curve->IsErased(), 0);
    EXPECT_EQ(undo.GetStateCount(), 0);
    {
        TestSupport::MessageRecorder ok(IDOK);
        EXPECT_EQ(RunConvertAllCurvesToArcsCommand(view.get(), &engine, &drawing, &undo), 1);
    }
    settings.LengthStep = step;
    settings.RadiusMax = radius;
    settings.NoStepMin = steps;
    settings.RadiusError = error;
    EXPECT_EQ(curve->IsErased(), 1);
    ASSERT_EQ(undo.GetStateCount(), 1);
    EXPECT_EQ(undo.GetLabelId(0), ConvertAllCurvesToArcsCommandId);
}
