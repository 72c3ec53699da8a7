// Flattening a chain of 10k cubic segments into its polyline at Definition 6 and 10, against
// Qt's own flattening of the same curves (QPainterPath::toSubpathPolygons, adaptive) in the
// same run. The points made per run are reported as a counter: Qt chooses its own count.
#include <Database/CBezierCurve.h>
#include <Database/CBezierConfig.h>

#include <benchmark/benchmark.h>

#include <QPainterPath>
#include <QPolygonF>

#include <cstdint>
#include <vector>

namespace
{
constexpr int32_t kSegments = 10000;

// A wavy chain drawn across a 1 m sheet, about 20 mm per segment, as a long free curve is.
CBezierCurve Chain()
{
    CBezierCurve chain;
    uint32_t seed = 12345;
    const auto next = [&seed]() {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / 16777216.0f - 0.5f; // -0.5 .. 0.5
    };
    CJovPoint start(0.0f, 0.0f);
    for (int32_t i = 0; i < kSegments; ++i)
    {
        const float x = start.GetX();
        const float y = start.GetY();
        const CJovPoint end(x + 10.0f + 20.0f * next(), y + 20.0f * next());
        chain.AddSegment(start, end, CJovPoint(x + 5.0f, y + 20.0f * next()),
                         CJovPoint(end.GetX() - 5.0f, end.GetY() + 20.0f * next()));
        start = end;
    }
    return chain;
}

QPainterPath Path(const CBezierCurve& chain)
{
    QPainterPath path;
    const CBezier& first = chain.GetAt(0);
    path.moveTo(first.GetStart().GetX(), first.GetStart().GetY());
    for (int32_t i = 0; i < chain.GetCount(); ++i)
    {
        const CBezier& s = chain.GetAt(i);
        path.cubicTo(s.GetControl1().GetX(), s.GetControl1().GetY(), s.GetControl2().GetX(), s.GetControl2().GetY(),
                     s.GetEnd().GetX(), s.GetEnd().GetY());
    }
    return path;
}
} // namespace

static void BM_ChainPolyline(benchmark::State& state)
{
    const CBezierCurve chain = Chain();
    GetBezierConfig().Definition = static_cast<int32_t>(state.range(0));
    std::size_t points = 0;
    for (auto _ : state)
    {
        const std::vector<CJovPoint> polyline = chain.GetPolyline();
        benchmark::DoNotOptimize(polyline.data());
        points = polyline.size();
    }
    state.counters["points"] = static_cast<double>(points);
    state.SetItemsProcessed(state.iterations() * kSegments);
}
BENCHMARK(BM_ChainPolyline)->Arg(6)->Arg(10)->Unit(benchmark::kMillisecond);

// The subdivision alone, into one array made before the runs: what the recursion costs.
static void BM_SegmentsFlattenIntoArray(benchmark::State& state)
{
    const CBezierCurve chain = Chain();
    GetBezierConfig().Definition = static_cast<int32_t>(state.range(0));
    std::vector<CJovPoint> points(static_cast<std::size_t>(CBezier::ChordsPerSegment()) * kSegments + 1);
    for (auto _ : state)
    {
        points[0] = chain.GetAt(0).GetStart();
        int32_t count = 1;
        for (int32_t i = 0; i < chain.GetCount(); ++i)
            chain.GetAt(i).Flatten(count, points.data());
        benchmark::DoNotOptimize(points.data());
    }
    state.counters["points"] = static_cast<double>(points.size());
    state.SetItemsProcessed(state.iterations() * kSegments);
}
BENCHMARK(BM_SegmentsFlattenIntoArray)->Arg(6)->Arg(10)->Unit(benchmark::kMillisecond);

static void BM_QtSubpathPolygons(benchmark::State& state)
{
    const QPainterPath path = Path(Chain());
    std::size_t points = 0;
    for (auto _ : state)
    {
        const QList<QPolygonF> polygons = path.toSubpathPolygons();
        benchmark::DoNotOptimize(polygons.constData());
        points = 0;
        for (const QPolygonF& polygon : polygons)
            points += static_cast<std::size_t>(polygon.size());
    }
    state.counters["points"] = static_cast<double>(points);
    state.SetItemsProcessed(state.iterations() * kSegments);
}
BENCHMARK(BM_QtSubpathPolygons)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
