// One mouse move with the snapping assistance on: one evaluation, which picks over the whole
// drawing and walks all of it (the alignments and arc centres of every entity take part), with
// the cursor over an empty spot so that nothing ends the search early. Against it, in the same
// run, a nearest-point query of a 2D kd-tree built once over the same singular points (ends,
// middles and arc centres): what an indexed search costs per move. The evaluator keeps its
// answer; the kd-tree only gives the scale. A check in each run makes sure both see the drawing
// alike: near an end the evaluator answers that end and the kd-tree's nearest point is the same.
#include <Database/CCurrentSelect.h>
#include <Input/CSingularPointEvaluator.h>
#include <Database/CBddArc.h>
#include <Database/CBddSeg.h>
#include <Database/CListAsso.h>
#include <Database/CSuperBase.h>
#include <Database/CurrentBase.h>
#include <Output/CEG.h>

#include <CGAL/Search_traits_2.h>
#include <CGAL/Simple_cartesian.h>
#include <CGAL/Orthogonal_k_neighbor_search.h>

#include <TestSupport/BenchGrowth.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
using Kernel = CGAL::Simple_cartesian<double>;
using Point = Kernel::Point_2;
using Traits = CGAL::Search_traits_2<Kernel>;
using Search = CGAL::Orthogonal_k_neighbor_search<Traits>;
using Tree = Search::Tree;

constexpr float kCell = 20.0f;

// n entities on a square grid of 20-unit cells: segments of length 10 and circles of radius 4 in
// turn, each in the lower left of its cell; the singular points go to points.
struct Drawing
{
    explicit Drawing(int64_t n)
    {
        columns = static_cast<int32_t>(std::ceil(std::sqrt(static_cast<double>(n))));
        for (int64_t i = 0; i < n; ++i)
        {
            const float x = static_cast<float>(i % columns) * kCell;
            const float y = static_cast<float>(i / columns) * kCell;
            if (i % 2 == 0)
            {
                base.AddEntity(new CBddSeg(x + 5, y + 2, 0, 5, 0, CListAsso(), 1, LineTypes::Cut, 0, 0, 0));
                points.emplace_back(x, y + 2);
                points.emplace_back(x + 5, y + 2);
                points.emplace_back(x + 10, y + 2);
            }
            else
            {
                base.AddEntity(new CBddArc(x + 5, y + 5, 0, 4, 0, CListAsso(), 1, LineTypes::Cut, 0, 0, 0, 360));
                points.emplace_back(x + 5, y + 5);
            }
        }
        // A segment's cell in the middle of the drawing, the view centred on it one pixel to a
        // unit: what the user sees when working at full size.
        const int32_t row = columns / 2;
        int32_t column = columns / 2;
        if ((static_cast<int64_t>(row) * columns + column) % 2 != 0)
            ++column;
        cellX = static_cast<float>(column) * kCell;
        cellY = static_cast<float>(row) * kCell;
        engine.SetDeviceSize(1600, 1200, 1600.0f);
        engine.SetWindow(cellX - 800.0f, cellY - 600.0f, cellX + 800.0f, cellY + 600.0f);
    }
    CSuperBase base;
    CEG engine;
    std::vector<Point> points;
    int32_t columns = 0;
    float cellX = 0.0f;
    float cellY = 0.0f;
};

// One evaluation as the input loop makes it for a second point.
bool Evaluate(Drawing& drawing, float x, float y, CJovPoint& point, int32_t& kind)
{
    CSingularPointEvaluator evaluator;
    evaluator.SetContext(&drawing.engine, nullptr);
    evaluator.SetTolerance(drawing.engine.DeviceToWorldLength(static_cast<float>(CurSel.GetPixelAperture())));
    evaluator.SetReference(CJovPoint(-1000.0f, -1000.0f));
    return evaluator.Evaluate(&point, &kind, drawing.engine.WorldToDeviceX(x), drawing.engine.WorldToDeviceY(y));
}

// The empty upper right part of the middle cell: the segment of the cell above is under the
// cursor but neither its end nor its middle is near enough, so the whole drawing is walked.
void EmptySpot(const Drawing& drawing, float& x, float& y)
{
    x = drawing.cellX + 15.0f;
    y = drawing.cellY + 15.0f;
}

bool SameAnswerNearAnEnd(Drawing& drawing, const Tree& tree)
{
    const float x = drawing.cellX + 0.2f;
    const float y = drawing.cellY + 2.2f;
    CJovPoint point;
    int32_t kind = 0;
    if (!Evaluate(drawing, x, y, point, kind) || kind != 1)
        return false;
    Search search(tree, Point(x, y), 1);
    const Point nearest = search.begin()->first;
    return std::fabs(nearest.x() - point.GetX()) < 1e-3 && std::fabs(nearest.y() - point.GetY()) < 1e-3;
}
} // namespace

static void BM_EvaluateOneMove(benchmark::State& state)
{
    Drawing drawing(state.range(0));
    GestBddAttachBase(&drawing.base);
    CurSel.SetAutoValidate(1, 0);
    float x = 0.0f;
    float y = 0.0f;
    EmptySpot(drawing, x, y);
    for (auto _ : state)
    {
        CJovPoint point;
        int32_t kind = 0;
        benchmark::DoNotOptimize(Evaluate(drawing, x, y, point, kind));
    }
    const Tree tree(drawing.points.begin(), drawing.points.end());
    if (!SameAnswerNearAnEnd(drawing, tree))
        state.SkipWithError("the evaluator and the kd-tree disagree near an end");
    GestBddDetachBase();
    state.SetComplexityN(state.range(0));
    const std::string size = std::to_string(state.range(0)) + " entities";
    std::string label = "row=snap, one mouse move;size=" + size + ";role=ours";
    // As an interaction at the window: within 50 ms, and growing no faster than the drawing.
    label += "|row=snap, one mouse move, interaction;size=" + size + ";role=ours;budget=0.05";
    label += "|" + TestSupport::GrowthLabel("snap, one mouse move, by size", "entities", state.range(0), 10000, 100000);
    state.SetLabel(label);
}
BENCHMARK(BM_EvaluateOneMove)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

static void BM_KdTreeNearestQuery(benchmark::State& state)
{
    Drawing drawing(state.range(0));
    Tree tree(drawing.points.begin(), drawing.points.end());
    tree.build(); // once, outside the timing
    float x = 0.0f;
    float y = 0.0f;
    EmptySpot(drawing, x, y);
    for (auto _ : state)
    {
        Search search(tree, Point(x, y), 1);
        benchmark::DoNotOptimize(search.begin()->second);
    }
    state.SetComplexityN(state.range(0));
    state.SetLabel("row=snap, one mouse move;size=" + std::to_string(state.range(0)) +
                   " entities;role=ref;name=kd-tree nearest query");
}
BENCHMARK(BM_KdTreeNearestQuery)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond)->Complexity();

BENCHMARK_MAIN();
