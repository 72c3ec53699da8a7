// The connection of the ends of a whole drawing: n segments as open squares of side 10 whose
// corners miss by 0.05, joined with a tolerance of 0.1. The pairs tried are those a grid holds
// near each end, so the time grows with n: the growth row times ten times the drawing against it,
// and the whole sheet has a budget of a second as a command. The drawing is built again outside
// the timing each round.
#include <Database/CBddSeg.h>
#include <Database/CListAsso.h>
#include <Database/CSuperBase.h>
#include <Edit/ConnectExtremities.h>
#include <Output/CEG.h>
#include <TestSupport/BenchGrowth.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

namespace
{
void Fill(CSuperBase& drawing, int64_t segments)
{
    const int64_t squares = segments / 4;
    const int64_t perRow = static_cast<int64_t>(std::ceil(std::sqrt(static_cast<double>(squares))));
    for (int64_t k = 0; k < squares; ++k)
    {
        const float x = 20.0f * static_cast<float>(k % perRow);
        const float y = 20.0f * static_cast<float>(k / perRow);
        // Each side 9.95 long, starting 0.05 past its corner.
        drawing.AddEntity(new CBddSeg(x + 5.025f, y, 0, 4.975f, 0, CListAsso(), 1, 1, 0, 0, 0));
        drawing.AddEntity(new CBddSeg(x + 10, y + 5.025f, 90, 4.975f, 0, CListAsso(), 1, 1, 0, 0, 0));
        drawing.AddEntity(new CBddSeg(x + 4.975f, y + 10, 180, 4.975f, 0, CListAsso(), 1, 1, 0, 0, 0));
        drawing.AddEntity(new CBddSeg(x, y + 4.975f, 270, 4.975f, 0, CListAsso(), 1, 1, 0, 0, 0));
    }
}

void BM_ConnectExtremities(benchmark::State& state)
{
    CEG engine;
    for (auto _ : state)
    {
        state.PauseTiming();
        auto drawing = std::make_unique<CSuperBase>();
        Fill(*drawing, state.range(0));
        state.ResumeTiming();
        benchmark::DoNotOptimize(GConnecterExtremites(nullptr, &engine, drawing.get(), 0.1f));
        state.PauseTiming();
        drawing.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
    std::string label = TestSupport::GrowthLabel("connect ends", "segments", state.range(0), 20000, 200000);
    if (state.range(0) == 200000)
        label += "|row=connect ends, a whole sheet;size=200000 segments;role=ours;budget=1";
    state.SetLabel(label);
}
BENCHMARK(BM_ConnectExtremities)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(3);
} // namespace

BENCHMARK_MAIN();
