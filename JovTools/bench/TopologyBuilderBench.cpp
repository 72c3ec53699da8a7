// The topology builder on step-and-repeat sheets of k x k carton blanks, against CGAL's plain
// aggregated insertion of the same cleaned segments (no curve data, no faces or folds), both
// measured in the same run. BM_TopologyBuild is the builder's job (arrangement, faces, folds and
// the post-passes) over the cleaned segment graph; BM_TopologyVisit adds the collection of the
// drawing and the cleaning of the graph.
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

struct Sheet
{
    explicit Sheet(int k)
    {
        for (const TestSupport::DieLineStroke& s : TestSupport::CartonDieLine::Sheet(k, k, Tolerance, 11))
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
} // namespace

static void BM_TopologyBuild(benchmark::State& state)
{
    Sheet sheet(static_cast<int>(state.range(0)));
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
    Sheet sheet(static_cast<int>(state.range(0)));
    JovTools::JovVisitorTopologyBuilder builder(Tolerance, AngleTolerance);
    for (auto _ : state)
        sheet.factory.ProcessVisitor(&builder, JovEntities::JovFilter());
    Report(state, builder);
}

static void BM_PlainAggregatedInsertion(benchmark::State& state)
{
    typedef CGAL::Exact_predicates_exact_constructions_kernel Kernel;
    typedef CGAL::Arr_segment_traits_2<Kernel> Traits;
    typedef CGAL::Arrangement_2<Traits> Arrangement;
    Sheet sheet(static_cast<int>(state.range(0)));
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

BENCHMARK(BM_PlainAggregatedInsertion)->Arg(5)->Arg(10)->Arg(20)->Arg(34)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TopologyBuild)->Arg(5)->Arg(10)->Arg(20)->Arg(34)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TopologyVisit)->Arg(5)->Arg(10)->Arg(20)->Arg(34)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
