// Deleting every solid of an assembly, one by one, with the model tree following the design
// against the same deletions with no listener, for 250, 1000 and 4000 solids, each run with the
// event loop turn that follows it; both again with the heap settled at the end (see below).
// Offscreen. Each case declares its row of the table scripts/bench prints.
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
}

const std::string kRow = "delete solids, model tree following";

std::string Size(const benchmark::State& state) { return ";size=" + std::to_string(state.range(0)) + " solids"; }

// The rows of the table scripts/bench prints: the tree's deletions against the same deletions
// with no listener, both settled or both not; and the settled ones growing linearly.
void BM_DeleteSolidsNoListener(benchmark::State& state)
{
    DeleteSolids(state, false);
    state.SetLabel("row=" + kRow + ", heap not settled" + Size(state) +
                   ";role=ref;name=the same deletions, no listener");
}
void BM_DeleteSolidsWithTree(benchmark::State& state)
{
    DeleteSolids(state, true);
    state.SetLabel("row=" + kRow + ", heap not settled" + Size(state) + ";role=ours;goal=2");
}
void BM_DeleteSolidsNoListenerHeapSettled(benchmark::State& state)
{
    DeleteSolids(state, false, true);
    state.SetLabel("row=" + kRow + Size(state) + ";role=ref;name=the same deletions, no listener");
}
void BM_DeleteSolidsWithTreeHeapSettled(benchmark::State& state)
{
    DeleteSolids(state, true, true);
    std::string label = "row=" + kRow + Size(state) + ";role=ours;goal=2";
    // Four times the solids, about four times the time.
    if (state.range(0) == 4000)
        label += "|row=" + kRow + ", growth;size=4000 against 1000 solids;role=ours;vs=" + kRow +
                 ";vssize=1000 solids;goal=4";
    state.SetLabel(label);
}

// Registered in code: each reference runs just before the case it is compared with.
[[maybe_unused]] const bool kRegistered = [] {
    for (const int64_t n : {250, 1000, 4000})
        for (const auto& [name, f] :
             {std::make_pair("BM_DeleteSolidsNoListener", BM_DeleteSolidsNoListener),
              std::make_pair("BM_DeleteSolidsWithTree", BM_DeleteSolidsWithTree),
              std::make_pair("BM_DeleteSolidsNoListenerHeapSettled", BM_DeleteSolidsNoListenerHeapSettled),
              std::make_pair("BM_DeleteSolidsWithTreeHeapSettled", BM_DeleteSolidsWithTreeHeapSettled)})
            benchmark::RegisterBenchmark(name, f)->Arg(n)->Iterations(10)->Unit(benchmark::kMillisecond);
    return true;
}();
} // namespace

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
