#pragma once

// For benchmark programs only (they link Google Benchmark): rows whose figures hold on a shared
// machine. One run of a row may be slowed by a third by the others' load, so every row is run
// several times, the repetitions of all rows shuffled into one another in one process, and each
// row reports the fastest of its repetitions (its "min" aggregate, which scripts/bench reads):
// load only ever adds time, and a ratio of two such minima does not hang on which of the two ran
// in a busier moment.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace TestSupport
{
constexpr int kBenchRepetitions = 7;

// The row repeated, each repetition running for at least minSeconds (the first one also finds
// how many iterations the others run), in wall time with all its threads, or in the time the
// benchmark sets itself when timedByItself.
inline benchmark::internal::Benchmark* Repeated(benchmark::internal::Benchmark* b, const double& minSeconds = 0.1,
                                                const bool& timedByItself = false)
{
    return (timedByItself ? b->UseManualTime() : b->UseRealTime())
        ->Unit(benchmark::kMillisecond)
        ->MinTime(minSeconds)
        ->Repetitions(kBenchRepetitions)
        ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
        ->ReportAggregatesOnly(true);
}

// Runs the registered benchmarks with their repetitions shuffled into one another unless the
// command line says otherwise (a flag given there comes later and wins); the exit status of main.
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
