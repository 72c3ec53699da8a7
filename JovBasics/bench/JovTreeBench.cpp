// Cleaning segment graphs, each against a reference timed in the same run:
// - step-and-repeat carton sheets against shapely's unary_union + linemerge of the same strokes
//   (timed by the peer script, counter shapely_s);
// - dense mixed sheets (curves, inserts, texts and hatches crossing at random over 5 x 3 m,
//   flattened) against CGAL's sweep finding every crossing of the same strokes.
// Each benchmark declares its row of the table scripts/bench prints. Every row is repeated, the
// repetitions of all rows shuffled into one another, and stands for itself by its fastest
// repetition (TestSupport/BenchRepetitions.h).
#include <JovBasics/JovTree.h>

#include <Journal/CGlobalLog.h>
#include <TestSupport/BenchRepetitions.h>
#include <TestSupport/CartonDieLine.h>
#include <TestSupport/MixedSheet.h>
#include <TestSupport/RunProcess.h>
#include <TestSupport/ScopedTempDir.h>

#include <CGAL/Arr_segment_traits_2.h>
#include <CGAL/Exact_predicates_exact_constructions_kernel.h>
#include <CGAL/Sweep_line_2_algorithms.h>

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <locale>
#include <string>
#include <vector>

namespace
{
constexpr double kTolerance = 0.001;
// The tolerance the programs build whole drawings with.
constexpr double kDrawingTolerance = 1.0;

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

void Build(benchmark::State& state, const std::vector<TestSupport::DieLineStroke>& strokes, const double& d)
{
    unsigned int kept = 0;
    std::size_t splits = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        JovBasics::JovTree tree;
        for (const auto& s : strokes)
            tree.InsertSegment(Segment_2(Point_2(s.x1, s.y1), Point_2(s.x2, s.y2)), s.type);
        state.ResumeTiming();
        tree.Build(d, 0.01);
        kept = tree.GetNoSegments();
        splits = tree.GetNoSplits();
    }
    state.counters["strokes"] = static_cast<double>(strokes.size());
    state.counters["kept"] = kept;
    state.counters["splits"] = static_cast<double>(splits);
}

void BM_JovTreeBuild(benchmark::State& state)
{
    const auto strokes =
        TestSupport::CartonDieLine::SheetOfAtLeast(static_cast<std::size_t>(state.range(0)), kTolerance, 1);
    Build(state, strokes, kTolerance);
    state.counters["shapely_s"] = ShapelySeconds(strokes);
    state.SetLabel("row=segment graph, carton sheet;size=" + std::to_string(state.range(0)) +
                   " strokes;role=ours;refcounter=shapely_s;name=shapely union+linemerge");
}

std::vector<TestSupport::DieLineStroke> MixedStrokes(const int64_t& entities)
{
    TestSupport::MixedSheetSize size;
    size.entities = static_cast<std::size_t>(entities);
    return TestSupport::MixedSheet::Strokes(size, 7);
}

std::string MixedRow(const int64_t& entities)
{
    return "row=segment graph, dense mixed sheet;size=" + std::to_string(entities) + " entities";
}

void BM_JovTreeMixedSheet(benchmark::State& state)
{
    Build(state, MixedStrokes(state.range(0)), kDrawingTolerance);
    state.SetLabel(MixedRow(state.range(0)) + ";role=ours;goal=2");
}

void BM_CgalSweepMixedSheet(benchmark::State& state)
{
    typedef CGAL::Exact_predicates_exact_constructions_kernel Kernel;
    typedef CGAL::Arr_segment_traits_2<Kernel> Traits;
    const auto strokes = MixedStrokes(state.range(0));
    std::size_t crossings = 0;
    for (auto _ : state)
    {
        std::vector<Traits::Curve_2> curves;
        curves.reserve(strokes.size());
        for (const auto& s : strokes)
            if (s.x1 != s.x2 || s.y1 != s.y2)
                curves.emplace_back(Kernel::Point_2(s.x1, s.y1), Kernel::Point_2(s.x2, s.y2));
        std::vector<Kernel::Point_2> points;
        Traits traits;
        CGAL::compute_intersection_points(curves.begin(), curves.end(), std::back_inserter(points), false, traits);
        crossings = points.size();
        benchmark::DoNotOptimize(crossings);
    }
    state.counters["strokes"] = static_cast<double>(strokes.size());
    state.counters["crossings"] = static_cast<double>(crossings);
    state.SetLabel(MixedRow(state.range(0)) + ";role=ref;name=CGAL sweep, every crossing");
}

// The repetitions are shuffled, so the order of registration decides nothing.
[[maybe_unused]] const bool kRegistered = [] {
    for (const int64_t n : {1000, 5000, 20000})
        TestSupport::Repeated(benchmark::RegisterBenchmark("BM_JovTreeBuild", BM_JovTreeBuild)->Arg(n));
    for (const int64_t n : {1000, 4000})
    {
        TestSupport::Repeated(benchmark::RegisterBenchmark("BM_CgalSweepMixedSheet", BM_CgalSweepMixedSheet)->Arg(n));
        TestSupport::Repeated(benchmark::RegisterBenchmark("BM_JovTreeMixedSheet", BM_JovTreeMixedSheet)->Arg(n));
    }
    return true;
}();
} // namespace

int main(int argc, char** argv) { return TestSupport::RunShuffled(argc, argv); }
