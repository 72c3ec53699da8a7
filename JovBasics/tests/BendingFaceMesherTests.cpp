// A 100 x 40 face bent along its long side, meshed as strips.
#include <JovBasics/BendingFaceMesher.h>
#include <JovBasics/BendingFunctionBeamDeflection.h>
#include <JovBasics/BendingSlice.h>
#include <JovBasics/GBbox_2.h>
#include <JovBasics/JovLoop.h>
#include <JovBasics/JovMesh2D.h>
#include <JovBasics/JovMesh3D.h>

#include <TestSupport/PeerToolReports.h>
#include <TestSupport/CapturingAppender.h>
#include <TestSupport/RunProcess.h>

#include <CGAL/assertions_behaviour.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <unistd.h>
#include <vector>

using JovBasics::BendingFaceMesher;
using JovBasics::BendingFunctionBeamDeflection;
using JovBasics::BendingSlice;
using JovBasics::GBbox_2;
using JovBasics::JovLoop;
using JovBasics::JovMesh3D;

namespace
{
namespace fs = std::filesystem;

const double THICKNESS = 0.5;
const double WIDTH = 100, HEIGHT = 40;
const int COUNT = 100;
// COUNT slice lines bound COUNT - 1 strips, so strip k runs from k * SPACING to (k + 1) * SPACING,
// with SPACING about 1.0101.
const double SPACING = WIDTH / (COUNT - 1);

// Corners run counter-clockwise from (x0, y0). The clockwise form reverses the list, so it also
// starts at another corner, (x0, y1).
JovLoop Rectangle(double x0, double y0, double x1, double y1, bool clockwise = false)
{
    std::vector<Point_2> p = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    if (clockwise)
        std::reverse(p.begin(), p.end());
    JovLoop loop;
    for (const Point_2& q : p)
        loop.AddPoint(q, false);
    return loop;
}

// Binary-exact coordinates, so that the clipping grid of 0.001 does not move them.
const JovLoop FACE = Rectangle(0, 0, WIDTH, HEIGHT);
// Crosses strips 29 to 39: the left side at 30.25 lies just before the slice line at 30.30, the
// right side at 40.25 just before the one at 40.40.
const JovLoop HOLE_ACROSS = Rectangle(30.25, 10, 40.25, 30, true);
// Strip 10 runs from 10.10 to 11.11.
const JovLoop HOLE_INSIDE = Rectangle(10.25, 15.5, 10.875, 24.5);

// Runs the steps in the order they need: box, slices, then strip meshes. The outline must be
// loops[0], because the box is taken from it. The law and the loop copies end with this function,
// so later calls on the returned mesher must work without them.
std::unique_ptr<BendingFaceMesher> Mesher(double deflection, std::vector<JovLoop> loops)
{
    const GBbox_2 box(Vector_2(1, 0), loops[0]);
    auto mesher = std::make_unique<BendingFaceMesher>(box);
    const BendingFunctionBeamDeflection law(WIDTH, deflection);
    mesher->CreateSlices(&law, COUNT);
    std::vector<JovLoop*> pointers;
    for (JovLoop& loop : loops)
        pointers.push_back(&loop);
    mesher->BuildSliceMeshes(pointers);
    return mesher;
}

struct Meshes
{
    JovMesh3D exterior, interior, edges;
};

Meshes GetMeshes(BendingFaceMesher& mesher)
{
    Meshes m;
    mesher.GetMeshes(1.0, THICKNESS, m.exterior, m.interior, m.edges);
    return m;
}

// Segments come in pairs, the interior one first and its exterior copy next. InteriorSide and the
// test that compares wire[i + 1] with wire[i] depend on that order.
std::vector<Segment_3> WireFrame(BendingFaceMesher& mesher)
{
    std::vector<Segment_3> segments;
    mesher.GetWireFrameSegments(1.0, THICKNESS, segments);
    return segments;
}

// The interior-side segments (every other one) of a wire frame.
std::vector<Segment_3> InteriorSide(const std::vector<Segment_3>& wire)
{
    std::vector<Segment_3> bottom;
    for (std::size_t i = 0; i < wire.size(); i += 2)
        bottom.push_back(wire[i]);
    return bottom;
}

// True when the point lies within eps of one of the four sides, not merely of the infinite line
// through it. z is ignored, so this suits walls of flat faces only. The callers pass 0.002, twice
// the clipping grid.
bool OnRectangleBoundary(const Point_3& p, double x0, double y0, double x1, double y1, double eps)
{
    const bool inX = p.x() > x0 - eps && p.x()<x1 + eps, inY = p.y()> y0 - eps && p.y() < y1 + eps;
    return (inY && (std::fabs(p.x() - x0) < eps || std::fabs(p.x() - x1) < eps)) ||
           (inX && (std::fabs(p.y() - y0) < eps || std::fabs(p.y() - y1) < eps));
}

// The process id keeps test programs that run at the same time apart. Within one process equal
// names give equal paths, so each file in use needs its own name.
std::string TempPath(const std::string& name)
{
    return (fs::temp_directory_path() / (name + "_" + std::to_string(getpid()))).string();
}

TEST(BendingFaceMesher, FlatLawKeepsBothSidesInTheirPlanesAndWallsOnTheOutline)
{
    auto mesher = Mesher(0, {FACE});
    const Meshes m = GetMeshes(*mesher);
    // Stops on an empty mesh, for which the loops below would pass without checking a point.
    ASSERT_GT(m.interior.GetNoTriangles(), 0u);
    EXPECT_EQ(m.exterior.GetNoPoints(), m.interior.GetNoPoints());
    EXPECT_EQ(m.exterior.GetNoTriangles(), m.interior.GetNoTriangles());
    for (unsigned int i = 0; i < m.interior.GetNoPoints(); ++i)
    {
        EXPECT_NEAR(0.0, m.interior.GetPoint(i).z(), 0.001);
        EXPECT_NEAR(THICKNESS, m.exterior.GetPoint(i).z(), 0.001);
        EXPECT_NEAR(1.0, m.exterior.GetNormal(i).z(), 1e-6);
        EXPECT_NEAR(-1.0, m.interior.GetNormal(i).z(), 1e-6);
        // The texture coordinate holds the flat position of a point, and equal indices on both
        // sides name the same flat point. The bent tests use this to trace a 3D point back to its
        // place on the flat face.
        EXPECT_EQ(m.interior.GetTextureCoord(i), m.exterior.GetTextureCoord(i));
    }
    // Each side faces its own way: exterior up, interior down.
    for (unsigned int t = 0; t < m.interior.GetNoTriangles(); ++t)
    {
        EXPECT_GT(m.exterior.GetTriangleNormal(t).z(), 0.0);
        EXPECT_LT(m.interior.GetTriangleNormal(t).z(), 0.0);
    }

    // Bottom and top cut into 99 pieces each, plus both ends: walls only along the outline.
    const std::vector<Segment_3> wire = WireFrame(*mesher);
    const unsigned int s = 2 * (COUNT - 1) + 2;
    // s is 2 * 99 + 2 = 200 outline pieces, and the wire frame holds each one twice. A wall has
    // four points of its own and two triangles, which makes 800 points and 400 triangles. A wall
    // along an inner slice line would raise these counts.
    ASSERT_EQ(2 * s, wire.size());
    EXPECT_EQ(4 * s, m.edges.GetNoPoints());
    EXPECT_EQ(2 * s, m.edges.GetNoTriangles());
    double length = 0;
    for (const Segment_3& seg : InteriorSide(wire))
    {
        EXPECT_TRUE(OnRectangleBoundary(seg.source(), 0, 0, WIDTH, HEIGHT, 0.002)) << seg;
        EXPECT_TRUE(OnRectangleBoundary(seg.target(), 0, 0, WIDTH, HEIGHT, 0.002)) << seg;
        length += std::sqrt(seg.squared_length());
    }
    // The perimeter is 280. The sum catches missing or repeated pieces, which the boundary checks
    // on single segments would accept.
    EXPECT_NEAR(2 * (WIDTH + HEIGHT), length, 0.01);
    // The exterior copy of each segment lies a thickness above it.
    for (std::size_t i = 0; i < wire.size(); i += 2)
        EXPECT_NEAR(THICKNESS, wire[i + 1].source().z() - wire[i].source().z(), 1e-6);
    // Every wall stands a thickness high.
    for (unsigned int i = 0; i < m.edges.GetNoPoints(); i += 4)
        EXPECT_NEAR(THICKNESS, m.edges.GetPoint(i + 2).z() - m.edges.GetPoint(i).z(), 1e-6);
}

TEST(BendingFaceMesher, BentFaceKeepsItsDevelopedWidthWithoutCracks)
{
    auto mesher = Mesher(10, {FACE});
    const Meshes m = GetMeshes(*mesher);
    // Points of the lower edge, by flat position; a slice line's points belong to two strips
    // and must meet in 3D (up to the clipping grid of 0.001 turned by one strip's angle).
    std::map<double, std::vector<Point_3>> lowerEdge;
    double zMin = 1e9, zMax = -1e9, xMin = 1e9, xMax = -1e9;
    for (unsigned int i = 0; i < m.interior.GetNoPoints(); ++i)
    {
        // The flat position serves as the key, since the bent x no longer tells where on the face
        // a point came from.
        const Point_2& flat = m.interior.GetTextureCoord(i);
        const Point_3& p = m.interior.GetPoint(i);
        if (flat.y() == 0)
            lowerEdge[flat.x()].push_back(p);
        zMin = std::min(zMin, p.z());
        zMax = std::max(zMax, p.z());
        xMin = std::min(xMin, p.x());
        xMax = std::max(xMax, p.x());
        // The exterior lies a thickness away along the smooth normal.
        EXPECT_NEAR(THICKNESS, std::sqrt(CGAL::squared_distance(p, m.exterior.GetPoint(i))), 0.01);
    }
    // The map compares its keys exactly, so both strips at a slice line must report the same flat
    // x to the last bit. Any difference would give more than 100 entries here, and the crack check
    // below would then compare nothing across that line.
    ASSERT_EQ(static_cast<std::size_t>(COUNT), lowerEdge.size());
    // Strips are turned but not stretched, so the straight distances between neighbouring slice
    // lines add up to the flat width. The map hands them out in order of x, as this sum needs.
    double developed = 0;
    // Points into the vectors held by the map, which stays unchanged during the loop.
    const Point_3* previous = nullptr;
    for (const auto& entry : lowerEdge)
    {
        for (const Point_3& p : entry.second)
            EXPECT_LT(CGAL::squared_distance(p, entry.second.front()), 1e-10) << "crack at x = " << entry.first;
        if (previous)
            developed += std::sqrt(CGAL::squared_distance(*previous, entry.second.front()));
        previous = &entry.second.front();
    }
    EXPECT_NEAR(WIDTH, developed, 0.01);
    // The chord of the curve is shorter by the law's shortening, the sag is the deflection.
    BendingFunctionBeamDeflection law(WIDTH, 10);
    // DL is zero until Initialize has run. For width 100 and deflection 10 it is about 2.5, so the
    // chord should be about 97.5.
    law.Initialize(WIDTH);
    EXPECT_NEAR(WIDTH - law.DL(), xMax - xMin, 0.05);
    // The face may bend up or down: one extreme must reach 10 in size while the other stays at
    // zero.
    EXPECT_NEAR(10.0, std::max(std::fabs(zMin), std::fabs(zMax)), 0.05);
    EXPECT_LT(std::min(std::fabs(zMin), std::fabs(zMax)), 0.001);

    // The walls follow the bent outline: as many as when flat.
    EXPECT_EQ(4u * (2 * (COUNT - 1) + 2), m.edges.GetNoPoints());
}

// Which strips a set of flat segments falls in, by the middle of each segment.
std::set<int> StripsOf(const std::vector<Segment_3>& segments)
{
    // The middle is used because the ends of a piece can lie on slice lines, where rounding could
    // pick either neighbour. A piece from 10.25 to 10.875 has its middle at 10.5625, and 10.5625 /
    // 1.0101 gives strip 10.
    std::set<int> strips;
    for (const Segment_3& s : segments)
        strips.insert(static_cast<int>(std::floor((s.source().x() + s.target().x()) / 2 / SPACING)));
    return strips;
}

TEST(BendingFaceMesher, HolesGetWallsInEveryStripTheyCross)
{
    // Zero deflection leaves x and y of the wire frame close to the flat ones, so segments can be
    // matched to the holes by position.
    auto mesher = Mesher(0, {FACE, HOLE_ACROSS, HOLE_INSIDE});
    std::vector<Segment_3> across, inside;
    double insideLength = 0;
    for (const Segment_3& s : InteriorSide(WireFrame(*mesher)))
    {
        // Both ends must lie on the hole's boundary. The two holes are far apart, so no segment is
        // counted for both.
        if (OnRectangleBoundary(s.source(), 30.25, 10, 40.25, 30, 0.002) &&
            OnRectangleBoundary(s.target(), 30.25, 10, 40.25, 30, 0.002))
            across.push_back(s);
        if (OnRectangleBoundary(s.source(), 10.25, 15.5, 10.875, 24.5, 0.002) &&
            OnRectangleBoundary(s.target(), 10.25, 15.5, 10.875, 24.5, 0.002))
        {
            inside.push_back(s);
            insideLength += std::sqrt(s.squared_length());
        }
    }
    // 30.25 / 1.0101 truncates to 29 and 40.25 / 1.0101 to 39, so eleven strips must hold a piece
    // of this hole's wall.
    std::set<int> expected;
    for (int k = static_cast<int>(30.25 / SPACING); k <= static_cast<int>(40.25 / SPACING); ++k)
        expected.insert(k);
    EXPECT_EQ(expected, StripsOf(across));
    // The hole inside strip 10 keeps its four walls.
    EXPECT_EQ(4u, inside.size());
    EXPECT_EQ(std::set<int>{10}, StripsOf(inside));
    // The perimeter of the 0.625 x 9 hole is 19.25, which shows that the four pieces are its
    // complete sides.
    EXPECT_NEAR(2 * (0.625 + 9), insideLength, 0.01);
}

TEST(BendingFaceMesher, HolesStayOpenWhereverTheyLie)
{
    // Writes the interior triangles in flat coordinates and the three loops to text files, then
    // lets a Python script measure the coverage. Matching counts alone would not show a triangle
    // lying across a hole.
    auto mesher = Mesher(0, {FACE, HOLE_ACROSS, HOLE_INSIDE});
    const Meshes m = GetMeshes(*mesher);
    const std::string triangles = TempPath("bent_triangles"), face = TempPath("bent_face"),
                      out = TempPath("bent_coverage");
    {
        // The enclosing block closes both streams before the script starts. Without it, the last
        // buffered lines could be missing from the files.
        std::ofstream t(triangles);
        // Seventeen significant digits bring a double back exactly, while the default of six would
        // move the corners.
        t.precision(17);
        for (unsigned int i = 0; i < m.interior.GetNoTriangles(); ++i)
        {
            // One line per triangle: x and y of its three corners.
            const JovBasics::Tri_& tri = m.interior.GetTriangle(i);
            for (unsigned int v : {tri.first, tri.second, tri.third})
                t << m.interior.GetTextureCoord(v).x() << ' ' << m.interior.GetTextureCoord(v).y() << ' ';
            t << '\n';
        }
        std::ofstream f(face);
        f.precision(17);
        // One line per loop, the outline first and then the holes in the order in which their
        // results are read back below.
        for (const JovLoop* loop : {&FACE, &HOLE_ACROSS, &HOLE_INSIDE})
        {
            for (const JovLoop::Entry& e : *loop)
                f << e.first.x() << ' ' << e.first.y() << ' ';
            f << '\n';
        }
    }
    ASSERT_EQ(
        0, TestSupport::RunProcess({TestSupport::Python3(), std::string(JOV_TEST_DATA_DIR) + "/flat_mesh_coverage.py",
                                    triangles, face, out}));
    std::ifstream in(out);
    // Each starting value would fail its check below, so a result that was not read cannot pass.
    double area = 0, difference = 1, inAcross = 1, inInside = 1;
    ASSERT_TRUE(in >> area >> difference >> inAcross >> inInside);
    // 4000 - 200 - 5.625 leaves 3794.375.
    EXPECT_NEAR(WIDTH * HEIGHT - 10 * 20 - 0.625 * 9, area, 0.01);
    EXPECT_LT(difference, 0.01);
    EXPECT_LT(inAcross, 1e-6);
    EXPECT_LT(inInside, 1e-6);
    for (const std::string& p : {triangles, face, out})
        fs::remove(p);
}

TEST(BendingFaceMesher, BuildingAgainGivesTheSameMeshesAndWalls)
{
    auto mesher = Mesher(10, {FACE, HOLE_ACROSS});
    const Meshes first = GetMeshes(*mesher);
    const std::size_t wires = WireFrame(*mesher).size();
    // BuildSliceMeshes takes pointers to non-const loops, so the shared constants have to be
    // copied first.
    JovLoop face = FACE, hole = HOLE_ACROSS;
    // Building again on the same slices must replace the strip meshes and walls. Adding to them
    // would double the counts compared below.
    mesher->BuildSliceMeshes({&face, &hole});
    const Meshes second = GetMeshes(*mesher);
    EXPECT_EQ(wires, WireFrame(*mesher).size());
    EXPECT_EQ(first.edges.GetNoPoints(), second.edges.GetNoPoints());
    EXPECT_EQ(first.edges.GetNoTriangles(), second.edges.GetNoTriangles());
    EXPECT_EQ(first.interior.GetNoTriangles(), second.interior.GetNoTriangles());
    // Loop orientation does not matter: holes and outline are turned as needed.
    JovLoop cwFace = Rectangle(0, 0, WIDTH, HEIGHT, true), ccwHole = Rectangle(30.25, 10, 40.25, 30);
    // Both loops now run the opposite way round from the first build.
    mesher->BuildSliceMeshes({&cwFace, &ccwHole});
    EXPECT_EQ(first.interior.GetNoTriangles(), GetMeshes(*mesher).interior.GetNoTriangles());
}

TEST(BendingFaceMesher, RefusesTooFewSlicesAndLeavesOutputsAloneWithoutSlices)
{
    const GBbox_2 box(Vector_2(1, 0), FACE);
    BendingFaceMesher mesher(box);
    const BendingFunctionBeamDeflection law(WIDTH, 10);
    // A strip lies between two slice lines, so two is the smallest usable count.
    for (int count : {1, 0, -3})
        EXPECT_THROW(mesher.CreateSlices(&law, count), std::invalid_argument) << count;
    EXPECT_THROW(mesher.CreateSlices(nullptr, COUNT), std::invalid_argument);

    JovLoop face = FACE;
    // No slices exist yet, because the calls above threw. Building must cope with that, and with
    // an empty list of loops, without throwing.
    mesher.BuildSliceMeshes({&face});
    mesher.BuildSliceMeshes({});
    // The meshes start with different sizes, so clearing one or swapping two of them would show in
    // the counts below.
    JovMesh3D exterior(3, 1), interior(5, 2), edges(7, 3);
    mesher.GetMeshes(1.0, THICKNESS, exterior, interior, edges);
    EXPECT_EQ(3u, exterior.GetNoPoints());
    EXPECT_EQ(5u, interior.GetNoPoints());
    EXPECT_EQ(3u, edges.GetNoTriangles());
    // The same holds for the wire frame: its four entries must survive a call on a mesher without
    // slices.
    std::vector<Segment_3> segments(4);
    mesher.GetWireFrameSegments(1.0, THICKNESS, segments);
    EXPECT_EQ(4u, segments.size());

    // Slices made again replace the chain.
    const BendingFunctionBeamDeflection flat(WIDTH, 0);
    mesher.CreateSlices(&flat, 3);
    mesher.CreateSlices(&flat, 5);
    mesher.BuildSliceMeshes({&face});
    mesher.GetWireFrameSegments(1.0, THICKNESS, segments);
    // Five slice lines give four strips, hence 2 * 4 + 2 = 10 outline pieces and 20 segments.
    // Slices kept from the first call, or the four old entries kept in the vector, would raise the
    // number.
    EXPECT_EQ(2u * (2 * 4 + 2), segments.size());
}

// Counts the failures that reach the caller's handler. It must stay zero, since the mesher deals
// with its own failures.
int g_calls = 0;
void CountingHandler(const char*, const char*, const char*, int, const char*) { ++g_calls; }

TEST(BendingFaceMesher, CgalFailureSettingsAreTheCallersAfterwards)
{
    // These CGAL setters change settings shared by the whole program and return the previous
    // value. The old values are kept here and put back at the end of the test.
    const CGAL::Failure_behaviour behaviour = CGAL::set_error_behaviour(CGAL::CONTINUE);
    const CGAL::Failure_function handler = CGAL::set_error_handler(CountingHandler);

    auto mesher = Mesher(10, {FACE, HOLE_ACROSS});
    // CGAL's setter also serves as the getter: setting the expected value again returns the
    // current one and changes nothing if they agree.
    EXPECT_EQ(CGAL::CONTINUE, CGAL::set_error_behaviour(CGAL::CONTINUE));
    EXPECT_EQ(&CountingHandler, CGAL::set_error_handler(CountingHandler));

    // A coordinate that cannot be clipped fails its strips, which are logged and skipped.
    TestSupport::CapturingAppender log;
    JovLoop bad;
    bad.AddPoint(Point_2(0, 0), false);
    bad.AddPoint(Point_2(1e17, 0), false);
    bad.AddPoint(Point_2(0, 40), false);
    // Reuses the slices made above, so this also shows that a failed build does not leave the
    // earlier, good strip meshes in place.
    mesher->BuildSliceMeshes({&bad});
    EXPECT_TRUE(log.Contains(nsCLog::ERROR, "JovBasics::BendingSlice::BuildMesh", "Strip not meshed"));
    // Each of the 99 strips logs exactly one line, so a failure in one strip does not stop the
    // others from being tried.
    EXPECT_EQ(static_cast<std::size_t>(COUNT - 1), log.Count());
    const Meshes m = GetMeshes(*mesher);
    EXPECT_EQ(0u, m.interior.GetNoPoints());
    EXPECT_EQ(0u, m.edges.GetNoPoints());
    EXPECT_TRUE(WireFrame(*mesher).empty());
    // Checks that the failing build also put the settings back, and in the same call restores
    // those from before the test.
    EXPECT_EQ(CGAL::CONTINUE, CGAL::set_error_behaviour(behaviour));
    EXPECT_EQ(&CountingHandler, CGAL::set_error_handler(handler));
    EXPECT_EQ(0, g_calls);
}

TEST(BendingFaceMesher, ErrorHandlerLogsTheFailure)
{
    TestSupport::CapturingAppender log;
    JovBasics::_CGAL_error_handler("precondition", "n > 0", "Triangulation_2.h", 42, "no vertex");
    // A null explanation is allowed and leaves out the last part of the message.
    JovBasics::_CGAL_error_handler("assertion", "ok", "a.h", 7, nullptr);
    const std::vector<TestSupport::LogLine> lines = log.Lines();
    ASSERT_EQ(2u, lines.size());
    EXPECT_EQ(nsCLog::ERROR, lines[0].severity);
    EXPECT_EQ("JovBasics::_CGAL_error_handler", lines[0].function);
    EXPECT_NE(std::string::npos, lines[0].file.find("BendingFaceMesher"));
    // The text is compared in full, so any change to its wording or line breaks fails here.
    EXPECT_EQ("_CGAL_error_handler: CGAL error: precondition violation!\nExpr: n > 0\nFile: Triangulation_2.h"
              "Line: 42\nExplanationno vertex\n",
              lines[0].message);
    EXPECT_EQ("_CGAL_error_handler: CGAL error: assertion violation!\nExpr: ok\nFile: a.hLine: 7\n", lines[1].message);
}

// Writes the mesh as OBJ in single precision (nine digits give each float back exactly);
// returns how many distinct positions it holds, since the peer merges equal ones on loading.
std::size_t WriteObj(const JovMesh3D& mesh, const std::string& path)
{
    std::ofstream out(path);
    // The classic locale ensures a decimal point and no digit grouping, whatever the global locale
    // is.
    out.imbue(std::locale::classic());
    out.precision(9);
    std::set<std::tuple<float, float, float>> distinct;
    for (unsigned int i = 0; i < mesh.GetNoPoints(); ++i)
    {
        const Point_3& p = mesh.GetPoint(i);
        // Rounding to float comes before the set, so points that differ only in double precision
        // count as one, as they do for the reader of the file.
        const std::tuple<float, float, float> v(static_cast<float>(p.x()), static_cast<float>(p.y()),
                                                static_cast<float>(p.z()));
        out << "v " << std::get<0>(v) << ' ' << std::get<1>(v) << ' ' << std::get<2>(v) << '\n';
        distinct.insert(v);
    }
    for (unsigned int i = 0; i < mesh.GetNoTriangles(); ++i)
    {
        const JovBasics::Tri_& t = mesh.GetTriangle(i);
        // OBJ numbers its vertices from 1, the mesh from 0.
        out << "f " << t.first + 1 << ' ' << t.second + 1 << ' ' << t.third + 1 << '\n';
    }
    return distinct.size();
}

TEST(BendingFaceMesher, MeshesLoadInAPeerWithTheirCounts)
{
    auto mesher = Mesher(10, {FACE, HOLE_ACROSS, HOLE_INSIDE});
    const Meshes m = GetMeshes(*mesher);
    const std::vector<std::pair<std::string, const JovMesh3D*>> meshes = {
        {"exterior", &m.exterior}, {"interior", &m.interior}, {"edges", &m.edges}};
    for (const auto& entry : meshes)
    {
        const std::string path = TempPath("bent_" + entry.first) + ".obj";
        const std::size_t distinct = WriteObj(*entry.second, path);
        const TestSupport::AssimpInfo info = TestSupport::RunAssimpInfo(path);
        ASSERT_TRUE(info.Read()) << info.report;
        // Neighbouring strips and walls repeat positions, so the number of distinct points is
        // compared rather than GetNoPoints. Triangles are not merged and must all arrive.
        EXPECT_EQ(static_cast<long long>(distinct), info.vertices) << entry.first;
        EXPECT_EQ(static_cast<long long>(entry.second->GetNoTriangles()), info.faces) << entry.first;
        fs::remove(path);
    }
}

TEST(BendingSlice, InterpolationNormalsAndRotationsAboutTheSliceLines)
{
    // Three vertical slice lines 2 apart; the first two strips turn by 90 and -90 degrees.
    BendingSlice first(Point_2(0, 0), Point_2(0, 4), 90);
    BendingSlice* second = new BendingSlice(Point_2(2, 0), Point_2(2, 4), -90);
    BendingSlice* third = new BendingSlice(Point_2(4, 0), Point_2(4, 4), 0);
    // SetPrev also lets the earlier slice reach the later one: first.GetInterpFactor measures
    // towards the line of second, and first.GetMeshSize counts the strips of both.
    second->SetPrev(&first);
    third->SetPrev(second);
    EXPECT_EQ(Vector_2(0, 1), first.Direction());
    EXPECT_DOUBLE_EQ(0.0, first.GetInterpFactor(Point_2(0, 3)));
    EXPECT_DOUBLE_EQ(1.0, first.GetInterpFactor(Point_2(2, 1)));
    // The factor is the distance from the slice's own line divided by the strip width, 0.5 / 2.
    // The position along the line has no effect, so y = 7 beyond its end is fine.
    EXPECT_DOUBLE_EQ(0.25, first.GetInterpFactor(Point_2(0.5, 7)));

    // Points on a slice line stay where they are under its own rotation.
    const Point_3 onLine(2, 3, 0);
    EXPECT_LT(CGAL::squared_distance(onLine, second->GetLocalTransf(1.0).transform(onLine)), 1e-24);

    first.ApplyTransformation(Aff_transformation_3(CGAL::IDENTITY), 1.0);
    // Strip 0 stands up (turned about the y axis), strip 1 lies flat again one level up.
    const Point_3 end = first.GetLocalTransf(1.0).transform(Point_3(2, 0, 0));
    // Turning (2, 0, 0) by 90 degrees about the y axis gives (0, 0, 2) or (0, 0, -2). Only the
    // size of z is checked, so the sense of the turn stays open.
    EXPECT_NEAR(0.0, end.x(), 1e-12);
    EXPECT_NEAR(2.0, std::fabs(end.z()), 1e-12);
    // Along the inner line the normal is the mean of both strips' normals.
    const Vector_3 n = first.Normal(Point_2(2, 1));
    EXPECT_NEAR(1.0, n.squared_length(), 1e-12);
    EXPECT_NEAR(std::sqrt(0.5), std::fabs(n.x()), 1e-12);
    EXPECT_NEAR(std::sqrt(0.5), n.z(), 1e-12);

    // Two strips of a 4 x 4 square: counters are added to, never reset.
    Polygon_2 outer;
    for (const Point_2& p : {Point_2(0, 0), Point_2(4, 0), Point_2(4, 4), Point_2(0, 4)})
        outer.push_back(p);
    ASSERT_NE(nullptr, first.BuildMesh(Polygon_with_holes_2(outer)));
    unsigned int points = 0, triangles = 0, segments = 0;
    first.GetMeshSize(points, triangles, segments);
    // Each strip is a 2 x 4 rectangle with four points and two triangles. The walls are two pieces
    // below, two above and one at each end; the shared line at x = 2 gets none.
    EXPECT_EQ(8u, points);
    EXPECT_EQ(4u, triangles);
    EXPECT_EQ(6u, segments);
    first.GetMeshSize(points, triangles, segments);
    EXPECT_EQ(16u, points);
    EXPECT_EQ(8u, triangles);
    EXPECT_EQ(12u, segments);
    // No strip follows the last slice line, so there is nothing to mesh.
    EXPECT_EQ(nullptr, third->BuildMesh(Polygon_with_holes_2(outer)));
}
} // namespace

// Faces of many outline vertices, with a hole, against the meshes made when every face edge was
// compared with every piece edge: the comparison narrowed to edges whose boxes meet must give
// the same points (summed) and triangles on both sides and on the walls.
TEST(BendingFaceMesher, WavyFacesKeepTheMeshesOfTheFullEdgeComparison)
{
    // Counts and coordinate sums together: the sums do not depend on the order of the points, yet
    // show a moved point that the counts would miss.
    struct Mesh
    {
        unsigned int points, triangles;
        double x, y, z;
    };
    const struct
    {
        std::size_t vertices;
        Mesh exterior, interior, edges;
    } cases[] = {
        {100,
         {556, 330, 26303.445953595496, 11120.357999999987, -3445.8895399945577},
         {556, 330, 26299.558245915432, 11120.357999999987, -3717.5029398062097},
         {1256, 628, 59523.675045388685, 25119.306409651002, -8342.273856701588}},
        {1000,
         {1450, 1224, 69953.950832889, 29040.765000000036, -8683.453741275003},
         {1450, 1224, 69950.33730607036, 29040.765000000036, -9390.876901743606},
         {5464, 2732, 263829.14576277917, 108964.8108771466, -33726.38142800155}},
    };
    for (const auto& c : cases)
    {
        JovBasics::JovLoop face;
        const std::size_t side = c.vertices / 2;
        for (std::size_t i = 0; i < side; ++i)
        {
            // Each long side gets half of the vertices, a wave of height 0.5 sampled from x = 0 to
            // x = 100 with both ends included. With 100 vertices the step is 100 / 49.
            const double x = 100.0 * i / (side - 1);
            face.AddPoint(Point_2(x, 0.5 * std::sin(x)), false);
        }
        for (std::size_t i = 0; i < side; ++i)
        {
            // The upper side runs back from 100 to 0, which closes the outline counter-clockwise.
            // It has the same wave, so the face is 40 high at every x.
            const double x = 100.0 - 100.0 * i / (side - 1);
            face.AddPoint(Point_2(x, 40 + 0.5 * std::sin(x)), false);
        }
        JovBasics::JovLoop hole;
        for (const Point_2& p : {Point_2(30, 10), Point_2(30, 30), Point_2(45, 30), Point_2(45, 10)})
            hole.AddPoint(p, false);
        const JovBasics::BendingFunctionBeamDeflection law(100, 10);
        JovBasics::BendingFaceMesher mesher(JovBasics::GBbox_2(Vector_2(1, 0), face));
        mesher.CreateSlices(&law, 100);
        mesher.BuildSliceMeshes({&face, &hole});
        JovBasics::JovMesh3D exterior, interior, edges;
        mesher.GetMeshes(1.0, 0.5, exterior, interior, edges);
        const std::pair<const JovBasics::JovMesh3D*, Mesh> meshes[] = {
            {&exterior, c.exterior}, {&interior, c.interior}, {&edges, c.edges}};
        for (const auto& [mesh, expected] : meshes)
        {
            SCOPED_TRACE(std::to_string(c.vertices) + " vertices, " + std::to_string(expected.points) + " points");
            // Sums over different numbers of points could not be compared, so a wrong count ends
            // the test.
            ASSERT_EQ(mesh->GetNoPoints(), expected.points);
            EXPECT_EQ(mesh->GetNoTriangles(), expected.triangles);
            double x = 0, y = 0, z = 0;
            for (unsigned int i = 0; i < mesh->GetNoPoints(); ++i)
            {
                x += mesh->GetPoint(i).x();
                y += mesh->GetPoint(i).y();
                z += mesh->GetPoint(i).z();
            }
            // The sums reach about 264000, so this tolerance allows a drift of only a few parts in
            // 1e12.
            EXPECT_NEAR(x, expected.x, 1e-6);
            EXPECT_NEAR(y, expected.y, 1e-6);
            EXPECT_NEAR(z, expected.z, 1e-6);
        }
    }
}
