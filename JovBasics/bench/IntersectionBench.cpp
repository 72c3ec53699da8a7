// Triangle-set intersection against CGAL's mesh-mesh intersection on the same two crossing
// spheres: the box pruning must keep us within twice CGAL's time.

#include <JovBasics/IntersectionHelpers.h>

#include "TestMeshes.h"

#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Polygon_mesh_processing/intersection.h>
#include <CGAL/Surface_mesh.h>

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace
{
typedef CGAL::Epick EK;
typedef CGAL::Surface_mesh<EK::Point_3> SurfaceMesh;

// rings x sectors of each sphere for about n triangles (2 rings (sectors - 1)).
JovBasicsTest::IndexedMesh Sphere(int n, const std::array<double, 3>& centre, double radius)
{
    // By 2 rings (sectors - 1), 25 x 21 gives 2 * 25 * 20 = 1000 triangles and 100 x 51 gives 2 *
    // 100 * 50 = 10000. No other sizes exist: an n of 5000 would also get the larger sphere.
    return n <= 1000 ? JovBasicsTest::MakeSphere(centre, radius, 25, 21, 0.01, 3)
                     : JovBasicsTest::MakeSphere(centre, radius, 100, 51, 0.01, 3);
}

JovBasicsTest::IndexedMesh SphereA(int n) { return Sphere(n, {0, 0, 0}, 1.0); }

// The centres lie sqrt(0.62), about 0.79, apart. That is between the difference of the radii (0.1)
// and their sum (1.9), so the surfaces really cross and neither sphere contains the other.
JovBasicsTest::IndexedMesh SphereB(int n) { return Sphere(n, {0.7, 0.3, 0.2}, 0.9); }

SurfaceMesh ToSurfaceMesh(const JovBasicsTest::IndexedMesh& m)
{
    SurfaceMesh sm;
    // v[i] is the handle of points[i], so the face indices carry over and neighbouring faces share
    // their vertices instead of forming loose triangles.
    std::vector<SurfaceMesh::Vertex_index> v;
    for (const auto& p : m.points)
        v.push_back(sm.add_vertex(EK::Point_3(p[0], p[1], p[2])));
    for (const auto& f : m.faces)
        sm.add_face(v[f[0]], v[f[1]], v[f[2]]);
    return sm;
}

void BM_IntersectTwoSetsOfTriangles(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const std::vector<Triangle_3> A = SphereA(n).Triangles();
    const std::vector<Triangle_3> B = SphereB(n).Triangles();
    std::vector<Segment_3> out;
    for (auto _ : state)
    {
        // Emptied per iteration so the segments counter reports one pass; clear keeps the
        // capacity, so later passes reuse the memory.
        out.clear();
        JovBasics::IntersectionHelpers::intersectTwoSetsOfTriangle_3(A, B, out, nullptr);
        benchmark::DoNotOptimize(out.data());
    }
    // A alone is counted; B has as many triangles, being made with the same rings and sectors.
    state.counters["triangles"] = static_cast<double>(A.size());
    state.counters["segments"] = static_cast<double>(out.size());
    state.SetLabel("row=triangle set intersection;size=" + std::to_string(state.range(0)) + ";role=ours;goal=2");
}

void BM_CgalSurfaceIntersection(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const SurfaceMesh A = ToSurfaceMesh(SphereA(n));
    const SurfaceMesh B = ToSurfaceMesh(SphereB(n));
    std::vector<std::vector<EK::Point_3>> polylines;
    for (auto _ : state)
    {
        polylines.clear();
        CGAL::Polygon_mesh_processing::surface_intersection(A, B, std::back_inserter(polylines));
        benchmark::DoNotOptimize(polylines.data());
    }
    std::size_t segments = 0;
    // A polyline of k points has k - 1 segments. CGAL repeats the first point at the end of a
    // closed one, so a closed triangle has 4 points and counts as 3, comparable with the segments
    // counter of BM_IntersectTwoSetsOfTriangles.
    for (const auto& p : polylines)
        segments += p.size() - 1;
    state.counters["triangles"] = static_cast<double>(A.number_of_faces());
    state.counters["segments"] = static_cast<double>(segments);
    state.SetLabel("row=triangle set intersection;size=" + std::to_string(state.range(0)) +
                   ";role=ref;name=CGAL surface_intersection");
}

// The unpruned loop over all pairs, for reference.
void BM_AllPairs(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const std::vector<Triangle_3> A = SphereA(n).Triangles();
    const std::vector<Triangle_3> B = SphereB(n).Triangles();
    std::size_t segments = 0;
    for (auto _ : state)
    {
        segments = 0;
        // Counts the pairs whose intersection is not empty, one per pair whatever it holds.
        for (const Triangle_3& a : A)
            for (const Triangle_3& b : B)
                segments += !JovBasics::IntersectionHelpers::intersection_3(a, b).empty();
        benchmark::DoNotOptimize(segments);
    }
    state.counters["segments"] = static_cast<double>(segments);
}
} // namespace

BENCHMARK(BM_IntersectTwoSetsOfTriangles)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CgalSurfaceIntersection)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
// Only the small size: 1000 x 1000 is already a million pair tests per iteration, and 10000 would
// make it a hundred million.
BENCHMARK(BM_AllPairs)->Arg(1000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
