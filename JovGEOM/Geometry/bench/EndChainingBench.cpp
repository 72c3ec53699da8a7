// Chaining segment ends nearest-first: CExtremites (collection by line type, then nearest end,
// other end and removal per step, as the chain optimisation runs them) against greedy
// nearest-neighbour chaining through a CGAL kd-tree over the same ends in the same run; the
// whole COptimisation run over the same drawing; and the vertex list's distance table (time and
// bytes) at 2k and 10k vertices. Counters: how many steps of the kd-tree chain chose the same
// entity in the same direction (its distances are in double precision, the collection's in
// single), and the table's bytes.
#include <Database/CBddSeg.h>
#include <Database/CListAsso.h>
#include <Database/CSuperBase.h>
#include <Compound/CVertex.h>
#include <Operations/CExtremites.h>
#include <Operations/COptimisation.h>
#include <Database/CListe.h>
#include <Compound/SingularPoints.h>

#include <benchmark/benchmark.h>

#include <string>

#include <CGAL/Orthogonal_incremental_neighbor_search.h>
#include <CGAL/Search_traits_2.h>
#include <CGAL/Search_traits_adapter.h>
#include <CGAL/Simple_cartesian.h>
#include <CGAL/property_map.h>
#include <boost/iterator/counting_iterator.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace
{
using Kernel = CGAL::Simple_cartesian<double>;
using Point = Kernel::Point_2;
using PointMap = CGAL::Pointer_property_map<Point>::type;
using Traits = CGAL::Search_traits_adapter<std::size_t, PointMap, CGAL::Search_traits_2<Kernel>>;
using Search = CGAL::Orthogonal_incremental_neighbor_search<Traits>;

// n cut segments scattered over a 2 m sheet, each up to 40 mm long.
struct Drawing
{
    CSuperBase base;
    CListe list;
    // End k: 2e start of entity e (key e + 1), 2e + 1 its end.
    std::vector<Point> ends;

    explicit Drawing(int32_t n)
    {
        uint32_t seed = 87;
        const auto next = [&seed]() {
            seed = seed * 1664525u + 1013904223u;
            return static_cast<float>(seed >> 8) / 16777216.0f; // 0 .. 1
        };
        for (int32_t i = 0; i < n; ++i)
        {
            base.AddEntity(new CBddSeg(2000.0f * next(), 2000.0f * next(), 360.0f * next(), 20.0f * next(), 0,
                                       CListAsso(), 1, LineTypes::Cut, 0, 0, 0));
            float x1, y1, x2, y2;
            GestBddGetEntityEnds(base.GetEntityAt(i + 1), &x1, &y1, &x2, &y2);
            ends.emplace_back(x1, y1);
            ends.emplace_back(x2, y2);
        }
        list.AppendAll(&base);
    }
};

Drawing& DrawingOf(int32_t n)
{
    static std::unique_ptr<Drawing> drawing;
    if (!drawing || drawing->base.GetCount() != n)
        drawing = std::make_unique<Drawing>(n);
    return *drawing;
}

// (entity key, reversed) per step.
using Chain = std::vector<std::pair<int32_t, bool>>;

Chain ChainWithEnds(Drawing& drawing)
{
    CExtremites ends;
    CListe rest;
    ends.SetCurrentPoint(CJovPoint(0.0f, 0.0f));
    ends.CollectEnds(&drawing.base, 1, LineTypes::Cut, &rest);
    Chain chain;
    chain.reserve(drawing.ends.size() / 2);
    CJovPoint here(0.0f, 0.0f);
    while (ends.GetCount() > 0)
    {
        CExtr nearest, other;
        const int32_t index = ends.FindNearest(here, nearest);
        ends.GetOtherEnd(index, other);
        const Point& first = drawing.ends[2 * static_cast<std::size_t>(nearest.GetNumber() - 1)];
        chain.emplace_back(nearest.GetNumber(), !(nearest.GetX() == first.x() && nearest.GetY() == first.y()));
        here = other.GetPoint();
        ends.RemoveByNumber(nearest.GetNumber());
    }
    return chain;
}

Chain ChainWithKdTree(Drawing& drawing)
{
    std::vector<Point>& points = drawing.ends;
    PointMap map(points.data());
    Search::Tree tree(boost::counting_iterator<std::size_t>(0), boost::counting_iterator<std::size_t>(points.size()),
                      Search::Tree::Splitter(), Traits(map));
    tree.build();
    std::vector<char> used(points.size() / 2, 0);
    Chain chain;
    chain.reserve(points.size() / 2);
    Point here(0.0, 0.0);
    for (std::size_t step = 0; step < used.size(); ++step)
    {
        Search search(tree, here, 0.0, true, Search::Distance(map));
        // Nearest first; of equally near ends the collection takes the one it holds first, which
        // for one entity's two ends is its end point (inserted after, placed before).
        std::size_t chosen = points.size();
        double best = 0.0;
        for (auto it = search.begin(); it != search.end(); ++it)
        {
            const std::size_t k = it->first;
            if (used[k / 2])
                continue;
            if (chosen == points.size())
            {
                chosen = k;
                best = it->second;
            }
            else if (it->second > best)
                break;
            else if (k / 2 == chosen / 2 && k % 2 == 1)
                chosen = k;
        }
        used[chosen / 2] = 1;
        chain.emplace_back(static_cast<int32_t>(chosen / 2 + 1), chosen % 2 == 1);
        here = points[chosen ^ 1];
    }
    return chain;
}

void BM_ChainEnds(benchmark::State& state)
{
    Drawing& drawing = DrawingOf(static_cast<int32_t>(state.range(0)));
    Chain chain;
    for (auto _ : state)
    {
        chain = ChainWithEnds(drawing);
        benchmark::DoNotOptimize(chain.data());
    }
    const Chain reference = ChainWithKdTree(drawing);
    int64_t same = 0;
    for (std::size_t i = 0; i < chain.size() && i < reference.size(); ++i)
        same += chain[i] == reference[i] ? 1 : 0;
    state.counters["steps"] = static_cast<double>(chain.size());
    state.counters["same_as_kdtree"] = static_cast<double>(same);
    state.SetLabel("row=end chaining;size=" + std::to_string(state.range(0)) + " segments;role=ours");
}

void BM_ChainKdTree(benchmark::State& state)
{
    Drawing& drawing = DrawingOf(static_cast<int32_t>(state.range(0)));
    for (auto _ : state)
    {
        Chain chain = ChainWithKdTree(drawing);
        benchmark::DoNotOptimize(chain.data());
    }
    state.SetLabel("row=end chaining;size=" + std::to_string(state.range(0)) +
                   " segments;role=ref;name=greedy chaining over a CGAL kd-tree");
}

void BM_OptimisationRun(benchmark::State& state)
{
    Drawing& drawing = DrawingOf(static_cast<int32_t>(state.range(0)));
    COptimisationRequest request;
    request.criterionKind = 1;
    request.criterionValues = {LineTypes::Cut};
    for (auto _ : state)
    {
        COptimisation optimisation(false);
        optimisation.SetSource(&drawing.list);
        std::unique_ptr<CSuperBase> result(optimisation.Run(request));
        benchmark::DoNotOptimize(result.get());
    }
}

void BM_DistanceTable(benchmark::State& state)
{
    Drawing& drawing = DrawingOf(static_cast<int32_t>(state.range(0) / 2));
    CVertex vertices;
    vertices.AddFromDatabase(&drawing.base);
    for (auto _ : state)
        benchmark::DoNotOptimize(vertices.BuildDistanceTable(CVertex::Euclidean));
    const double n = vertices.GetCount();
    state.counters["vertices"] = n;
    state.counters["table_bytes"] = n * (n - 1) / 2 * sizeof(float);
}
} // namespace

BENCHMARK(BM_ChainEnds)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChainKdTree)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OptimisationRun)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DistanceTable)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
