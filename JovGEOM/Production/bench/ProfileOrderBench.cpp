// Ordering the members of a closed profile listed in shuffled order and random directions: a
// regular polygon of 100 to 5000 segments, chained by the nearest free end.
#include <Production/ProfileStructure.h>

#include <Compound/CBddProfil.h>
#include <Database/CBddSeg.h>
#include <Database/CListAsso.h>
#include <Database/CSuperBase.h>
#include <Output/LineType.h>
#include <Database/Associations.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace
{
void OrderShuffledPolygon(benchmark::State& state)
{
    const auto n = static_cast<int32_t>(state.range(0));
    CSuperBase db;
    auto* profile = new CBddProfil(1, 0, 0, 0, 100, 0, CListAsso(), 1, LineTypes::Cut, 0);
    db.AddEntity(profile);
    std::mt19937 random(7);
    std::vector<int32_t> order(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i)
        order[static_cast<size_t>(i)] = i;
    std::shuffle(order.begin(), order.end(), random);
    for (const int32_t i : order)
    {
        const double a = 2.0 * M_PI * i / n, b = 2.0 * M_PI * (i + 1) / n;
        double x1 = 1000.0 * std::cos(a), y1 = 1000.0 * std::sin(a);
        double x2 = 1000.0 * std::cos(b), y2 = 1000.0 * std::sin(b);
        if (random() % 2)
        {
            std::swap(x1, x2);
            std::swap(y1, y2);
        }
        const auto angle = static_cast<float>(std::atan2(y2 - y1, x2 - x1) * 180.0 / M_PI);
        const auto half = static_cast<float>(std::hypot(x2 - x1, y2 - y1) / 2.0);
        auto* side = new CBddSeg(static_cast<float>((x1 + x2) / 2), static_cast<float>((y1 + y2) / 2), angle, half, 0,
                                 CListAsso(), 1, LineTypes::Cut, 0, -1, -1);
        db.AddEntity(side);
        GestBddAddAssociation(profile, ASSO_PROFIL, side);
        GestBddAddAssociation(side, ASSO_ENT, profile);
    }
    for (auto _ : state)
    {
        CListAsso list;
        list = profile->GetAssoList();
        benchmark::DoNotOptimize(OrderProfileMembers(list, profile));
    }
    state.SetComplexityN(n);
}
BENCHMARK(OrderShuffledPolygon)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond)->Complexity();
} // namespace

BENCHMARK_MAIN();
