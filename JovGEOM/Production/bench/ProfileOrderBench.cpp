// Ordering the members of a closed profile listed in shuffled order and random directions: a
// regular polygon of 100 to 50 000 segments, chained by the nearest free end found on a grid of
// the ends; the growth rows time ten times the polygon.
#include <Production/ProfileStructure.h>

#include <Compound/CBddProfil.h>
#include <Database/CBddSeg.h>
#include <Database/CListAsso.h>
#include <Database/CSuperBase.h>
#include <Output/LineType.h>
#include <Database/Associations.h>

#include <TestSupport/BenchGrowth.h>
#include <TestSupport/BenchRepetitions.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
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
    CListAsso members;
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
        members.Add(ASSO_ENT, side);
    }
    // The profile's list set once: added one by one, each addition copies the whole list.
    profile->SetAssoList(members);
    for (auto _ : state)
    {
        CListAsso list;
        list = profile->GetAssoList();
        benchmark::DoNotOptimize(OrderProfileMembers(list, profile));
    }
    state.SetComplexityN(n);
    // Two growth rows: within the caches, and across them (the members are reached in the chain's
    // order, which is not their order in memory).
    const std::string row = "profile order of a shuffled polygon";
    std::string label = TestSupport::GrowthLabel(row, "segments", n, 100, 1000);
    if (n == 10000)
        label = TestSupport::GrowthLabel(row, "segments", n, 1000, 10000);
    state.SetLabel(label);
}
// Repeated, its fastest run standing for it: a growth row is a ratio of two runs on a shared
// machine.
[[maybe_unused]] const bool registered = [] {
    TestSupport::Repeated(benchmark::RegisterBenchmark("OrderShuffledPolygon", OrderShuffledPolygon)
                              ->Arg(100)
                              ->Arg(1000)
                              ->Arg(5000)
                              ->Arg(10000)
                              ->Arg(50000));
    return true;
}();
} // namespace

BENCHMARK_MAIN();
