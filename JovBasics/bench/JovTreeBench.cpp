// Cleaning step-and-repeat carton sheets, against shapely's unary_union + linemerge of the same
// strokes timed in the same run (counter shapely_s).
#include <JovBasics/JovTree.h>

#include <Journal/CGlobalLog.h>
#include <TestSupport/CartonDieLine.h>
#include <TestSupport/RunProcess.h>
#include <TestSupport/ScopedTempDir.h>

#include <benchmark/benchmark.h>

#include <fstream>
#include <locale>

namespace
{
constexpr double kTolerance = 0.001;

double ShapelySeconds(const std::vector<TestSupport::DieLineStroke>& strokes)
{
    TestSupport::ScopedTempDir dir;
    const auto input = dir.Path() / "strokes.txt";
    const auto answer = dir.Path() / "seconds.txt";
    {
        std::ofstream out(input);
        out.imbue(std::locale::classic());
        out.precision(17);
        for (const auto& s : strokes)
            out << s.x1 << " " << s.y1 << " " << s.x2 << " " << s.y2 << " " << int(s.type) << "\n";
    }
    if (TestSupport::RunShapely(JOV_BENCH_DIR "/shapely_dieline_bench.py", {input.string(), answer.string()}) != 0)
        return -1;
    std::ifstream in(answer);
    in.imbue(std::locale::classic());
    double seconds = -1;
    in >> seconds;
    return seconds;
}

void BM_JovTreeBuild(benchmark::State& state)
{
    const auto strokes =
        TestSupport::CartonDieLine::SheetOfAtLeast(static_cast<std::size_t>(state.range(0)), kTolerance, 1);
    unsigned int kept = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        JovBasics::JovTree tree;
        for (const auto& s : strokes)
            tree.InsertSegment(Segment_2(Point_2(s.x1, s.y1), Point_2(s.x2, s.y2)), s.type);
        state.ResumeTiming();
        tree.Build(kTolerance, 0.01);
        kept = tree.GetNoSegments();
    }
    state.counters["strokes"] = static_cast<double>(strokes.size());
    state.counters["kept"] = kept;
    state.counters["shapely_s"] = ShapelySeconds(strokes);
}
} // namespace

BENCHMARK(BM_JovTreeBuild)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
