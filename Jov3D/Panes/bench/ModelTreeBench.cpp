// Deleting every solid of an assembly, one by one, with the model tree following the design
// against the same deletions with no listener, for 250, 1000 and 4000 solids, each run with the
// event loop turn that follows it; both again with the heap settled at the end (see below); and
// the settled deletions with the tree at 4000 solids against 1000 (growth). Offscreen. Each case
// declares its rows of the table scripts/bench prints.
//
// Both sides of a row are timed in the same iteration, one right after the other and the first of
// them in turn, so that the two times of an iteration see the same load of the machine: ours is
// the iteration's time, the reference's goes in a counter. Every row runs several repetitions,
// shuffled into one another in this one process, and reports its fastest repetition (its "min"
// aggregate, which scripts/bench reads, for our time and the counter alike): load only ever adds
// time.
#include <Jov3DPanes/ModelTreeCtrl.h>

#include <Jov3D/Jov3DDoc.h>

#include <TestSupport/BenchRepetitions.h>

#include <JovFactory/JovAssembly.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovShapeFoldable.h>
#include <JovFactory/JovSolid.h>

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The heap's allocator defers the merging of small freed blocks until a large block is asked for
// or freed: whichever deletion does that first pays for the frees before it too. So every timed
// part starts on a settled heap, and the settled cases end it with the same large block, so that
// each pays for its own frees.
constexpr std::size_t kSettlingBlock = 64 * 1024;

void SettleHeap()
{
    std::unique_ptr<char[]> block(new char[kSettlingBlock]);
    benchmark::DoNotOptimize(block.get());
}

// A document with one assembly of count solids, followed by a tree or by no one.
struct Design
{
    Design(const int count, const bool withTree)
    {
        if (withTree)
            tree = std::make_unique<CModelTreeCtrl>();
        CJov3DDoc::SetModelTree(nullptr); // attached by hand below
        document = std::make_unique<CJov3DDoc>();
        JovEntities::JovFactory& design = document->GetFactory();
        JovEntities::JovShapeFoldable* shape = design.CreateNewShapeFoldable("Box", 1, false);
        assembly = design.CreateNewAssembly();
        for (int i = 0; i < count; ++i)
            assembly->CreateNewSolid(shape);
        if (tree)
            design.AttachListener(tree.get());
        solids = assembly->GetSolids();
        // What the building of the tree left, and the first measuring of its header's font: a
        // cost of each new widget here, paid once by the program's long-lived tree.
        QCoreApplication::processEvents();
        if (tree)
            tree->header()->minimumSectionSize();
    }
    ~Design()
    {
        document.reset();
        tree.reset();
    }

    // Seconds to delete every solid, with what the widget leaves for the event loop (its
    // relayout, rows dropped in a batch).
    double Delete(const bool settleAtEnd)
    {
        SettleHeap();
        return TestSupport::SecondsOf([&] {
            for (JovEntities::JovSolid* solid : solids)
                assembly->RemoveSolid(solid);
            QCoreApplication::processEvents();
            if (settleAtEnd)
                SettleHeap();
        });
    }

    std::unique_ptr<CModelTreeCtrl> tree;
    std::unique_ptr<CJov3DDoc> document;
    JovEntities::JovAssembly* assembly = nullptr;
    std::vector<JovEntities::JovSolid*> solids;
};

// Ours and its reference, each made right before it is timed (untimed: both start their
// deletions as warm as the other) and deleted after, paired; the reference's mean goes in the
// counter ref_s.
void Paired(benchmark::State& state, const int oursCount, const int refCount, const bool refWithTree,
            const bool settleAtEnd)
{
    const auto deletion = [settleAtEnd](const int count, const bool withTree) {
        return [=] { return Design(count, withTree).Delete(settleAtEnd); };
    };
    TestSupport::TimePaired(state, "ref_s", deletion(oursCount, true), deletion(refCount, refWithTree));
}

const std::string kRow = "delete solids, model tree following";

std::string Size(const benchmark::State& state) { return ";size=" + std::to_string(state.range(0)) + " solids"; }

// The tree's deletions against the same deletions with no listener, both settled or both not.
void BM_DeleteSolidsWithTree(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const bool settled = state.range(1) != 0;
    Paired(state, count, count, false, settled);
    state.SetLabel("row=" + kRow + (settled ? "" : ", heap not settled") + Size(state) +
                   ";role=ours;refcounter=ref_s;name=the same deletions, no listener, alongside;goal=2");
}

// Four times the solids, about four times the time: the settled deletions with the tree at 4000
// solids against 1000.
void BM_DeleteSolidsWithTreeGrowth(benchmark::State& state)
{
    Paired(state, 4000, 1000, true, true);
    state.SetLabel("row=" + kRow +
                   ", growth;size=4000 against 1000 solids;role=ours;refcounter=ref_s;name=ours at 1000 solids, "
                   "alongside;goal=4");
}

// Repetitions of each row and the iterations of each (a design is made for every deletion, which
// takes longer than the deletion itself).
constexpr int kRepetitions = 7;

benchmark::internal::Benchmark* Repeated(benchmark::internal::Benchmark* b, const int iterations)
{
    return TestSupport::RepeatedKeepingFastest(
        b->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(iterations), kRepetitions);
}

[[maybe_unused]] const bool kRegistered = [] {
    for (const int64_t n : {250, 1000, 4000})
        for (const int64_t settled : {0, 1})
            Repeated(benchmark::RegisterBenchmark("BM_DeleteSolidsWithTree", BM_DeleteSolidsWithTree)
                         ->Args({n, settled})
                         ->ArgNames({"solids", "settled"}),
                     n >= 4000 ? 6 : 20);
    Repeated(benchmark::RegisterBenchmark("BM_DeleteSolidsWithTreeGrowth", BM_DeleteSolidsWithTreeGrowth), 6);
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
    return TestSupport::RunShuffled(argc, argv);
}
