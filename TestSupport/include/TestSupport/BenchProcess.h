#pragma once

// For benchmark programs only (they link Google Benchmark): a peer program timed as one run per
// iteration.
#include <TestSupport/RunProcess.h>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

namespace TestSupport
{
// Runs argv once per iteration, failing the benchmark when it fails; the size of output, when
// named and written, becomes the counter "MB".
inline void RunProcessPerIteration(benchmark::State& state, const std::vector<std::string>& argv,
                                   const std::string& output)
{
    std::string log;
    for (auto _ : state)
        if (RunProcess(argv, log) != 0)
            state.SkipWithError((argv.front() + " failed: " + log).c_str());
    if (!output.empty() && std::filesystem::exists(output))
        state.counters["MB"] = std::filesystem::file_size(output) / 1e6;
}
} // namespace TestSupport
