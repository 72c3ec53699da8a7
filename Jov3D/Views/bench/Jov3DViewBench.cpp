// Pick latency and frame time of CJov3DView against the triangle count under the software
// renderer, next to two floors drawn in the same context: a bare colour-ID pick (each triangle in
// its own colour, one pixel read back) and a bare vertex-array draw of the same triangles.
// Run under xvfb-run with QT_QPA_PLATFORM=xcb.
#include <Jov3DViews/Jov3DView.h>
#include <Jov3DViews/Jov3DViewShape.h>
#include <Jov3DViews/JovStateManager3D.h>

#include "BoardFixture.h"

#include <JovFactory/JovAssetFace.h>
#include <JovFactory/JovStrategyAnimationFoldable.h>

#include <QApplication>

#include <GL/gl.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
// n small triangles over a 100 x 100 grid: one mesh under one node's name, drawn through the
// renderer's mesh call as the program draws an imported asset.
class GridView : public CJov3DView
{
public:
    explicit GridView(int count) : CJov3DView(nullptr)
    {
        const int side = static_cast<int>(std::ceil(std::sqrt(count)));
        const float step = 100.0f / side;
        for (int i = 0; i < count; ++i)
        {
            const float x = -50 + (i % side) * step;
            const float y = -50 + (i / side) * step;
            const float v[9] = {x, y, 0, x + step, y, 0, x, y + step, 0};
            vertices.insert(vertices.end(), v, v + 9);
            const uint32_t index[3] = {3u * i, 3u * i + 1, 3u * i + 2};
            faces.emplace_back(3, index);
            for (int c = 0; c < 3; ++c)
            {
                points.emplace_back(v[3 * c], v[3 * c + 1], v[3 * c + 2]);
                normals.emplace_back(0, 0, 1);
            }
        }
    }
    bool Bbox(double corners[8][3]) override
    {
        for (int i = 0; i < 8; ++i)
        {
            corners[i][0] = (i & 1) ? 50 : -50;
            corners[i][1] = (i & 2) ? 50 : -50;
            corners[i][2] = (i & 4) ? 1 : 0;
        }
        return true;
    }
    void DrawModel(CJovGraphicsOpenGL* renderer) override
    {
        renderer->PushName(1);
        renderer->DrawMeshSolid(static_cast<unsigned int>(faces.size()), faces.data(), points.data(), normals.data(),
                                false);
        renderer->PopName();
    }
    JovStateManager3D* CreateStateManager() override { return new JovStateManager3D(); }

    std::vector<float> vertices;
    std::vector<JovEntities::JovAssetFace> faces;
    std::vector<Point_3> points;
    std::vector<Vector_3> normals;
};

// Made once per size; destroyed before the application object.
std::unique_ptr<GridView> view;

GridView& Scene(int count)
{
    if (view == nullptr || static_cast<int>(view->vertices.size() / 9) != count)
    {
        view = std::make_unique<GridView>(count);
        view->resize(800, 600);
        view->OnInitialUpdate();
        view->show();
        QApplication::processEvents();
        view->FitWidthCenter();
        (void)view->grabFramebuffer();
    }
    return *view;
}

void BM_ViewPick(benchmark::State& state)
{
    GridView& view = Scene(static_cast<int>(state.range(0)));
    std::vector<unsigned int> names;
    for (auto _ : state)
        benchmark::DoNotOptimize(view.Pick(2, QPoint(401, 299), -1, names));
    state.counters["triangles"] = static_cast<double>(state.range(0));
    // A pick within twice the bare colour-ID pick.
    state.SetLabel("row=3D view, pick;size=" + std::to_string(state.range(0)) + " triangles;role=ours;goal=2");
}

void BM_ViewFrame(benchmark::State& state)
{
    GridView& view = Scene(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(view.grabFramebuffer());
    // A full redraw within three times the bare draw; a frame of 10^5 triangles within 50 ms.
    state.SetLabel("row=3D view, full redraw;size=" + std::to_string(state.range(0)) + " triangles;role=ours;goal=3" +
                   (state.range(0) == 100000 ? "|row=3D view, frame;size=100000 triangles;role=ours;budget=0.05" : ""));
}

// Floor: every triangle in its own colour, one pixel read.
void BM_FloorColourIdPick(benchmark::State& state)
{
    GridView& view = Scene(static_cast<int>(state.range(0)));
    view.MakeCurrentGL();
    const size_t count = view.vertices.size() / 9;
    for (auto _ : state)
    {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-50, 50, -50, 50, -10, 10);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glBegin(GL_TRIANGLES);
        for (size_t i = 0; i < count; ++i)
        {
            const unsigned int id = static_cast<unsigned int>(i + 1);
            glColor3ub(id & 0xFF, (id >> 8) & 0xFF, (id >> 16) & 0xFF);
            glVertex3fv(&view.vertices[9 * i]);
            glVertex3fv(&view.vertices[9 * i + 3]);
            glVertex3fv(&view.vertices[9 * i + 6]);
        }
        glEnd();
        unsigned char pixel[4];
        glReadPixels(400, 300, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        benchmark::DoNotOptimize(pixel[0]);
    }
    view.doneCurrent();
    state.SetLabel("row=3D view, pick;size=" + std::to_string(state.range(0)) +
                   " triangles;role=ref;name=bare colour-ID pick");
}

// Floor: one vertex-array draw of the same triangles, finished.
void BM_FloorVertexArrayDraw(benchmark::State& state)
{
    GridView& view = Scene(static_cast<int>(state.range(0)));
    view.MakeCurrentGL();
    for (auto _ : state)
    {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnableClientState(GL_VERTEX_ARRAY);
        glVertexPointer(3, GL_FLOAT, 0, view.vertices.data());
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(view.vertices.size() / 3));
        glDisableClientState(GL_VERTEX_ARRAY);
        glFinish();
    }
    view.doneCurrent();
    state.SetLabel("row=3D view, full redraw;size=" + std::to_string(state.range(0)) +
                   " triangles;role=ref;name=bare vertex-array draw");
}

// The player's tick on a 200-face board (a comb of 20 columns of 10 panels): the strategy's tick,
// every face's fold angle set at step 1, and the frame of the shape view that shows it.
using BoardTests::CombBoard;

std::unique_ptr<CJov3DViewShape> boardView;
std::unique_ptr<CombBoard> board;

void ReleaseBoard()
{
    boardView.reset();
    board.reset();
}

void BM_BoardTick200(benchmark::State& state)
{
    board = std::make_unique<CombBoard>();
    boardView = std::make_unique<CJov3DViewShape>(nullptr);
    boardView->resize(800, 600);
    boardView->OnInitialUpdate();
    boardView->SetStrategy(CJov3DViewShape::STRATEGY_ANIMATION);
    auto* strategy = static_cast<JovEntities::JovStrategyAnimationFoldable*>(boardView->GetStrategy());
    strategy->Initialize(board->shape.get());
    boardView->show();
    QApplication::processEvents();
    boardView->SetShape(board->shape.get());
    (void)boardView->grabFramebuffer();
    double angle = 0;
    for (auto _ : state)
    {
        strategy->TimerTick();
        angle = angle >= 90 ? 0 : angle + 1;
        for (unsigned int face = 2; face <= 200; ++face)
            board->shape->SetFoldAngle(face, 1, angle);
        benchmark::DoNotOptimize(boardView->grabFramebuffer());
    }
    state.counters["faces"] = 200;
    // A frame within 50 ms.
    state.SetLabel("row=3D view, frame of the folding board;size=200 faces;role=ours;budget=0.05");
}
BENCHMARK(BM_BoardTick200)->Unit(benchmark::kMillisecond);

#define JOV_RANGE ->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_ViewPick) JOV_RANGE;
BENCHMARK(BM_FloorColourIdPick) JOV_RANGE;
BENCHMARK(BM_ViewFrame) JOV_RANGE;
BENCHMARK(BM_FloorVertexArrayDraw) JOV_RANGE;
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    view.reset();
    ReleaseBoard();
    return 0;
}
