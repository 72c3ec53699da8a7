// Reading an ezdxf-made drawing of 200k LINE, 20k LWPOLYLINE with bulges and 1k SPLINE: the direct
// route (DxfReadDirect into a database), the conversion route (DxfConvert into the import buffer,
// without reading it back), and dxflib's parse of the same file with an empty adapter, the floor
// the direct route is held to (within 1.5 times). The database's teardown is left out of the
// timing. ezdxf's own read of the file is printed once as a peer (Python, not comparable line for
// line).
#include <Database/CSuperBase.h>
#include <Files/DxfReader.h>
#include <Database/CurrentBase.h>
#include <TestSupport/RunProcess.h>

#include <benchmark/benchmark.h>
#include <dxflib/dl_creationadapter.h>
#include <dxflib/dl_dxf.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace
{
const std::string& Folder()
{
    static const std::string folder = [] {
        char name[] = "/tmp/DxfReaderBench.XXXXXX";
        const char* made = ::mkdtemp(name);
        ::setenv("XDG_CACHE_HOME", made ? made : "/tmp", 1);
        ::setenv("JOVGEOM_INSTALL_ROOT", made ? made : "/tmp", 1);
        return std::string(made ? made : "/tmp");
    }();
    return folder;
}

const std::string& Drawing()
{
    static const std::string path = [] {
        const std::string file = Folder() + "/drawing.dxf";
        std::string seconds;
        if (TestSupport::RunProcess(
                {TestSupport::Python3(), JOVGEOM_SOURCE_DIR "/Files/tests/data/dxf_bench_drawing.py", file, "--read"},
                seconds) != 0)
        {
            std::fprintf(stderr, "ezdxf could not write the drawing (scripts/setup: python3-ezdxf)\n%s",
                         seconds.c_str());
            std::exit(1);
        }
        while (!seconds.empty() && (seconds.back() == '\n' || seconds.back() == '\r'))
            seconds.pop_back();
        std::fprintf(stderr, "ezdxf reads the drawing in %s s\n", seconds.c_str());
        return file;
    }();
    return path;
}

void SetBytes(benchmark::State& state)
{
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(std::filesystem::file_size(Drawing())));
}

void BM_DxfReadDirect(benchmark::State& state)
{
    const std::string& path = Drawing();
    for (auto _ : state)
    {
        auto db = std::make_unique<CSuperBase>();
        GestBddAttachBase(db.get());
        benchmark::DoNotOptimize(DxfReadDirect(path, 1, 1.0f));
        GestBddDetachBase();
        state.PauseTiming();
        db.reset();
        state.ResumeTiming();
    }
    SetBytes(state);
    state.SetLabel("row=2D DXF read, direct route;size=221k entities;role=ours;goal=1.5");
}
BENCHMARK(BM_DxfReadDirect)->Unit(benchmark::kMillisecond);

void BM_DxfConvert(benchmark::State& state)
{
    const std::string& path = Drawing();
    for (auto _ : state)
        benchmark::DoNotOptimize(DxfConvert(path, 1, 1.0f));
    SetBytes(state);
}
BENCHMARK(BM_DxfConvert)->Unit(benchmark::kMillisecond);

void BM_DxflibEmptyAdapter(benchmark::State& state)
{
    const std::string& path = Drawing();
    for (auto _ : state)
    {
        DL_CreationAdapter adapter;
        DL_Dxf parser;
        benchmark::DoNotOptimize(parser.in(path, &adapter));
    }
    SetBytes(state);
    state.SetLabel("row=2D DXF read, direct route;size=221k entities;role=ref;name=dxflib parse, empty adapter");
}
BENCHMARK(BM_DxflibEmptyAdapter)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
