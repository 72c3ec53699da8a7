// The topology builder on step-and-repeat sheets of carton blanks of about 1 000 to 64 000
// strokes, against CGAL's plain aggregated insertion of the same cleaned segments (no curve
// data, no faces or folds), all measured in the same run. BM_TopologyBuild is the builder's job
// (arrangement, faces, folds and the post-passes) over the cleaned segment graph;
// BM_TopologyVisit is the whole build: the collection of the drawing, the cleaning of the graph
// and the job.
//
// The second argument is the sheet: 0 jittered ends (the noise of a hand-made drawing), 1 clean
// (ends meeting exactly), 2 clean with every line drawn twice, 3 clean with every line drawn
// as two overlapping halves. The last two should cost about what the clean sheet costs.
#include <JovTools/JovVisitorTopologyBuilder.h>
#include <JovBasics/AngleMath.h>

#include <JovFactory/JovFactory.h>
#include <JovFactory/JovFilter.h>

#include <TestSupport/CartonDieLine.h>

#include <CGAL/Arr_segment_traits_2.h>
#include <CGAL/Arrangement_2.h>
#include <CGAL/Exact_predicates_exact_constructions_kernel.h>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{
const double Tolerance = 0.3;
const double AngleTolerance = 0.5 * JovBasics::AngleMath::kPi / 180.0;

TestSupport::DieLineStyle StyleOf(const int64_t& sheet)
{
    TestSupport::DieLineStyle style;
    style.clean = sheet != 0;
    style.lines = sheet == 2   ? TestSupport::DieLineStyle::Lines::Twice
                  : sheet == 3 ? TestSupport::DieLineStyle::Lines::OverlappingHalves
                               : TestSupport::DieLineStyle::Lines::Once;
    return style;
}

struct Sheet
{
    explicit Sheet(const benchmark::State& state)
    {
        for (const TestSupport::DieLineStroke& s : TestSupport::CartonDieLine::SheetOfAtLeast(
                 static_cast<std::size_t>(state.range(0)), Tolerance, 11, StyleOf(state.range(1))))
            factory.CreateNewSegment(s.type, nullptr, Point_2(s.x1, s.y1), Point_2(s.x2, s.y2));
    }
    JovEntities::JovFactory factory;
};

void Report(benchmark::State& state, const JovTools::JovVisitorTopologyBuilder& builder)
{
    state.counters["segments"] = builder.GetSegmentGraph().GetNoSegments();
    state.counters["faces"] = static_cast<double>(builder.GetFaces().size());
    state.counters["folds"] = static_cast<double>(builder.GetFolds().size());
}

void Sizes(benchmark::internal::Benchmark* b, const std::vector<int64_t>& sheets)
{
    for (const int64_t& sheet : sheets)
        for (const int64_t n : {1000, 4000, 16000, 64000})
            b->Args({n, sheet});
    b->ArgNames({"strokes", "sheet"})->Unit(benchmark::kMillisecond);
}
} // namespace

static void BM_TopologyBuild(benchmark::State& state)
{
    Sheet sheet(state);
    JovTools::JovVisitorTopologyBuilder builder(Tolerance, AngleTolerance);
    sheet.factory.ProcessVisitor(&builder, JovEntities::JovFilter());
    for (auto _ : state)
    {
        builder.Clear();
        builder.Begin();
    }
    Report(state, builder);
}

static void BM_TopologyVisit(benchmark::State& state)
{
    Sheet sheet(state);
    JovTools::JovVisitorTopologyBuilder builder(Tolerance, AngleTolerance);
    // Once untimed: the strokes' points are worked out on first use, which a drawing on screen
    // has long done when faces are asked for.
    sheet.factory.ProcessVisitor(&builder, JovEntities::JovFilter());
    for (auto _ : state)
        sheet.factory.ProcessVisitor(&builder, JovEntities::JovFilter());
    Report(state, builder);
}

static void BM_PlainAggregatedInsertion(benchmark::State& state)
{
    typedef CGAL::Exact_predicates_exact_constructions_kernel Kernel;
    typedef CGAL::Arr_segment_traits_2<Kernel> Traits;
    typedef CGAL::Arrangement_2<Traits> Arrangement;
    Sheet sheet(state);
    JovTools::JovVisitorTopologyBuilder builder(Tolerance, AngleTolerance);
    sheet.factory.ProcessVisitor(&builder, JovEntities::JovFilter());
    const JovBasics::JovTree& graph = builder.GetSegmentGraph();
    std::vector<Segment_2> segments;
    for (unsigned int i = 0; i < graph.GetNoSegments(); ++i)
    {
        Segment_2 s;
        unsigned char type = 0;
        graph.GetSegment(i, s, type);
        segments.push_back(s);
    }
    std::size_t faces = 0;
    for (auto _ : state)
    {
        std::vector<Traits::Curve_2> curves;
        curves.reserve(segments.size());
        for (const Segment_2& s : segments)
            curves.emplace_back(Kernel::Point_2(s.source().x(), s.source().y()),
                                Kernel::Point_2(s.target().x(), s.target().y()));
        Arrangement arrangement;
        CGAL::insert(arrangement, curves.begin(), curves.end());
        faces = arrangement.number_of_faces();
        benchmark::DoNotOptimize(faces);
    }
    state.counters["segments"] = static_cast<double>(segments.size());
    state.counters["arrangement faces"] = static_cast<double>(faces);
}

BENCHMARK(BM_PlainAggregatedInsertion)->Apply([](benchmark::internal::Benchmark* b) { Sizes(b, {0, 1}); });
BENCHMARK(BM_TopologyBuild)->Apply([](benchmark::internal::Benchmark* b) { Sizes(b, {0, 1}); });
BENCHMARK(BM_TopologyVisit)->Apply([](benchmark::internal::Benchmark* b) { Sizes(b, {0, 1, 2, 3}); });

BENCHMARK_MAIN();
