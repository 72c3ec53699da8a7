// Crossings of two Bezier chains: CBezierCurve::IntersectCurve (100 pieces each) and the
// offset-intersection case IntersectOffsetBeziers (50 pieces each), both of which try every
// pair of chords, against CGAL's sweep over the same chords in the same run. The crossings
// found are reported as a counter.
#include <Database/CBddBezier.h>
#include <Database/CBezierCurve.h>
#include <Database/CBezierConfig.h>
#include <Database/OffsetIntersections.h>

#include <benchmark/benchmark.h>

#include <CGAL/Exact_predicates_exact_constructions_kernel.h>
#include <CGAL/Surface_sweep_2_algorithms.h>

#include <cstdint>
#include <iterator>
#include <list>
#include <string>
#include <vector>

namespace
{
using Kernel = CGAL::Exact_predicates_exact_constructions_kernel;
using Traits = CGAL::Arr_segment_traits_2<Kernel>;

// A wandering chain inside a 200 mm square, so that two of them cross often.
CBezierCurve Chain(uint32_t seed, int32_t pieces)
{
    // The unsigned product wraps modulo 2^32, which is well defined, so a seed gives the same
    // sequence on each run. Dropping the low 8 bits leaves 24, which a float holds exactly: the
    // largest result is 16777215 / 16777216, still below 1.
    const auto next = [&seed]() {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / 16777216.0f; // 0 .. 1
    };
    CBezierCurve chain;
    CJovPoint start(200.0f * next(), 200.0f * next());
    for (int32_t i = 0; i < pieces; ++i)
    {
        const CJovPoint end(200.0f * next(), 200.0f * next());
        chain.AddSegment(start, end, CJovPoint(200.0f * next(), 200.0f * next()),
                         CJovPoint(200.0f * next(), 200.0f * next()));
        start = end;
    }
    return chain;
}

// Puts the chords of both chains into one list without marking their owner, so the sweep cannot
// tell a crossing of a with b from a chain crossing itself.
std::vector<Traits::Curve_2> Chords(const CBezierCurve& a, const CBezierCurve& b)
{
    std::vector<Traits::Curve_2> chords;
    for (const CBezierCurve* chain : {&a, &b})
    {
        const std::vector<CJovPoint> p = chain->GetPolyline();
        // With i + 1 on the left an empty polyline gives no pass, where p.size() - 1 would wrap to
        // a huge value; 4 points give 3 chords.
        for (size_t i = 0; i + 1 < p.size(); ++i)
        {
            const Kernel::Point_2 s(p[i].GetX(), p[i].GetY());
            const Kernel::Point_2 e(p[i + 1].GetX(), p[i + 1].GetY());
            // CGAL's segment traits require two distinct ends. The test is exact on the converted
            // coordinates, unlike CJovPoint's comparison within epsilon, so very short chords stay
            // in.
            if (s != e)
                chords.emplace_back(s, e);
        }
    }
    return chords;
}

void SetDefinition(int32_t definition)
{
    // The configuration outlives a single benchmark, so it goes back to its defaults first and
    // nothing set by an earlier one remains; this has to come before the curves are flattened.
    GetBezierConfig() = CBezierConfig();
    GetBezierConfig().Definition = definition;
}

void BM_IntersectCurve(benchmark::State& state)
{
    SetDefinition(6);
    // Seeds 1 and 2, 100 pieces and definition 6 are repeated in BM_CgalSweepFor100Pieces; change
    // both together, or the two rows no longer describe the same curves.
    const CBezierCurve a = Chain(1, 100);
    const CBezierCurve b = Chain(2, 100);
    size_t found = 0;
    for (auto _ : state)
    {
        const std::vector<CJovPoint> points = a.IntersectCurve(b);
        found = points.size();
        benchmark::DoNotOptimize(points.data());
    }
    state.counters["crossings"] = static_cast<double>(found);
    state.SetLabel("row=Bezier chain crossings;size=100 pieces each;role=ours");
}

void BM_IntersectOffsetBeziers(benchmark::State& state)
{
    SetDefinition(static_cast<int32_t>(state.range(0)));
    const CBddBezier a(Chain(3, 50), 0, CListAsso(), 0, 0, 0);
    const CBddBezier b(Chain(4, 50), 0, CListAsso(), 0, 0, 0);
    int32_t found = 0;
    for (auto _ : state)
    {
        float x = 0.0f;
        float y = 0.0f;
        found = IntersectOffsetBeziers(&a, &b, 0.0f, 0.0f, 100.0f, 100.0f, &x, &y);
        benchmark::DoNotOptimize(x);
    }
    state.counters["found"] = found;
    state.SetLabel("row=offset Bezier crossings;size=50 pieces each, definition " + std::to_string(state.range(0)) +
                   ";role=ours");
}

// All crossings of the chords of both chains, self-crossings included: more than the chain
// operations are asked for, which only makes the reference's work larger.
void CgalSweep(benchmark::State& state, uint32_t seedA, uint32_t seedB, int32_t pieces, int32_t definition)
{
    SetDefinition(definition);
    // Flattening and the conversion to exact points are done here, outside the loop, so the time
    // covers only the sweep and its result list.
    const std::vector<Traits::Curve_2> chords = Chords(Chain(seedA, pieces), Chain(seedB, pieces));
    size_t found = 0;
    for (auto _ : state)
    {
        // A new list per pass, since back_inserter appends and the count would otherwise grow with
        // the iterations.
        std::list<Kernel::Point_2> points;
        CGAL::compute_intersection_points(chords.begin(), chords.end(), std::back_inserter(points));
        found = points.size();
    }
    state.counters["crossings"] = static_cast<double>(found);
}

void BM_CgalSweepFor100Pieces(benchmark::State& state)
{
    CgalSweep(state, 1, 2, 100, 6);
    state.SetLabel("row=Bezier chain crossings;size=100 pieces each;role=ref;name=CGAL sweep of the chords");
}
void BM_CgalSweepFor50Pieces(benchmark::State& state)
{
    CgalSweep(state, 3, 4, 50, static_cast<int32_t>(state.range(0)));
    state.SetLabel("row=offset Bezier crossings;size=50 pieces each, definition " + std::to_string(state.range(0)) +
                   ";role=ref;name=CGAL sweep of the chords");
}
} // namespace

BENCHMARK(BM_IntersectCurve)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CgalSweepFor100Pieces)->Unit(benchmark::kMillisecond);
// The argument becomes the definition and is written into the label; this benchmark and the sweep
// below need the same arguments for each row to have its reference.
BENCHMARK(BM_IntersectOffsetBeziers)->Arg(6)->Arg(7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CgalSweepFor50Pieces)->Arg(6)->Arg(7)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
