// Streaming a plot file to a pseudo-terminal with no pause: the bytes a second the port path
// itself allows, for a 1 MB plot in chunks of 80 (the default) and 4096 bytes. With the default
// pause of 500 ms after each chunk, the pace is 160 bytes a second whatever this figure is.
#include <Edit/PlotToPort.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <pty.h>
#include <string>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace
{
void BM_StreamToPty(benchmark::State& state)
{
    const std::filesystem::path plot =
        std::filesystem::temp_directory_path() / ("plot-bench-" + std::to_string(getpid()) + ".tra");
    const std::string line = "PU1000,2000;PD3000,4000;\n";
    {
        std::ofstream out(plot, std::ios::binary);
        for (size_t n = 0; n < (1u << 20); n += line.size())
            out << line;
    }
    const auto size = static_cast<int64_t>(std::filesystem::file_size(plot));
    int master = -1;
    int slave = -1;
    char name[256] = {};
    termios raw{};
    cfmakeraw(&raw);
    if (openpty(&master, &slave, name, &raw, nullptr) != 0)
    {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    std::thread reader([master] {
        char buffer[65536];
        while (::read(master, buffer, sizeof buffer) > 0)
        {
        }
    });
    PortStream stream;
    stream.chunkSize = static_cast<int32_t>(state.range(0));
    stream.pauseMs = 0;
    const PortSleeper none = [](int32_t) {};
    for (auto _ : state)
        benchmark::DoNotOptimize(StreamFileToPort(name, plot.string(), stream, none));
    state.SetBytesProcessed(state.iterations() * size);
    ::close(slave);
    reader.join();
    ::close(master);
    std::filesystem::remove(plot);
}
BENCHMARK(BM_StreamToPty)->Arg(80)->Arg(4096)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
} // namespace
BENCHMARK_MAIN();
