/*
 * Checks how polygons or loops, the first an outer boundary and the rest holes, become a mesh of
 * indexed triangles, and how a mesh is built straight from a list of triangles. The builder cases
 * go through one helper that hands over the rings and takes ownership of the mesh, and another
 * that checks indices and orientation while it sums the area. Comparing that sum with the outer
 * area less the holes shows whether the right region was filled. The direct cases look at how near
 * corners are merged into one point, something the builder does not do.
 */
#include <JovBasics/JovLoop.h>
#include <JovBasics/JovMesh2D.h>
#include <JovBasics/JovMesh2DBuilder.h>

#include <TestSupport/CapturingAppender.h>

#include <gtest/gtest.h>

#include <fstream>
#include <locale>
#include <memory>
#include <sstream>

using JovBasics::JovLoop;
using JovBasics::JovMesh2D;
using JovBasics::JovMesh2DBuilder;
using JovBasics::Tri_;

namespace
{
const char* const GET_MESH = "JovBasics::JovMesh2DBuilder::GetMesh";

Polygon_2 MakePolygon(std::initializer_list<Point_2> points) { return Polygon_2(points.begin(), points.end()); }

// The polygons come by value because the builder takes pointers to non-const polygons. These
// copies live until the function returns, so they outlast the GetMesh call, and the raw pointer it
// returns is owned by the unique_ptr from then on.
std::unique_ptr<const JovMesh2D> Mesh(std::vector<Polygon_2> polygons)
{
    std::vector<Polygon_2*> pointers;
    for (Polygon_2& p : polygons)
        pointers.push_back(&p);
    return std::unique_ptr<const JovMesh2D>(JovMesh2DBuilder(pointers).GetMesh());
}

double SignedArea(const Triangle_2& t) { return t.area(); }

// Every index valid, every triangle strictly counter-clockwise; the total area.
double CheckTrianglesAndSumArea(const JovMesh2D& mesh)
{
    // A function that returns a value cannot use the ASSERT macros, so a bad index is reported
    // here and the loop goes on. A triangle wound clockwise would also subtract from the sum, as
    // its area is negative.
    double area = 0;
    for (unsigned int i = 0; i < mesh.GetNoTriangles(); ++i)
    {
        const Tri_& t = mesh.GetTriangle(i);
        EXPECT_LT(t.first, mesh.GetNoPoints());
        EXPECT_LT(t.second, mesh.GetNoPoints());
        EXPECT_LT(t.third, mesh.GetNoPoints());
        const Triangle_2 full = mesh.GetTriangleFull(i);
        EXPECT_GT(SignedArea(full), 0.0) << "triangle " << i << " is not counter-clockwise";
        area += SignedArea(full);
    }
    return area;
}

Point_2 CentroidOf(const Triangle_2& t) { return CGAL::centroid(t.vertex(0), t.vertex(1), t.vertex(2)); }

// One case from the data file. The first ring is the outer boundary and the others are holes; area
// is what is left of the outer ring once the holes are taken out.
struct PolygonCase
{
    std::vector<Polygon_2> rings;
    double area;
};

// Reads records made of a word, a ring count and an area, followed by that many rings, each a
// word, a vertex count and its x y pairs. If the file cannot be opened the loop does not run and
// the result is empty, which the caller notices by the number of cases.
std::vector<PolygonCase> ReadPolygonCases()
{
    std::ifstream in(std::string(JOV_TEST_DATA_DIR) + "/polygons_with_holes.txt");
    // The classic locale keeps the decimal point a dot whatever global locale the process runs
    // under; with a decimal comma, 1.5 would stop being read at the dot.
    in.imbue(std::locale::classic());
    std::vector<PolygonCase> cases;
    std::string word;
    while (in >> word)
    {
        EXPECT_EQ(word, "polygon");
        std::size_t rings = 0;
        PolygonCase c;
        in >> rings >> c.area;
        for (std::size_t r = 0; r < rings; ++r)
        {
            std::size_t n = 0;
            in >> word >> n;
            Polygon_2 ring;
            for (std::size_t k = 0; k < n; ++k)
            {
                double x, y;
                in >> x >> y;
                ring.push_back(Point_2(x, y));
            }
            c.rings.push_back(ring);
        }
        cases.push_back(c);
    }
    return cases;
}
} // namespace

TEST(JovMesh2DBuilder, SquareGivesTwoCounterClockwiseTriangles)
{
    Polygon_2 cw = MakePolygon({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    // The same square in both windings: the triangles must come out counter-clockwise even when
    // the ring given is clockwise.
    for (const Polygon_2& square : {MakePolygon({{0, 0}, {1, 0}, {1, 1}, {0, 1}}), cw})
    {
        auto mesh = Mesh({square});
        ASSERT_TRUE(mesh);
        EXPECT_EQ(mesh->GetNoPoints(), 4u);
        EXPECT_EQ(mesh->GetNoTriangles(), 2u);
        EXPECT_DOUBLE_EQ(CheckTrianglesAndSumArea(*mesh), 1.0);
    }
}

TEST(JovMesh2DBuilder, SquareWithHoleLeavesTheHoleEmpty)
{
    TestSupport::CapturingAppender log;
    auto mesh = Mesh({MakePolygon({{0, 0}, {4, 0}, {4, 4}, {0, 4}}), MakePolygon({{1, 1}, {3, 1}, {3, 3}, {1, 3}})});
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->GetNoPoints(), 8u);
    // A region with n vertices and h holes splits into n + 2h - 2 triangles, here 8 + 2 - 2 = 8.
    // The area is 16 - 4 = 12.
    EXPECT_EQ(mesh->GetNoTriangles(), 8u);
    EXPECT_DOUBLE_EQ(CheckTrianglesAndSumArea(*mesh), 12.0);
    EXPECT_EQ(log.Count(), 0u);
}

TEST(JovMesh2DBuilder, LShapeLeavesTheNotchOut)
{
    const Polygon_2 l = MakePolygon({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    auto mesh = Mesh({l});
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->GetNoPoints(), 6u);
    // Six corners give 6 - 2 = 4 triangles and an area of 4 - 1 = 3. Filling up to the convex hull
    // would add the triangle (2,1) (1,2) (1,1) and give 3.5.
    EXPECT_EQ(mesh->GetNoTriangles(), 4u);
    EXPECT_DOUBLE_EQ(CheckTrianglesAndSumArea(*mesh), 3.0);
    for (unsigned int i = 0; i < mesh->GetNoTriangles(); ++i)
        EXPECT_EQ(l.bounded_side(CentroidOf(mesh->GetTriangleFull(i))), CGAL::ON_BOUNDED_SIDE);
}

TEST(JovMesh2DBuilder, LoopsAreMeshedLikeTheirPolygons)
{
    JovLoop outer, hole;
    for (const Point_2& p : {Point_2(0, 0), Point_2(4, 0), Point_2(4, 4), Point_2(0, 4)})
        outer.AddPoint(p, true);
    for (const Point_2& p : {Point_2(1, 1), Point_2(3, 1), Point_2(3, 3), Point_2(1, 3)})
        hole.AddPoint(p, false);
    // The outer loop is all folds and the hole all cuts, yet triangles and area equal those of the
    // same shapes given as polygons, so the flags have no part in the meshing.
    std::unique_ptr<const JovMesh2D> mesh(JovMesh2DBuilder(std::vector<JovLoop*>{&outer, &hole}).GetMesh());
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->GetNoTriangles(), 8u);
    EXPECT_DOUBLE_EQ(CheckTrianglesAndSumArea(*mesh), 12.0);
}

TEST(JovMesh2DBuilder, HoleWhoseCentroidIsOutsideIsSeededInside)
{
    TestSupport::CapturingAppender log;
    // A C-shaped hole: its centroid lies in the opening, outside the hole.
    const Polygon_2 c = MakePolygon({{2, 2}, {8, 2}, {8, 3}, {3, 3}, {3, 7}, {8, 7}, {8, 8}, {2, 8}});
    auto mesh = Mesh({MakePolygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}}), c});
    ASSERT_TRUE(mesh);
    // The C is a 6 by 6 square less a 5 by 4 opening, 36 - 20 = 16. Its centroid is at x = (36 * 5
    // - 20 * 5.5) / 16 = 4.375 and y = 5, within the opening, so a seed placed there would clear
    // the wrong region.
    EXPECT_NEAR(CheckTrianglesAndSumArea(*mesh), 100.0 - 16.0, 1e-9);
    // A hole that is not convex is logged once at error severity, although the mesh comes out
    // right.
    ASSERT_EQ(log.Count(), 1u);
    const auto line = log.Lines()[0];
    EXPECT_EQ(line.severity, nsCLog::ERROR);
    EXPECT_EQ(line.function, GET_MESH);
    EXPECT_EQ(line.message, "Polygon : simple, not convex\n" + JovBasics::PolygonHelpers::PgnToString(c));
    EXPECT_NE(line.file.find("JovMesh2DBuilder"), std::string::npos);
}

TEST(JovMesh2DBuilder, HoleThatIsNotSimpleGetsNoSeed)
{
    TestSupport::CapturingAppender log;
    // The edges (1,1)-(3,3) and (3,1)-(1,3) cross at (2,2), which makes the ring not simple.
    const Polygon_2 bowTie = MakePolygon({{1, 1}, {3, 3}, {3, 1}, {1, 3}});
    auto mesh = Mesh({MakePolygon({{0, 0}, {4, 0}, {4, 4}, {0, 4}}), bowTie});
    ASSERT_TRUE(mesh);
    // The hole region stays meshed: the whole square is covered.
    EXPECT_NEAR(CheckTrianglesAndSumArea(*mesh), 16.0, 1e-9);
    EXPECT_TRUE(log.Contains(nsCLog::ERROR, GET_MESH, "Polygon :not simple, not convex\n{ (1,1) (3,3) (3,1) (1,3) }"));
}

TEST(JovMesh2DBuilder, EmptyAndCollinearInput)
{
    // Input that encloses nothing still gives a mesh object, not a null pointer. The three
    // collinear points are kept as points without a triangle.
    auto none = Mesh({});
    ASSERT_TRUE(none);
    EXPECT_EQ(none->GetNoPoints(), 0u);
    EXPECT_EQ(none->GetNoTriangles(), 0u);

    auto flat = Mesh({MakePolygon({{0, 0}, {1, 0}, {2, 0}})});
    ASSERT_TRUE(flat);
    EXPECT_EQ(flat->GetNoPoints(), 3u);
    EXPECT_EQ(flat->GetNoTriangles(), 0u);
}

// Two vertices closer than the merge tolerance stay distinct: indices come from the
// triangulation, never from a coordinate lookup.
TEST(JovMesh2DBuilder, CloseVerticesKeepTheirOwnIndices)
{
    // The last two vertices differ by 0.00005 in x and 0.00003 in y, both under the 0.0001 within
    // which JovMesh2D merges corners. Finding indices by coordinates would give both the same
    // index and leave a triangle with a repeated corner.
    const Polygon_2 p = MakePolygon({{0, 0}, {1, 0}, {1, 1}, {0.00005, 1.00003}, {0, 1}});
    auto mesh = Mesh({p});
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->GetNoPoints(), 5u);
    EXPECT_EQ(mesh->GetNoTriangles(), 3u);
    EXPECT_NEAR(CheckTrianglesAndSumArea(*mesh), p.area(), 1e-12);
    for (unsigned int i = 0; i < mesh->GetNoTriangles(); ++i)
    {
        const Tri_& t = mesh->GetTriangle(i);
        EXPECT_TRUE(t.first != t.second && t.second != t.third && t.first != t.third);
    }
}

TEST(JovMesh2DBuilder, CrossingConstraintsAreSplit)
{
    // A hole that crosses the outer boundary: the crossing points become vertices, and the
    // seed (inside both) clears the part of the hole within the square.
    auto mesh = Mesh({MakePolygon({{0, 0}, {4, 0}, {4, 4}, {0, 4}}), MakePolygon({{2, 1}, {5, 1}, {5, 3}, {2, 3}})});
    ASSERT_TRUE(mesh);
    // Four corners of each ring plus the crossings at (4,1) and (4,3) make ten.
    EXPECT_EQ(mesh->GetNoPoints(), 10u);
    // Called for its index and orientation checks; the area it returns is not compared here.
    CheckTrianglesAndSumArea(*mesh);
    const Polygon_2 cleared = MakePolygon({{2, 1}, {4, 1}, {4, 3}, {2, 3}});
    for (unsigned int i = 0; i < mesh->GetNoTriangles(); ++i)
        EXPECT_NE(cleared.bounded_side(CentroidOf(mesh->GetTriangleFull(i))), CGAL::ON_BOUNDED_SIDE);
}

TEST(JovMesh2DBuilder, GeneratedPolygonsWithHoles)
{
    const std::vector<PolygonCase> cases = ReadPolygonCases();
    ASSERT_EQ(cases.size(), 60u);
    TestSupport::CapturingAppender log;
    for (std::size_t k = 0; k < cases.size(); ++k)
    {
        SCOPED_TRACE("polygon " + std::to_string(k));
        const PolygonCase& c = cases[k];
        auto mesh = Mesh(c.rings);
        ASSERT_TRUE(mesh);
        const double area = CheckTrianglesAndSumArea(*mesh);
        // The tolerance grows with the area, so large and small polygons are held to the same
        // relative precision.
        EXPECT_NEAR(area, c.area, 1e-9 * c.area);
        std::size_t vertices = 0;
        for (const Polygon_2& r : c.rings)
            vertices += r.size();
        // As many points as ring vertices: meshing adds none when the rings do not cross.
        EXPECT_EQ(mesh->GetNoPoints(), vertices);
        for (unsigned int i = 0; i < mesh->GetNoTriangles(); ++i)
        {
            const Point_2 centroid = CentroidOf(mesh->GetTriangleFull(i));
            ASSERT_EQ(c.rings[0].bounded_side(centroid), CGAL::ON_BOUNDED_SIDE);
            for (std::size_t h = 1; h < c.rings.size(); ++h)
                ASSERT_EQ(c.rings[h].bounded_side(centroid), CGAL::ON_UNBOUNDED_SIDE);
        }
    }
}

TEST(JovMesh2D, FromTrianglesMergesSharedAndNearCorners)
{
    const std::vector<Triangle_2> triangles{
        Triangle_2(Point_2(0, 0), Point_2(1, 0), Point_2(1, 1)),
        Triangle_2(Point_2(0, 0), Point_2(1, 1), Point_2(0, 1)),
        // Clockwise, with a corner 0.00005 from (1, 1) in both coordinates.
        Triangle_2(Point_2(1.00005, 1.00005), Point_2(2, 1), Point_2(1, 0)),
    };
    JovMesh2D mesh(triangles);
    // Nine corners come down to five points. The first triangle gives 0, 1 and 2, the second adds
    // (0,1) as 3, and the third reuses 2 for its near corner, adds (2,1) as 4 and reuses 1, hence
    // the indices 2, 4, 1 below.
    ASSERT_EQ(mesh.GetNoPoints(), 5u);
    ASSERT_EQ(mesh.GetNoTriangles(), 3u);
    EXPECT_EQ(mesh.GetPoint(2), Point_2(1, 1)); // the first seen keeps its coordinates
    const Tri_& t = mesh.GetTriangle(2);
    EXPECT_EQ(t.first, 2u);
    EXPECT_EQ(t.second, 4u);
    EXPECT_EQ(t.third, 1u);
    EXPECT_LT(SignedArea(mesh.GetTriangleFull(2)), 0.0); // orientation preserved

    JovMesh2D copy(mesh);
    EXPECT_EQ(copy.GetNoTriangles(), 3u);
    EXPECT_EQ(copy.GetTriangle(1).third, mesh.GetTriangle(1).third);
}

TEST(JovMesh2D, MergeWindowIsPerCoordinateAndStrict)
{
    struct Case
    {
        Point_2 other;
        bool merged;
    };
    const Case cases[] = {
        {{0.00009, 0.00009}, true}, // inside the square window, though 1.27e-4 away
        {{0.0001, 0}, false},       // exactly at the tolerance
        {{-0.00009, 0}, true},      // across a grid cell boundary
        {{0, -0.000100001}, false},
    };
    for (const Case& c : cases)
    {
        JovMesh2D mesh(std::vector<Triangle_2>{Triangle_2(Point_2(0, 0), Point_2(1, 0), Point_2(0, 1)),
                                               Triangle_2(c.other, Point_2(0, -1), Point_2(1, -1))});
        // Two triangles have six corners. Only c.other can fall on an earlier one, the origin, and
        // it does so when both its x and its y differ by less than 0.0001.
        EXPECT_EQ(mesh.GetNoPoints(), c.merged ? 5u : 6u) << c.other;
    }
}

TEST(JovMesh2D, MergingPicksTheLowestMatchingIndex)
{
    // Points 0 and 1 are 1.5e-4 apart (distinct); the third triangle's corner matches both.
    JovMesh2D mesh(std::vector<Triangle_2>{Triangle_2(Point_2(0, 0), Point_2(0.00015, 0), Point_2(0, 1)),
                                           Triangle_2(Point_2(0.00008, 0), Point_2(5, 5), Point_2(6, 5))});
    EXPECT_EQ(mesh.GetNoPoints(), 5u);
    // The corner at 0.00008 is nearer to point 1 (0.00007 away) than to point 0 (0.00008 away), so
    // index 0 shows that the order of the points decides, not the distance.
    EXPECT_EQ(mesh.GetTriangle(1).first, 0u);
}
