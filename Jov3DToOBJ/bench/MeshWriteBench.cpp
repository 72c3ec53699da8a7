// Writing a 10^6-triangle mesh as OBJ and as STL, ours against "assimp export" of the same mesh.
// assimp's figures include reading the OBJ written by our writer; "assimp info" on it shows the
// share of reading alone.
#include <Jov3DToOBJ/OBJ_MeshWriter.h>

#include <Interchange/STL_Writer_A.h>

#include <JovBasics/JovMesh3D.h>

#include <TestSupport/BenchProcess.h>
#include <TestSupport/ScopedTempDir.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

namespace
{
// A wavy 708 x 708 grid: 1,000,000-odd triangles with distinct coordinates and normals.
const JovBasics::JovMesh3D& BigMesh()
{
    // The lambda runs on the first call only, so every benchmark gets the same mesh and the cost
    // of building it is paid once.
    static const std::unique_ptr<JovBasics::JovMesh3D> mesh = [] {
        // 708 cells a side give 709 * 709 = 502,681 vertices and 2 * 708 * 708 = 1,002,528
        // triangles, the two sizes the mesh is created with.
        const unsigned int n = 708;
        auto m = std::make_unique<JovBasics::JovMesh3D>((n + 1) * (n + 1), 2 * n * n);
        for (unsigned int j = 0; j <= n; ++j)
            for (unsigned int i = 0; i <= n; ++i)
            {
                const double x = i * 0.37, y = j * 0.41, z = std::sin(x * 0.1) * std::cos(y * 0.07) * 5.0;
                // Row by row numbering: k runs from 0 to 502,680 without gaps, so each vertex slot
                // is filled once.
                const unsigned int k = j * (n + 1) + i;
                m->SetPoint(k, Point_3(x, y, z));
                const Vector_3 normal(-std::cos(x * 0.1) * 0.5, std::sin(y * 0.07) * 0.35, 1.0);
                // z is 1 before the division, so the length cannot be zero.
                m->SetNormal(k, normal / std::sqrt(normal.squared_length()));
                // The casts matter: with integer division every coordinate below n would become 0.
                m->SetTextureCoord(k, Point_2(static_cast<double>(i) / n, static_cast<double>(j) / n));
            }
        unsigned int t = 0;
        for (unsigned int j = 0; j < n; ++j)
            for (unsigned int i = 0; i < n; ++i)
            {
                // Corners of one cell, c and d lying one row up. Cell (0, 0) has a = 0, b = 1, c =
                // 709, d = 710 and gives triangles (0, 1, 710) and (0, 710, 709), which share the
                // diagonal a-d and both run counter-clockwise seen from +z.
                const unsigned int a = j * (n + 1) + i, b = a + 1, c = a + n + 1, d = c + 1;
                m->SetTriangle(t++, JovBasics::Tri_(a, b, d));
                m->SetTriangle(t++, JovBasics::Tri_(a, d, c));
            }
        return m;
    }();
    return *mesh;
}

// One folder for all benchmarks, made on first use; file names must therefore differ unless
// overwriting is meant.
TestSupport::ScopedTempDir& Dir()
{
    static TestSupport::ScopedTempDir dir;
    return dir;
}

std::string WriteObj(const std::string& name)
{
    const std::string path = (Dir().Path() / name).string();
    OBJ::OBJ_MeshWriter writer;
    writer.Open(path, "big.mtl");
    writer.WriteMesh(BigMesh(), true, "m", "g", "big");
    writer.Close();
    return path;
}

// The same mesh as ready for assimp: written once by our OBJ writer.
const std::string& SourceObj()
{
    static const std::string path = WriteObj("source.obj");
    return path;
}

void BM_OurObj(benchmark::State& state)
{
    // Builds the mesh before the loop, since timing starts with the loop and would otherwise
    // include it in the first iteration.
    BigMesh();
    for (auto _ : state)
        WriteObj("ours.obj");
    state.counters["triangles"] = BigMesh().GetNoTriangles();
    // Each iteration writes the same path, so this is the size of one file, in units of 10^6
    // bytes.
    state.counters["MB"] = std::filesystem::file_size(Dir().Path() / "ours.obj") / 1e6;
    state.SetLabel("row=OBJ export;size=10^6 triangles;role=ours");
}

void BM_OurStl(benchmark::State& state)
{
    // The argument is cast straight to the encoding, while the label below calls 0 text and 1
    // binary; the enum's values have to agree with that.
    const auto encoding = static_cast<stllib::STL_Writer_A::enuEncoding>(state.range(0));
    const JovBasics::JovMesh3D& mesh = BigMesh();
    const std::string path = (Dir().Path() / "ours.stl").string();
    for (auto _ : state)
    {
        // A new writer per iteration, so opening and closing the file are timed along with the
        // facets.
        stllib::STL_Writer_A writer(encoding);
        writer.Open(path);
        writer.WriteSolidHeader("big");
        Point_3 p[3];
        Vector_3 n[3];
        Point_2 t[3];
        for (unsigned int i = 0; i < mesh.GetNoTriangles(); ++i)
        {
            mesh.GetTriangle(i, p, n, t);
            // STL stores one normal per facet, so the three vertex normals are averaged.
            const Vector_3 sum = (n[0] + n[1] + n[2]) * 0.3333333333333333;
            const double v[3][3] = {
                {p[0].x(), p[0].y(), p[0].z()}, {p[1].x(), p[1].y(), p[1].z()}, {p[2].x(), p[2].y(), p[2].z()}};
            const double normal[3] = {sum.x(), sum.y(), sum.z()};
            writer.WriteFacet(v, normal);
        }
        writer.WriteSolidEnd();
        writer.Close();
    }
    state.counters["MB"] = std::filesystem::file_size(path) / 1e6;
    state.SetLabel(std::string("row=STL export;size=10^6 triangles, ") + (state.range(0) ? "binary" : "text") +
                   ";role=ours");
}

void BM_AssimpExportObj(benchmark::State& state)
{
    const std::string out = (Dir().Path() / "assimp.obj").string();
    // SourceObj() is evaluated before the call, which keeps writing the source file out of the
    // measured runs.
    TestSupport::RunProcessPerIteration(state, {"assimp", "export", SourceObj(), out}, out);
    state.SetLabel("row=OBJ export;size=10^6 triangles;role=ref;name=assimp export, OBJ read included");
}

void BM_AssimpExportStl(benchmark::State& state)
{
    // Separate names keep the text and binary results from overwriting each other.
    const std::string out = (Dir().Path() / (state.range(0) ? "assimp.stlb" : "assimp.stl")).string();
    TestSupport::RunProcessPerIteration(
        state, {"assimp", "export", SourceObj(), out, state.range(0) ? "-fstlb" : "-fstl"}, out);
    state.SetLabel(std::string("row=STL export;size=10^6 triangles, ") + (state.range(0) ? "binary" : "text") +
                   ";role=ref;name=assimp export, OBJ read included");
}

void BM_AssimpReadOnly(benchmark::State& state)
{
    // "-r" asks assimp for a raw import without postprocessing, leaving little but the reading.
    TestSupport::RunProcessPerIteration(state, {"assimp", "info", SourceObj(), "-r", "-s"}, "");
}
} // namespace

BENCHMARK(BM_OurObj)->Unit(benchmark::kMillisecond)->Iterations(3);
// Registers two runs, binary:0 and binary:1; the value arrives as state.range(0).
BENCHMARK(BM_OurStl)->Arg(0)->Arg(1)->ArgName("binary")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_AssimpExportObj)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_AssimpExportStl)->Arg(0)->Arg(1)->ArgName("binary")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_AssimpReadOnly)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();
