// Opening a ".des3" that holds one asset of 10^6 triangles through the document manager (the
// template choice, the document and its assembly window) against one JovFactoryHelpers::LoadFile
// of the same file. Offscreen: the windows are made but never painted.
#include <Jov3DFrames/Jov3DDocManager.h>

#include <Jov3D/Jov3DDoc.h>

#include "AssetDesign.h"

#include <JovMFCUtilities/JovFactoryHelpers.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
using AssetDesign::Path;

void BM_LoadFile(benchmark::State& state)
{
    const std::string& path = Path();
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
    const std::string& path = Path();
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
