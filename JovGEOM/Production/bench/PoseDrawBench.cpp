// Drawing 10, 100 and 1000 placements of a 500-entity model into a 1920 x 1080 image through
// CPainterDC, as poses (each draw copies, places and deletes every model entity again) against
// the same layout exploded into plain entities, drawn by the same kernel. The poses draw as a
// pose without a model list does, walking the current base that holds the model; "list" gives
// them the model as a list instead.
#include <Compound/PoseModel.h>

#include <Database/CBddArc.h>
#include <Database/CBddBezier.h>
#include <Database/CBddEllipse.h>
#include <Database/CBddSeg.h>
#include <Database/CListAsso.h>
#include <Database/CSuperBase.h>
#include <Output/LineType.h>
#include <Services/ProgramContextReset.h>
#include <Framework/CPainterDC.h>
#include <Database/CListe.h>
#include <Database/CurrentBase.h>
#include <Output/CEG.h>

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include <cmath>
#include <string>
#include <vector>

namespace
{
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kModelEntities = 500;
constexpr uint8_t kGroup = 3;
constexpr float kSpacing = 120.0f;

struct Placement
{
    float x, y, angle;
    int32_t symmetry;
};

// A star of 500 entities of the model group within 50 of the origin: segments, every fifth an arc,
// every tenth an elliptic arc and every twentieth a Bezier chain of two pieces.
CSuperBase& Model()
{
    static CSuperBase& model = [&]() -> CSuperBase& {
        CSuperBase& base = BuiltInBase();
        for (int i = 0; i < kModelEntities; ++i)
        {
            const float a = static_cast<float>(i) * 360.0f / kModelEntities;
            const float r = 10.0f + static_cast<float>(i % 40);
            const float x = r * std::cos(a * 0.0174533f), y = r * std::sin(a * 0.0174533f);
            if (i % 20 == 11)
            {
                CBezierCurve curve;
                curve.AddSegment(x, y, x + 6.0f, y, x + 1.0f, y + 4.0f, x + 5.0f, y + 4.0f);
                curve.AddSegment(x + 6.0f, y, x + 12.0f, y, x + 7.0f, y - 4.0f, x + 11.0f, y - 4.0f);
                base.AddEntity(new CBddBezier(curve, 0, CListAsso(), 0, LineTypes::Cut, kGroup));
            }
            else if (i % 10 == 7)
                base.AddEntity(
                    new CBddEllipse(120.0f, a, 0.5f, x, y, a, 6.0f, 0, CListAsso(), 0, LineTypes::Cut, kGroup));
            else if (i % 5 == 3)
                base.AddEntity(new CBddArc(x, y, a, 4.0f, 0, CListAsso(), 0, LineTypes::Cut, kGroup, 0, 0, 90.0f));
            else
                base.AddEntity(new CBddSeg(x, y, a, 8.0f, 0, CListAsso(), 0, LineTypes::Cut, kGroup, 0, 0));
        }
        return base;
    }();
    return model;
}

std::vector<Placement> Layout(int count)
{
    std::vector<Placement> layout;
    const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    for (int i = 0; i < count; ++i)
        layout.push_back({60.0f + static_cast<float>(i % columns) * kSpacing,
                          60.0f + static_cast<float>(i / columns) * kSpacing, static_cast<float>(i % 4) * 90.0f,
                          i % 3});
    return layout;
}

CEG Engine(int count)
{
    const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    const float side = static_cast<float>(columns) * kSpacing;
    CEG engine;
    engine.SetDeviceSize(kWidth, kHeight, side * kWidth / kHeight);
    engine.SetWindow(0, 0, side * kWidth / kHeight, side);
    return engine;
}

void Poses(benchmark::State& state, bool withList)
{
    ResetProgramContext();
    CSuperBase& model = Model();
    CListe list;
    CBdd* e = model.First();
    for (int32_t i = 0; i < model.GetCount() && e; ++i, e = model.MoveNext())
        list.AddReference(e);
    const std::vector<Placement> layout = Layout(static_cast<int>(state.range(0)));
    CEG engine = Engine(static_cast<int>(state.range(0)));
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state)
    {
        image.fill(Qt::black);
        QPainter painter(&image);
        CPainterDC dc(painter);
        for (const Placement& p : layout)
            DrawPoseModel(&dc, &engine, 0, nullptr, kGroup, p.symmetry, p.x, p.y, p.angle, withList ? &list : nullptr);
    }
    state.counters["entities"] = static_cast<double>(layout.size()) * kModelEntities;
}

void Exploded(benchmark::State& state)
{
    ResetProgramContext();
    CSuperBase& model = Model();
    const std::vector<Placement> layout = Layout(static_cast<int>(state.range(0)));
    CSuperBase sheet;
    for (const Placement& p : layout)
    {
        CListe copies;
        ExplodePoseIntoList(kGroup, p.symmetry, p.x, p.y, p.angle, &copies, &model);
        CBdd* e = copies.First();
        for (int32_t i = 0; i < copies.GetCount() && e; ++i, e = copies.MoveNext())
            sheet.AddEntity(e);
        copies.RemoveAll();
    }
    CEG engine = Engine(static_cast<int>(state.range(0)));
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state)
    {
        image.fill(Qt::black);
        QPainter painter(&image);
        CPainterDC dc(painter);
        sheet.DrawAll(&dc, &engine, 0, nullptr);
    }
    state.counters["entities"] = static_cast<double>(sheet.GetCount());
}

// The rows of the table scripts/bench prints: each way of drawing the poses against the
// exploded layout, which a placement cache should bring them close to.
std::string Row(const benchmark::State& state, const char* model)
{
    return std::string("row=pose drawing, model ") + model + ";size=" + std::to_string(state.range(0)) +
           " poses of 500 entities";
}

void BM_PosesFromBase(benchmark::State& state)
{
    Poses(state, false);
    state.SetLabel(Row(state, "from the drawing") + ";role=ours;goal=1.5");
}
void BM_PosesFromList(benchmark::State& state)
{
    Poses(state, true);
    state.SetLabel(Row(state, "as a list") + ";role=ours;goal=1.5");
}
void BM_Exploded(benchmark::State& state)
{
    Exploded(state);
    const std::string reference = ";role=ref;name=the poses exploded, same kernel";
    state.SetLabel(Row(state, "from the drawing") + reference + "|" + Row(state, "as a list") + reference);
}

// Registered in code: the reference runs just before the poses it is compared with.
[[maybe_unused]] const bool kRegistered = [] {
    for (const int64_t n : {10, 100, 1000})
        for (const auto& [name, f] :
             {std::make_pair("BM_Exploded", BM_Exploded), std::make_pair("BM_PosesFromBase", BM_PosesFromBase),
              std::make_pair("BM_PosesFromList", BM_PosesFromList)})
            benchmark::RegisterBenchmark(name, f)->Arg(n)->ArgName("poses")->Unit(benchmark::kMillisecond);
    return true;
}();
} // namespace

BENCHMARK_MAIN();
