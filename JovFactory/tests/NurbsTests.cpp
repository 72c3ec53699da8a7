/*
 * Tests how a NURBS curve is sampled into a polyline and drawn through a graphics object that
 * records its calls as text. Control points and knots are added first; drawing then evaluates the
 * curve, and the tests read the sampled points, the bounding box and the special points. Curves
 * with no or one control point must survive the same path without drawing a segment.
 */
#include "FactoryTestKinds.h"

#include <JovFactory/JovNurbs.h>
#include <JovFactory/JovPen.h>

#include <TestSupport/CapturingAppender.h>
#include <TestSupport/RecordingGraphics.h>

#include <gtest/gtest.h>

#include <cmath>

using namespace JovEntities;
using FactoryTests::CountingFactory;
using TestSupport::RecordingGraphics;
using Strings = std::vector<std::string>;

TEST(JovNurbs, DrawsTheEvaluatedPolylineSegmentBySegment)
{
    CountingFactory factory;
    JovNurbs* curve = factory.CreateNewNurbs(JovPen::PENCUT, nullptr, 2);
    // A quadratic Bezier from (0,0) through control (1,2) to (2,0).
    for (const Point_2& p : {Point_2(0, 0), Point_2(1, 2), Point_2(2, 0)})
        curve->AddControlPoint(p);
    // Three control points of degree 2 need 3 + 2 + 1 = 6 knots. Repeating the end knots three
    // times makes the curve start and end exactly on the outer control points.
    for (double k : {0.0, 0.0, 0.0, 1.0, 1.0, 1.0})
        curve->AddKnot(k);
    EXPECT_EQ(curve->Weights(), (std::vector<double>{1, 1, 1}));
    EXPECT_EQ(curve->GetDegree(), 2u);
    EXPECT_EQ(curve->GetCode(), JovEntity::CODE_NURBS);

    RecordingGraphics g;
    curve->Draw(&g);
    EXPECT_FALSE(curve->IsModified());
    const std::vector<Point_2>& points = curve->GetPoints();
    ASSERT_GE(points.size(), 3u);
    // One SetPen call and one segment between each pair of neighbouring points add up to exactly
    // the number of points.
    ASSERT_EQ(g.Calls().size(), points.size());
    EXPECT_EQ(g.Calls()[0], "SetPen(255,1,0)");
    EXPECT_EQ(g.Calls()[1].compare(0, 18, "DrawSegment2D(0,0,"), 0) << g.Calls()[1];
    EXPECT_EQ(g.Calls().back().substr(g.Calls().back().size() - 5), ",2,0)") << g.Calls().back();
    // The curve, not its control polygon: the apex of the parabola is at height 1.
    EXPECT_NEAR(curve->Bbox().ymax(), 1.0, 1e-9);
    EXPECT_NEAR(curve->Bbox().xmax(), 2.0, 1e-9);
    EXPECT_EQ(g.CallsStartingWith("DrawSegment2D").size(), points.size() - 1);

    const JovEntity2D::SpecialPoints special = curve->GetSpecialPoints();
    ASSERT_EQ(special.size(), 3u);
    // Special points are the control points themselves, so the middle one is (1, 2), although the
    // curve does not pass through it.
    EXPECT_EQ(special[1].first.first, JovEntity2D::CONTROL_POINT);
    EXPECT_EQ(special[1].second, Point_2(1, 2));
}

TEST(JovNurbs, TooFewPointsDrawNothing)
{
    TestSupport::CapturingAppender log; // a malformed curve is reported by the sampler
    CountingFactory factory;
    JovNurbs* empty = factory.CreateNewNurbs(6, nullptr, 3);
    JovNurbs* single = factory.CreateNewNurbs(6, nullptr, 3);
    single->AddControlPoint(Point_2(4, 5));
    RecordingGraphics g;
    empty->Draw(&g);
    single->Draw(&g);
    // The pen is set before it is known whether there is anything to draw, hence one call from
    // each curve and no segment.
    EXPECT_EQ(g.Calls(), (Strings{"SetPen(16711680,1,0)", "SetPen(16711680,1,0)"}));
    EXPECT_TRUE(empty->GetPoints().empty());
    // An empty CGAL box has its minimum above its maximum, so it adds nothing when merged with
    // another box.
    EXPECT_GT(empty->Bbox().xmin(), empty->Bbox().xmax());
    EXPECT_EQ(single->GetPoints(), (std::vector<Point_2>{Point_2(4, 5)}));
    EXPECT_TRUE(empty->GetSpecialPoints().empty());
}
