// "Cut entities" on grids of crossing segments against the floor: CGAL's aggregated insertion of
// the same segments into an exact arrangement, which finds every crossing and nothing more.
// Our command also makes the pieces in the factory with their origin's pen, group and layer.
#include <Jov3D/CommandCutEntities.h>

#include <JovFactory/JovFactory.h>
#include <JovFactory/JovGroup.h>
#include <JovFactory/JovLayer.h>
#include <JovFactory/JovPen.h>
#include <JovFactory/JovSegment.h>

#include <CGAL/Arr_segment_traits_2.h>
#include <CGAL/Arrangement_2.h>
#include <CGAL/Exact_predicates_exact_constructions_kernel.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
// A square lattice of cells 10 apart; each cell holds a nearly horizontal and a nearly vertical
// segment 24 long through its centre, so that each crosses three of the other kind and lies
// 0.4 from its parallel neighbours: about 1.5 crossings per segment, none at an end.
std::vector<Segment_2> Grid(int segments)
{
    const int side = static_cast<int>(std::ceil(std::sqrt(segments / 2.0)));
    std::vector<Segment_2> grid;
    for (int i = 0; i < side && static_cast<int>(grid.size()) < segments; ++i)
        for (int j = 0; j < side && static_cast<int>(grid.size()) < segments; ++j)
        {
            const double x = 10.0 * i;
            const double y = 10.0 * j;
            grid.emplace_back(Point_2(x - 12, y - 0.5), Point_2(x + 12, y + 0.5));
            if (static_cast<int>(grid.size()) < segments)
                grid.emplace_back(Point_2(x + 0.5, y - 12), Point_2(x - 0.5, y + 12));
        }
    return grid;
}

void BM_CutEntities(benchmark::State& state)
{
    const std::vector<Segment_2> grid = Grid(static_cast<int>(state.range(0)));
    std::size_t pieces = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        auto factory = std::make_unique<JovEntities::JovFactory>();
        const JovEntities::JovGroup* group = factory->CreateNewGroup("G");
        const JovEntities::JovLayer* layer = factory->CreateNewLayer("L");
        std::vector<JovEntities::JovEntity*> entities;
        entities.reserve(grid.size());
        for (const Segment_2& s : grid)
        {
            JovEntities::JovSegment* segment =
                factory->CreateNewSegment(JovEntities::JovPen::PENCUT, group, s.source(), s.target());
            segment->SetLayer(layer);
            entities.push_back(segment);
        }
        auto command = std::make_unique<UNDO::CommandCutEntities>(32944, factory.get(), entities);
        state.ResumeTiming();
        if (!command->Execute())
            state.SkipWithError("cut failed");
        pieces = command->GetCreated().size();
        state.PauseTiming();
        command.reset();
        factory.reset();
        state.ResumeTiming();
    }
    state.counters["pieces"] = static_cast<double>(pieces);
    state.SetLabel("row=cut entities, grid;size=" + std::to_string(state.range(0)) + ";role=ours");
}

void BM_ArrangementFloor(benchmark::State& state)
{
    typedef CGAL::Exact_predicates_exact_constructions_kernel Exact;
    typedef CGAL::Arr_segment_traits_2<Exact> Traits;
    typedef CGAL::Arrangement_2<Traits> Arrangement;
    const std::vector<Segment_2> grid = Grid(static_cast<int>(state.range(0)));
    std::size_t edges = 0;
    for (auto _ : state)
    {
        std::vector<Traits::Curve_2> curves;
        curves.reserve(grid.size());
        for (const Segment_2& s : grid)
            curves.emplace_back(Exact::Point_2(s.source().x(), s.source().y()),
                                Exact::Point_2(s.target().x(), s.target().y()));
        Arrangement arrangement;
        CGAL::insert(arrangement, curves.begin(), curves.end());
        edges = arrangement.number_of_edges();
        benchmark::DoNotOptimize(edges);
    }
    state.counters["edges"] = static_cast<double>(edges);
    state.SetLabel("row=cut entities, grid;size=" + std::to_string(state.range(0)) +
                   ";role=ref;name=CGAL aggregated insertion");
}
} // namespace

BENCHMARK(BM_CutEntities)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArrangementFloor)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
