// The 2D mesh builder against the bare constrained Delaunay triangulation of the same
// polygons: what the mesh adds (domain marking, index emission) must stay small.

#include <JovBasics/JovMesh2D.h>
#include <JovBasics/AngleMath.h>
#include <JovBasics/JovMesh2DBuilder.h>

#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>

namespace
{
// A jagged disc of half the vertices, holed by octagons that carry the other half.
std::vector<Polygon_2> MakeDomain(std::size_t vertices)
{
    // The fixed seed gives both benchmarks the same polygons for the same size.
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> jitter(0.97, 1.03);
    const double pi = JovBasics::AngleMath::kPi;
    std::vector<Polygon_2> polygons(1);
    const std::size_t outer = vertices / 2;
    // Only the radius is jittered, between 970 and 1030, while the angle grows steadily, so the
    // outline cannot cross itself.
    for (std::size_t i = 0; i < outer; ++i)
    {
        const double a = 2 * pi * i / outer;
        const double r = 1000 * jitter(rng);
        polygons[0].push_back(Point_2(r * std::cos(a), r * std::sin(a)));
    }
    // For 1000 vertices: outer = 500, holes = 500 / 8 = 62, side = 8 and pitch = 150. The division
    // drops the remainder, leaving 996 vertices in all.
    const std::size_t holes = (vertices - outer) / 8;
    const std::size_t side = static_cast<std::size_t>(std::ceil(std::sqrt(static_cast<double>(holes))));
    const double pitch = 1200.0 / side;
    for (std::size_t k = 0; k < holes; ++k)
    {
        // k % side is the column and k / side the row of a grid over -600 to 600. Its corners are
        // about 849 from the origin, within the smallest outer radius, so no hole reaches the
        // outline.
        const double cx = -600 + pitch * (k % side + 0.5);
        const double cy = -600 + pitch * (k / side + 0.5);
        Polygon_2 hole;
        // A radius of 0.3 pitch leaves at least 0.4 pitch between neighbouring holes, 60 for a
        // pitch of 150.
        for (int j = 0; j < 8; ++j)
            hole.push_back(
                Point_2(cx + 0.3 * pitch * std::cos(2 * pi * j / 8), cy + 0.3 * pitch * std::sin(2 * pi * j / 8)));
        polygons.push_back(hole);
    }
    return polygons;
}

void BM_Mesh2DBuilder(benchmark::State& state)
{
    std::vector<Polygon_2> polygons = MakeDomain(static_cast<std::size_t>(state.range(0)));
    std::vector<Polygon_2*> pointers;
    // The pointers refer into polygons, which must not grow or go away while they are used.
    for (Polygon_2& p : polygons)
        pointers.push_back(&p);
    // Built once outside the loop, so only GetMesh and the freeing of its mesh are timed.
    const JovBasics::JovMesh2DBuilder builder(pointers);
    for (auto _ : state)
    {
        std::unique_ptr<const JovBasics::JovMesh2D> mesh(builder.GetMesh());
        benchmark::DoNotOptimize(mesh->GetNoTriangles());
    }
    state.SetLabel("row=2D mesh of polygons;size=" + std::to_string(state.range(0)) + ";role=ours");
}

void BM_BareConstrainedDelaunay(benchmark::State& state)
{
    typedef CGAL::Exact_predicates_inexact_constructions_kernel K;
    typedef CGAL::Constrained_Delaunay_triangulation_2<K, CGAL::Default, CGAL::Exact_predicates_tag> Cdt;
    const std::vector<Polygon_2> polygons = MakeDomain(static_cast<std::size_t>(state.range(0)));
    // The points are converted to the CGAL kernel beforehand, which keeps the copying out of the
    // measured time.
    std::vector<std::vector<K::Point_2>> rings;
    for (const Polygon_2& p : polygons)
    {
        rings.emplace_back();
        for (const Point_2& q : p.container())
            rings.back().emplace_back(q.x(), q.y());
    }
    for (auto _ : state)
    {
        Cdt cdt;
        // The last argument closes each ring by constraining the edge from its last point to its
        // first.
        for (const auto& ring : rings)
            cdt.insert_constraint(ring.begin(), ring.end(), true);
        // This counts the faces inside the holes and out to the convex hull too, as no domain is
        // marked here.
        benchmark::DoNotOptimize(cdt.number_of_faces());
    }
    state.SetLabel("row=2D mesh of polygons;size=" + std::to_string(state.range(0)) +
                   ";role=ref;name=bare CGAL constrained Delaunay");
}
} // namespace

BENCHMARK(BM_Mesh2DBuilder)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareConstrainedDelaunay)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
