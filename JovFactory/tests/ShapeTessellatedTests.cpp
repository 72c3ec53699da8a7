/*
 * Builds shapes from triangular facets and checks what is derived from them: vertex normals,
 * bounding boxes, ray hits, intersections, clones and drawing calls. A facet can be added by three
 * points, which creates vertices of its own, or by three positions in the vertex list, which
 * shares existing ones. That choice decides whether a vertex normal comes from one facet or is
 * averaged over several. Where averaging is tested, buildNormals runs after the last facet is
 * added and before the normals are read.
 */
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovFoldingStrategy.h>
#include <JovFactory/JovPointAdditionalData.h>
#include <JovFactory/JovShapeTessellated.h>
#include <JovFactory/JovSolid.h>

#include <JovBasics/JovContactPoint.h>
#include <JovBasics/JovRay.h>

#include <TestSupport/RecordingGraphics.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <sstream>

using JovEntities::JovShapeTessellated;

namespace
{
const Aff_transformation_3 IDENTITY_TESSELLATED(CGAL::IDENTITY);

void ExpectVector(const Vector_3& actual, const Vector_3& expected)
{
    EXPECT_NEAR(actual.x(), expected.x(), 1e-12);
    EXPECT_NEAR(actual.y(), expected.y(), 1e-12);
    EXPECT_NEAR(actual.z(), expected.z(), 1e-12);
}

// A unit cube corner: three facets of the cube around the origin, sharing vertices by index.
struct TessellatedShape : ::testing::Test
{
    JovEntities::JovFactory factory;
    JovShapeTessellated shape{1, &factory};

    void AddVertices(const std::vector<Point_3>& points)
    {
        // The size is read before the new vertex is appended, so each id equals the position by
        // which facets refer to it.
        for (const Point_3& p : points)
            shape._vertices.push_back(std::make_unique<JovEntities::Vertex>(shape._vertices.size(), p));
    }
};
} // namespace

TEST_F(TessellatedShape, EmptyShapeHasNothing)
{
    const Bbox_3 box = shape.Bbox(IDENTITY_TESSELLATED);
    // The box of an empty shape is inverted, with its minimum at the largest double and its
    // maximum at the negative of that, so it differs from a box at the origin.
    EXPECT_EQ(box.xmin(), std::numeric_limits<double>::max());
    EXPECT_EQ(box.xmax(), -std::numeric_limits<double>::max());
    EXPECT_EQ(shape.GetNoTriangles(), 0u);
    const JovBasics::JovMesh3D mesh = shape.GetMesh();
    EXPECT_EQ(mesh.GetNoPoints(), 0u);
    EXPECT_EQ(mesh.GetNoTriangles(), 0u);
    std::ostringstream dump;
    dump << shape;
    EXPECT_EQ(dump.str(), "--\nVertices : 0\nFacets : 0\n--\n");
    JovBasics::JovContactPoint hit, local;
    EXPECT_FALSE(shape.GetRayIntersection(nullptr, IDENTITY_TESSELLATED, nullptr, 0,
                                          JovBasics::JovRay(Point_3(0, 0, 5), Point_3(0, 0, 0)), hit, local));
    std::vector<Point_3> points;
    std::vector<Vector_3> normals;
    std::vector<Point_2> uv;
    std::vector<int> indices;
    EXPECT_TRUE(shape.GetTriangles(points, normals, uv, indices));
    EXPECT_TRUE(points.empty() && normals.empty() && uv.empty() && indices.empty());
    EXPECT_EQ(shape.GetCode(), JovEntities::JovEntity::CODE_SHAPE_TESSELLATED);
}

TEST_F(TessellatedShape, VertexNormalsAverageTheFacetsThatShareThem)
{
    // Facets by points never share: each vertex gets its own facet's normal.
    shape.AddFacet(Point_3(0, 0, 0), Point_3(1, 0, 0), Point_3(0, 1, 0), CGAL::NULL_VECTOR);
    shape.AddFacet(Point_3(0, 0, 0), Point_3(0, 1, 0), Point_3(0, 0, 1), CGAL::NULL_VECTOR);
    shape.buildNormals();
    // Two facets given by points make six vertices. The origin occurs twice, and each copy keeps
    // its own normal, +z or +x.
    ASSERT_EQ(shape._vertices.size(), 6u);
    ExpectVector(shape.GetFacets()[0]->GetNormalAtVertex(0), Vector_3(0, 0, 1));
    ExpectVector(shape.GetFacets()[1]->GetNormalAtVertex(0), Vector_3(1, 0, 0));

    // Shared by index: two coplanar facets keep their common normal, two at a right angle
    // give the unit bisector.
    JovShapeTessellated shared(2, &factory);
    for (const Point_3& p : {Point_3(0, 0, 0), Point_3(1, 0, 0), Point_3(1, 1, 0), Point_3(0, 1, 0), Point_3(0, 0, 1)})
        shared._vertices.push_back(std::make_unique<JovEntities::Vertex>(shared._vertices.size(), p));
    shared.AddFacet(0, 1, 2);
    shared.AddFacet(0, 2, 3);
    // This facet stands upright on the edge from vertex 0 to vertex 3 and faces +x, while the
    // first two lie in z = 0 and face +z.
    shared.AddFacet(0, 3, 4);
    shared.buildNormals();
    ExpectVector(shared.GetFacets()[0]->GetNormalAtVertex(1), Vector_3(0, 0, 1));
    ExpectVector(shared.GetFacets()[0]->GetNormalAtVertex(2), Vector_3(0, 0, 1));
    // Position 1 of this facet is vertex 3, which the second facet shares: +z and +x add up to (1,
    // 0, 1), divided by its length.
    ExpectVector(shared.GetFacets()[2]->GetNormalAtVertex(1), Vector_3(1, 0, 1) / std::sqrt(2.0));
    ExpectVector(shared._vertices[4]->GetNormal(nullptr), Vector_3(1, 0, 0));
    // Vertex 0 sums two +z normals and one +x normal.
    ExpectVector(shared._vertices[0]->GetNormal(nullptr), Vector_3(1, 0, 2) / std::sqrt(5.0));
    EXPECT_EQ(shared.GetFacets()[2]->GetVertexId(2), 4u);
}

TEST_F(TessellatedShape, FacetPositionsOutsideTheVertexListAreRefused)
{
    AddVertices({Point_3(0, 0, 0), Point_3(1, 0, 0), Point_3(0, 1, 0)});
    // Positions 0 and 1 are valid here, so linking vertex by vertex before 3 is refused would
    // leave traces. The loop below makes sure that no vertex kept a link to a refused facet.
    EXPECT_THROW(shape.AddFacet(0, 1, 3), std::out_of_range);
    EXPECT_THROW(shape.AddFacet(-1, 1, 2), std::out_of_range);
    EXPECT_TRUE(shape.GetFacets().empty());
    for (const auto& v : shape._vertices)
        EXPECT_TRUE(v->GetFacets().empty());
    shape.AddFacet(0, 1, 2);
    EXPECT_THROW(shape.GetFacets()[0]->GetPoint(3), std::out_of_range);
}

TEST_F(TessellatedShape, BoxCacheFollowsTheWholePlacementAndNeverServesStaleBoxes)
{
    shape.AddFacet(Point_3(0, 0, 0), Point_3(2, 0, 0), Point_3(0, 3, 1), CGAL::NULL_VECTOR);
    // Clearing the modified flag brings the cached box into play for the calls that follow.
    shape.SetModified(false);
    const Bbox_3 plain = shape.Bbox(nullptr, IDENTITY_TESSELLATED, nullptr);
    EXPECT_EQ(plain, Bbox_3(0, 0, 0, 2, 3, 1));
    // A quarter turn about x keeps T(origin) and T(1, 0, 0): the box must still change.
    const Aff_transformation_3 aboutX(1, 0, 0, 0, 0, -1, 0, 1, 0);
    const Bbox_3 turned = shape.Bbox(nullptr, aboutX, nullptr);
    // This placement maps (x, y, z) to (x, -z, y), so the corner (0, 3, 1) lands at (0, -1, 3).
    EXPECT_NEAR(turned.ymin(), -1, 1e-12);
    EXPECT_NEAR(turned.zmax(), 3, 1e-12);
    // A geometry change followed by a modification is seen under the same placement.
    shape._vertices[1]->OffsetPoint(Vector_3(3, 0, 0));
    // The vertex was moved directly from x = 2 to x = 5. Setting the flag makes the old box
    // invalid and clearing it allows caching again, so the box read next must reach 5.
    shape.SetModified(true);
    shape.SetModified(false);
    EXPECT_EQ(shape.Bbox(nullptr, IDENTITY_TESSELLATED, nullptr), Bbox_3(0, 0, 0, 5, 3, 1));

    // A flat shape's box has no extent on z: not cached, but returned as computed.
    JovShapeTessellated flat(2, &factory);
    flat.AddFacet(Point_3(0, 0, 0), Point_3(1, 0, 0), Point_3(0, 1, 0), CGAL::NULL_VECTOR);
    EXPECT_EQ(flat.Bbox(nullptr, IDENTITY_TESSELLATED, nullptr), Bbox_3(0, 0, 0, 1, 1, 0));
}

TEST_F(TessellatedShape, RayPicksTheNearestFacetAndTheEarliestOfEquals)
{
    // Two squares' worth of facets across the z axis at z = 1 and z = 3, the far one first,
    // then a copy of the near one.
    for (const double z : {3.0, 1.0, 1.0})
        shape.AddFacet(Point_3(-1, -1, z), Point_3(1, -1, z), Point_3(0, 1, z), CGAL::NULL_VECTOR);
    const Aff_transformation_3 moved(CGAL::TRANSLATION, Vector_3(10, 0, 0));
    const JovBasics::JovRay ray(Point_3(10, 0, 10), Point_3(10, 0, 0));
    JovBasics::JovContactPoint hit, local;
    ASSERT_TRUE(shape.GetRayIntersection(nullptr, moved, nullptr, 0, ray, hit, local));
    // The ray starts at z = 10 and runs down, so the facet at z = 3 is 7 away and comes before
    // those at z = 1, which are 9 away. The local hit is the same point with the shift of 10 in x
    // taken out.
    EXPECT_EQ(hit.GetPoint(), Point_3(10, 0, 3));
    EXPECT_EQ(local.GetPoint(), Point_3(0, 0, 3));
    EXPECT_EQ(static_cast<int>(hit.Side()), -1);
    ExpectVector(hit.GetNormal(), Vector_3(0, 0, 1));

    // Equal distances: the first of the two facets at z = 1 wins (its corner differs).
    JovShapeTessellated twins(2, &factory);
    twins.AddFacet(Point_3(-1, -1, 1), Point_3(1, -1, 1), Point_3(0, 1, 1), CGAL::NULL_VECTOR);
    // Wound the other way round, so its own normal is -z. The +z expected below therefore shows
    // that the first facet was chosen.
    twins.AddFacet(Point_3(-2, -1, 1), Point_3(0, 1, 1), Point_3(1, -1, 1), CGAL::NULL_VECTOR);
    ASSERT_TRUE(twins.GetRayIntersection(nullptr, IDENTITY_TESSELLATED, nullptr, 0,
                                         JovBasics::JovRay(Point_3(0, 0, 5), Point_3(0, 0, 0)), hit, local));
    ExpectVector(hit.GetNormal(), Vector_3(0, 0, 1));

    // Kept to show that a miss leaves the caller's earlier hit untouched.
    const JovBasics::JovContactPoint before = hit;
    EXPECT_FALSE(twins.GetRayIntersection(nullptr, IDENTITY_TESSELLATED, nullptr, 0,
                                          JovBasics::JovRay(Point_3(50, 0, 5), Point_3(50, 0, 0)), hit, local));
    EXPECT_EQ(hit.GetPoint(), before.GetPoint());
}

TEST_F(TessellatedShape, PlaneAndTriangleTests)
{
    shape.AddFacet(Point_3(0, 0, 0), Point_3(1, 0, 0), Point_3(0, 1, 0), CGAL::NULL_VECTOR);
    struct Case
    {
        Plane_3 plane;
        bool meets;
    } cases[] = {
        {Plane_3(1, 0, 0, 0), true},     // through a corner
        {Plane_3(1, 0, 0, -0.5), true},  // across
        {Plane_3(1, 0, 0, -1.5), false}, // beside
        {Plane_3(0, 0, 1, -1), false},   // above
    };
    for (const Case& c : cases)
        EXPECT_EQ(shape.DoIntersect(c.plane, IDENTITY_TESSELLATED), c.meets) << c.plane;
    const Aff_transformation_3 lifted(CGAL::TRANSLATION, Vector_3(0, 0, 2));
    EXPECT_FALSE(shape.DoIntersect(Plane_3(0, 0, 1, 0), lifted));

    const Triangle_3 upright(Point_3(0.2, -1, -1), Point_3(0.2, 1, -1), Point_3(0.2, 0, 1));
    EXPECT_TRUE(shape.DoIntersect(upright, IDENTITY_TESSELLATED));
    EXPECT_FALSE(shape.DoIntersect(upright, lifted));
    std::vector<CGAL::Object> out;
    shape.Intersection(upright, IDENTITY_TESSELLATED, out);
    // Results are appended to the list. The lifted facet lies at z = 2, above the triangle's top
    // at z = 1, and adds nothing, so one entry remains after both calls.
    shape.Intersection(upright, lifted, out);
    ASSERT_EQ(out.size(), 1u);
    const Segment_3* segment = CGAL::object_cast<Segment_3>(&out[0]);
    ASSERT_NE(segment, nullptr);
    // At z = 0 the upright triangle spans y from -0.5 to 0.5, and the facet at x = 0.2 spans y
    // from 0 to 0.8. The overlap is 0.5 long, which squares to 0.25.
    EXPECT_NEAR(segment->squared_length(), 0.25, 1e-6) << *segment; // y from 0 to 0.5 at x = 0.2
}

TEST_F(TessellatedShape, CloneUnsharesVerticesAndKeepsFacets)
{
    AddVertices({Point_3(0, 0, 0), Point_3(1, 0, 0), Point_3(1, 1, 0), Point_3(0, 1, 0)});
    shape.AddFacet(0, 1, 2);
    shape.AddFacet(0, 2, 3);
    shape.SetName("Tess");
    // Asking for an id uses it up, so the clone is expected to get the one after it.
    const unsigned int nextId = factory.GetNewTypeId() + 1;
    std::unique_ptr<JovEntities::JovEntity> copy(shape.Clone(&factory));
    auto* clone = dynamic_cast<JovShapeTessellated*>(copy.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetId(), nextId);
    EXPECT_EQ(clone->GetName(), "Tess");
    // Four shared vertices become six, three for each facet. The dumps are therefore compared only
    // from the facet part on, where corners appear as coordinates.
    EXPECT_EQ(clone->_vertices.size(), 6u);
    std::ostringstream a, b;
    a << shape;
    b << *clone;
    EXPECT_EQ(a.str().substr(a.str().find("Facets")), b.str().substr(b.str().find("Facets")));
    EXPECT_NE(b.str().find("Vertices : 6\n"), std::string::npos);
    EXPECT_NE(b.str().find("{(0, 0, 0) (1, 0, 0) (1, 1, 0) }\n"), std::string::npos);
    ExpectVector(clone->GetFacets()[1]->GetNormalAtVertex(2), Vector_3(0, 0, 1));
}

TEST_F(TessellatedShape, DrawsFacetsFlatShaded)
{
    shape.AddFacet(Point_3(0, 0, 0), Point_3(1, 0, 0), Point_3(0, 1, 0), CGAL::NULL_VECTOR);
    TestSupport::RecordingGraphics g;
    shape.DrawSolid(&g, nullptr);
    ASSERT_EQ(g.Calls().size(), 2u);
    EXPECT_EQ(g.Calls()[0], "SetMaterial(0)");
    EXPECT_EQ(g.CallsStartingWith("DrawTriangle").size(), 1u);
    g.ClearCalls();
    // The flat drawing puts its calls between switching the offset fill on and off. The three
    // segments are the edges of the one facet.
    shape.DrawFlat(&g, nullptr);
    const std::vector<std::string> calls = g.Calls();
    ASSERT_EQ(calls.size(), 9u);
    EXPECT_EQ(calls.front(), "EnableOffsetFill(1)");
    EXPECT_EQ(calls[1], calls[2]); // the wireframe sets the same pen again
    EXPECT_EQ(g.CallsStartingWith("DrawSegment3D").size(), 3u);
    EXPECT_EQ(calls[6], "SetPen(16777215,1,0)");
    EXPECT_EQ(calls.back(), "EnableOffsetFill(0)");
}

namespace
{
// Places every solid at (1, 2, 3) turned a quarter about z.
class PlacingStrategy : public JovEntities::JovFoldingStrategy
{
public:
    bool IsCompleted() const override { return true; }
    JovEntities::JovFoldingStrategy::enuType GetType() const override
    {
        return JovEntities::JovFoldingStrategy::FOLD_STATUS;
    }
    double GetFoldAngle(const JovEntities::JovEntity3D*, const JovEntities::JovFold*, const bool&) const override
    {
        return 0.0;
    }
    JovEntities::JovPosition GetPosition(const JovEntities::JovEntity3D*) const override
    {
        return JovEntities::JovPosition(Point_3(1, 2, 3), Vector_3(0, 0, 90), JovEntities::JovPosition::VISIBLE, 0.0);
    }
};
} // namespace

TEST_F(TessellatedShape, PointCoordinatesArePlacedBySolidsOnly)
{
    const JovEntities::JovSolid solid(7, &shape, 0, &factory);
    const PlacingStrategy strategy;
    const Point_3 placed =
        shape.GetPointCoord(&solid, &strategy, Point_3(1, 0, 0), JovEntities::JovPointAdditionalData());
    // The point (1, 0, 0) turns to (0, 1, 0) and is then moved by (1, 2, 3), which gives (1, 3,
    // 3).
    EXPECT_NEAR(placed.x(), 1.0, 1e-12);
    EXPECT_NEAR(placed.y(), 3.0, 1e-12);
    EXPECT_NEAR(placed.z(), 3.0, 1e-12);
    // The shape itself is not a solid, so the strategy's placement is not applied, and the answer
    // is the origin rather than the point passed in.
    EXPECT_EQ(shape.GetPointCoord(&shape, &strategy, Point_3(1, 0, 0), JovEntities::JovPointAdditionalData()),
              Point_3(0, 0, 0));
}
