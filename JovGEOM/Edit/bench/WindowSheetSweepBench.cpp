// The reference of the window's cut at intersections on the mixed sheet: CGAL's sweep computing
// the crossings of the same segments (the sheet's strokes as the drawing holds them, float ends
// taken back from the segment's middle, angle and half length, as the cut takes them). Only the
// crossing points, no pieces made, no drawing changed. CGAL stays in this translation unit.
#include <Database/CBddSeg.h>
#include <Database/CListAsso.h>
#include <Geometry/MathFunctions.h>
#include <Output/LineType.h>
#include <TestSupport/MixedSheet.h>

#include <benchmark/benchmark.h>

#include <CGAL/Exact_predicates_exact_constructions_kernel.h>
#include <CGAL/Surface_sweep_2_algorithms.h>

#include <iterator>
#include <vector>

namespace
{
using Kernel = CGAL::Exact_predicates_exact_constructions_kernel;
using Traits = CGAL::Arr_segment_traits_2<Kernel>;

// The window bench's mixed sheet (its size and seed), each stroke made a segment as it draws it.
std::vector<Traits::Curve_2> SheetSegments()
{
    TestSupport::MixedSheetSize mixed;
    mixed.entities = 50000;
    std::vector<Traits::Curve_2> segments;
    for (const TestSupport::DieLineStroke& s : TestSupport::MixedSheet::Strokes(mixed, 7))
    {
        CBddSeg segment(0, 0, 0, 1, 0, CListAsso(), 1, LineTypes::Cut, 0, 0, 0);
        segment.SetFromEnds(static_cast<float>(s.x1), static_cast<float>(s.y1), static_cast<float>(s.x2),
                            static_cast<float>(s.y2));
        float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        SegmentEndsFromMiddle(segment.GetX(), segment.GetY(), segment.GetAngle(), segment.GetRadius(), &x1, &y1, &x2,
                              &y2);
        // The sweep takes no segment of one point.
        if (x1 != x2 || y1 != y2)
            segments.emplace_back(Kernel::Point_2(x1, y1), Kernel::Point_2(x2, y2));
    }
    return segments;
}

void BM_SweepCrossings(benchmark::State& state)
{
    const std::vector<Traits::Curve_2> segments = SheetSegments();
    std::size_t crossings = 0;
    for (auto _ : state)
    {
        std::vector<Kernel::Point_2> points;
        CGAL::compute_intersection_points(segments.begin(), segments.end(), std::back_inserter(points));
        crossings = points.size();
        benchmark::DoNotOptimize(points.data());
    }
    state.counters["segments"] = static_cast<double>(segments.size());
    state.counters["crossings"] = static_cast<double>(crossings);
    state.SetLabel("row=window, cut at intersections;size=50000-entity mixed sheet;role=ref;name=CGAL sweep, crossings "
                   "of the same segments");
}
} // namespace

BENCHMARK(BM_SweepCrossings)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

BENCHMARK_MAIN();
