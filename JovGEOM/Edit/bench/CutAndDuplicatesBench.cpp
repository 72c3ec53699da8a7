// Cutting at intersections and deleting duplicates on large drawings: random segments of length 20
// over a square whose side grows with the count (a constant density; the pieces made are counted),
// cut whole; and collinear pieces on 100 lines, a third of them overlapping their neighbours,
// merged by the command (the drawing's destruction timed with it). Both should grow a little
// faster than the count, never with its square.
#include <Database/CBddSeg.h>
#include <Database/CListAsso.h>
#include <Database/CSuperBase.h>
#include <Edit/CutAtIntersections.h>
#include <Edit/DeleteDuplicates.h>
#include <Geometry/MathFunctions.h>
#include <Database/CListe.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace
{
CBddSeg* Seg(float x1, float y1, float x2, float y2)
{
    auto* s = new CBddSeg(0, 0, 0, 1, 0, CListAsso(), 0, LineTypes::Crease, 0, 0, 0);
    s->SetFromEnds(x1, y1, x2, y2);
    return s;
}

void Cut(benchmark::State& state)
{
    const auto n = static_cast<int>(state.range(0));
    const float side = 20.0f * std::sqrt(static_cast<float>(n));
    std::int64_t pieces = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        std::mt19937 random(5);
        std::uniform_real_distribution<float> at(0.0f, side), turn(0.0f, 360.0f);
        std::vector<std::unique_ptr<CBdd>> held;
        CListe input, output;
        for (int i = 0; i < n; ++i)
        {
            const float x = at(random), y = at(random), a = turn(random);
            held.emplace_back(Seg(x, y, x + 20.0f * CosDegF(a), y + 20.0f * SinDegF(a)));
            input.AddReference(held.back().get());
        }
        state.ResumeTiming();
        benchmark::DoNotOptimize(CutEntitiesAtIntersections(&input, &output));
        state.PauseTiming();
        pieces = output.GetCount();
        for (int32_t k = 1; k <= output.GetCount(); ++k)
            delete output.GetEntityAt(k);
        output.RemoveAll();
        input.RemoveAll();
        state.ResumeTiming();
    }
    state.counters["pieces"] = static_cast<double>(pieces);
    state.SetComplexityN(n);
}

void DeleteDuplicates(benchmark::State& state)
{
    const auto n = static_cast<int>(state.range(0));
    for (auto _ : state)
    {
        state.PauseTiming();
        CSuperBase db;
        std::mt19937 random(9);
        std::uniform_real_distribution<float> chance(0.0f, 1.0f);
        const int perLine = n / 100;
        for (int line = 0; line < 100; ++line)
            for (int i = 0; i < perLine; ++i)
            {
                // Pieces of 10 every 10 units; a third reach 4 units into the next one.
                const float x = 10.0f * static_cast<float>(i);
                const float y = 5.0f * static_cast<float>(line);
                db.AddEntity(Seg(x, y, x + (chance(random) < 0.3f ? 14.0f : 10.0f), y));
            }
        state.ResumeTiming();
        benchmark::DoNotOptimize(GSupprEntDoubles(nullptr, nullptr, &db, 0.03f));
    }
    state.SetComplexityN(n);
}
} // namespace

BENCHMARK(Cut)->Arg(2000)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(DeleteDuplicates)->Arg(20000)->Arg(80000)->Unit(benchmark::kMillisecond)->Complexity();

BENCHMARK_MAIN();
