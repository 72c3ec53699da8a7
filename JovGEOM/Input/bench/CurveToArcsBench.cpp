// Turning 1000 NURBS curves of a drawing into arcs and segments, as the whole-drawing conversion
// does: wavy rational cubics of three spans, 50 long, at the default step (50, the minimum of
// four steps per curve) and at steps of 5 and 1. The work grows with the steps per curve (two
// evaluations each, plus the length and the single-circle test); the counter gives the entities
// made per curve.
#include <Compound/CBddNurbs.h>
#include <Database/CListAsso.h>
#include <Database/CSuperBase.h>
#include <Database/CBezierConfig.h>
#include <Input/CurvesToArcs.h>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{
constexpr int32_t kCurves = 1000;

void FillDrawing(CSuperBase& drawing)
{
    for (int32_t i = 0; i < kCurves; ++i)
    {
        const float x = static_cast<float>(i % 40) * 60.0f;
        const float y = static_cast<float>(i / 40) * 60.0f;
        const std::vector<CJovPoint> points = {{x, y},           {x + 10, y + 20}, {x + 20, y - 20},
                                               {x + 30, y + 20}, {x + 40, y - 20}, {x + 50, y}};
        drawing.AddEntity(
            new CBddNurbs(3, points, {0, 0, 0, 0, 1, 2, 3, 3, 3, 3}, {1, 1, 2, 1, 1, 1}, 0, CListAsso(), 1, 1, 1));
    }
}

void BM_CurvesToArcs(benchmark::State& state)
{
    CBezierConfig& settings = GetBezierConfig();
    const CBezierConfig saved = settings;
    settings.LengthStep = static_cast<double>(state.range(0));
    int64_t made = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        auto drawing = std::make_unique<CSuperBase>();
        FillDrawing(*drawing);
        state.ResumeTiming();
        benchmark::DoNotOptimize(GestBddCurvesToArcs(drawing.get(), drawing.get(), nullptr, nullptr));
        state.PauseTiming();
        made = drawing->GetCount() - kCurves;
        drawing.reset();
        state.ResumeTiming();
    }
    settings = saved;
    state.SetItemsProcessed(state.iterations() * kCurves);
    state.counters["entities per curve"] = static_cast<double>(made) / kCurves;
}
BENCHMARK(BM_CurvesToArcs)->Arg(50)->Arg(5)->Arg(1)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
