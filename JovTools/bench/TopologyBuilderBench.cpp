// The topology builder on step-and-repeat sheets of carton blanks of about 1 000 to 64 000
// strokes, against CGAL's aggregated insertion (its sweep) of the same drawn strokes (no curve
// data, no faces or folds). BM_TopologyVisit is the whole build, wall time with all its threads:
// the collection of the drawing, the cleaning of the graph and the job to faces and folds.
// BM_TopologyBuild is the job alone over the cleaned segment graph.
//
// The second argument is the sheet: 0 jittered ends (the noise of a hand-made drawing), 1 clean
// (ends meeting exactly), 2 clean with every line drawn twice, 3 clean with every line drawn
// as two overlapping halves. The last two should cost about what the clean sheet costs:
// BM_TopologyVisitAgainstClean builds such a sheet and its clean twin in turn in every iteration.
// BM_TopologyVisitMixed is the whole build of a dense mixed sheet (curves, inserts, texts and
// hatches crossing at random over 5 x 3 m, flattened) at the programs' own tolerance; at its
// densest (DenseEntities) its reference sweeps the segments the build cleaned them to, for the
// arrangement is what the build owes most of its time to there.
// The smallest sheet, 2 x 2 cartons, shows what a build costs whatever its size.
// Each benchmark declares its rows of the table scripts/bench prints.
//
// On a shared machine one run of a row may be slowed by a third by the others' load. So every
// row is run several times, the repetitions of all rows shuffled into one another in this one
// process, and each row reports the fastest of its repetitions (its "min" aggregate, which
// scripts/bench reads): load only ever adds time, and a ratio of two such minima does not hang
// on which of the two ran in a busier moment.
#include <JovTools/JovVisitorTopologyBuilder.h>
#include <JovBasics/AngleMath.h>

#include <JovFactory/JovFactory.h>
#include <JovFactory/JovFilter.h>

#include <TestSupport/BenchRepetitions.h>
#include <TestSupport/CartonDieLine.h>
#include <TestSupport/MixedSheet.h>

#include <CGAL/Arr_segment_traits_2.h>
#include <CGAL/Arrangement_2.h>
#include <CGAL/Exact_predicates_exact_constructions_kernel.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <utility>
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

const char* const SheetNames[] = {"jittered", "clean", "doubled", "halves"};

// The tolerance the programs build whole drawings with.
const double DrawingTolerance = 1.0;

// The dense sheet's entities over its 5 x 3 m: 483 000 cleaned segments, about 180 000 faces, 1 GB.
// Crossings grow with the square of the density: at 50 000 entities (1.6 M strokes) the first
// build alone ran past 14 minutes and 19 GB, more than a shared machine holds.
const int64_t DenseEntities = 6000;

std::vector<TestSupport::DieLineStroke> MixedStrokes(const benchmark::State& state)
{
    TestSupport::MixedSheetSize size;
    size.entities = static_cast<std::size_t>(state.range(0));
    return TestSupport::MixedSheet::Strokes(size, 7);
}

struct Sheet
{
    explicit Sheet(const benchmark::State& state) : Sheet(state.range(0), state.range(1)) {}
    Sheet(const int64_t& strokes, const int64_t& sheet)
        : Sheet(TestSupport::CartonDieLine::SheetOfAtLeast(static_cast<std::size_t>(strokes), Tolerance, 11,
                                                           StyleOf(sheet)))
    {
    }
    explicit Sheet(std::vector<TestSupport::DieLineStroke> drawn) : strokes(std::move(drawn))
    {
        for (const TestSupport::DieLineStroke& s : strokes)
            factory.CreateNewSegment(s.type, nullptr, Point_2(s.x1, s.y1), Point_2(s.x2, s.y2));
    }
    std::vector<TestSupport::DieLineStroke> strokes;
    JovEntities::JovFactory factory;
};

std::string Row(const benchmark::State& state, const int64_t& sheet)
{
    return std::string("row=topology build, ") + SheetNames[sheet] + " sheet;size=" + std::to_string(state.range(0)) +
           " strokes";
}

void Report(benchmark::State& state, const JovTools::JovVisitorTopologyBuilder& builder)
{
    state.counters["segments"] = builder.GetSegmentGraph().GetNoSegments();
    state.counters["faces"] = static_cast<double>(builder.GetFaces().size());
    state.counters["folds"] = static_cast<double>(builder.GetFolds().size());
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

// The whole build of the sheet, timed.
static void Visit(benchmark::State& state, Sheet& sheet, const double& tolerance)
{
    JovTools::JovVisitorTopologyBuilder builder(tolerance, AngleTolerance);
    // Once untimed: the strokes' points are worked out on first use, which a drawing on screen
    // has long done when faces are asked for.
    sheet.factory.ProcessVisitor(&builder, JovEntities::JovFilter());
    for (auto _ : state)
        sheet.factory.ProcessVisitor(&builder, JovEntities::JovFilter());
    Report(state, builder);
}

// Clean sheets up to about 16 000 strokes build in about the sweep's time; larger and noisy
// ones may take up to twice as long.
const char* GoalOf(const benchmark::State& state)
{
    return state.range(1) == 1 && state.range(0) <= 16000 ? ";goal=1.2" : ";goal=2";
}

static void BM_TopologyVisit(benchmark::State& state)
{
    Sheet sheet(state);
    Visit(state, sheet, Tolerance);
    state.SetLabel(Row(state, state.range(1)) + ";role=ours" + GoalOf(state));
}

// A sheet drawn twice or in overlapping halves costs about what its clean twin costs. Each
// iteration builds both, one right after the other and the first of them in turn, so that the
// two times of an iteration see the same load of the machine: the sheet's is the iteration's
// time, the twin's goes in the counter clean_s. The row takes the means of the repetitions, whose
// ratio is that of all the paired times together (the fastest of each, taken apart, may come
// from two different repetitions).
static void BM_TopologyVisitAgainstClean(benchmark::State& state)
{
    Sheet sheet(state), twin(state.range(0), 1);
    JovTools::JovVisitorTopologyBuilder builder(Tolerance, AngleTolerance), twinBuilder(Tolerance, AngleTolerance);
    sheet.factory.ProcessVisitor(&builder, JovEntities::JovFilter());
    twin.factory.ProcessVisitor(&twinBuilder, JovEntities::JovFilter());
    const auto timed = [](Sheet& drawn, JovTools::JovVisitorTopologyBuilder& visitor) {
        const auto start = std::chrono::steady_clock::now();
        drawn.factory.ProcessVisitor(&visitor, JovEntities::JovFilter());
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    double twinSeconds = 0.0;
    bool twinFirst = false;
    for (auto _ : state)
    {
        if (twinFirst)
            twinSeconds += timed(twin, twinBuilder);
        const double seconds = timed(sheet, builder);
        if (!twinFirst)
            twinSeconds += timed(twin, twinBuilder);
        twinFirst = !twinFirst;
        state.SetIterationTime(seconds);
    }
    if (builder.GetFaces().size() != twinBuilder.GetFaces().size())
        state.SkipWithError("the sheet and its clean twin differ");
    Report(state, builder);
    state.counters["clean_s"] = state.iterations() > 0 ? twinSeconds / static_cast<double>(state.iterations()) : 0.0;
    state.SetLabel("row=topology build, " + std::string(SheetNames[state.range(1)]) +
                   " against clean;size=" + std::to_string(state.range(0)) +
                   " strokes;role=ours;refcounter=clean_s;name=ours, clean sheet alongside;aggregate=mean;goal=1.3");
}

std::string MixedRow(const benchmark::State& state)
{
    return "row=topology build, dense mixed sheet;size=" + std::to_string(state.range(0)) + " entities";
}

static void BM_TopologyVisitMixed(benchmark::State& state)
{
    Sheet sheet(MixedStrokes(state));
    Visit(state, sheet, DrawingTolerance);
    state.SetLabel(MixedRow(state) + ";role=ours;goal=2");
}

// CGAL's aggregated insertion of the strokes.
static std::size_t Insertion(benchmark::State& state, const std::vector<TestSupport::DieLineStroke>& strokes)
{
    typedef CGAL::Exact_predicates_exact_constructions_kernel Kernel;
    typedef CGAL::Arr_segment_traits_2<Kernel> Traits;
    typedef CGAL::Arrangement_2<Traits> Arrangement;
    std::vector<Segment_2> segments;
    for (const TestSupport::DieLineStroke& s : strokes)
        if (s.x1 != s.x2 || s.y1 != s.y2)
            segments.emplace_back(Point_2(s.x1, s.y1), Point_2(s.x2, s.y2));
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
    return faces;
}

static void BM_PlainAggregatedInsertion(benchmark::State& state)
{
    Insertion(state, Sheet(state).strokes);
    state.SetLabel(Row(state, state.range(1)) + ";role=ref;name=CGAL aggregated insertion");
}

static void BM_PlainAggregatedInsertionMixed(benchmark::State& state)
{
    Insertion(state, MixedStrokes(state));
    state.SetLabel(MixedRow(state) + ";role=ref;name=CGAL aggregated insertion");
}

// The segments of the graph the build cleans the sheet to, untimed, as strokes.
static std::vector<TestSupport::DieLineStroke> CleanedStrokes(const benchmark::State& state)
{
    Sheet sheet(MixedStrokes(state));
    JovTools::JovVisitorTopologyBuilder builder(DrawingTolerance, AngleTolerance);
    sheet.factory.ProcessVisitor(&builder, JovEntities::JovFilter());
    std::vector<TestSupport::DieLineStroke> cleaned;
    const JovBasics::JovTree& graph = builder.GetSegmentGraph();
    cleaned.reserve(graph.GetNoSegments());
    for (unsigned int i = 0; i < graph.GetNoSegments(); ++i)
    {
        Segment_2 segment;
        unsigned char type = 0;
        graph.GetSegment(i, segment, type);
        cleaned.push_back(
            {segment.source().x(), segment.source().y(), segment.target().x(), segment.target().y(), type});
    }
    return cleaned;
}

static void BM_CleanedAggregatedInsertionMixed(benchmark::State& state)
{
    Insertion(state, CleanedStrokes(state));
    state.SetLabel(MixedRow(state) + ";role=ref;name=CGAL aggregated insertion of the cleaned segments");
}

namespace
{
benchmark::internal::Benchmark* Repeated(benchmark::internal::Benchmark* b, const bool& timedByItself = false)
{
    return TestSupport::Repeated(b, 0.1, timedByItself);
}

[[maybe_unused]] const bool kRegistered = [] {
    // The clean sheet of 2 x 2 cartons.
    const int64_t smallest = static_cast<int64_t>(4 * TestSupport::CartonDieLine::StrokesPerCarton());
    Repeated(benchmark::RegisterBenchmark("BM_PlainAggregatedInsertion", BM_PlainAggregatedInsertion)
                 ->Args({smallest, 1})
                 ->ArgNames({"strokes", "sheet"}));
    Repeated(benchmark::RegisterBenchmark("BM_TopologyVisit", BM_TopologyVisit)
                 ->Args({smallest, 1})
                 ->ArgNames({"strokes", "sheet"}));
    for (const int64_t n : {1000, 4000, 16000, 64000})
        for (const int64_t sheet : {0, 1, 2, 3})
        {
            const auto add = [&](const char* name, void (*f)(benchmark::State&)) {
                Repeated(benchmark::RegisterBenchmark(name, f)->Args({n, sheet})->ArgNames({"strokes", "sheet"}));
            };
            add("BM_PlainAggregatedInsertion", BM_PlainAggregatedInsertion);
            add("BM_TopologyVisit", BM_TopologyVisit);
            if (sheet <= 1)
                add("BM_TopologyBuild", BM_TopologyBuild);
            else
                Repeated(benchmark::RegisterBenchmark("BM_TopologyVisitAgainstClean", BM_TopologyVisitAgainstClean)
                             ->Args({n, sheet})
                             ->ArgNames({"strokes", "sheet"}),
                         true);
        }
    Repeated(
        benchmark::RegisterBenchmark("BM_PlainAggregatedInsertionMixed", BM_PlainAggregatedInsertionMixed)->Arg(1000));
    Repeated(benchmark::RegisterBenchmark("BM_TopologyVisitMixed", BM_TopologyVisitMixed)->Arg(1000));
    // The dense sheet in seconds per build, so three repetitions of one build each.
    for (const auto& dense : {std::make_pair("BM_CleanedAggregatedInsertionMixed", BM_CleanedAggregatedInsertionMixed),
                              std::make_pair("BM_TopologyVisitMixed", BM_TopologyVisitMixed)})
        TestSupport::RepeatedKeepingFastest(benchmark::RegisterBenchmark(dense.first, dense.second)
                                                ->Arg(DenseEntities)
                                                ->UseRealTime()
                                                ->Unit(benchmark::kMillisecond)
                                                ->Iterations(1),
                                            3);
    return true;
}();
} // namespace

int main(int argc, char** argv) { return TestSupport::RunShuffled(argc, argv); }
