// One mouse move of the move drag with a sub-drawing of 5000 entities (4000 segments, 1000 arcs)
// in the move list: the preview clones the sub-drawing, moves its contents and draws them in
// mode 6 into a 1920 x 1080 image. Against it, in the same run, QPainter drawing the same
// figures as polylines, mapped beforehand, once under a QTransform that holds the move.
#include <Compound/CBddSousDessin.h>
#include <Database/CBddArc.h>
#include <Database/CBddSeg.h>
#include <Database/CSuperBase.h>
#include <Services/ProgramContextReset.h>
#include <Input/MoveCopy.h>
#include <Compound/MoveRotate.h>
#include <Framework/CPainterDC.h>
#include <Framework/QtPen.h>
#include <Geometry/MathFunctions.h>
#include <Output/CEG.h>
#include <Output/DrawPrimitives.h>
#include <Output/PenTables.h>

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <QTransform>

#include <memory>
#include <vector>

namespace
{
// The grid has 100 columns, so 5000 gives 50 full rows with 1000 arcs. Both benchmark labels spell
// the size out as text and must be changed along with this number.
constexpr int kEntities = 5000;
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// Built on the first call and then shared, so both benchmarks map world units to pixels with the
// same device size and window.
CEG& Engine()
{
    static CEG engine = [] {
        CEG e;
        e.SetDeviceSize(kWidth, kHeight, 2500.0f);
        e.SetWindow(0, 0, 2500, 1400);
        return e;
    }();
    return engine;
}

// A grid of figures on 100 x 50 cells of 20 units: every fifth one an arc.
std::unique_ptr<CBddSousDessin> SubDrawing()
{
    auto* contents = new CSuperBase;
    for (int i = 0; i < kEntities; ++i)
    {
        // The remainder gives the column and the integer division the row: i = 4999 lands in
        // column 99, row 49, at x = 2080, y = 1080. The largest move, 99 by 79, still leaves that
        // figure within the 2500 by 1400 window.
        const float x = static_cast<float>(i % 100) * 20.0f + 100.0f;
        const float y = static_cast<float>(i / 100) * 20.0f + 100.0f;
        if (i % 5 == 4)
            contents->AddEntity(new CBddArc(x, y, 0, 8, 0, CListAsso(), 0, LineTypes::Cut, 0, 0, 0, 180));
        else
            contents->AddEntity(new CBddSeg(x, y, 30, 8, 0, CListAsso(), 0, LineTypes::Cut, 0, 0, 0));
    }
    return std::make_unique<CBddSousDessin>(100, 100, 0, 1, 1, "grid", contents, 0, CListAsso(), 0, LineTypes::Cut, 0);
}

void PreviewMove(benchmark::State& state)
{
    ResetProgramContext();
    std::unique_ptr<CBddSousDessin> sub = SubDrawing();
    MoveState& m = MoveContext();
    m.moveList.RemoveAll();
    // The unique_ptr keeps ownership of the sub-drawing, so sub has to outlive its entry in the
    // list.
    m.moveList.AddReference(sub.get());
    m.refX = 100;
    m.refY = 100;
    m.currentAngle = 0;
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::black);
    int step = 0;
    for (auto _ : state)
    {
        // The painter is made inside the timed loop here and in the reference, so both pay for its
        // setup; the image is allocated and filled once, outside the timing.
        QPainter painter(&image);
        CPainterDC dc(painter);
        SelectPen(&dc, 1);
        // d cycles through 0 to 49, so successive moves differ. Measured from the reference point
        // (100, 100), the target is 50 + d across and 30 + d up, the displacement
        // TransformedQPainter uses too.
        const float d = static_cast<float>(step++ % 50);
        DrawMovePreview(0.0f, 150.0f + d, 130.0f + d, &Engine(), &dc);
        benchmark::DoNotOptimize(image.constBits());
    }
    // The move context outlives this function, so the list is emptied before sub is destroyed on
    // return.
    m.moveList.RemoveAll();
    state.SetItemsProcessed(state.iterations() * kEntities);
    ResetProgramContext();
    state.SetLabel("row=move preview, one mouse move;size=5000 entities;role=ours");
}

void TransformedQPainter(benchmark::State& state)
{
    // The same figures as device polylines; the move is the painter's transform.
    const CEG& engine = Engine();
    std::vector<QPolygonF> polylines;
    for (int i = 0; i < kEntities; ++i)
    {
        const float x = static_cast<float>(i % 100) * 20.0f + 100.0f;
        const float y = static_cast<float>(i / 100) * 20.0f + 100.0f;
        QPolygonF p;
        if (i % 5 == 4)
        {
            const int n = ChordCount::ScreenArc(engine.WorldToDeviceLength(8.0f), 180.0f);
            // Both ends are included, so n chords take n + 1 points: n = 4 would give 0, 45, 90,
            // 135 and 180 degrees.
            for (int k = 0; k <= n; ++k)
            {
                const float a = 180.0f * static_cast<float>(k) / static_cast<float>(n);
                p << QPointF(engine.WorldToDeviceX(x + 8.0f * CosDegF(a)),
                             engine.WorldToDeviceY(y + 8.0f * SinDegF(a)));
            }
        }
        else
        {
            // With half length 8 at 30 degrees, the ends lie about 6.93 across and 4 up or down
            // from the middle.
            float x1, y1, x2, y2;
            SegmentEndsFromMiddle(x, y, 30, 8, &x1, &y1, &x2, &y2);
            p << QPointF(engine.WorldToDeviceX(x1), engine.WorldToDeviceY(y1))
              << QPointF(engine.WorldToDeviceX(x2), engine.WorldToDeviceY(y2));
        }
        polylines.push_back(p);
    }
    LoadParamPen();
    const QPen pen = ToQPen(GetLinePen(1, 0));
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::black);
    int step = 0;
    for (auto _ : state)
    {
        QPainter painter(&image);
        painter.setPen(pen);
        const float d = static_cast<float>(step++ % 50);
        // The points are already in pixels, so the move is converted to pixels as well; y is
        // negated because device y grows downwards.
        painter.setTransform(
            QTransform::fromTranslate(engine.WorldToDeviceLength(50.0f + d), -engine.WorldToDeviceLength(30.0f + d)));
        for (const QPolygonF& p : polylines)
            painter.drawPolyline(p);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * kEntities);
    state.SetLabel("row=move preview, one mouse move;size=5000 entities;role=ref;name=QPainter under a QTransform");
}
} // namespace
// Benchmarks run in registration order by default, so the preview comes first and its reference
// follows in the same process.
BENCHMARK(PreviewMove)->Unit(benchmark::kMillisecond);
BENCHMARK(TransformedQPainter)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
