// Filling a boundary of 1000 pieces (a star of 500 points, so that every line crosses it many
// times) at the cap of 10000 lines: the hatch's even-odd sweep against Clipper's clipping of the
// same lines as open paths by the same polygon (even-odd fill), in the same run.
#include <Compound/PolygonModel.h>

#include <benchmark/benchmark.h>

#include <polyclipping/clipper.hpp>

#include <cmath>
#include <vector>

namespace
{
// Tips of the star; with the inner corners between them the outline has 2 x 500 = 1000 corners and
// as many edges.
constexpr int kPoints = 500;
constexpr int kLines = 10000;
// Clipper works on integers: a micrometre grid.
constexpr double kScale = 1000.0;

// Holds one outline in two forms, which must stay the same shape for the comparison to mean
// anything: corners in double for Clipper, and poly as float edges for the sweep.
struct Star
{
    Star()
    {
        for (int i = 0; i < 2 * kPoints; ++i)
        {
            const double a = i * M_PI / kPoints;
            // Even corners are tips at radius 100, odd ones lie at 60.
            const double r = i % 2 == 0 ? 100.0 : 60.0;
            corners.push_back({r * std::cos(a), r * std::sin(a)});
        }
        for (size_t i = 0; i < corners.size(); ++i)
        {
            const auto& p = corners[i];
            // The remainder closes the outline: after corner 999 comes corner 0.
            const auto& q = corners[(i + 1) % corners.size()];
            PolyEdge e;
            e.kind = 1;
            e.x1 = static_cast<float>(p.first);
            e.y1 = static_cast<float>(p.second);
            e.x2 = static_cast<float>(q.first);
            e.y2 = static_cast<float>(q.second);
            poly.AddVertex(e);
        }
    }
    std::vector<std::pair<double, double>> corners;
    L_Poly poly;
};

// Built on the first call and kept; both benchmarks call it before their timed loop, so building
// is not measured.
const Star& TheStar()
{
    static const Star star;
    return star;
}

void HatchSweep(benchmark::State& state)
{
    const Star& star = TheStar();
    double length = 0;
    for (auto _ : state)
    {
        // Turning the edges is part of the timed work, as finding the range and making the lines
        // is on the Clipper side.
        const FrameEdges frame = TurnEdgesIntoFrame(star.poly, std::sin(0.3), std::cos(0.3));
        const double step = (frame.vmax - frame.vmin) / kLines;
        // Cleared in each pass, so the counter reports one filling and not the sum of the passes.
        length = 0;
        ScanFrameEdges(frame, step, false, kLines, [&](int32_t, double, double ua, double ub) { length += ub - ua; });
        benchmark::DoNotOptimize(length);
    }
    // Both benchmarks report the total hatch length; close values show that they filled the same
    // area with the same lines.
    state.counters["length"] = length;
    state.SetLabel("row=hatch fill;size=10000 lines, 1000-piece boundary;role=ours");
}

void ClipperOpenPaths(benchmark::State& state)
{
    const Star& star = TheStar();
    const double s = std::sin(0.3);
    const double c = std::cos(0.3);
    ClipperLib::Path outline;
    for (const auto& p : star.corners)
        outline.push_back({static_cast<ClipperLib::cInt>(std::llround(p.first * kScale)),
                           static_cast<ClipperLib::cInt>(std::llround(p.second * kScale))});
    double length = 0;
    for (auto _ : state)
    {
        // The same lines as the sweep: across-line v from the outline's range, far along u.
        double vmin = 1e300;
        double vmax = -1e300;
        for (const auto& p : star.corners)
        {
            // Distance across the hatch lines, which run at 0.3 radians. The range is nearly 200
            // wide, so a step is about 0.02, or 20 units of the integer grid.
            const double v = p.first * s - p.second * c;
            vmin = std::min(vmin, v);
            vmax = std::max(vmax, v);
        }
        const double step = (vmax - vmin) / kLines;
        ClipperLib::Paths lines;
        lines.reserve(kLines + 1);
        for (int i = 1; i <= kLines + 1; ++i)
        {
            const double v = vmin + i * step;
            // Turns (u, v) back into x and y, the inverse of the formula for v above, then rounds
            // to the grid.
            const auto at = [&](double u) {
                return ClipperLib::IntPoint(static_cast<ClipperLib::cInt>(std::llround((v * s + u * c) * kScale)),
                                            static_cast<ClipperLib::cInt>(std::llround((u * s - v * c) * kScale)));
            };
            // No corner is farther than 100 from the origin, so ends at -200 and 200 lie outside
            // the star and the outline alone limits the pieces.
            lines.push_back({at(-200), at(200)});
        }
        ClipperLib::Clipper clipper;
        clipper.AddPaths(lines, ClipperLib::ptSubject, false);
        clipper.AddPath(outline, ClipperLib::ptClip, true);
        // Clipper returns open paths through a PolyTree; its Execute overload that fills plain
        // Paths does not accept open subjects.
        ClipperLib::PolyTree tree;
        clipper.Execute(ClipperLib::ctIntersection, tree, ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd);
        ClipperLib::Paths open;
        ClipperLib::OpenPathsFromPolyTree(tree, open);
        length = 0;
        // A clipped piece is still straight, so the distance between its ends is its length;
        // dividing by kScale brings it back to the star's units.
        for (const auto& path : open)
            length += std::hypot(static_cast<double>(path.back().X - path.front().X),
                                 static_cast<double>(path.back().Y - path.front().Y)) /
                      kScale;
        benchmark::DoNotOptimize(length);
    }
    state.counters["length"] = length;
    state.SetLabel("row=hatch fill;size=10000 lines, 1000-piece boundary;role=ref;name=Clipper open paths");
}
} // namespace

BENCHMARK(HatchSweep)->Unit(benchmark::kMillisecond);
BENCHMARK(ClipperOpenPaths)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
