// Importing an HPGL plot of 10^6 PD pairs (ImportHpglFile: the conversion into the import buffer
// and the read of the buffer into the drawing) against hp2xx converting the same file to DXF in
// the same run. The goal is to be no slower than hp2xx. Bytes per second are the plot's size.
#include <Database/CSuperBase.h>
#include <Files/TextImporters.h>
#include <Database/CurrentBase.h>
#include <TestSupport/RunProcess.h>

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{
constexpr int kPairs = 1000000;

const std::string& Folder()
{
    static const std::string folder = [] {
        char name[] = "/tmp/TextImportBench.XXXXXX";
        const char* made = ::mkdtemp(name);
        const std::string path = made ? made : "/tmp";
        // The buffer and the (absent) settings files in the bench's own folder.
        ::setenv("XDG_CACHE_HOME", path.c_str(), 1);
        ::setenv("JOVGEOM_INSTALL_ROOT", path.c_str(), 1);
        return path;
    }();
    return folder;
}

// A walk of short strokes over a sheet of 1 m by 0.7 m, the pen lifted every 1000 pairs.
const std::string& Plot()
{
    static const std::string path = [] {
        const std::string p = Folder() + "/plot.plt";
        std::ofstream out(p, std::ios::binary);
        out << "IN;SP2;PU0,0;";
        uint32_t seed = 1;
        for (int i = 0; i < kPairs; ++i)
        {
            seed = seed * 1103515245u + 12345u;
            const int x = static_cast<int>((seed >> 8) % 40000), y = static_cast<int>((seed >> 4) % 28000);
            out << (i % 1000 == 0 ? "PU" : "PD") << x << "," << y << ";";
        }
        out << "\n";
        return p;
    }();
    return path;
}

void ImportHpgl(benchmark::State& state)
{
    const std::string& plot = Plot();
    for (auto _ : state)
    {
        CSuperBase db;
        GestBddAttachBase(&db);
        if (!ImportHpglFile(plot))
            state.SkipWithError("the import failed");
        state.PauseTiming();
        GestBddDetachBase();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(std::filesystem::file_size(plot)));
    state.SetLabel("row=HPGL import;size=10^6 PD pairs;role=ours;goal=1");
}
BENCHMARK(ImportHpgl)->Unit(benchmark::kMillisecond)->Iterations(3);

void Hp2xxToDxf(benchmark::State& state)
{
    const std::string& plot = Plot();
    const std::string dxf = Folder() + "/plot.dxf";
    for (auto _ : state)
    {
        std::string output;
        if (TestSupport::RunProcess({"hp2xx", "-t", "-m", "dxf", "-f", dxf, plot}, output) != 0)
            state.SkipWithError("hp2xx failed");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(std::filesystem::file_size(plot)));
    state.SetLabel("row=HPGL import;size=10^6 PD pairs;role=ref;name=hp2xx to DXF");
}
BENCHMARK(Hp2xxToDxf)->Unit(benchmark::kMillisecond)->Iterations(3);
} // namespace

BENCHMARK_MAIN();
