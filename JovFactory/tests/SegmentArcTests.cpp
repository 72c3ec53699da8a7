#include "FactoryTestKinds.h"
#include <JovBasics/AngleMath.h>

#include <JovFactory/JovArc.h>
#include <JovFactory/JovPen.h>
#include <JovFactory/JovSegment.h>

#include <TestSupport/RecordingGraphics.h>

#include <gtest/gtest.h>

#include <cmath>

using namespace JovEntities;
using FactoryTests::CountingFactory;
using TestSupport::RecordingGraphics;
using Strings = std::vector<std::string>;

TEST(JovSegment, DrawsWithItsPenColourOrBlackWhenSelected)
{
    CountingFactory factory;
    JovSegment* s = factory.CreateNewSegment(JovPen::PENCUT, nullptr, Point_2(0, 0), Point_2(3, 4));
    RecordingGraphics g;
    s->Draw(&g);
    s->SetSelected(true);
    s->Draw(&g);
    EXPECT_EQ(g.Calls(),
              (Strings{"SetPen(255,1,0)", "DrawSegment2D(0,0,3,4)", "SetPen(0,1,0)", "DrawSegment2D(0,0,3,4)"}));
    EXPECT_TRUE(s->IsModified()); // drawing a segment does not evaluate its points
}

TEST(JovSegment, GeometryAccessorsAndSpecialPoints)
{
    CountingFactory factory;
    JovSegment* s = factory.CreateNewSegment(1, nullptr, Point_2(0, 0), Point_2(2, 4));
    EXPECT_EQ(s->GetCode(), JovEntity::CODE_SEGMENT);
    EXPECT_EQ(s->GetPoint(0), Point_2(0, 0));
    EXPECT_EQ(s->GetPoint(5), Point_2(2, 4));
    EXPECT_EQ(s->GetPoint(-1), Point_2(2, 4));
    EXPECT_EQ(s->GetMiddle(), Point_2(1, 2));
    EXPECT_EQ(s->ToSegment_2(), Segment_2(Point_2(0, 0), Point_2(2, 4)));
    EXPECT_TRUE(s->ToLine_2().has_on(Point_2(1, 2)));
    EXPECT_EQ(s->ToLine_2().direction(), Direction_2(2, 4));
    const JovEntity2D::SpecialPoints points = s->GetSpecialPoints();
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[0].first.first, JovEntity2D::MIDDLE_POINT);
    EXPECT_EQ(points[0].second, Point_2(1, 2));
    EXPECT_EQ(points[1].first.first, JovEntity2D::END_POINT);
    EXPECT_EQ(points[2].second, Point_2(2, 4));
    EXPECT_EQ(points[2].first.second, s);
}

TEST(JovSegment, LegacyFloatForm)
{
    struct Case
    {
        Point_2 p0, p1;
        float x, y, halfLength, angle;
    };
    const Case cases[] = {
        {Point_2(0, 0), Point_2(0, -2), 0, -1, 1, 270},
        {Point_2(1, 1), Point_2(-1, 1), 0, 1, 1, 180},
        {Point_2(0, 0), Point_2(2, 0), 1, 0, 1, 0},
        {Point_2(0, 0), Point_2(1, 1), 0.5f, 0.5f, static_cast<float>(std::sqrt(2.0)) * 0.5f, 45},
        {Point_2(0, 0), Point_2(-1, -1), -0.5f, -0.5f, static_cast<float>(std::sqrt(2.0)) * 0.5f, 225},
        {Point_2(0, 0), Point_2(1, -1), 0.5f, -0.5f, static_cast<float>(std::sqrt(2.0)) * 0.5f, 315},
        // No direction: 0, never NaN, so the file gets a number.
        {Point_2(3, 3), Point_2(3, 3), 3, 3, 0, 0},
    };
    CountingFactory factory;
    for (const Case& c : cases)
    {
        const JovSegment* s = factory.CreateNewSegment(1, nullptr, c.p0, c.p1);
        float x, y, h, a;
        s->GetLegacyCoord(x, y, h, a);
        EXPECT_FLOAT_EQ(x, c.x);
        EXPECT_FLOAT_EQ(y, c.y);
        EXPECT_FLOAT_EQ(h, c.halfLength);
        EXPECT_NEAR(a, c.angle, 1e-4) << c.p1;
        EXPECT_GE(a, 0.0f);
        EXPECT_LT(a, 360.0f);
    }
}

TEST(JovArc, DiscretisationCounts)
{
    struct Case
    {
        double radius, angle0, angle1;
        size_t points;
    };
    const Case cases[] = {
        {100, 0, 90, 16},         {10, 0, 90, 10},   {10, 0, 5, 3},
        {10, 30, 30, 3},          {100, 0, 360, 63}, {0, 0, 90, 10}, // zero radius: every point at the centre
        {1e-3, 0, 1e9, 10001},                                       // capped
        {10, 0, std::nan(""), 3},
    };
    CountingFactory factory;
    for (const Case& c : cases)
    {
        JovArc* arc = factory.CreateNewArc(1, nullptr, Point_2(1, 2), c.radius, c.angle0, c.angle1);
        EXPECT_EQ(arc->GetPoints().size(), c.points) << c.radius << " " << c.angle1;
    }
}

TEST(JovArc, PointsAreEvenlySpacedAndBoxed)
{
    CountingFactory factory;
    JovArc* arc = factory.CreateNewArc(1, nullptr, Point_2(0, 0), 100, 0, 90);
    const std::vector<Point_2>& points = arc->GetPoints();
    ASSERT_EQ(points.size(), 16u);
    for (size_t k = 0; k < points.size(); ++k)
    {
        const double a = 6.0 * k * JovBasics::AngleMath::kPi / 180.0;
        EXPECT_NEAR(points[k].x(), 100 * std::cos(a), 1e-9);
        EXPECT_NEAR(points[k].y(), 100 * std::sin(a), 1e-9);
    }
    EXPECT_NEAR(arc->Bbox().xmin(), 0, 1e-9);
    EXPECT_DOUBLE_EQ(arc->Bbox().xmax(), 100);
    EXPECT_DOUBLE_EQ(arc->Bbox().ymax(), 100);

    JovArc* small = factory.CreateNewArc(1, nullptr, Point_2(0, 0), 10, 0, 10);
    ASSERT_EQ(small->GetPoints().size(), 3u);
    EXPECT_NEAR(small->GetPoints()[1].x(), 10 * std::cos(5 * JovBasics::AngleMath::kPi / 180), 1e-12);
}

TEST(JovArc, ThreePointConstructionAndDerivedValues)
{
    struct Case
    {
        Point_2 p0, p1;
        double angle0, angle1;
    };
    const Case cases[] = {
        {Point_2(0, 1), Point_2(1, 0), 90, 360},
        {Point_2(1, 0), Point_2(0, 1), 0, 90},
        {Point_2(0, 2), Point_2(0, 5), 90, 90}, // same direction: zero sweep
        {Point_2(-1, 0), Point_2(0, -1), 180, 270},
    };
    CountingFactory factory;
    for (const Case& c : cases)
    {
        JovArc* arc = factory.CreateNewArc(1, nullptr, Point_2(0, 0), c.p0, c.p1);
        EXPECT_NEAR(arc->Angle0(), c.angle0, 1e-9);
        EXPECT_NEAR(arc->Angle1(), c.angle1, 1e-9);
    }
    JovArc* arc = factory.CreateNewArc(6, nullptr, Point_2(1, 1), Point_2(1, 3), Point_2(3, 1));
    EXPECT_DOUBLE_EQ(arc->Radius(), 2);
    EXPECT_NEAR(arc->GetLength(), 2 * JovBasics::AngleMath::kPi * 2 * 270 / 360, 1e-12);
    EXPECT_NEAR(arc->Pt0().x(), 1, 1e-12);
    EXPECT_NEAR(arc->Pt0().y(), 3, 1e-12);
    EXPECT_NEAR(arc->Pt1().x(), 3, 1e-12);
    const JovEntity2D::SpecialPoints special = arc->GetSpecialPoints();
    ASSERT_EQ(special.size(), 3u);
    EXPECT_EQ(special[0].first.first, JovEntity2D::CENTER_POINT);
    EXPECT_EQ(special[0].second, Point_2(1, 1));
    EXPECT_EQ(special[1].first.first, JovEntity2D::END_POINT);
    EXPECT_EQ(special[2].first.first, JovEntity2D::END_POINT);

    float cx, cy, r, a0, sweep;
    arc->GetLegacyCoord(cx, cy, r, a0, sweep);
    EXPECT_FLOAT_EQ(cx, 1);
    EXPECT_FLOAT_EQ(cy, 1);
    EXPECT_FLOAT_EQ(r, 2);
    EXPECT_FLOAT_EQ(a0, 90);
    EXPECT_FLOAT_EQ(sweep, 270);
}

TEST(JovArc, DrawsOneArcCallAndWritableAccessorsMarkModified)
{
    CountingFactory factory;
    JovArc* arc = factory.CreateNewArc(JovPen::PENFOLD, nullptr, Point_2(1, 2), 5, 10, 80);
    RecordingGraphics g;
    arc->Draw(&g);
    EXPECT_EQ(g.Calls(), (Strings{"SetPen(16711680,1,0)", "DrawArc(1,2,5,10,80)"}));
    arc->GetPoints();
    EXPECT_FALSE(arc->IsModified());
    arc->Radius() = 50;
    EXPECT_TRUE(arc->IsModified());
    EXPECT_DOUBLE_EQ(arc->Bbox().xmax(), 1 + 50 * std::cos(10 * JovBasics::AngleMath::kPi / 180));
}
