// Painting 100k segments and arcs (50k each) into a 1920 x 1080 image through the primitives
// (mapping, end pixels, chord counts, culling) against QPainter drawing the same device lines
// and arc polylines, mapped beforehand. "Clipped": the primitives cull against a 200 x 200
// clip rectangle before computing any point, QPainter is given the same clip rectangle.
#include <Services/ProgramContextReset.h>
#include <Framework/CPainterDC.h>
#include <Framework/QtPen.h>
#include <Geometry/MathFunctions.h>
#include <Output/CEG.h>
#include <Output/DrawPrimitives.h>
#include <Output/KernelState.h>
#include <Output/PenTables.h>

#include <TestSupport/BenchRepetitions.h>

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QPoint>

#include <cmath>
#include <string>
#include <vector>

namespace
{
constexpr int kPairs = 50000;
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

struct Figure
{
    float x, y; // the segment's start and the arc's centre
};

// A grid of 250 x 200 cells of 10 mm, seen whole on the image.
const std::vector<Figure>& Figures()
{
    static const std::vector<Figure> figures = [] {
        std::vector<Figure> f;
        for (int i = 0; i < kPairs; ++i)
            f.push_back({static_cast<float>(i % 250) * 10.0f, static_cast<float>(i / 250) * 10.0f});
        return f;
    }();
    return figures;
}

CEG& Engine()
{
    static CEG engine = [] {
        CEG e;
        e.SetDeviceSize(kWidth, kHeight, 2500.0f);
        e.SetWindow(0, 0, 2500, 2000);
        return e;
    }();
    return engine;
}

void SetClip(bool clipped)
{
    KernelState& kernel = GetKernelState();
    kernel.clipOn = clipped ? 1 : 0;
    kernel.clipRect = {860, 440, 1060, 640};
}

// The primitives' frame.
void PaintPrimitives(QImage& image, const bool clipped)
{
    const CEG& engine = Engine();
    image.fill(Qt::black);
    QPainter painter(&image);
    if (clipped)
        painter.setClipRect(860, 440, 200, 200);
    CPainterDC dc(painter);
    SelectPen(&dc, 1);
    for (const Figure& f : Figures())
    {
        DrawSegmentBridged(&dc, &engine, f.x, f.y, f.x + 7.0f, f.y + 3.0f, 0, 0.0f);
        DrawArc(&dc, &engine, f.x + 9.0f, f.y + 5.0f, f.x + 5.0f, f.y + 9.0f, f.x + 5.0f, f.y + 5.0f, 4.0f, 0.0f, 90.0f,
                0, 0.0f);
    }
    benchmark::DoNotOptimize(image.constBits());
}

// The same device lines and arc polylines, mapped beforehand, through bare QPainter calls.
struct DeviceFigures
{
    DeviceFigures()
    {
        const CEG& engine = Engine();
        for (const Figure& f : Figures())
        {
            lines.emplace_back(engine.WorldToDeviceX(f.x), engine.WorldToDeviceY(f.y),
                               engine.WorldToDeviceX(f.x + 7.0f), engine.WorldToDeviceY(f.y + 3.0f));
            const int n = ChordCount::ScreenArc(engine.WorldToDeviceLength(4.0f), 90.0f);
            std::vector<QPoint> arc;
            for (int i = 0; i <= n; ++i)
            {
                const float a = 90.0f * static_cast<float>(i) / static_cast<float>(n);
                arc.emplace_back(engine.WorldToDeviceX(f.x + 5.0f + 4.0f * static_cast<float>(CosDeg(a))),
                                 engine.WorldToDeviceY(f.y + 5.0f + 4.0f * static_cast<float>(SinDeg(a))));
            }
            arcs.push_back(std::move(arc));
        }
        LoadParamPen();
        pen = ToQPen(GetLinePen(1, 0));
    }
    void Paint(QImage& image, const bool clipped) const
    {
        image.fill(Qt::black);
        QPainter painter(&image);
        if (clipped)
            painter.setClipRect(860, 440, 200, 200);
        painter.setPen(pen);
        for (size_t i = 0; i < lines.size(); ++i)
        {
            painter.drawLine(lines[i]);
            painter.drawPolyline(arcs[i].data(), static_cast<int>(arcs[i].size()));
        }
        benchmark::DoNotOptimize(image.constBits());
    }
    std::vector<QLine> lines;
    std::vector<std::vector<QPoint>> arcs;
    QPen pen;
};

// Both are timed in the same iteration, one right after the other and the first of them in turn,
// so that the two times of an iteration see the same load of the machine: ours is the iteration's
// time, QPainter's goes in a counter. Each row runs several repetitions, shuffled among the others,
// and reports its fastest (for our time and the counter alike): load only ever adds time.
void Primitives(benchmark::State& state, const bool clipped)
{
    ResetProgramContext();
    const DeviceFigures bare;
    SetClip(clipped);
    QImage image(kWidth, kHeight, QImage::Format_RGB32), bareImage(kWidth, kHeight, QImage::Format_RGB32);
    TestSupport::TimePaired(
        state, "bare_s", [&] { return TestSupport::SecondsOf([&] { PaintPrimitives(image, clipped); }); },
        [&] { return TestSupport::SecondsOf([&] { bare.Paint(bareImage, clipped); }); });
    state.SetItemsProcessed(state.iterations() * 2 * kPairs);
    ResetProgramContext();
    state.SetLabel(std::string("row=2D paint primitives, ") + (clipped ? "clipped" : "whole") +
                   ";size=100k segments and arcs;role=ours;refcounter=bare_s;name=bare QPainter calls, "
                   "alongside;goal=1.5");
}

[[maybe_unused]] const bool kRegistered = [] {
    for (const bool clipped : {false, true})
        TestSupport::RepeatedKeepingFastest(
            benchmark::RegisterBenchmark(clipped ? "Primitives/Clipped" : "Primitives/Whole", Primitives, clipped)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond)
                ->MinTime(0.3),
            7);
    return true;
}();
} // namespace

int main(int argc, char** argv) { return TestSupport::RunShuffled(argc, argv); }
