// Importing a 10^6-triangle OBJ with the asset loader against `assimp info` on the same file,
// which reads it with the same post-processing and prints its counts.
#include <Jov3D/Jov3DDoc.h>
#include <Jov3D/Jov3DFileLoader.h>
#include <Jov3D/Jov3DMessages.h>

#include <JovFactory/JovAssetMesh.h>
#include <JovFactory/JovShapeAsset.h>

#include <TestSupport/BenchProcess.h>
#include <TestSupport/ScopedTempDir.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

namespace
{
constexpr int kGrid = 708; // 2 x 708 x 708: 1,002,528 triangles

// Writes the grid on the first call and returns the same path afterwards, so both benchmarks read
// one file.
const std::string& GridObj()
{
    static TestSupport::ScopedTempDir dir;
    static const std::string path = [] {
        const std::string file = (dir.Path() / "grid.obj").string();
        FILE* out = std::fopen(file.c_str(), "w");
        for (int j = 0; j <= kGrid; ++j)
            for (int i = 0; i <= kGrid; ++i)
            {
                const double x = i * 0.37, y = j * 0.41;
                std::fprintf(out, "v %.6f %.6f %.6f\n", x, y, std::sin(x * 0.1) * std::cos(y * 0.07) * 5.0);
                std::fprintf(out, "vt %.6f %.6f\n", static_cast<double>(i) / kGrid, static_cast<double>(j) / kGrid);
            }
        for (int j = 0; j < kGrid; ++j)
            for (int i = 0; i < kGrid; ++i)
            {
                // OBJ indices start at 1 and a row holds kGrid + 1 = 709 vertices. For i = 0, j =
                // 1: a = 710, b = 711, c = 1419, d = 1420, split along the diagonal a-d. Each v is
                // written with its vt, so one index serves both.
                const int a = j * (kGrid + 1) + i + 1, b = a + 1, c = a + kGrid + 1, d = c + 1;
                std::fprintf(out, "f %d/%d %d/%d %d/%d\nf %d/%d %d/%d %d/%d\n", a, a, b, b, d, d, a, a, d, d, c, c);
            }
        std::fclose(out);
        return file;
    }();
    return path;
}

void BM_Jov3DFileLoader(benchmark::State& state)
{
    CJov3DDoc::InstallProcessServices();
    // Fetched before the loop so that writing the file is not timed.
    const std::string& obj = GridObj();
    for (auto _ : state)
    {
        // A new document per iteration keeps earlier imports from piling up; its construction and
        // destruction are part of the measured time.
        CJov3DDoc document;
        JovEntities::JovShapeAsset* shape = nullptr;
        Jov3DFileLoader loader(obj, "Grid", &document.GetFactory(), &shape);
        loader.Begin();
        // The loader's result is judged by this pointer alone: still null after Begin means that
        // no shape was delivered.
        if (!shape)
            state.SkipWithError("the grid was not imported");
        else
        {
            // Summed over all meshes, since the import may split the grid; the counter keeps the
            // last iteration's total.
            double triangles = 0;
            for (uint32_t m = 0; m < shape->GetNoMeshes(); ++m)
                triangles += shape->GetMesh(m)->GetNoTriangles();
            state.counters["triangles"] = triangles;
        }
    }
    state.SetLabel("row=OBJ asset import;size=10^6 triangles;role=ours");
}

void BM_AssimpInfo(benchmark::State& state)
{
    // The GridObj() argument is evaluated before the call, so the file exists even when this
    // benchmark runs alone.
    TestSupport::RunProcessPerIteration(state, {"assimp", "info", GridObj(), "-s"}, "");
    state.SetLabel("row=OBJ asset import;size=10^6 triangles;role=ref;name=assimp info");
}
} // namespace

BENCHMARK(BM_Jov3DFileLoader)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_AssimpInfo)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
