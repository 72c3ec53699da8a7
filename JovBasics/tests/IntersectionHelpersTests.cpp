/*
 * Checks triangle-triangle and triangle-plane intersection, plus the convergence test for 2D
 * lines, against independent answers: hand-worked coordinates, a brute-force loop or CGAL's
 * distance queries. The helpers in the unnamed namespace supply random input, a reference list and
 * measurements, and the tests feed them the segment lists that the intersection calls fill. Those
 * calls also return a bool, which is checked along with the list. Random cases use fixed seeds,
 * and their messages name the failing round.
 */
#include <JovBasics/IntersectionHelpers.h>
#include <JovBasics/AngleMath.h>
#include <JovBasics/LineHelpers.h>

#include "TestMeshes.h"
#include "TriangleIntersection.h"

#include <CGAL/AABB_traits.h>
#include <CGAL/AABB_tree.h>
#include <CGAL/AABB_triangle_primitive.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>

using JovBasics::IntersectionHelpers;
using JovBasics::LineHelpers;
using JovBasicsTest::MakeBox;
using JovBasicsTest::MakeSphere;

namespace
{
// Lets a test compare an outline without depending on how many segments it was split into; an
// empty list gives 0.
double TotalLength(const std::vector<Segment_3>& segments)
{
    double sum = 0;
    for (const Segment_3& s : segments)
        sum += std::sqrt(s.squared_length());
    return sum;
}

// Distance from points to a triangle set, measured by CGAL's AABB tree in its own kernel.
class MeshDistance
{
public:
    explicit MeshDistance(const std::vector<Triangle_3>& triangles)
    {
        for (const Triangle_3& t : triangles)
            m_triangles.emplace_back(E(t[0]), E(t[1]), E(t[2]));
        // The tree's primitives keep iterators into m_triangles, so the vector must be complete
        // before this insert and must not grow afterwards: a reallocation would leave them
        // dangling.
        m_tree.insert(m_triangles.begin(), m_triangles.end());
        m_tree.accelerate_distance_queries();
    }
    double operator()(const Point_3& p) const { return std::sqrt(m_tree.squared_distance(E(p))); }

private:
    typedef CGAL::Epick EK;
    typedef std::vector<EK::Triangle_3>::const_iterator Iterator;
    typedef CGAL::AABB_tree<CGAL::AABB_traits<EK, CGAL::AABB_triangle_primitive<EK, Iterator>>> Tree;
    static EK::Point_3 E(const Point_3& p) { return EK::Point_3(p.x(), p.y(), p.z()); }

    // Declared before m_tree so that it is destroyed after it, as the tree refers to these
    // elements.
    std::vector<EK::Triangle_3> m_triangles;
    Tree m_tree;
};

// The all-pairs loop the box pruning must agree with.
std::vector<Segment_3> AllPairs(const std::vector<Triangle_3>& A, const std::vector<Triangle_3>& B)
{
    std::vector<Segment_3> out;
    // The nesting fixes the order: hits of A[0] in B's order, then those of A[1], and so on. The
    // pruning test compares element by element and relies on it.
    for (const Triangle_3& a : A)
        for (const Triangle_3& b : B)
        {
            // object_cast gives null unless the object holds a segment, so empty results drop out
            // here. A segment whose ends coincide is a mere touch and is dropped too, the rule the
            // set version is held to.
            CGAL::Object o = IntersectionHelpers::intersection_3(a, b);
            const Segment_3* s = CGAL::object_cast<Segment_3>(&o);
            if (s != nullptr && s->source() != s->target())
                out.push_back(*s);
        }
    return out;
}

// Corners lie within size of a random centre along each axis. With extent 10 and size 1.5 a
// triangle's box is at most 3 wide, which leaves room for boxes to miss each other. The generator
// is passed by reference, so successive calls continue its sequence instead of repeating a set.
std::vector<Triangle_3> RandomTriangles(std::mt19937& rng, int count, double extent, double size)
{
    std::uniform_real_distribution<double> where(0, extent), offset(-size, size);
    std::vector<Triangle_3> out;
    for (int i = 0; i < count; ++i)
    {
        const Point_3 c(where(rng), where(rng), where(rng));
        auto corner = [&] { return c + Vector_3(offset(rng), offset(rng), offset(rng)); };
        const Point_3 p = corner(), q = corner(), r = corner();
        out.emplace_back(p, q, r);
    }
    return out;
}
} // namespace

TEST(IntersectionHelpers, TrianglePairs)
{
    // Two triangles pierce each other like the links of a chain.
    const Triangle_3 a(Point_3(0, 0, 0), Point_3(4, 0, 0), Point_3(2, 3, 0));
    // b stands in the plane x = 2 and meets z = 0 from y = 1 down to y = -2, while a covers y from
    // 0 to 3 at that x. They share y from 0 to 1, hence the length of 1 expected below.
    const Triangle_3 b(Point_3(2, 1, -1), Point_3(2, 1, 1), Point_3(2, -2, 0));
    CGAL::Object o = IntersectionHelpers::intersection_3(a, b);
    const Segment_3* s = CGAL::object_cast<Segment_3>(&o);
    ASSERT_NE(s, nullptr);
    EXPECT_NEAR(std::sqrt(s->squared_length()), 1.0, 1e-6);
    for (const Point_3& p : {s->source(), s->target()})
    {
        EXPECT_NEAR(p.x(), 2, 1e-6);
        EXPECT_NEAR(p.z(), 0, 1e-6);
    }

    // Overlapping in one plane: nothing, as for triangles far apart.
    const Triangle_3 c(Point_3(1, 0, 0), Point_3(5, 0, 0), Point_3(3, 3, 0));
    EXPECT_TRUE(IntersectionHelpers::intersection_3(a, c).empty());
    const Triangle_3 far(Point_3(0, 0, 9), Point_3(1, 0, 9), Point_3(0, 1, 9));
    EXPECT_TRUE(IntersectionHelpers::intersection_3(a, far).empty());

    std::vector<Segment_3> out;
    EXPECT_TRUE(IntersectionHelpers::intersectTwoSetsOfTriangle_3({a}, {b, c, far}, out, nullptr));
    EXPECT_EQ(out.size(), 1u);
}

TEST(IntersectionHelpers, TwoSetsKeepWhatTheListHeldAndSkipPointContacts)
{
    const Segment_3 earlier(Point_3(0, 0, 0), Point_3(1, 1, 1));
    std::vector<Segment_3> out{earlier};
    const Triangle_3 t(Point_3(0, 0, 0), Point_3(1, 0, 0), Point_3(0, 1, 0));
    // An empty first set adds nothing, yet true is expected while the list already holds a
    // segment. The result therefore does not prove that this call found anything.
    EXPECT_TRUE(IntersectionHelpers::intersectTwoSetsOfTriangle_3({}, {t}, out, nullptr));
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0], earlier);

    // Meeting at one vertex only: the test's zero-length segment is not kept.
    const Triangle_3 tip(Point_3(0, 0, 0), Point_3(-1, -1, 1), Point_3(-1, 0, -1));
    std::vector<Segment_3> none;
    // At z = 0 tip runs from the origin to (-1, -0.5, 0), away from t, so the origin is their sole
    // common point.
    EXPECT_FALSE(IntersectionHelpers::intersectTwoSetsOfTriangle_3({t}, {tip}, none, nullptr));
    EXPECT_TRUE(none.empty());
}

// The lists are compared exactly, without a tolerance: skipping pairs whose boxes are apart must
// neither alter a computed segment nor reorder the output.
TEST(IntersectionHelpers, BoxPruningGivesTheAllPairsResultInItsOrder)
{
    std::mt19937 rng(7);
    for (int round = 0; round < 5; ++round)
    {
        const std::vector<Triangle_3> A = RandomTriangles(rng, 300, 10, 1.5);
        const std::vector<Triangle_3> B = RandomTriangles(rng, 200, 10, 1.5);
        std::vector<Segment_3> pruned;
        const bool any = IntersectionHelpers::intersectTwoSetsOfTriangle_3(A, B, pruned, nullptr);
        const std::vector<Segment_3> expected = AllPairs(A, B);
        // Two empty lists would also compare equal, so the round must first prove that it has
        // something to compare.
        ASSERT_GT(expected.size(), 10u) << "the random sets should cross somewhere";
        EXPECT_TRUE(any);
        EXPECT_EQ(pruned, expected) << "round " << round;
    }
}

TEST(IntersectionHelpers, TwoSpheresMeetAlongACircle)
{
    // Unit spheres centred 1 apart meet in a circle of radius sqrt(3)/2 in the plane x = 0.5.
    const auto A = MakeSphere({0, 0, 0}, 1, 64, 32).Triangles();
    const auto B = MakeSphere({1, 0, 0}, 1, 64, 32).Triangles();
    std::vector<Segment_3> out;
    ASSERT_TRUE(IntersectionHelpers::intersectTwoSetsOfTriangle_3(A, B, out, nullptr));
    // This is about 5.441, and 2 % of it allows about 0.109 for the meshes being faceted rather
    // than round.
    const double circumference = 2 * JovBasics::AngleMath::kPi * std::sqrt(3.0) / 2;
    EXPECT_NEAR(TotalLength(out), circumference, 0.02 * circumference);
    const MeshDistance toA(A), toB(B);
    for (const Segment_3& s : out)
        for (const Point_3& p : {s.source(), s.target()})
        {
            EXPECT_LT(toA(p), 1e-5);
            EXPECT_LT(toB(p), 1e-5);
        }
}

TEST(IntersectionHelpers, UnitCubeCutHalfwayGivesTheUnitSquare)
{
    const auto cube = MakeBox({0, 0, 0}, {1, 1, 1}).Triangles();
    std::vector<Segment_3> out;
    ASSERT_TRUE(IntersectionHelpers::intersectSetOfTriangleWithPlane(cube, Point_3(0.3, 0.8, 0.5), Vector_3(0, 0, 2),
                                                                     out, nullptr));
    EXPECT_NEAR(TotalLength(out), 4.0, 1e-12);
    for (const Segment_3& s : out)
        for (const Point_3& p : {s.source(), s.target()})
        {
            EXPECT_DOUBLE_EQ(p.z(), 0.5);
            EXPECT_TRUE(p.x() == 0 || p.x() == 1 || p.y() == 0 || p.y() == 1) << p;
        }
}

TEST(IntersectionHelpers, PlaneCutReachesTheWholeSetThroughTheGivenPoint)
{
    // A long strip standing across the plane x = 1000, far from the origin and wider than the
    // set's extent around it: the cut must pass through the given point and cover it all.
    const Triangle_3 t1(Point_3(990, -5000, -1), Point_3(1010, -5000, -1), Point_3(1010, 5000, 1));
    const Triangle_3 t2(Point_3(990, -5000, -1), Point_3(1010, 5000, 1), Point_3(990, 5000, 1));
    std::vector<Segment_3> out;
    // The triangles share the diagonal from (990, -5000, -1) to (1010, 5000, 1), which meets the
    // plane at (1000, 0, 0). So t1 supplies y from -5000 to 0 and t2 from 0 to 5000, together
    // 10000.
    ASSERT_TRUE(IntersectionHelpers::intersectSetOfTriangleWithPlane({t1, t2}, Point_3(1000, 0, 0), Vector_3(1, 0, 0),
                                                                     out, nullptr));
    // Measured along y alone because z also rises by 2 over the cut: the true length is about
    // 10000.0002, outside the 1e-6 bound. The fabs allows a segment to run either way.
    double lengthInY = 0;
    for (const Segment_3& s : out)
    {
        EXPECT_DOUBLE_EQ(s.source().x(), 1000);
        EXPECT_DOUBLE_EQ(s.target().x(), 1000);
        lengthInY += std::fabs(s.target().y() - s.source().y());
    }
    EXPECT_NEAR(lengthInY, 10000, 1e-6);
}

TEST(IntersectionHelpers, PlaneCutSpecialPositions)
{
    const Triangle_3 flat(Point_3(0, 0, 0), Point_3(1, 0, 0), Point_3(0, 1, 0));
    // Both edges leaving (0, 0, -1) cross z = 0, at (0.5, 0, 0) and at the origin, which gives the
    // 0.5 in the table.
    const Triangle_3 standing(Point_3(0, 0, -1), Point_3(1, 0, 1), Point_3(0, 0, 1));
    const Triangle_3 corner(Point_3(0, 0, 0), Point_3(1, 0, 1), Point_3(0, 1, 1));
    const Triangle_3 onEdge(Point_3(0, 0, 0), Point_3(2, 0, 0), Point_3(0, 0, 3));
    struct Case
    {
        const char* what;
        Triangle_3 t;
        Vector_3 normal;
        int segments;
        double length;
    } cases[] = {
        {"lying in the plane", flat, Vector_3(0, 0, 1), 0, 0},
        {"crossing it", standing, Vector_3(0, 0, 1), 1, 0.5},
        {"touching it at a vertex", corner, Vector_3(0, 0, 1), 0, 0},
        {"with an edge in it", onEdge, Vector_3(0, 0, 1), 1, 2},
        {"null normal", standing, Vector_3(0, 0, 0), 0, 0},
    };
    for (const Case& c : cases)
    {
        std::vector<Segment_3> out;
        // The list is new for each case, so true is expected just when a segment is. A null normal
        // defines no plane and must give false.
        EXPECT_EQ(IntersectionHelpers::intersectSetOfTriangleWithPlane({c.t}, Point_3(0, 0, 0), c.normal, out, nullptr),
                  c.segments > 0)
            << c.what;
        ASSERT_EQ(out.size(), static_cast<size_t>(c.segments)) << c.what;
        EXPECT_NEAR(TotalLength(out), c.length, 1e-12) << c.what;
    }
}

TEST(IntersectionHelpers, RandomMeshesCutByRandomPlanesGiveEndsOnPlaneAndMesh)
{
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> unit(-1, 1);
    for (int round = 0; round < 20; ++round)
    {
        const std::array<double, 3> centre{10 * unit(rng), 10 * unit(rng), 10 * unit(rng)};
        // The radius runs from 2 to 8. The point below is at most sqrt(3), about 1.73, from the
        // centre, less than the smallest radius, so the plane is expected to cut the mesh in each
        // round.
        const double radius = 2 + 3 * (unit(rng) + 1);
        const auto mesh = MakeSphere(centre, radius, 24 + round, 12 + round / 2, 0.2, round + 1).Triangles();
        const Point_3 point(centre[0] + unit(rng), centre[1] + unit(rng), centre[2] + unit(rng));
        Vector_3 normal(unit(rng), unit(rng), unit(rng));
        // The factor lies between 0.5 and 10.5, so it cannot shrink the normal to null.
        normal = normal * (5 * (unit(rng) + 1.1)); // any length

        std::vector<Segment_3> out;
        ASSERT_TRUE(IntersectionHelpers::intersectSetOfTriangleWithPlane(mesh, point, normal, out, nullptr));
        const MeshDistance toMesh(mesh);
        // Makes the dot product below a true distance; with the raw normal the 1e-5 bound would
        // vary with its length.
        const Vector_3 unitNormal = normal / std::sqrt(normal.squared_length());
        for (const Segment_3& s : out)
            for (const Point_3& p : {s.source(), s.target()})
            {
                EXPECT_LT(std::fabs(unitNormal * (p - point)), 1e-5) << "round " << round;
                EXPECT_LT(toMesh(p), 1e-5) << "round " << round;
            }
        // A closed mesh gives a closed outline: every end is shared by exactly two segments.
        std::map<std::array<double, 3>, int> ends;
        // The keys are exact doubles, so the two triangles beside a mesh edge must compute the
        // very same point on it. Ends differing in the last bit would be counted once each and
        // fail.
        for (const Segment_3& s : out)
            for (const Point_3& p : {s.source(), s.target()})
                ++ends[{p.x(), p.y(), p.z()}];
        for (const auto& [p, count] : ends)
            EXPECT_EQ(count, 2) << "round " << round;
    }
}

// Each line is intersected with the next, and the meeting points must lie within the tolerance of
// their mean. For yZero, xZero and yHigher they are (0, 0) and (0, 0.05) with mean (0, 0.025), so
// both are 0.025 away: 0.1 and 0.025 itself pass, 0.01 fails. That yHigher and yZero are parallel
// does not matter, as the last line is not paired with the first. Neighbours without a single
// meeting point fail even at 1e9.
TEST(LineHelpers, AreLineConverging)
{
    const Line_2 yZero(Point_2(0, 0), Point_2(1, 0));
    const Line_2 xZero(Point_2(0, 0), Point_2(0, 1));
    const Line_2 yHigher(Point_2(0, 0.05), Point_2(1, 0.05));
    const Line_2 diagonal(Point_2(0, 0), Point_2(1, 1));
    struct Case
    {
        const char* what;
        std::vector<Line_2> lines;
        double tolerance;
        bool expected;
    } cases[] = {
        {"no lines", {}, 0.0, true},
        {"one line", {yZero}, 0.0, true},
        {"meetings within 0.1 of their mean", {yZero, xZero, yHigher}, 0.1, true},
        {"meetings 0.025 from their mean", {yZero, xZero, yHigher}, 0.01, false},
        {"exactly at the tolerance", {yZero, xZero, yHigher}, 0.025, true},
        {"parallel neighbours", {yZero, yHigher}, 1e9, false},
        {"a repeated line", {xZero, xZero, diagonal}, 1e9, false},
        {"the last is not paired with the first", {yZero, xZero, diagonal}, 0.0, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LineHelpers::AreLineConverging(c.lines, c.tolerance), c.expected) << c.what;
}
