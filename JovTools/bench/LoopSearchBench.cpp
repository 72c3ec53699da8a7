// Collecting the face loops of a board as the topology builder does before it matches
// patterns: every face searched with the number of faces as the longest loop, the loops merged.
// On a crease grid of n x n crossings every crossing closes a loop of four faces.
#include <TestSupport/FoldBoard.h>

#include <JovFactory/JovLoopCollector.h>

#include <benchmark/benchmark.h>

static void BM_CollectGridLoops(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const auto grid = TestSupport::FoldBoard::CreaseGrid(n);
    const unsigned int count = static_cast<unsigned int>(grid->Faces().size());
    for (auto _ : state)
    {
        JovEntities::JovLoopCollector collector;
        for (const auto& face : grid->Faces())
            collector.Add(face->GetFaceLoops(count));
        if (collector.GetNoLoops() != static_cast<unsigned int>(n * n))
            state.SkipWithError("wrong number of loops");
        benchmark::DoNotOptimize(collector);
    }
    state.counters["faces"] = count;
}
BENCHMARK(BM_CollectGridLoops)->DenseRange(4, 12, 1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
