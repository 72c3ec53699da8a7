#include "MeshChecks.h"

#include <JovFactory/JovFactory.h>
#include <JovFactory/JovShapeExtrusion.h>

#include <TestSupport/RecordingGraphics.h>
#include <TestSupport/ScopedTempDir.h>

#include <gtest/gtest.h>

#include <memory>
#include <set>

using JovEntities::JovShapeExtrusion;

namespace
{
const Aff_transformation_3 IDENTITY_EXTRUSION(CGAL::IDENTITY);

std::vector<Point_2> Square(double x0, double y0, double size)
{
    return {Point_2(x0, y0), Point_2(x0 + size, y0), Point_2(x0 + size, y0 + size), Point_2(x0, y0 + size)};
}

std::vector<Segment_2> Edges(const std::vector<Point_2>& points)
{
    std::vector<Segment_2> edges;
    for (std::size_t i = 0; i < points.size(); ++i)
        edges.push_back(Segment_2(points[i], points[(i + 1) % points.size()]));
    return edges;
}

struct ExtrusionShape : ::testing::Test
{
    JovEntities::JovFactory factory;
    JovShapeExtrusion shape{1, &factory};

    // The 10 x 10 square prism of height 10, optionally with a square hole.
    void MakePrism(bool withHole = false)
    {
        const auto outer = Square(0, 0, 10), inner = Square(4, 4, 2);
        shape.AddSegments(Edges(outer));
        std::vector<Polygon_2*> set{new Polygon_2(outer.begin(), outer.end())};
        if (withHole)
        {
            std::vector<Point_2> clockwise(inner.rbegin(), inner.rend());
            shape.AddSegments(Edges(clockwise));
            set.push_back(new Polygon_2(inner.begin(), inner.end()));
        }
        shape.AddLoopSet(set);
        shape.SetLength(10);
    }
};
} // namespace

TEST_F(ExtrusionShape, SquarePrismIsAClosedOutwardSolidOfVolumeThousand)
{
    MakePrism();
    EXPECT_EQ(shape.GetCode(), JovEntities::JovEntity::CODE_SHAPE_EXTRUSION);
    EXPECT_EQ(shape.GetNoTriangles(), 12u);
    const auto triangles = shape.GetTrianglesNoOffset(IDENTITY_EXTRUSION);
    ASSERT_EQ(triangles.size(), 12u);
    const MeshChecks::Surface surface = MeshChecks::Inspect(triangles);
    EXPECT_TRUE(surface.built);
    EXPECT_TRUE(surface.closed);
    EXPECT_NEAR(surface.volume, 1000.0, 1e-9);

    std::vector<Point_3> points;
    std::vector<Vector_3> normals;
    std::vector<Point_2> uv;
    std::vector<int> indices;
    EXPECT_TRUE(shape.GetTriangles(points, normals, uv, indices));
    EXPECT_EQ(points.size(), 28u);
    EXPECT_EQ(normals.size(), 28u);
    EXPECT_EQ(uv.size(), 28u);
    ASSERT_EQ(indices.size(), 36u);
    // The indexed list holds the same triangles, walls with outward normals.
    const Point_3 centre(5, 5, 5);
    for (std::size_t t = 0; t < 12; ++t)
    {
        const Triangle_3 listed(points[indices[3 * t]], points[indices[3 * t + 1]], points[indices[3 * t + 2]]);
        EXPECT_EQ(listed, triangles[t]);
        if (t < 8)
        {
            const Vector_3& n = normals[indices[3 * t]];
            EXPECT_GT(n * (CGAL::centroid(listed) - centre), 0.0);
        }
    }

    TestSupport::ScopedTempDir dir;
    const auto stl = dir.Path() / "prism.stl";
    MeshChecks::WriteAsciiStl(stl, shape.GetMesh());
    EXPECT_EQ(MeshChecks::AssimpFaceCount(stl), 12);
}

TEST_F(ExtrusionShape, HoleMakesAClosedFrame)
{
    MakePrism(true);
    const MeshChecks::Surface surface = MeshChecks::Inspect(shape.GetTrianglesNoOffset(IDENTITY_EXTRUSION));
    EXPECT_TRUE(surface.closed);
    EXPECT_NEAR(surface.volume, 960.0, 1e-9);
    EXPECT_EQ(shape.GetMesh().GetNoTriangles(), shape.GetNoTriangles());
}

TEST_F(ExtrusionShape, StepsAndClosedEndsDecideTheTriangles)
{
    MakePrism();
    struct Case
    {
        int steps;
        bool closed;
        unsigned int triangles;
    } cases[] = {{3, true, 28}, {3, false, 24}, {0, true, 4}, {0, false, 0}, {-2, true, 4}};
    for (const Case& c : cases)
    {
        shape.SetNumberOfSteps(c.steps);
        shape.SetExtremitiesClosed(c.closed);
        EXPECT_EQ(shape.GetNoTriangles(), c.triangles) << c.steps << ' ' << c.closed;
        EXPECT_EQ(shape.GetTrianglesNoOffset(IDENTITY_EXTRUSION).size(), c.triangles) << c.steps << ' ' << c.closed;
        EXPECT_GE(shape.GetNoSteps(), 0);
    }
    shape.SetNumberOfSteps(3);
    shape.SetExtremitiesClosed(true);
    std::set<double> heights;
    for (const Triangle_3& t : shape.GetTrianglesNoOffset(IDENTITY_EXTRUSION))
        for (int k = 0; k < 3; ++k)
            heights.insert(t[k].y());
    EXPECT_EQ(heights, (std::set<double>{0.0, 10.0 / 3, 20.0 / 3, 10.0}));
    EXPECT_TRUE(MeshChecks::Inspect(shape.GetTrianglesNoOffset(IDENTITY_EXTRUSION)).closed);
}

TEST_F(ExtrusionShape, BoxSpansTheProfileOnXZAndTheLengthOnY)
{
    MakePrism();
    EXPECT_EQ(shape.Bbox(IDENTITY_EXTRUSION), Bbox_3(0, 0, 0, 10, 10, 10));
    const Aff_transformation_3 moved(CGAL::TRANSLATION, Vector_3(1, 2, 3));
    EXPECT_EQ(shape.Bbox(moved), Bbox_3(1, 2, 3, 11, 12, 13));
    JovShapeExtrusion empty(2, &factory);
    EXPECT_EQ(empty.GetMesh2D(), nullptr);
    EXPECT_TRUE(empty.GetExtremityTriangles().empty());
    EXPECT_EQ(empty.GetNoTriangles(), 0u);
}

TEST_F(ExtrusionShape, VerticalEdgesAreDrawnOncePerCorner)
{
    TestSupport::RecordingGraphics g;
    // Closed at the origin: the last segment draws the edge there, the first does not.
    shape.AddSegments(Edges(Square(0, 0, 10)));
    shape.DrawWireframe(&g, nullptr);
    EXPECT_EQ(g.CallsStartingWith("DrawSegment3D").size(), 12u);
    EXPECT_TRUE(g.CallsStartingWith("SetPen").empty());

    // An open profile starting at the origin has no edge at its start.
    JovShapeExtrusion open(2, &factory);
    open.AddSegments({Segment_2(Point_2(0, 0), Point_2(5, 0)), Segment_2(Point_2(5, 0), Point_2(5, 5))});
    g.ClearCalls();
    open.DrawWireframe(&g, nullptr);
    EXPECT_EQ(g.CallsStartingWith("DrawSegment3D").size(), 6u);
}

TEST_F(ExtrusionShape, DrawingShowsWallsAndCaps)
{
    MakePrism();
    TestSupport::RecordingGraphics g;
    shape.DrawSolid(&g, nullptr);
    EXPECT_EQ(g.Calls().front(), "SetMaterial(0)");
    EXPECT_EQ(g.CallsStartingWith("DrawTriangle").size(), 12u);
    g.ClearCalls();
    shape.SetExtremitiesClosed(false);
    shape.DrawFlat(&g, nullptr);
    EXPECT_EQ(g.CallsStartingWith("DrawTriangle").size(), 8u);
    EXPECT_EQ(g.Calls().front(), "EnableOffsetFill(1)");
    EXPECT_EQ(g.Calls().back(), "EnableOffsetFill(0)");
}

TEST_F(ExtrusionShape, CloneKeepsCapsGivenAsTriangles)
{
    shape.AddSegments(Edges(Square(0, 0, 10)));
    shape.SetLength(5);
    shape.SetNumberOfSteps(2);
    shape.CreateExtremityMeshFromTriangles({Triangle_2(Point_2(0, 0), Point_2(10, 0), Point_2(10, 10)),
                                            Triangle_2(Point_2(0, 0), Point_2(10, 10), Point_2(0, 10))});
    std::unique_ptr<JovEntities::JovEntity> copy(shape.Clone(&factory));
    auto* clone = dynamic_cast<JovShapeExtrusion*>(copy.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetNoLoopSets(), 0u);
    EXPECT_EQ(clone->GetExtremityTriangles().size(), 2u);
    EXPECT_EQ(clone->GetLength(), 5.0);
    EXPECT_EQ(clone->GetNoSteps(), 2);
    EXPECT_EQ(clone->GetTrianglesNoOffset(IDENTITY_EXTRUSION), shape.GetTrianglesNoOffset(IDENTITY_EXTRUSION));
    EXPECT_NEAR(MeshChecks::Inspect(clone->GetTrianglesNoOffset(IDENTITY_EXTRUSION)).volume, 500.0, 1e-9);
}
