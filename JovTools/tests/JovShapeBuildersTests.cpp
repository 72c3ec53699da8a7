/*
 * Runs the extrusion and revolution builders as visitors over segments drawn in a factory and
 * checks the shapes they leave behind. The ShapeBuilders fixture supplies the factory, draws
 * squares and sets up an extrusion run; EndListener can abort a run and records how it ended. A
 * builder is configured first, then passed to ProcessVisitor, and only then asked for its shape,
 * which is null when the run produced none. One extrusion result is also compared with shapely
 * through ShapelyLoopSets.
 */
#include "ShapelyLoopSets.h"
#include <JovBasics/AngleMath.h>

#include <JovTools/JovVisitorExtrusionShapeBuilder.h>
#include <JovTools/JovVisitorRevShapeBuilder.h>

#include <JovFactory/JovFactory.h>
#include <JovFactory/JovFilter.h>
#include <JovFactory/JovShapeExtrusion.h>
#include <JovFactory/JovShapeRevolution.h>

#include <JovBasics/JovJobListener.h>

#include <TestSupport/CapturingAppender.h>

#include <CGAL/assertions_behaviour.h>

#include <gtest/gtest.h>

#include <cmath>

using JovTools::JovVisitorExtrusionShapeBuilder;
using JovTools::JovVisitorRevShapeBuilder;

namespace
{
const Aff_transformation_3 IDENTITY_T(CGAL::IDENTITY);

// Keeps the end code of a job and, if asked to, aborts the job from within its own progress
// report, so that the abort arrives while the visitor is at work.
class EndListener : public JovBasics::JovJobListener
{
public:
    explicit EndListener(bool abortAtFirst) : m_abort(abortAtFirst) {}
    void OnJobInitialize() override {}
    void OnJobBegin(const int&, const std::string&) override {}
    void OnJobProgress(const int&, const std::string&) override
    {
        if (m_abort)
            AbortJob();
    }
    void OnJobEnd(const int& code, const std::string&) override { endCode = code; }

    // Start value, replaced by the code that OnJobEnd receives.
    int endCode = -100;

private:
    bool m_abort;
};

struct ShapeBuilders : ::testing::Test
{
    JovEntities::JovFactory factory;

    // Draws the square counter-clockwise from its lower left corner and returns the same segments
    // in creation order, so that a test can compare them directly with GetSegments of the shape.
    std::vector<Segment_2> AddSquare(unsigned char pen, double x0, double y0, double size)
    {
        const Point_2 p[4] = {Point_2(x0, y0), Point_2(x0 + size, y0), Point_2(x0 + size, y0 + size),
                              Point_2(x0, y0 + size)};
        std::vector<Segment_2> added;
        for (int i = 0; i < 4; ++i)
        {
            // The modulo closes the contour: for i = 3 the segment runs from p[3] back to p[0].
            factory.CreateNewSegment(pen, nullptr, p[i], p[(i + 1) % 4]);
            added.push_back(Segment_2(p[i], p[(i + 1) % 4]));
        }
        return added;
    }

    // Name and length have to be set before the run, as the shape is built during ProcessVisitor.
    // The result is null when the builder made no shape, so callers test it before use.
    JovEntities::JovShapeExtrusion* Extrude(JovVisitorExtrusionShapeBuilder& builder)
    {
        builder.SetShapeName("Prism");
        builder.SetLength(10);
        factory.ProcessVisitor(&builder, JovEntities::JovFilter());
        return builder.GetShape();
    }
};
} // namespace

TEST_F(ShapeBuilders, SquareInsideSquareExtrudesAsAFrameWithOneHole)
{
    TestSupport::CapturingAppender log;
    std::vector<Segment_2> drawn = AddSquare(1, 0, 0, 10);
    const std::vector<Segment_2> inner = AddSquare(2, 4, 4, 2);
    drawn.insert(drawn.end(), inner.begin(), inner.end());
    // set_error_behaviour returns the behaviour it replaces. This pair of calls therefore reads
    // the current one and puts it back at once, and the same call after the run shows whether the
    // builder restored it.
    const CGAL::Failure_behaviour before = CGAL::set_error_behaviour(CGAL::THROW_EXCEPTION);
    CGAL::set_error_behaviour(before);

    JovVisitorExtrusionShapeBuilder builder;
    JovEntities::JovShapeExtrusion* shape = Extrude(builder);
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(CGAL::set_error_behaviour(before), before); // given back after the run
    // Each corner ends two segments but counts as one point: 2 squares x 4 corners = 8.
    EXPECT_TRUE(log.Contains(nsCLog::DEBUG, "JovTools::JovVisitorExtrusionShapeBuilder::Finish",
                             "Number of segments = 8 - Number of points = 8"));
    EXPECT_EQ(shape->GetName(), "Prism");
    EXPECT_EQ(shape->GetLength(), 10.0);
    EXPECT_EQ(shape->GetSegments(), drawn);
    ASSERT_EQ(shape->GetNoLoopSets(), 1u);
    // The outer contour comes first in the set and the hole second; the two area checks and the
    // shapely comparison rely on that order.
    ASSERT_EQ(shape->GetLoopSet(0).size(), 2u);
    EXPECT_DOUBLE_EQ(shape->GetLoopSet(0)[0]->area(), 100.0);
    // The area of a CGAL polygon is signed by its orientation, so the hole is compared by
    // magnitude.
    EXPECT_DOUBLE_EQ(std::fabs(shape->GetLoopSet(0)[1]->area()), 4.0);
    // The regions only borrow the polygons, which stay with the shape.
    ShapelyLoopSets::Regions regions{{shape->GetLoopSet(0)[0].get(), shape->GetLoopSet(0)[1].get()}};
    EXPECT_TRUE(ShapelyLoopSets::ShapelyAgrees(drawn, regions));
    // Caps with the hole cut out: 2 x 8 wall triangles plus both caps.
    EXPECT_EQ(shape->GetNoTriangles(), 16u + 2u * static_cast<unsigned int>(shape->GetExtremityTriangles().size()));
    // Cutting up a polygon with 8 corners and one hole gives 8 + 2 - 2 = 8 triangles per cap, so
    // the shape has 16 + 2 x 8 = 32 in all.
    EXPECT_EQ(shape->GetExtremityTriangles().size(), 8u);
}

TEST_F(ShapeBuilders, OnlyCutAndFoldPensAreExtruded)
{
    // Both squares are closed contours, so the null shape below is due to their pens and not to
    // their geometry.
    AddSquare(3, 0, 0, 10);
    AddSquare(7, 20, 0, 10);
    JovVisitorExtrusionShapeBuilder builder;
    EXPECT_EQ(Extrude(builder), nullptr);

    for (const unsigned char pen : {1, 2, 4, 5, 6})
    {
        // A new factory for each pen, so that a loop can only come from the pen under test.
        JovEntities::JovFactory design;
        for (int i = 0; i < 4; ++i)
        {
            // The corners lie on a circle of radius 5, a quarter turn apart. The last one is
            // computed at 2 pi and the first at 0, so they differ by rounding, and the contour
            // still has to count as closed.
            const double a = i * JovBasics::AngleMath::kPi / 2, b = (i + 1) * JovBasics::AngleMath::kPi / 2;
            design.CreateNewSegment(pen, nullptr, Point_2(5 * std::cos(a), 5 * std::sin(a)),
                                    Point_2(5 * std::cos(b), 5 * std::sin(b)));
        }
        JovVisitorExtrusionShapeBuilder run;
        run.SetShapeName("Part");
        design.ProcessVisitor(&run, JovEntities::JovFilter());
        ASSERT_NE(run.GetShape(), nullptr) << int(pen);
        EXPECT_EQ(run.GetShape()->GetNoLoopSets(), 1u) << int(pen);
    }
}

TEST_F(ShapeBuilders, OpenContourGivesAShapeWithoutLoopSets)
{
    factory.CreateNewSegment(1, nullptr, Point_2(0, 0), Point_2(10, 0));
    factory.CreateNewSegment(1, nullptr, Point_2(10, 0), Point_2(10, 10));
    JovVisitorExtrusionShapeBuilder builder;
    JovEntities::JovShapeExtrusion* shape = Extrude(builder);
    ASSERT_NE(shape, nullptr);
    // Two sides meeting at (10, 0) enclose nothing. The shape is made all the same and keeps its
    // segments, so a non-null shape does not imply a loop set.
    EXPECT_EQ(shape->GetNoLoopSets(), 0u);
    EXPECT_EQ(shape->GetSegments().size(), 2u);
}

TEST_F(ShapeBuilders, AbortLeavesNoShape)
{
    AddSquare(1, 0, 0, 10);
    JovVisitorExtrusionShapeBuilder builder;
    EndListener listener(true);
    builder.AddListener(&listener);
    EXPECT_EQ(Extrude(builder), nullptr);
    EXPECT_EQ(listener.endCode, JovBasics::JovJob::END_ABORTED);
    EXPECT_FALSE(builder.EndedSuccessfully());

    // A second run without the listener collects afresh.
    builder.RemoveListener(&listener);
    EXPECT_NE(Extrude(builder), nullptr);
    // Four segments, not eight: the aborted run has left nothing behind in the reused builder.
    EXPECT_EQ(builder.GetShape()->GetSegments().size(), 4u);
}

TEST_F(ShapeBuilders, RevolutionTurnsTheProfile)
{
    JovVisitorRevShapeBuilder empty;
    factory.ProcessVisitor(&empty, JovEntities::JovFilter());
    EXPECT_EQ(empty.GetShape(), nullptr);

    factory.CreateNewSegment(1, nullptr, Point_2(1, 0), Point_2(1, 2));
    // Pen 3 and two equal end points: this segment does not reach the shape, which is left with
    // one.
    factory.CreateNewSegment(3, nullptr, Point_2(1, 2), Point_2(1, 2));
    JovVisitorRevShapeBuilder builder;
    builder.SetShapeName("Tube");
    factory.ProcessVisitor(&builder, JovEntities::JovFilter());
    JovEntities::JovShapeRevolution* shape = builder.GetShape();
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->GetAngleRevolution(), 360.0);
    EXPECT_EQ(shape->GetNoSteps(), 11u);
    EXPECT_EQ(shape->GetSegments().size(), 1u);
    // The 11 default steps are positions of the profile, with 10 gaps between them. One segment
    // gives two triangles per gap, hence 20.
    EXPECT_EQ(shape->GetNoTriangles(), 20u);

    JovVisitorRevShapeBuilder half;
    half.SetShapeName("Half");
    half.SetRotation(180, 5);
    half.SetAxisOfRevolution(Point_2(-1, 0), JovEntities::JovShapeRevolution::REV_AXIS_X);
    factory.ProcessVisitor(&half, JovEntities::JovFilter());
    ASSERT_NE(half.GetShape(), nullptr);
    EXPECT_EQ(half.GetShape()->GetPointAxisRevolution(), Point_2(-1, 0));
    EXPECT_EQ(half.GetShape()->GetDirAxisRevolution(), JovEntities::JovShapeRevolution::REV_AXIS_X);
    // The profile at x = 1 stands 2 away from the axis at x = -1, and the box is measured from the
    // axis. Five steps over 180 degrees are 45 apart and include 90, so x spans -2 to 2 and z
    // reaches 2, while y keeps the profile's 0 to 2.
    EXPECT_EQ(half.GetShape()->Bbox(IDENTITY_T), Bbox_3(-2, 0, 0, 2, 2, 2));

    // Zero steps from a caller: a shape without surface, made without hanging.
    JovVisitorRevShapeBuilder none;
    none.SetShapeName("None");
    none.SetRotation(360, 0);
    factory.ProcessVisitor(&none, JovEntities::JovFilter());
    ASSERT_NE(none.GetShape(), nullptr);
    EXPECT_EQ(none.GetShape()->GetNoTriangles(), 0u);
}
