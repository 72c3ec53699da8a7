// A DXF export of 100k segments and arcs (named layers), with the file flushed after every
// record as exports write it and without, against ezdxf writing the same entities. ezdxf's
// figure is the whole run of its script (interpreter start and import included); the script
// also reports the time of building and saving alone as "ezdxf_inner_ms".
#include <Output/DxfWriter.h>
#include <Output/OutputDeviceCode.h>
#include <Output/OutputFile.h>
#include <Output/PlotSetup.h>

#include <TestSupport/RunProcess.h>
#include <TestSupport/ScopedTempDir.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{
constexpr int kPairs = 50000; // segments and arcs each

TestSupport::ScopedTempDir& Dir()
{
    static TestSupport::ScopedTempDir dir;
    return dir;
}

// Entity i of the drawing: a segment and an arc on a grid, line types 1 to 13 in turn.
void Export(const std::filesystem::path& path)
{
    float box[4] = {0, 0, 2500, 2000};
    OutputOpenFile(path);
    OutputBegin(box, 5);
    for (int i = 0; i < kPairs; ++i)
    {
        const float x = static_cast<float>(i % 250) * 10.0f;
        const float y = static_cast<float>(i / 250) * 10.0f;
        const int32_t pen = 1 + i % 13;
        DxfLine(x, y, x + 7.5f, y + 3.25f, pen);
        const float r = 2.0f + static_cast<float>(i % 7) * 0.25f;
        DxfArc(x + 5, y + 5, x + 5 + r, y + 5, x + 5, y + 5 + r, 90.0f + static_cast<float>(i % 180), pen);
    }
    OutputEnd(5);
    if (!OutputCloseFile())
        std::abort();
}

void BM_OurDxf(benchmark::State& state)
{
    const auto path = Dir().Path() / "ours.dxf";
    SetOutputFlushEachRecord(static_cast<int32_t>(state.range(0)));
    for (auto _ : state)
        Export(path);
    SetOutputFlushEachRecord(1);
    state.counters["entities"] = 2 * kPairs;
    state.counters["MB"] = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
    state.SetLabel(std::string("row=DXF export, ") + (state.range(0) ? "flushed per record" : "unflushed") +
                   ";size=100k segments and arcs;role=ours");
}

void BM_Ezdxf(benchmark::State& state)
{
    const auto script = Dir().Path() / "ezdxf_write.py";
    std::ofstream(script) << R"(import sys, time
import ezdxf
start = time.perf_counter()
doc = ezdxf.new("R12")
msp = doc.modelspace()
layers = ["Cut", "Perfo-Crease", "Construction", "Perfo", "Half-Cut", "Crease", "Axis", "Dimension",
          "Reverted-Crease", "Anti-Cut", "Stripping", "Text", "Area"]
for name in layers:
    doc.layers.add(name)
for i in range()" << kPairs
                          << R"():
    x = (i % 250) * 10.0
    y = (i // 250) * 10.0
    layer = layers[i % 13]
    msp.add_line((x, y), (x + 7.5, y + 3.25), dxfattribs={"layer": layer})
    r = 2.0 + (i % 7) * 0.25
    msp.add_arc((x + 5, y + 5), r, 0.0, 90.0 + (i % 180), dxfattribs={"layer": layer})
doc.saveas(sys.argv[1])
print("%.1f" % ((time.perf_counter() - start) * 1000.0))
)";
    const auto out = Dir().Path() / "ezdxf.dxf";
    std::string output;
    for (auto _ : state)
        if (TestSupport::RunProcess({TestSupport::Python3(), script.string(), out.string()}, output) != 0)
            state.SkipWithError("ezdxf failed");
    state.counters["ezdxf_inner_ms"] = std::atof(output.c_str());
    if (std::filesystem::exists(out))
        state.counters["MB"] = static_cast<double>(std::filesystem::file_size(out)) / 1e6;
    state.SetLabel("row=DXF export, flushed per record;size=100k segments and arcs;role=ref;name=ezdxf, interpreter "
                   "start included|row=DXF export, unflushed;size=100k segments and arcs;role=ref;name=ezdxf, "
                   "interpreter start included");
}
} // namespace

BENCHMARK(BM_OurDxf)->Arg(1)->Arg(0)->ArgName("flush")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Ezdxf)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();
