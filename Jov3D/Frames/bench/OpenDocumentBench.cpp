// Opening a ".des3" that holds one asset of 10^6 triangles through the document manager (the
// template choice, the document and its assembly window) against one JovFactoryHelpers::LoadFile
// of the same file. Offscreen: the windows are made but never painted.
#include <Jov3DFrames/Jov3DDocManager.h>

#include <Jov3D/Jov3DDoc.h>

#include <JovFactory/JovAssembly.h>
#include <JovFactory/JovAssetMesh.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovShapeAsset.h>
#include <JovMFCUtilities/JovFactoryHelpers.h>
#include <JovTools/JovVisitorDesSerializer.h>

#include <TestSupport/ScopedTempDir.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace
{
constexpr uint32_t kTriangles = 1000000;

// A grid of kTriangles triangles in one mesh of one asset, with one solid of it in an assembly.
const std::string& DesignPath()
{
    static TestSupport::ScopedTempDir dir;
    static const std::string path = [] {
        JovEntities::JovFactory design;
        JovEntities::JovShapeAsset* asset = design.CreateNewShapeAsset("Mesh", 1, false);
        const uint32_t side = 709; // 2 * 708 * 708 cells >= 10^6
        auto* mesh = new JovEntities::JovAssetMesh(asset);
        const uint32_t kinds[4] = {0, 0, 0, 0};
        mesh->Allocate(side * side, kTriangles, kinds);
        for (uint32_t v = 0; v < side * side; ++v)
        {
            mesh->SetPoint(v, Point_3(v % side, v / side, (v % 7) * 0.1));
            mesh->SetNormal(v, Vector_3(0, 0, 1));
        }
        for (uint32_t t = 0; t < kTriangles; ++t)
        {
            const uint32_t cell = t / 2;
            const uint32_t x = cell % (side - 1);
            const uint32_t y = cell / (side - 1);
            const uint32_t a = y * side + x;
            const uint32_t corners[2][3] = {{a, a + 1, a + side}, {a + 1, a + side + 1, a + side}};
            mesh->SetFace(t, JovEntities::JovAssetFace(3, corners[t % 2]));
        }
        asset->AddMesh(mesh);
        design.CreateNewAssembly(0, 0, "Default")->CreateNewSolid(asset, "solid", {JovEntities::JovPositionLink()});
        const std::string file = (dir.Path() / "asset.des3").string();
        std::string error;
        if (!JovTools::JovVisitorDesSerializer::SaveDocument(design, file, error))
            std::abort();
        return file;
    }();
    return path;
}

void BM_LoadFile(benchmark::State& state)
{
    const std::string& path = DesignPath();
    for (auto _ : state)
    {
        JovEntities::JovFactory factory;
        if (!JovFactoryHelpers::LoadFile(path, factory))
        {
            state.SkipWithError("LoadFile failed");
            break;
        }
        if (factory.GetAssemblies().empty() || factory.GetAssemblies().front()->GetSolids().empty())
        {
            state.SkipWithError(factory.GetAssemblies().empty() ? "no assembly" : "no solid");
            break;
        }
        benchmark::DoNotOptimize(factory.GetAssemblies().size());
    }
    state.SetLabel("row=open a design of 10^6 triangles;size=one asset;role=ref;name=LoadFile alone");
}
BENCHMARK(BM_LoadFile)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OpenDocumentFile(benchmark::State& state)
{
    const std::string& path = DesignPath();
    QMdiArea area;
    CJov3DDocManager manager(&area, nullptr);
    manager.AddStandardTemplates();
    for (auto _ : state)
    {
        CJov3DDoc* document = manager.OpenDocumentFile(path);
        if (document == nullptr || !document->HasSolids())
        {
            state.SkipWithError(document == nullptr ? "the open failed" : "the design has no solids");
            break;
        }
        // The window and its document go before the next open.
        state.PauseTiming();
        for (QMdiSubWindow* frame : area.subWindowList())
            delete frame;
        state.ResumeTiming();
    }
    state.SetLabel("row=open a design of 10^6 triangles;size=one asset;role=ours");
}
BENCHMARK(BM_OpenDocumentFile)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    CJov3DDoc::InstallProcessServices();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
