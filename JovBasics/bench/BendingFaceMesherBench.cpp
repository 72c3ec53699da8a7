// A bent face meshed as 99 strips, against one constrained Delaunay triangulation of the
// whole face: the strips' clipping and triangulating per strip is the price of bending.

#include <JovBasics/BendingFaceMesher.h>
#include <JovBasics/BendingFunctionBeamDeflection.h>
#include <JovBasics/GBbox_2.h>
#include <JovBasics/JovLoop.h>
#include <JovBasics/JovMesh2D.h>
#include <JovBasics/JovMesh2DBuilder.h>
#include <JovBasics/JovMesh3D.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
// A 100 x 40 face whose long sides wave with the given number of vertices in all.
JovBasics::JovLoop WavyFace(std::size_t vertices)
{
    JovBasics::JovLoop loop;
    const std::size_t side = vertices / 2;
    // Dividing by side - 1 puts the last point exactly on x = 100: 100 vertices give side = 50 and
    // a step of 100/49. It takes at least 4 vertices, since side = 1 would divide zero by zero.
    for (std::size_t i = 0; i < side; ++i)
    {
        const double x = 100.0 * i / (side - 1);
        loop.AddPoint(Point_2(x, 0.5 * std::sin(x)), false);
    }
    // Runs back from x = 100 to 0, so the ring goes counter-clockwise without crossing itself.
    // Both sides add the same sine, which keeps the face 40 high at every x.
    for (std::size_t i = 0; i < side; ++i)
    {
        const double x = 100.0 - 100.0 * i / (side - 1);
        loop.AddPoint(Point_2(x, 40 + 0.5 * std::sin(x)), false);
    }
    return loop;
}

void BM_BendingFaceMesher(benchmark::State& state)
{
    JovBasics::JovLoop face = WavyFace(static_cast<std::size_t>(state.range(0)));
    const JovBasics::BendingFunctionBeamDeflection law(100, 10);
    for (auto _ : state)
    {
        // A new mesher per iteration, so the box, the slices and the strip meshes are all timed
        // from nothing.
        JovBasics::BendingFaceMesher mesher(JovBasics::GBbox_2(Vector_2(1, 0), face));
        // 100 slice lines bound the 99 strips of the label. They must exist before the loops are
        // meshed and the meshes collected.
        mesher.CreateSlices(&law, 100);
        mesher.BuildSliceMeshes({&face});
        JovBasics::JovMesh3D exterior, interior, edges;
        mesher.GetMeshes(1.0, 0.5, exterior, interior, edges);
        benchmark::DoNotOptimize(edges.GetNoTriangles());
    }
    state.SetLabel("row=bent face mesh, 99 strips;size=" + std::to_string(state.range(0)) + ";role=ours");
}

void BM_FlatFaceMesh(benchmark::State& state)
{
    JovBasics::JovLoop face = WavyFace(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
    {
        // The builder is a temporary that dies with this statement; the mesh is owned here and
        // freed within the timed iteration.
        std::unique_ptr<const JovBasics::JovMesh2D> mesh(JovBasics::JovMesh2DBuilder({&face}).GetMesh());
        benchmark::DoNotOptimize(mesh->GetNoTriangles());
    }
    state.SetLabel("row=bent face mesh, 99 strips;size=" + std::to_string(state.range(0)) +
                   ";role=ref;name=one CDT of the whole face");
}

void BM_BeamAngleVector(benchmark::State& state)
{
    for (auto _ : state)
    {
        // Building the law is timed here too, whereas BM_BendingFaceMesher builds it once before
        // its loop.
        const JovBasics::BendingFunctionBeamDeflection law(100, 10);
        std::vector<double> angles;
        law.BuildAngleVector(100, 100, angles);
        benchmark::DoNotOptimize(angles.data());
    }
}
} // namespace

BENCHMARK(BM_BendingFaceMesher)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FlatFaceMesh)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BeamAngleVector)->Unit(benchmark::kMicrosecond);
