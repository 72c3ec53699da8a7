// The 2D view's paint (axes and drawing into its cached image, through the renderer) and a pick
// at one point, against the floor of plain QPainter lines of the same segments into an image of
// the same size. Runs on Qt's offscreen platform.
#include <Jov3DViews/Jov2DView.h>
#include <Jov3DViews/JovStateDefault2D.h>

#include <Jov3D/Jov3DDoc.h>

#include <JovFactory/JovFactory.h>
#include <JovFactory/JovPen.h>
#include <JovFactory/JovGroup.h>
#include <JovFactory/JovLayer.h>
#include <JovFactory/JovSegment.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <TestSupport/BenchRepetitions.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kSide = 800;
// 50 ms for 10^5 segments.
constexpr double kPickSecondsPerSegment = 0.05 / 100000;

// count short segments spread over a grid in (-100, -100) to (100, 100).
struct Drawing
{
    explicit Drawing(int count)
    {
        const int side = static_cast<int>(std::ceil(std::sqrt(count)));
        const double step = 200.0 / side;
        const JovEntities::JovGroup* group = doc.GetFactory().CreateNewGroup("G");
        JovEntities::JovLayer* layer = doc.GetFactory().CreateNewLayer("L");
        for (int i = 0; i < count; ++i)
        {
            const double x = -100 + (i % side) * step;
            const double y = -100 + (i / side) * step;
            doc.GetFactory()
                .CreateNewSegment(JovEntities::JovPen::PENCUT, group, Point_2(x, y),
                                  Point_2(x + step * 0.8, y + step * 0.5))
                ->SetLayer(layer);
            lines.emplace_back(x, y, x + step * 0.8, y + step * 0.5);
        }
        view = std::make_unique<CJov2DView>(&doc);
        view->resize(kSide, kSide);
        view->OnInitialUpdate();
    }
    CJov3DDoc doc;
    std::vector<QLineF> lines;
    std::unique_ptr<CJov2DView> view;
};

void BM_ViewPaint(benchmark::State& state)
{
    Drawing drawing(static_cast<int>(state.range(0)));
    QImage image(kSide, kSide, QImage::Format_ARGB32);
    for (auto _ : state)
    {
        QPainter painter(&image);
        drawing.view->OnDraw(&painter, drawing.view->GetRenderer(), false);
    }
    state.SetComplexityN(state.range(0));
    state.SetLabel("row=3D program's 2D view, paint;size=" + std::to_string(state.range(0)) + " segments;role=ours");
}

// The same lines through the renderer's own transform: one pen, one drawLine each.
void BM_PlainQPainter(benchmark::State& state)
{
    Drawing drawing(static_cast<int>(state.range(0)));
    CJovGraphicsGdiPlus& r = drawing.view->GetRenderer();
    QImage image(kSide, kSide, QImage::Format_ARGB32);
    for (auto _ : state)
    {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setPen(QPen(QColor(255, 0, 0), 1.0));
        for (const QLineF& l : drawing.lines)
            painter.drawLine(QLineF(r.X(l.x1()), r.Y(l.y1()), r.X(l.x2()), r.Y(l.y2())));
    }
    state.SetComplexityN(state.range(0));
    state.SetLabel("row=3D program's 2D view, paint;size=" + std::to_string(state.range(0)) +
                   " segments;role=ref;name=plain QPainter lines");
}

void BM_Pick(benchmark::State& state)
{
    Drawing drawing(static_cast<int>(state.range(0)));
    JovStateManager2D& manager = drawing.view->GetStateManager();
    std::vector<JovEntities::JovEntity2D*> hit;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(PickEntities2D(manager.GetCurrentState(), &manager, kSide / 2, kSide / 2, hit));
        if (hit.empty())
            state.SkipWithError("the pick found nothing");
        hit.clear();
    }
    state.SetComplexityN(state.range(0));
    // A pick answers within 50 ms on a drawing of 10^5 segments, and a smaller drawing within its
    // share of that time: the budget is linear in the segments.
    state.SetLabel("row=3D program's 2D view, pick;size=" + std::to_string(state.range(0)) +
                   " segments;role=ours;budget=" + std::to_string(kPickSecondsPerSegment * state.range(0)));
}

BENCHMARK(BM_ViewPaint)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainQPainter)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);
// A pick of the smaller drawings takes microseconds, which one busy moment of a shared machine may
// double: its fastest repetition stands for it.
[[maybe_unused]] const bool kPickRegistered = [] {
    TestSupport::RepeatedKeepingFastest(benchmark::RegisterBenchmark("BM_Pick", BM_Pick)
                                            ->RangeMultiplier(10)
                                            ->Range(1000, 100000)
                                            ->Unit(benchmark::kMillisecond),
                                        5);
    return true;
}();
} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    CJov3DDoc::InstallProcessServices();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
