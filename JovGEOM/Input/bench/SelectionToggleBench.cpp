// Toggling a whole drawing into the current selection and out again, as a window selection over
// everything does twice, against the same pointers put into and taken out of a hash set. The
// third run is the same toggles through a bounded list, which its own index keeps linear (it was
// searched from the head, quadratic in the drawing): its growth row times ten times the drawing.
#include <Database/CBdd.h>
#include <Database/CCurrentSelect.h>
#include <Database/CListSelect.h>

#include <TestSupport/BenchGrowth.h>
#include <TestSupport/BenchRepetitions.h>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace
{
std::vector<std::unique_ptr<CBdd>> Drawing(int64_t n)
{
    std::vector<std::unique_ptr<CBdd>> entities;
    entities.reserve(static_cast<std::size_t>(n));
    for (int64_t i = 0; i < n; ++i)
        entities.push_back(std::make_unique<CBdd>(1));
    return entities;
}
} // namespace

static void BM_ToggleDrawingIntoCurrentSelection(benchmark::State& state)
{
    const auto drawing = Drawing(state.range(0));
    for (auto _ : state)
    {
        CCurrentSelect selection(1, 10, 1, 1);
        for (const auto& e : drawing)
            selection.Toggle(e.get(), 1);
        selection.Compact();
        if (selection.GetCount() != state.range(0))
            state.SkipWithError("not everything was selected");
        for (const auto& e : drawing)
            selection.Toggle(e.get(), 1);
        selection.Compact();
        if (selection.GetCount() != 0 || drawing.front()->IsMarked())
            state.SkipWithError("something stayed selected");
    }
    state.SetComplexityN(state.range(0));
    state.SetLabel("row=selection toggle of the drawing;size=" + std::to_string(state.range(0)) +
                   " entities;role=ours");
}
BENCHMARK(BM_ToggleDrawingIntoCurrentSelection)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(15000)
    ->Arg(60000)
    ->Complexity()
    ->Unit(benchmark::kMicrosecond);

static void BM_ToggleDrawingIntoHashSet(benchmark::State& state)
{
    const auto drawing = Drawing(state.range(0));
    const auto toggle = [](std::unordered_set<CBdd*>& set, CBdd* e) {
        const auto [at, inserted] = set.insert(e);
        if (!inserted)
            set.erase(at);
        e->SetMarked(inserted ? 1 : 0);
    };
    for (auto _ : state)
    {
        std::unordered_set<CBdd*> set;
        for (const auto& e : drawing)
            toggle(set, e.get());
        if (static_cast<int64_t>(set.size()) != state.range(0))
            state.SkipWithError("not everything was selected");
        for (const auto& e : drawing)
            toggle(set, e.get());
        if (!set.empty())
            state.SkipWithError("something stayed selected");
    }
    state.SetComplexityN(state.range(0));
    state.SetLabel("row=selection toggle of the drawing;size=" + std::to_string(state.range(0)) +
                   " entities;role=ref;name=hash set");
}
BENCHMARK(BM_ToggleDrawingIntoHashSet)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(15000)
    ->Arg(60000)
    ->Complexity()
    ->Unit(benchmark::kMicrosecond);

// A bounded list: the same toggles through it.
static void BM_ToggleDrawingThroughABoundedList(benchmark::State& state)
{
    const auto drawing = Drawing(state.range(0));
    const int32_t capacity = static_cast<int32_t>(state.range(0));
    for (auto _ : state)
    {
        CListSelect list(capacity);
        for (int pass = 0; pass < 2; ++pass)
        {
            for (const auto& e : drawing)
            {
                if (CListSelectELT* entry = list.FindElement(e.get()))
                    list.MarkForRemoval(entry);
                else
                    list.Append(e.get());
            }
            list.Compact();
        }
        if (list.GetCount() != 0)
            state.SkipWithError("something stayed selected");
    }
    state.SetComplexityN(state.range(0));
    state.SetLabel(TestSupport::GrowthLabel("toggle through a bounded list", "entities", state.range(0), 1500, 15000));
}
// Repeated, its fastest run standing for it: a growth row is a ratio of two runs on a shared
// machine.
[[maybe_unused]] static const bool boundedListRegistered = [] {
    TestSupport::Repeated(
        benchmark::RegisterBenchmark("BM_ToggleDrawingThroughABoundedList", BM_ToggleDrawingThroughABoundedList)
            ->Arg(1500)
            ->Arg(15000)
            ->Arg(150000));
    return true;
}();

BENCHMARK_MAIN();
