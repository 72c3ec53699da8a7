// Writing a scene of 10^6 triangles as U3D, against assimp exporting the same mesh to binary
// glTF; the sizes of both files are reported as counters.
#include <U3D/U3DWriter.h>

#include <PDF3D/PDF3DIntermediateScene.h>
#include <TestSupport/RunProcess.h>
#include <TestSupport/ScopedTempDir.h>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

namespace
{
// Must agree with the grid in GridModel, 2 * 500 * 1000, since the counters report this constant
// and do not count the model's triangles.
constexpr int TRIANGLES = 1000000;

// A grid of 500 x 1000 squares, two triangles each.
PDF3DModel GridModel()
{
    const int nx = 500, ny = 1000;
    std::vector<double> positions, normals;
    for (int y = 0; y <= ny; ++y)
        for (int x = 0; x <= nx; ++x)
        {
            // The heights run from 0 to 0.1 in a fixed pattern, for example x = 1, y = 2 gives 13
            // % 11 = 2 and so 0.02. Without random numbers every run writes the same mesh.
            positions.insert(positions.end(), {double(x), double(y), 0.01 * ((x * 7 + y * 3) % 11)});
            normals.insert(normals.end(), {0, 0, 1});
        }
    std::vector<int32_t> triangles;
    for (int y = 0; y < ny; ++y)
        for (int x = 0; x < nx; ++x)
        {
            // Vertices lie row by row, nx + 1 to a row. The first square has a = 0, b = 1, c =
            // 501, d = 502 and gives 0, 1, 502 and 0, 502, 501, both counter-clockwise seen from
            // above.
            const int a = y * (nx + 1) + x, b = a + 1, c = a + nx + 1, d = c + 1;
            triangles.insert(triangles.end(), {a, b, d, a, d, c});
        }
    PDF3DModel model;
    model.SetName("Grid");
    model.SetPositions(std::move(positions));
    model.SetNormals(std::move(normals));
    model.SetTriangles(std::move(triangles));
    return model;
}

// The scene is built before the loop, so the time covers encoding and writing the file but not
// making the mesh.
void U3DWrite(benchmark::State& state)
{
    PDF3DIntermediateScene scene;
    scene.AddModel(GridModel());
    TestSupport::ScopedTempDir dir;
    const std::string path = (dir.Path() / "grid.u3d").string();
    for (auto _ : state)
        if (!U3DWriter::WriteFile(scene, path))
            state.SkipWithError("U3D write failed");
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
    state.counters["triangles"] = TRIANGLES;
    state.SetLabel("row=U3D write;size=10^6 triangles;role=ours");
}

// The time here includes starting assimp and parsing the OBJ text as well as the export, which
// matters when comparing it with U3DWrite.
void AssimpExportGlb(benchmark::State& state)
{
    const PDF3DModel model = GridModel();
    TestSupport::ScopedTempDir dir;
    const std::string obj = (dir.Path() / "grid.obj").string();
    const std::string glb = (dir.Path() / "grid.glb").string();
    {
        // The inner block closes the stream, so the OBJ is flushed to disk before assimp reads it.
        // Only positions and triangles are written, not the normals.
        std::ofstream out(obj);
        const auto& p = model.GetPositions();
        for (std::size_t i = 0; i < p.size(); i += 3)
            out << "v " << p[i] << ' ' << p[i + 1] << ' ' << p[i + 2] << '\n';
        const auto& t = model.GetTriangles();
        // OBJ numbers vertices from 1, the model from 0.
        for (std::size_t i = 0; i < t.size(); i += 3)
            out << "f " << t[i] + 1 << ' ' << t[i + 1] + 1 << ' ' << t[i + 2] + 1 << '\n';
    }
    for (auto _ : state)
    {
        std::string log;
        if (TestSupport::RunProcess({"assimp", "export", obj, glb, "-fglb2"}, log) != 0)
            state.SkipWithError(("assimp export failed: " + log).c_str());
    }
    // After a failed export there may be no file to measure, so the size is then left out.
    if (std::filesystem::exists(glb))
        state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(glb));
    state.counters["triangles"] = TRIANGLES;
    state.SetLabel("row=U3D write;size=10^6 triangles;role=ref;name=assimp export to binary glTF");
}
} // namespace

// Three fixed iterations keep the run short and give both benchmarks the same number of rounds.
BENCHMARK(U3DWrite)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(AssimpExportGlb)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
