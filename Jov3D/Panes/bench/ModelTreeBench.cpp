// Deleting every solid of an assembly, one by one, with the model tree following the design
// against the same deletions with no listener, for 250, 1000 and 4000 solids, each run with the
// event loop turn that follows it; both again with the heap settled at the end (see below).
// Offscreen.
#include <Jov3DPanes/ModelTreeCtrl.h>

#include <Jov3D/Jov3DDoc.h>

#include <JovFactory/JovAssembly.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovShapeFoldable.h>
#include <JovFactory/JovSolid.h>

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace
{
// The heap's allocator defers the merging of small freed blocks until a large block is asked for
// or freed: whichever case does that first inside its timed part pays for the other frees too.
// The settled cases end both timed parts with the same large block, so that each pays for its own.
constexpr std::size_t kSettlingBlock = 64 * 1024;

void DeleteSolids(benchmark::State& state, bool withTree, bool settleHeap = false)
{
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state)
    {
        state.PauseTiming();
        auto tree = withTree ? std::make_unique<CModelTreeCtrl>() : nullptr;
        CJov3DDoc::SetModelTree(nullptr); // attached by hand below
        auto document = std::make_unique<CJov3DDoc>();
        JovEntities::JovFactory& design = document->GetFactory();
        JovEntities::JovShapeFoldable* shape = design.CreateNewShapeFoldable("Box", 1, false);
        JovEntities::JovAssembly* assembly = design.CreateNewAssembly();
        for (int i = 0; i < count; ++i)
            assembly->CreateNewSolid(shape);
        if (tree)
            design.AttachListener(tree.get());
        const std::vector<JovEntities::JovSolid*> solids = assembly->GetSolids();
        // What the building of the tree left, and the first measuring of its header's font: a
        // cost of each new widget here, paid once by the program's long-lived tree.
        QCoreApplication::processEvents();
        if (tree)
            tree->header()->minimumSectionSize();
        state.ResumeTiming();
        for (JovEntities::JovSolid* solid : solids)
            assembly->RemoveSolid(solid);
        // What the widget leaves for the event loop (its relayout, rows dropped in a batch) is
        // counted too.
        QCoreApplication::processEvents();
        if (settleHeap)
        {
            std::unique_ptr<char[]> block(new char[kSettlingBlock]);
            benchmark::DoNotOptimize(block.get());
        }
        state.PauseTiming();
        document.reset();
        tree.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(count);
}

void Sizes(benchmark::internal::Benchmark* run)
{
    run->Arg(250)->Arg(1000)->Arg(4000)->Iterations(10)->Unit(benchmark::kMillisecond)->Complexity();
}

void BM_DeleteSolidsNoListener(benchmark::State& state) { DeleteSolids(state, false); }
void BM_DeleteSolidsWithTree(benchmark::State& state) { DeleteSolids(state, true); }
void BM_DeleteSolidsNoListenerHeapSettled(benchmark::State& state) { DeleteSolids(state, false, true); }
void BM_DeleteSolidsWithTreeHeapSettled(benchmark::State& state) { DeleteSolids(state, true, true); }
} // namespace

BENCHMARK(BM_DeleteSolidsNoListener)->Apply(Sizes);
BENCHMARK(BM_DeleteSolidsWithTree)->Apply(Sizes);
BENCHMARK(BM_DeleteSolidsNoListenerHeapSettled)->Apply(Sizes);
BENCHMARK(BM_DeleteSolidsWithTreeHeapSettled)->Apply(Sizes);

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    CJov3DDoc::InstallProcessServices();
    // The process fills its font database and loads the header's font once, at the first
    // measuring of a header: before the runs, so that the first run does not carry it.
    {
        CModelTreeCtrl warm;
        QFontMetrics(warm.header()->font()).maxWidth();
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
