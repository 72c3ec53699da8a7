#pragma once

// For benchmark programs only (they link Google Benchmark): rows that stand on a shared machine.
// A row runs several repetitions and reports its fastest (its "min" aggregate, which scripts/bench
// reads): load only ever adds time. The repetitions of all rows are shuffled into one another, so
// that no row runs all of its repetitions in one busy moment.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace TestSupport
{
// Reports only the aggregates of b's repetitions, among them their minimum ("min").
inline benchmark::internal::Benchmark* RepeatedKeepingFastest(benchmark::internal::Benchmark* b, const int repetitions)
{
    return b->Repetitions(repetitions)
        ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
        ->ReportAggregatesOnly(true);
}

constexpr int kBenchRepetitions = 7;

// The row repeated kBenchRepetitions times, each repetition running for at least minSeconds (the
// first one also finds how many iterations the others run), in wall time with all its threads, or
// in the time the benchmark sets itself when timedByItself.
inline benchmark::internal::Benchmark* Repeated(benchmark::internal::Benchmark* b, const double& minSeconds = 0.1,
                                                const bool& timedByItself = false)
{
    return RepeatedKeepingFastest(
        (timedByItself ? b->UseManualTime() : b->UseRealTime())->Unit(benchmark::kMillisecond)->MinTime(minSeconds),
        kBenchRepetitions);
}

// Seconds that work takes.
template <class Work>
double SecondsOf(Work&& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Both sides of a row in each iteration of a benchmark that uses manual time, one right after the
// other and the first of them in turn (from one repetition to the next too), so that the two times
// of an iteration see the same load of the machine. ours() and other() return the seconds of what
// they time: ours is the iteration's time, the other's mean goes in the named counter.
template <class Ours, class Other>
void TimePaired(benchmark::State& state, const std::string& counter, Ours&& ours, Other&& other)
{
    static bool otherFirst = true;
    double otherSeconds = 0.0;
    for (auto _ : state)
    {
        if (otherFirst)
            otherSeconds += other();
        state.SetIterationTime(ours());
        if (!otherFirst)
            otherSeconds += other();
        otherFirst = !otherFirst;
    }
    state.counters[counter] = state.iterations() > 0 ? otherSeconds / static_cast<double>(state.iterations()) : 0.0;
}

// Runs the registered benchmarks, their repetitions shuffled unless the command line says
// otherwise (a flag given there comes later and wins). The exit status of main.
inline int RunShuffled(int argc, char** argv)
{
    std::vector<char*> args(argv, argv + argc);
    static char interleaved[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + (argc > 0 ? 1 : 0), interleaved);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
} // namespace TestSupport
