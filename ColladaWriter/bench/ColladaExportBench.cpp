// Writing a 10^6-triangle asset as COLLADA, ours against "assimp export" of the same mesh from
// OBJ to DAE; and the export of 100 against 1000 solids of the sample carton's board, which
// should grow linearly. assimp's figures include reading the OBJ; "assimp info" on it shows the
// share of reading alone.
#include <ColladaWriter/ColladaWriter.h>

#include <SampleCarton/CartonSample.h>

#include <JovFactory/JovAssembly.h>
#include <JovFactory/JovAssetFace.h>
#include <JovFactory/JovAssetMesh.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovLookPosition.h>
#include <JovFactory/JovPositionLink.h>
#include <JovFactory/JovShapeAsset.h>
#include <JovFactory/JovSolid.h>

#include <TestSupport/MemoryImageStore.h>
#include <TestSupport/BenchProcess.h>
#include <TestSupport/ScopedTempDir.h>
#include <TestSupport/StubTextureWrappers.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr uint32_t kGrid = 708; // 2 x 708 x 708: 1,002,528 triangles

Point_3 GridPoint(uint32_t i, uint32_t j)
{
    const double x = i * 0.37, y = j * 0.41;
    return Point_3(x, y, std::sin(x * 0.1) * std::cos(y * 0.07) * 5.0);
}

Vector_3 GridNormal(uint32_t i, uint32_t j)
{
    const double x = i * 0.37, y = j * 0.41;
    const Vector_3 n(-std::cos(x * 0.1) * 0.5, std::sin(y * 0.07) * 0.35, 1.0);
    return n / std::sqrt(n.squared_length());
}

Point_2 GridCoordinate(uint32_t i, uint32_t j)
{
    return Point_2(static_cast<double>(i) / kGrid, static_cast<double>(j) / kGrid);
}

// The corners of triangle t of the grid.
void GridTriangle(uint32_t t, uint32_t corners[3])
{
    const uint32_t cell = t / 2, i = cell % kGrid, j = cell / kGrid;
    const uint32_t a = j * (kGrid + 1) + i, b = a + 1, c = a + kGrid + 1, d = c + 1;
    corners[0] = a;
    corners[1] = t % 2 ? d : b;
    corners[2] = t % 2 ? c : d;
}

constexpr uint32_t kVertices = (kGrid + 1) * (kGrid + 1);
constexpr uint32_t kTriangles = 2 * kGrid * kGrid;

TestSupport::ScopedTempDir& Dir()
{
    static TestSupport::ScopedTempDir dir;
    return dir;
}

JovEntities::JovLookPosition Look()
{
    JovEntities::JovLookPosition look;
    look.width = 200;
    return look;
}

// One solid of an asset of one material and one mesh: the grid.
struct BigAsset
{
    BigAsset() : store(new TestSupport::MemoryImageStore())
    {
        document.SetImageStore(store);
        JovEntities::JovShapeAsset* asset = document.CreateNewShapeAsset("grid", 1, false);
        const JovEntities::JovTextureWrapperSingle* none[4] = {nullptr, nullptr, nullptr, nullptr};
        asset->AddMaterial(JovEntities::JovMaterial(), none, false, false, false);
        auto* mesh = new JovEntities::JovAssetMesh(asset);
        const uint32_t layers[4] = {2, 0, 0, 0};
        mesh->Allocate(kVertices, kTriangles, layers);
        for (uint32_t j = 0; j <= kGrid; ++j)
            for (uint32_t i = 0; i <= kGrid; ++i)
            {
                const uint32_t k = j * (kGrid + 1) + i;
                mesh->SetPoint(k, GridPoint(i, j));
                mesh->SetNormal(k, GridNormal(i, j));
                mesh->SetTextureCoord(0, k, GridCoordinate(i, j));
            }
        uint32_t corners[3];
        for (uint32_t t = 0; t < kTriangles; ++t)
        {
            GridTriangle(t, corners);
            mesh->SetFace(t, JovEntities::JovAssetFace(3, corners));
        }
        mesh->SetMaterialIndex(0);
        asset->AddMesh(mesh);
        asset->AddNode(1, 0, {0}, Aff_transformation_3(CGAL::IDENTITY));
        JovEntities::JovAssembly* assembly = document.CreateNewAssembly(0, 0, "scene");
        assembly->CreateNewSolid(
            asset, "Grid",
            {JovEntities::JovPositionLink(JovEntities::JovPosition(
                Point_3(0, 0, 0), Vector_3(0, 0, 0), JovEntities::JovPosition::eVisibilityStatus(1), 0.0))});
        assembly->AddLookPosition(0, Look());
    }

    TestSupport::WrapperFactoryScope wrappers;
    JovEntities::JovFactory document;
    TestSupport::MemoryImageStore* store;
};

BigAsset& Asset()
{
    static BigAsset asset;
    return asset;
}

// The same mesh as OBJ text for assimp.
const std::string& SourceObj()
{
    static const std::string path = [] {
        const std::string p = (Dir().Path() / "grid.obj").string();
        std::FILE* f = std::fopen(p.c_str(), "w");
        for (uint32_t j = 0; j <= kGrid; ++j)
            for (uint32_t i = 0; i <= kGrid; ++i)
            {
                const Point_3 v = GridPoint(i, j);
                const Vector_3 n = GridNormal(i, j);
                const Point_2 uv = GridCoordinate(i, j);
                std::fprintf(f, "v %.9g %.9g %.9g\nvn %.9g %.9g %.9g\nvt %.9g %.9g\n", v.x(), v.y(), v.z(), n.x(),
                             n.y(), n.z(), uv.x(), uv.y());
            }
        uint32_t c[3];
        for (uint32_t t = 0; t < kTriangles; ++t)
        {
            GridTriangle(t, c);
            std::fprintf(f, "f %u/%u/%u %u/%u/%u %u/%u/%u\n", c[0] + 1, c[0] + 1, c[0] + 1, c[1] + 1, c[1] + 1,
                         c[1] + 1, c[2] + 1, c[2] + 1, c[2] + 1);
        }
        std::fclose(f);
        return p;
    }();
    return path;
}

bool Export(JovEntities::JovFactory& document, const std::filesystem::path& dae)
{
    Collada::ColladaWriter& writer = *Collada::ColladaWriter::GetInstance();
    writer.SetFreezed(-1);
    writer.SetAssemblyId(0);
    writer.SetOutputPath(dae.string());
    return writer.ProcessFactory(document);
}

void BM_OurColladaAsset(benchmark::State& state)
{
    BigAsset& asset = Asset();
    const std::filesystem::path dae = Dir().Path() / "ours.dae";
    for (auto _ : state)
        if (!Export(asset.document, dae))
            state.SkipWithError("export failed");
    state.counters["triangles"] = kTriangles;
    if (std::filesystem::exists(dae))
        state.counters["MB"] = std::filesystem::file_size(dae) / 1e6;
    // Not timed: the document written must be one assimp reads.
    std::string log;
    if (TestSupport::RunProcess({"assimp", "info", dae.string(), "-s"}, log) != 0)
        state.SkipWithError(("assimp cannot read our document: " + log).c_str());
    state.SetLabel("row=COLLADA export of an asset;size=10^6 triangles;role=ours");
}

void BM_AssimpExportDae(benchmark::State& state)
{
    const std::string out = (Dir().Path() / "assimp.dae").string();
    TestSupport::RunProcessPerIteration(state, {"assimp", "export", SourceObj(), out, "-fcollada"}, out);
    state.SetLabel("row=COLLADA export of an asset;size=10^6 triangles;role=ref;name=assimp export, OBJ read included");
}

void BM_AssimpReadOnly(benchmark::State& state)
{
    TestSupport::RunProcessPerIteration(state, {"assimp", "info", SourceObj(), "-r", "-s"}, "");
}

// The sample carton with its one board solid and as many more solids of the same board.
void BM_OurColladaFoldableSolids(benchmark::State& state)
{
    TestSupport::WrapperFactoryScope wrappers;
    std::unique_ptr<JovEntities::JovFactory> carton = SampleCarton::CartonSample::BuildDocument();
    JovEntities::JovAssembly* assembly = carton->GetAssemblyById(0);
    assembly->AddLookPosition(0, Look());
    const JovEntities::JovSolid* first = assembly->GetSolids().front();
    for (int64_t s = 1; s < state.range(0); ++s)
        assembly->CreateNewSolid(first->GetShape(), "Twin" + std::to_string(s), first->GetStepPositions());
    const std::filesystem::path dae = Dir().Path() / "solids.dae";
    for (auto _ : state)
        if (!Export(*carton, dae))
            state.SkipWithError("export failed");
    state.counters["solids"] = static_cast<double>(state.range(0));
    state.counters["us_per_solid"] =
        benchmark::Counter(static_cast<double>(state.range(0)) * 1e-6,
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    if (std::filesystem::exists(dae))
        state.counters["MB"] = std::filesystem::file_size(dae) / 1e6;
    // Linear: ten times the solids, about ten times the time.
    const std::string row = "row=COLLADA export of solids";
    std::string label = row + ";size=" + std::to_string(state.range(0)) + " solids;role=base";
    if (state.range(0) == 1000)
        label +=
            "|" + row +
            ", growth;size=1000 against 100 solids;role=ours;vs=COLLADA export of solids;vssize=100 solids;goal=10";
    state.SetLabel(label);
}
} // namespace

// Ten exports each: the growth is a ratio of two sizes, and a shared machine's pause in one
// of three exports of the small design made it swing by half. First: after the
// asset of 10^6 triangles the heap made the small design's export three times slower.
BENCHMARK(BM_OurColladaFoldableSolids)
    ->Arg(100)
    ->Arg(1000)
    ->ArgName("solids")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

BENCHMARK(BM_OurColladaAsset)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_AssimpExportDae)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_AssimpReadOnly)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();
