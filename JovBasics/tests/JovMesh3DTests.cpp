/*
 * Checks an indexed 3D triangle mesh together with the rays shot at it and the contacts they give.
 * A ray is carried along its whole line, behind its start as well, to the nearest triangle; the
 * contact is reported both in the scene and in the mesh's own coordinates, the mesh being placed
 * by a transformation. Most expected values are worked out by hand on one or two triangles, and
 * random meshes are compared with CGAL's AABB tree. The remaining tests cover the parts this rests
 * on: index checks, copies, the crossing of a ray with a plane, and the frames that bring one
 * contact onto another.
 */
#include <JovBasics/IntersectionHelpers.h>
#include <JovBasics/JovContactPoint.h>
#include <JovBasics/JovMesh3D.h>
#include <JovBasics/JovRay.h>

#include <CGAL/AABB_traits.h>
#include <CGAL/AABB_tree.h>
#include <CGAL/AABB_triangle_primitive.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>

#include <TestSupport/AssignToItself.h>

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using JovBasics::IntersectionHelpers;
using JovBasics::JovContactPoint;
using JovBasics::JovMesh3D;
using JovBasics::JovRay;
using JovBasics::Tri_;

namespace
{
// Matches no named side: it is what a default contact holds and what a ray hit reports.
const CGAL::eSide NO_SIDE = static_cast<CGAL::eSide>(-1);

// The comparison is strict and fails for NaN too, so a result that is not a number cannot pass as
// near.
void ExpectNear(const Point_3& a, const Point_3& b, double tol = 1e-12)
{
    EXPECT_LT(std::sqrt(CGAL::squared_distance(a, b)), tol) << a << " vs " << b;
}

void ExpectNear(const Vector_3& a, const Vector_3& b, double tol = 1e-12)
{
    EXPECT_LT(std::sqrt((a - b).squared_length()), tol) << a << " vs " << b;
}

// Two unit triangles stacked at z = 0 (index 0) and z = 1 (index 1), normal +z.
JovMesh3D StackedTriangles()
{
    JovMesh3D mesh(6, 2);
    for (unsigned int k = 0; k < 2; ++k)
    {
        // Triangle k has points 3k to 3k + 2 to itself, so the upper one uses 3, 4 and 5 and the
        // two share no corner.
        mesh.SetPoint(3 * k + 0, Point_3(0, 0, k));
        mesh.SetPoint(3 * k + 1, Point_3(1, 0, k));
        mesh.SetPoint(3 * k + 2, Point_3(0, 1, k));
        mesh.SetTriangle(k, Tri_(3 * k, 3 * k + 1, 3 * k + 2));
    }
    return mesh;
}

JovMesh3D UnitTriangle()
{
    JovMesh3D mesh(3, 1);
    mesh.SetPoint(0, Point_3(0, 0, 0));
    mesh.SetPoint(1, Point_3(1, 0, 0));
    mesh.SetPoint(2, Point_3(0, 1, 0));
    mesh.SetTriangle(0, Tri_(0, 1, 2));
    return mesh;
}

// Returns the text of the out_of_range that f throws, or an empty string when it throws nothing,
// so one comparison covers both outcomes. Another kind of exception passes through and fails the
// test.
std::string Message(const std::function<void()>& f)
{
    try
    {
        f();
    }
    catch (const std::out_of_range& e)
    {
        return e.what();
    }
    return "";
}
} // namespace

TEST(JovMesh3D, InitializeAndEmptiness)
{
    JovMesh3D empty;
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_EQ(empty.GetNoPoints(), 0u);

    JovMesh3D mesh;
    mesh.Initialize(4, 2);
    EXPECT_FALSE(mesh.IsEmpty());
    EXPECT_EQ(mesh.GetPoint(3), Point_3(0, 0, 0));
    EXPECT_EQ(mesh.GetNormal(3), Vector_3(0, 0, 0));
    EXPECT_EQ(mesh.GetTextureCoord(3), Point_2(0, 0));
    EXPECT_EQ(mesh.GetTriangle(1).third, 0u);
    // Emptiness goes by triangles alone: with four points and no triangle the mesh is empty, yet
    // its points are there.
    mesh.Initialize(4, 0);
    EXPECT_TRUE(mesh.IsEmpty());
    EXPECT_EQ(mesh.GetNoPoints(), 4u);
    mesh.Clear();
    EXPECT_EQ(mesh.GetNoPoints(), 0u);
    EXPECT_EQ(mesh.GetNoTriangles(), 0u);
}

TEST(JovMesh3D, IndicesAreValidated)
{
    JovMesh3D mesh(3, 1);
    EXPECT_EQ(Message([&] { mesh.GetPoint(3); }), "Index 3 exceeds number of points (3)");
    EXPECT_EQ(Message([&] { mesh.SetNormal(7, Vector_3(0, 0, 1)); }), "Index 7 exceeds number of points (3)");
    EXPECT_EQ(Message([&] { mesh.GetTextureCoord(3); }), "Index 3 exceeds number of points (3)");
    EXPECT_EQ(Message([&] { mesh.SetTriangle(1, Tri_()); }), "Index 1 exceeds number of triangles (1)");
    EXPECT_EQ(Message([&] { mesh.GetTriangleNormal(1); }), "Index 1 exceeds number of triangles (1)");
    Point_3 p[3];
    Vector_3 n[3];
    Point_2 t[3];
    EXPECT_EQ(Message([&] { mesh.GetTriangle(2, p, n, t); }), "Index 2 exceeds number of triangles (1)");
    // Index 2 is the last of three points and must be accepted, which fixes the limit at the count
    // itself.
    EXPECT_EQ(Message([&] { mesh.GetPoint(2); }), "");
}

TEST(JovMesh3D, TriangleAccessAndCopies)
{
    JovMesh3D mesh(3, 1);
    mesh.SetPoint(0, Point_3(0, 0, 0));
    mesh.SetPoint(1, Point_3(0, 1, 0));
    mesh.SetPoint(2, Point_3(1, 0, 0));
    for (unsigned int i = 0; i < 3; ++i)
    {
        mesh.SetNormal(i, Vector_3(0, 0, -1));
        mesh.SetTextureCoord(i, Point_2(i, 2 * i));
    }
    // The corners are listed out of order so that an array filled in point order would show.
    // Corner 0 is point 2 and corner 2 is point 1, whose texture coordinate is (1, 2).
    mesh.SetTriangle(0, Tri_(2, 0, 1));
    Point_3 p[3];
    Vector_3 n[3];
    Point_2 t[3];
    mesh.GetTriangle(0, p, n, t);
    EXPECT_EQ(p[0], Point_3(1, 0, 0));
    EXPECT_EQ(t[2], Point_2(1, 2));
    // The normal follows the corner order, not the stored vertex normals: from (1,0,0) the edges
    // are (-1,0,0) and (-1,1,0), and their cross product is (0,0,-1).
    ExpectNear(mesh.GetTriangleNormal(0), Vector_3(0, 0, -1));

    JovMesh3D copy(mesh);
    copy.SetPoint(0, Point_3(5, 5, 5));
    EXPECT_EQ(mesh.GetPoint(0), Point_3(0, 0, 0));
    // Assigning a mesh to itself must leave its data in place.
    AssignToItself(copy);
    EXPECT_EQ(copy.GetPoint(0), Point_3(5, 5, 5));
}

TEST(JovMesh3D, TransformMovesPointsAndTurnsNormals)
{
    JovMesh3D mesh = StackedTriangles();
    for (unsigned int i = 0; i < 6; ++i)
        mesh.SetNormal(i, Vector_3(0, 0, 2));
    mesh.SetTextureCoord(1, Point_2(0.5, 0.25));
    // Quarter turn about x, then a shift.
    const Aff_transformation_3 T(1, 0, 0, 10, 0, 0, -1, 0, 0, 1, 0, 0, 1);
    const JovMesh3D moved = mesh.Transform(T);
    ASSERT_EQ(moved.GetNoPoints(), 6u);
    // The transformation takes (x, y, z) to (x + 10, -z, y), so point 5 at (0, 1, 1) goes to (10,
    // -1, 1).
    ExpectNear(moved.GetPoint(5), Point_3(10, -1, 1));
    // The normals keep their length of 2, so they are turned without being made unit vectors.
    ExpectNear(moved.GetNormal(0), Vector_3(0, -2, 0)); // the shift does not touch normals
    EXPECT_EQ(moved.GetTextureCoord(1), Point_2(0.5, 0.25));
    EXPECT_EQ(moved.GetTriangle(1).second, 4u);
}

TEST(JovMesh3D, RayTakesTheNearestHitWhicheverIndexComesFirst)
{
    const JovMesh3D mesh = StackedTriangles();
    const Aff_transformation_3 identity(CGAL::IDENTITY);
    struct Case
    {
        Point_3 from;
        Point_3 through;
        Point_3 expected;
    };
    // Both triangles lie on the line x = y = 0.2. In the last case the start at z = 0.4 is 0.4
    // from the lower one and 0.6 from the upper one, so the hit behind the start wins over the one
    // ahead.
    const Case cases[] = {
        {{0.2, 0.2, 5}, {0.2, 0.2, 4}, {0.2, 0.2, 1}},   // from above: the upper (second) one
        {{0.2, 0.2, -5}, {0.2, 0.2, -4}, {0.2, 0.2, 0}}, // from below: the lower one
        {{0.2, 0.2, 3}, {0.2, 0.2, 4}, {0.2, 0.2, 1}},   // pointing away: behind still counts
        {{0.2, 0.2, 0.4}, {0.2, 0.2, 1}, {0.2, 0.2, 0}}, // between: the nearer, behind
    };
    for (const Case& c : cases)
    {
        JovContactPoint hit, local;
        ASSERT_TRUE(mesh.RayIntersect(JovRay(c.from, c.through), identity, hit, local));
        ExpectNear(hit.GetPoint(), c.expected);
        // The normal is the triangle's own and is not turned towards the ray: a hit from below
        // reports +z as well.
        ExpectNear(hit.GetNormal(), Vector_3(0, 0, 1));
        EXPECT_EQ(static_cast<int>(hit.Side()), -1);
        // With the identity as placement, scene and local contact coincide.
        ExpectNear(local.GetPoint(), c.expected);
    }
}

TEST(JovMesh3D, RayMissesLeaveContactsAlone)
{
    const JovMesh3D mesh = StackedTriangles();
    const Aff_transformation_3 identity(CGAL::IDENTITY);
    // Values that no hit on this mesh could give, so an output written to on a miss would show.
    const JovContactPoint marker(Point_3(7, 7, 7), Vector_3(1, 0, 0), CGAL::eSide::EDGE);
    JovContactPoint hit = marker, local = marker;
    // Parallel to both planes, through the lower one.
    EXPECT_FALSE(mesh.RayIntersect(JovRay(Point_3(-1, 0.2, 0), Point_3(0, 0.2, 0)), identity, hit, local));
    EXPECT_FALSE(mesh.RayIntersect(JovRay(Point_3(3, 3, 5), Point_3(3, 3, 4)), identity, hit, local));
    EXPECT_FALSE(JovMesh3D().RayIntersect(JovRay(Point_3(0.2, 0.2, 5), Point_3(0.2, 0.2, 4)), identity, hit, local));
    EXPECT_EQ(hit.GetPoint(), marker.GetPoint());
    EXPECT_EQ(local.Side(), CGAL::eSide::EDGE);
}

TEST(JovMesh3D, PlacedMeshGivesSceneAndLocalContacts)
{
    const JovMesh3D mesh = UnitTriangle();
    // Quarter turn about x (z goes to y, y to -z), then up by 3 in z.
    const Aff_transformation_3 T(1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 3, 1);
    // The placement takes (x, y, z) to (x, z, 3 - y), so the triangle stands in the plane y = 0 of
    // the scene. The ray meets it at (0.25, 0, 2.5), and 3 - y = 2.5 gives y = 0.5 in the mesh's
    // own coordinates. There the normal is +z, in the scene +y.
    JovContactPoint hit, local;
    ASSERT_TRUE(mesh.RayIntersect(JovRay(Point_3(0.25, 5, 2.5), Point_3(0.25, 4, 2.5)), T, hit, local));
    ExpectNear(hit.GetPoint(), Point_3(0.25, 0, 2.5));
    ExpectNear(hit.GetNormal(), Vector_3(0, 1, 0));
    ExpectNear(local.GetPoint(), Point_3(0.25, 0.5, 0));
    ExpectNear(local.GetNormal(), Vector_3(0, 0, 1));
}

// The first hit of rays started outside the mesh's box agrees with CGAL's AABB tree.
TEST(JovMesh3D, RayHitsAgreeWithAnAabbTreeOnRandomMeshes)
{
    typedef CGAL::Exact_predicates_inexact_constructions_kernel Epick;
    typedef std::vector<Epick::Triangle_3>::const_iterator Iterator;
    typedef CGAL::AABB_triangle_primitive<Epick, Iterator> Primitive;
    typedef CGAL::AABB_tree<CGAL::AABB_traits<Epick, Primitive>> Tree;

    // A fixed seed makes a failure come back with the same mesh and ray numbers.
    std::mt19937 rng(77);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    int hits = 0, rays = 0;
    for (int m = 0; m < 10; ++m)
    {
        const unsigned int n = 300;
        JovMesh3D mesh(3 * n, n);
        std::vector<Epick::Triangle_3> triangles;
        for (unsigned int k = 0; k < n; ++k)
        {
            Epick::Point_3 c(unit(rng), unit(rng), unit(rng));
            Epick::Point_3 v[3];
            for (unsigned int i = 0; i < 3; ++i)
            {
                // Each corner lies at most 0.075 from c along each axis, so the triangles stay
                // small and the mesh stays within -0.075 to 1.075.
                v[i] = c + 0.15 * Epick::Vector_3(unit(rng) - 0.5, unit(rng) - 0.5, unit(rng) - 0.5);
                mesh.SetPoint(3 * k + i, Point_3(v[i].x(), v[i].y(), v[i].z()));
            }
            mesh.SetTriangle(k, Tri_(3 * k, 3 * k + 1, 3 * k + 2));
            triangles.emplace_back(v[0], v[1], v[2]);
        }
        Tree tree(triangles.begin(), triangles.end());
        for (int r = 0; r < 200; ++r, ++rays)
        {
            // From a sphere of radius 3 around the box's centre towards a point inside.
            Vector_3 dir(unit(rng) - 0.5, unit(rng) - 0.5, unit(rng) - 0.5);
            dir = dir / std::sqrt(dir.squared_length());
            // RayIntersect also counts hits behind the start, while a CGAL ray begins at its
            // source. Starting 3 away from the centre and aiming into the box puts the whole mesh
            // ahead of the start, and there the two must agree.
            const Point_3 from = Point_3(0.5, 0.5, 0.5) + 3.0 * dir;
            const Point_3 target(unit(rng), unit(rng), unit(rng));
            const JovRay ray(from, target);
            JovContactPoint hit, local;
            const bool ours = mesh.RayIntersect(ray, Aff_transformation_3(CGAL::IDENTITY), hit, local);

            const Epick::Ray_3 cgalRay(Epick::Point_3(from.x(), from.y(), from.z()),
                                       Epick::Point_3(target.x(), target.y(), target.z()));
            const auto first = tree.first_intersection(cgalRay);
            ASSERT_EQ(ours, bool(first)) << "mesh " << m << " ray " << r;
            if (!ours)
                continue;
            ++hits;
            // The tree's answer can be a point or, for a ray lying in a triangle's plane, a
            // segment. The distance below needs a point.
            const Epick::Point_3* p = boost::get<Epick::Point_3>(&first->first);
            ASSERT_NE(p, nullptr);
            const double cgalDistance = std::sqrt(CGAL::squared_distance(*p, cgalRay.source()));
            const double ourDistance = std::sqrt(CGAL::squared_distance(hit.GetPoint(), from));
            // Distances are compared rather than triangle indices, which is enough to show that
            // both found the nearest hit.
            EXPECT_NEAR(ourDistance, cgalDistance, 1e-9) << "mesh " << m << " ray " << r;
        }
    }
    // Misses are counted in rays as well, 2000 in all, so more than 500 hits are needed. Without
    // this the test could pass with hardly a distance compared.
    EXPECT_GT(hits, rays / 4);
}

TEST(JovMesh3D, ToStringListsSuspectNormalsAndTinyTriangles)
{
    JovMesh3D mesh = UnitTriangle();
    mesh.Initialize(3, 2);
    mesh.SetPoint(1, Point_3(1, 0, 0));
    mesh.SetPoint(2, Point_3(0, 1, 0));
    mesh.SetNormal(0, Vector_3(0, 0, 1));
    mesh.SetNormal(1, Vector_3(0, 0, 1.0001));
    mesh.SetNormal(2, Vector_3(0, 0.5, 0));
    mesh.SetTriangle(0, Tri_(0, 1, 2));
    mesh.SetTriangle(1, Tri_(0, 1, 1));
    // Normal 2 has length 0.5 and is listed after its point, while normal 1 at 1.0001 is close
    // enough to 1 to be left out. Triangle 1 uses point 1 twice, so its area is 0 and it is listed
    // by index; triangle 0 with area 0.5 is not.
    EXPECT_EQ(mesh.ToString(), "number of points : 3\n"
                               "number of triangles : 2\n"
                               "( (0 1 0) - (0 0.5 0) )\n"
                               "1 -> 0\n");
}

TEST(JovRay, ConstructionAndPoints)
{
    const JovRay none;
    EXPECT_EQ(none.Point(), Point_3(0, 0, 0));
    EXPECT_EQ(none.Direction(), Vector_3(0, 0, 0));

    const JovRay ray(Point_3(1, 2, 3), Point_3(1, 2, 7));
    // The second point lies 4 away, but the direction is made a unit vector. Point(2.5) is
    // therefore 2.5 from the start in real distance, at z = 3 + 2.5.
    ExpectNear(ray.Direction(), Vector_3(0, 0, 1));
    ExpectNear(ray.Point(2.5), Point_3(1, 2, 5.5));
    double s[3], d[3];
    ray.ToArray(s, d);
    EXPECT_EQ(s[1], 2.0);
    EXPECT_EQ(d[2], 1.0);

    // Through its own start: the zero vector stays as Normalize leaves it.
    const JovRay degenerate(Point_3(1, 1, 1), Point_3(1, 1, 1));
    EXPECT_EQ(degenerate.Direction(), Vector_3(0, 0, 0));
}

TEST(JovContactPoint, DefaultsAndTransform)
{
    EXPECT_EQ(JovContactPoint::DEFAULT.GetPoint(), Point_3(0, 0, 0));
    EXPECT_EQ(JovContactPoint::DEFAULT.GetNormal(), Vector_3(0, 0, 0));
    EXPECT_EQ(JovContactPoint::DEFAULT.Side(), NO_SIDE);
    const JovContactPoint c(Point_3(1, 0, 0), Vector_3(0, 0, 1), CGAL::eSide::EXTERIOR);
    const JovContactPoint moved = c.Transform(Aff_transformation_3(CGAL::TRANSLATION, Vector_3(0, 0, 4)));
    EXPECT_EQ(moved.GetPoint(), Point_3(1, 0, 4));
    // A translation moves the point and leaves the normal as it was; the side is carried over.
    EXPECT_EQ(moved.GetNormal(), Vector_3(0, 0, 1));
    EXPECT_EQ(moved.Side(), CGAL::eSide::EXTERIOR);
}

TEST(JovContactPoint, FacingNormals)
{
    const JovContactPoint up(Point_3(0, 0, 0), Vector_3(0, 0, 1), NO_SIDE);
    EXPECT_TRUE(JovContactPoint::HaveFacingNormals(up, JovContactPoint(Point_3(), Vector_3(0, 0, -0.9995), NO_SIDE)));
    // The normals are used at the length given: scaled to unit length, both vectors would be
    // exactly opposite to up and this one would pass too. The limit on the dot product lies
    // between -0.998 and -0.9995.
    EXPECT_FALSE(JovContactPoint::HaveFacingNormals(up, JovContactPoint(Point_3(), Vector_3(0, 0, -0.998), NO_SIDE)));
}

TEST(JovContactPoint, FrameMapsAxesOntoTheContact)
{
    const JovContactPoint c(Point_3(1, 2, 3), Vector_3(0, 0, 1), NO_SIDE);
    // The frame takes the origin to the contact point and the z axis to the normal, or to its
    // opposite when the argument is true.
    const Aff_transformation_3 F = c.GetSuggestedTransformation(false);
    ExpectNear(F.transform(Point_3(0, 0, 0)), Point_3(1, 2, 3));
    ExpectNear(F.transform(Vector_3(1, 0, 0)), Vector_3(1, 0, 0));
    ExpectNear(F.transform(Vector_3(0, 1, 0)), Vector_3(0, 1, 0));
    ExpectNear(F.transform(Vector_3(0, 0, 1)), Vector_3(0, 0, 1));
    const Aff_transformation_3 flipped = c.GetSuggestedTransformation(true);
    ExpectNear(flipped.transform(Vector_3(0, 0, 1)), Vector_3(0, 0, -1));
}

TEST(JovContactPoint, ContactOntoContactFacesTheSurfaces)
{
    const JovContactPoint from(Point_3(1, 0, 0), Vector_3(1, 0, 0), NO_SIDE);
    const JovContactPoint to(Point_3(0, 5, 2), Vector_3(0, 1, 0), NO_SIDE);
    const Aff_transformation_3 T = JovContactPoint::GetSuggestedTransformation(from, to);
    ExpectNear(T.transform(from.GetPoint()), to.GetPoint());
    // The first normal must end up against the second, so that the two surfaces face each other
    // when their points meet.
    ExpectNear(T.transform(from.GetNormal()), -to.GetNormal());

    // Normals already opposite: a translation only.
    const JovContactPoint facing(Point_3(4, 4, 4), Vector_3(-1, 0, 0), NO_SIDE);
    const Aff_transformation_3 shift = JovContactPoint::GetSuggestedTransformation(from, facing);
    // The shift is (4,4,4) - (1,0,0) = (3,4,4).
    ExpectNear(shift.transform(Point_3(0, 0, 0)), Point_3(3, 4, 4));
    ExpectNear(shift.transform(Vector_3(0, 1, 0)), Vector_3(0, 1, 0));
}

TEST(IntersectionHelpers, IntersectRayPlane)
{
    const Point_3 sentinel(9, 9, 9);
    Point_3 out = sentinel;
    // Parallel: no crossing, the output stays.
    EXPECT_FALSE(IntersectionHelpers::IntersectRayPlane(Point_3(0, 0, 0), Vector_3(0, 0, 1),
                                                        JovRay(Point_3(0, 0, 1), Point_3(1, 0, 1)), out));
    EXPECT_EQ(out, sentinel);
    // The plane z = 5 behind the ray's start still counts.
    ASSERT_TRUE(IntersectionHelpers::IntersectRayPlane(Point_3(0, 0, 5), Vector_3(0, 0, 1),
                                                       JovRay(Point_3(0, 0, 10), Point_3(0, 0, 11)), out));
    ExpectNear(out, Point_3(0, 0, 5));
    // The plane's normal need not be a unit vector: its length stands in both parts of the
    // quotient that gives the distance and cancels out.
    ASSERT_TRUE(IntersectionHelpers::IntersectRayPlane(Point_3(0, 0, 1), Vector_3(0, 0, 2),
                                                       JovRay(Point_3(0, 0, 0), Point_3(1, 1, 1)), out));
    ExpectNear(out, Point_3(1, 1, 1));
}
