/*
 * Sweeps a 2D profile line about an axis and compares the resulting surface in its different
 * forms: the plain triangles, the indexed lists, the mesh, the bounding box and the recorded
 * drawing calls. The number of steps counts angular positions with both ends included, so n
 * positions give n - 1 bands of two triangles for a profile segment. The expected counts follow
 * from that rule.
 */
#include "MeshChecks.h"

#include <JovFactory/JovFactory.h>
#include <JovFactory/JovShapeRevolution.h>

#include <TestSupport/RecordingGraphics.h>
#include <TestSupport/ScopedTempDir.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using JovEntities::JovShapeRevolution;

namespace
{
const Aff_transformation_3 IDENTITY_REVOLUTION(CGAL::IDENTITY);

// The factory is declared before the shape because the shape is constructed with its address and
// has to be destroyed first.
struct RevolutionShape : ::testing::Test
{
    JovEntities::JovFactory factory;
    JovShapeRevolution shape{1, &factory};

    // The wall from (1, 0) to (1, 2) about the y axis.
    void MakeTube(double angle, unsigned int steps)
    {
        shape.AddSegments({Segment_2(Point_2(1, 0), Point_2(1, 2))});
        shape.SetRevolution(angle, steps);
    }
};

struct Lists
{
    std::vector<Point_3> points;
    std::vector<Vector_3> normals;
    std::vector<Point_2> uv;
    std::vector<int> indices;

    std::vector<Triangle_3> Triangles() const
    {
        std::vector<Triangle_3> triangles;
        // Adding 2 on the left, instead of subtracting it from the size, keeps an empty list from
        // wrapping the unsigned size around.
        for (std::size_t t = 0; t + 2 < indices.size(); t += 3)
            triangles.push_back(Triangle_3(points[indices[t]], points[indices[t + 1]], points[indices[t + 2]]));
        return triangles;
    }
};

Lists ListsOf(const JovShapeRevolution& shape)
{
    Lists lists;
    EXPECT_TRUE(shape.GetTriangles(lists.points, lists.normals, lists.uv, lists.indices));
    return lists;
}
} // namespace

TEST_F(RevolutionShape, FiveStepsOfAWholeTurnMakeAFourSidedTube)
{
    // Positions fall at 0, 90, 180, 270 and 360 degrees. The last meets the first, which leaves
    // four sides of two triangles each.
    MakeTube(360, 5);
    EXPECT_EQ(shape.GetCode(), JovEntities::JovEntity::CODE_SHAPE_REVOLUTION);
    EXPECT_EQ(shape.GetNoTriangles(), 8u);
    const auto triangles = shape.GetTrianglesNoOffset(IDENTITY_REVOLUTION);
    ASSERT_EQ(triangles.size(), 8u);
    // Corners at (1, y, 0), (0, y, 1), (-1, y, 0), (0, y, -1), y 0 or 2; every winding outward.
    for (const Triangle_3& t : triangles)
    {
        for (int k = 0; k < 3; ++k)
        {
            EXPECT_NEAR(std::hypot(t[k].x(), t[k].z()), 1.0, 1e-12);
            // Together with the radius of 1 above, this sum is 1 only where x or z is 0, so it
            // pins the corners to the four axis points.
            EXPECT_NEAR(std::fabs(t[k].x()) + std::fabs(t[k].z()), 1.0, 1e-12);
            EXPECT_TRUE(t[k].y() == 0.0 || t[k].y() == 2.0);
        }
        const Vector_3 n = CGAL::cross_product(t[1] - t[0], t[2] - t[0]);
        const Point_3 c = CGAL::centroid(t);
        EXPECT_GT(n.x() * c.x() + n.z() * c.z(), 0.0);
    }
    // An open tube: one surface with a border loop at each end.
    const MeshChecks::Surface surface = MeshChecks::Inspect(triangles);
    EXPECT_TRUE(surface.built);
    EXPECT_FALSE(surface.closed);
    EXPECT_EQ(surface.faces, 8u);
    EXPECT_EQ(surface.borderEdges, 8u);

    const Lists lists = ListsOf(shape);
    // Four rings of two points: the closing position reuses ring 0 and is not listed again.
    EXPECT_EQ(lists.points.size(), 8u);
    EXPECT_EQ(lists.normals.size(), 8u);
    EXPECT_EQ(lists.uv, std::vector<Point_2>(8, Point_2(0, 0)));
    ASSERT_EQ(lists.indices.size(), 24u);
    // The last band joins ring 3 to ring 0.
    EXPECT_EQ(std::vector<int>(lists.indices.end() - 6, lists.indices.end()), (std::vector<int>{6, 7, 0, 7, 1, 0}));
    for (std::size_t i = 0; i < lists.points.size(); ++i)
    {
        const Vector_3& n = lists.normals[i];
        EXPECT_NEAR(n.y(), 0.0, 1e-12);
        // A corner's normal has to point straight out from the axis. The normal of one flat side
        // is 45 degrees off and would give about 0.71.
        EXPECT_GT(n.x() * lists.points[i].x() + n.z() * lists.points[i].z(), 0.99);
    }
    EXPECT_EQ(MeshChecks::Inspect(lists.Triangles()).borderEdges, 8u);

    TestSupport::ScopedTempDir dir;
    const auto stl = dir.Path() / "tube.stl";
    MeshChecks::WriteAsciiStl(stl, shape.GetMesh());
    EXPECT_EQ(MeshChecks::AssimpFaceCount(stl), 8);
}

TEST_F(RevolutionShape, PartTurnListsEndAtTheAngle)
{
    // A half turn in 3 positions covers 0 to 180 degrees in the triangles and in the lists.
    MakeTube(180, 3);
    const auto triangles = shape.GetTrianglesNoOffset(IDENTITY_REVOLUTION);
    // Positions at 0, 90 and 180 make two bands. The turn does not close, so all three rings stay
    // in the lists and give 6 points.
    EXPECT_EQ(triangles.size(), 4u);
    const Lists lists = ListsOf(shape);
    EXPECT_EQ(lists.points.size(), 6u);
    const auto listed = lists.Triangles();
    ASSERT_EQ(listed.size(), triangles.size());
    for (std::size_t t = 0; t < listed.size(); ++t)
        for (int k = 0; k < 3; ++k)
            EXPECT_LT(CGAL::squared_distance(listed[t][k], triangles[t][k]), 1e-20) << t;
    EXPECT_NEAR(lists.points.back().x(), -1.0, 1e-12);
}

// A single position makes no band, so lists, mesh and drawings stay empty while the calls still
// succeed.
TEST_F(RevolutionShape, FewerThanTwoPositionsGiveNoSurface)
{
    shape.AddSegments({Segment_2(Point_2(1, 0), Point_2(1, 2))});
    for (const unsigned int steps : {0u, 1u})
    {
        SCOPED_TRACE(steps);
        // The default steps (0) too: a profile given before the revolution.
        if (steps == 1u)
            shape.SetRevolution(360, 1);
        EXPECT_EQ(shape.GetNoTriangles(), 0u);
        EXPECT_TRUE(shape.GetTrianglesNoOffset(IDENTITY_REVOLUTION).empty());
        const Lists lists = ListsOf(shape);
        EXPECT_TRUE(lists.points.empty() && lists.indices.empty());
        EXPECT_EQ(shape.GetMesh().GetNoTriangles(), 0u);
        // The box is the profile at angle 0.
        EXPECT_EQ(shape.Bbox(IDENTITY_REVOLUTION), Bbox_3(1, 0, 0, 1, 2, 0));
        TestSupport::RecordingGraphics g;
        shape.DrawSolid(&g, nullptr);
        shape.DrawWireframe(&g, nullptr);
        shape.DrawFlat(&g, nullptr);
        EXPECT_TRUE(g.CallsStartingWith("DrawTriangle").empty());
        EXPECT_TRUE(g.CallsStartingWith("DrawSegment3D").empty());
        // DrawFlat switches the offset fill off again even when it had nothing to draw.
        EXPECT_EQ(g.Calls().back(), "EnableOffsetFill(0)");
    }
}

TEST_F(RevolutionShape, ProfileOnTheAxisIsDegenerate)
{
    MakeTube(360, 5);
    // Puts the axis on the profile itself. Points are measured from the axis, so x = 1 becomes a
    // radius of 0 and only the height from 0 to 2 remains.
    shape.SetAxisRevolution(Point_2(1, 0), JovShapeRevolution::REV_AXIS_Y);
    for (const Triangle_3& t : shape.GetTrianglesNoOffset(IDENTITY_REVOLUTION))
        for (int k = 0; k < 3; ++k)
        {
            EXPECT_EQ(t[k].x(), 0.0);
            EXPECT_EQ(t[k].z(), 0.0);
        }
    const Bbox_3 box = shape.Bbox(IDENTITY_REVOLUTION);
    EXPECT_EQ(box, Bbox_3(0, 0, 0, 0, 2, 0));
}

// The axis direction is stored and copied by Clone, while triangles and box must stay exactly
// equal to the ones taken before it was set.
TEST_F(RevolutionShape, AxisDirectionChangesNoGeometry)
{
    MakeTube(270, 4);
    const auto before = shape.GetTrianglesNoOffset(IDENTITY_REVOLUTION);
    const Bbox_3 box = shape.Bbox(IDENTITY_REVOLUTION);
    shape.SetAxisRevolution(Point_2(0, 0), JovShapeRevolution::REV_AXIS_X);
    EXPECT_EQ(shape.GetTrianglesNoOffset(IDENTITY_REVOLUTION), before);
    EXPECT_EQ(shape.Bbox(IDENTITY_REVOLUTION), box);
    EXPECT_EQ(shape.GetDirAxisRevolution(), JovShapeRevolution::REV_AXIS_X);

    std::unique_ptr<JovEntities::JovEntity> copy(shape.Clone(&factory));
    auto* clone = dynamic_cast<JovShapeRevolution*>(copy.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetDirAxisRevolution(), JovShapeRevolution::REV_AXIS_X);
    EXPECT_EQ(clone->GetNoSteps(), 4u);
    EXPECT_EQ(clone->GetAngleRevolution(), 270.0);
    EXPECT_EQ(clone->GetTrianglesNoOffset(IDENTITY_REVOLUTION), before);
}

TEST_F(RevolutionShape, DrawingArcsSkipsEndsAtTheOrigin)
{
    // One end at the 2D origin: only the other end draws an arc (5 pieces), then 5 profile lines.
    shape.AddSegments({Segment_2(Point_2(0, 0), Point_2(1, 2))});
    shape.SetRevolution(360, 5);
    // Moves the axis to x = -1, which puts the end at the origin at radius 1. Skipping its arc
    // thus goes by the 2D position of the end, and the solid still has its full 8 triangles.
    shape.SetAxisRevolution(Point_2(-1, 0), JovShapeRevolution::REV_AXIS_Y);
    TestSupport::RecordingGraphics g;
    shape.DrawWireframe(&g, nullptr);
    EXPECT_EQ(g.Calls().front(), "SetPen(0,1,0)");
    EXPECT_EQ(g.CallsStartingWith("DrawSegment3D").size(), 10u);
    g.ClearCalls();
    shape.DrawSolid(&g, nullptr);
    EXPECT_EQ(g.CallsStartingWith("DrawTriangle").size(), 8u);
}
