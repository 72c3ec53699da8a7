// The 3D program at its window on a design holding one asset of 10^6 triangles: one frame of
// rotation (a step of a right-button drag on the view and the frame it draws), a pick (the events
// of a double-click on the solid, with the frames the window draws while it handles them, and the
// frame that shows the pick) and Save through the frame's action. The rotation's frame has two
// floors: the grid drawn flat, and the same triangles drawn through the frame's own matrices, the
// picture the frame draws. Run under xvfb-run with
// QT_QPA_PLATFORM=xcb: the views draw through OpenGL.
#include "AssetDesign.h"

#include <Jov3DShell/Jov3DApp.h>
#include <Jov3DShell/MainFrame.h>

#include <Jov3D/Jov3DDoc.h>
#include <Jov3D/Jov3DMessages.h>
#include <Jov3DFrames/Jov3DDocManager.h>
#include <Jov3DFrames/Jov3DFrame.h>
#include <Jov3DViews/Jov3DView.h>
#include <Jov3DViews/Jov3DViewAssembly.h>

#include <JovFactory/JovAssembly.h>
#include <JovFactory/JovSolid.h>

#include <TestSupport/TemporaryHome.h>

#include <QAction>
#include <QApplication>
#include <QMouseEvent>

#include <GL/gl.h>

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>
#include <sys/stat.h>

namespace
{
namespace fs = std::filesystem;

constexpr int kSave = 57603;

// A mouse event of the given button (the right one turns the view), handled at once: the frame
// it asks for is drawn when the loop turns.
void Send(QWidget* view, QEvent::Type type, const QPoint& at, Qt::MouseButtons buttons,
          Qt::MouseButton button = Qt::RightButton)
{
    QMouseEvent event(type, at, view->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : button, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(view, &event);
}

// The program started in a private home, the design opened from a copy there.
struct Window
{
    Window()
    {
        CJov3DMessages::Install(std::make_unique<CJov3DScriptedMessages>());
        const fs::path program = home.Path() / "bin" / "Jovalen3D";
        fs::create_directories(program.parent_path());
        std::ofstream(program, std::ios::binary).put('\n');
        ::chmod(program.c_str(), 0755);
        app = std::make_unique<CJov3DApp>(program);
        app->SetSplashPause([](int) {});
        if (!app->InitInstance({}))
            return;
        design = home.Path() / "asset.des3";
        fs::copy_file(AssetDesign::Path(), design);
        if (!app->OpenChosenFile(design.string()) || app->GetDocManager()->GetActiveFrame() == nullptr)
            return;
        view = dynamic_cast<CJov3DView*>(app->GetDocManager()->GetActiveFrame()->GetActiveView());
        if (view == nullptr)
            return;
        app->GetMainFrame()->resize(1200, 900);
        QApplication::processEvents();
        (void)view->grabFramebuffer();
        // The view clears its caches once, at the first press after opening: spent here, so that
        // the rows time the frames and picks that follow.
        Send(view, QEvent::MouseButtonPress, Centre(), Qt::RightButton);
        Send(view, QEvent::MouseButtonRelease, Centre(), Qt::NoButton);
        (void)view->grabFramebuffer();
        opened = view->GetTrackBall().GetRotation();
    }
    ~Window()
    {
        if (app)
            app->ExitInstance(0);
        app.reset();
        CJov3DMessages::Install(nullptr);
    }
    QPoint Centre() const { return QPoint(view->width() / 2, view->height() / 2); }

    TestSupport::TemporaryHome home;
    std::unique_ptr<CJov3DApp> app;
    fs::path design;
    CJov3DView* view = nullptr;
    // The view's turn when the design opened: each run of the rotation's rows starts there.
    _3dmath::unitquaternion opened;
};

// Made on first use; destroyed before the application object.
std::unique_ptr<Window> window;

Window* Open(benchmark::State& state)
{
    if (!window)
        window = std::make_unique<Window>();
    if (window->view == nullptr)
    {
        state.SkipWithError("the design did not open in a 3D view");
        return nullptr;
    }
    return window.get();
}

// A projection and a model-view, one after the other.
using Matrices = std::array<double, 32>;

// The floors of the rotation's frame: one bare vertex-array draw of the triangles in the window's
// view (its context, its size) through each of the matrices in turn, finished.
void TimeBareDraws(benchmark::State& state, CJov3DView& view, const std::vector<float>& vertices,
                   const std::vector<Matrices>& matrices)
{
    if (!view.MakeCurrentGL())
    {
        state.SkipWithError("the view's context could not be made current");
        return;
    }
    glPushAttrib(GL_ENABLE_BIT | GL_VIEWPORT_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glViewport(0, 0, view.width(), view.height());
    std::size_t next = 0;
    for (auto _ : state)
    {
        const Matrices& m = matrices[next];
        next = (next + 1) % matrices.size();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadMatrixd(m.data());
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadMatrixd(m.data() + 16);
        glEnableClientState(GL_VERTEX_ARRAY);
        glVertexPointer(3, GL_FLOAT, 0, vertices.data());
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size() / 3));
        glDisableClientState(GL_VERTEX_ARRAY);
        glPopMatrix();
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        glFinish();
    }
    glPopAttrib();
    view.doneCurrent();
}

// Floor of the rotation's frame: the design's triangles as they lie in the grid, the grid filling
// the view.
void BM_FloorVertexArrayDraw(benchmark::State& state)
{
    Window* w = Open(state);
    if (w == nullptr)
        return;
    std::vector<float> vertices;
    vertices.reserve(9 * static_cast<std::size_t>(AssetDesign::kTriangles));
    for (uint32_t t = 0; t < AssetDesign::kTriangles; ++t)
    {
        uint32_t corners[3];
        AssetDesign::Corners(AssetDesign::kSide, t, corners);
        for (const uint32_t v : corners)
        {
            const Point_3 p = AssetDesign::GridPoint(AssetDesign::kSide, v);
            vertices.insert(vertices.end(),
                            {static_cast<float>(p.x()), static_cast<float>(p.y()), static_cast<float>(p.z())});
        }
    }
    // glOrtho(0, side, 0, side, -10, 10) and the identity.
    const double side = AssetDesign::kSide;
    const Matrices flat = {2 / side, 0, 0, 0, 0, 2 / side, 0, 0, 0, 0, -0.1, 0, -1, -1, 0, 1,
                           1,        0, 0, 0, 0, 1,        0, 0, 0, 0, 1,    0, 0,  0,  0, 1};
    TimeBareDraws(state, *w->view, vertices, {flat});
    state.SetLabel("row=3D window, one frame of rotation;size=10^6 triangles;role=ref;name=bare vertex-array draw "
                   "in the view");
}
BENCHMARK(BM_FloorVertexArrayDraw)->MinTime(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// The steps of the drag that turns the view: never back at the press, to and fro along one line,
// about one axis, so a drag that ended there would have turned the view back where it was.
constexpr int kDragSteps = 8;
QPoint DragStep(const Window& w, int step) { return w.Centre() + QPoint(5 * step, 3 * step); }

Matrices FrameMatrices(const CJov3DView& view)
{
    Matrices m;
    std::copy(view.GetProjectionMatrix(), view.GetProjectionMatrix() + 16, m.begin());
    std::copy(view.GetModelViewMatrix(), view.GetModelViewMatrix() + 16, m.begin() + 16);
    return m;
}

// The same matrices, but for the last bits of their arithmetic.
bool SameMatrices(const Matrices& drawn, const Matrices& floor)
{
    for (std::size_t i = 0; i < drawn.size(); ++i)
        if (std::abs(drawn[i] - floor[i]) > 1e-9 * (1 + std::abs(floor[i])))
            return false;
    return true;
}

// The matrices of the view's frames at each step of the drag, as the floor below drew them.
std::vector<Matrices> turnedMatrices;

// The solid's triangles, placed as the design places them; false (the benchmark skipped) when the
// design shows no solid.
bool PlacedVertices(benchmark::State& state, const Window& w, std::vector<float>& vertices)
{
    auto* assemblyView = dynamic_cast<CJov3DViewAssembly*>(w.view);
    JovEntities::JovAssembly* assembly = assemblyView != nullptr ? assemblyView->GetAssembly() : nullptr;
    if (assembly == nullptr || assembly->GetSolids().empty())
    {
        state.SkipWithError("the design shows no solid");
        return false;
    }
    vertices.reserve(9 * static_cast<std::size_t>(AssetDesign::kTriangles));
    for (const Triangle_3& t : assembly->GetSolids().front()->GetTriangles(w.view->GetStrategy()))
        for (int c = 0; c < 3; ++c)
            vertices.insert(vertices.end(),
                            {static_cast<float>(t[c].x()), static_cast<float>(t[c].y()), static_cast<float>(t[c].z())});
    return true;
}

// The window, and the solid's placed triangles; null when either is missing (the benchmark skipped).
Window* OpenWithVertices(benchmark::State& state, std::vector<float>& vertices)
{
    Window* w = Open(state);
    return w != nullptr && PlacedVertices(state, *w, vertices) ? w : nullptr;
}

// Floor of the rotation's frame as the view draws it: the solid's triangles, placed as the design
// places them, through the projection and model-view of the view's own frames at each step of the
// drag. The design's asset is stretched to its unit box, so a turned view draws the grid's relief
// out across the view: its triangles cover far more pixels than the flat grid above.
void BM_FloorVertexArrayDrawTurned(benchmark::State& state)
{
    std::vector<float> vertices;
    Window* w = OpenWithVertices(state, vertices);
    if (w == nullptr)
        return;
    // The drag of the rotation's row from where the design opened, then the view turned back.
    w->view->GetTrackBall().SetRotation(w->opened);
    turnedMatrices.clear();
    Send(w->view, QEvent::MouseButtonPress, w->Centre(), Qt::RightButton);
    for (int step = 1; step <= kDragSteps; ++step)
    {
        Send(w->view, QEvent::MouseMove, DragStep(*w, step), Qt::RightButton);
        (void)w->view->grabFramebuffer();
        turnedMatrices.push_back(FrameMatrices(*w->view));
    }
    Send(w->view, QEvent::MouseButtonRelease, w->Centre(), Qt::NoButton);
    w->view->GetTrackBall().SetRotation(w->opened);
    (void)w->view->grabFramebuffer();
    TimeBareDraws(state, *w->view, vertices, turnedMatrices);
    state.SetLabel("row=3D window, one frame of rotation, against the same picture;size=10^6 triangles;role=ref;"
                   "name=bare vertex-array draw at the view's matrices");
}
BENCHMARK(BM_FloorVertexArrayDrawTurned)->MinTime(2)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RotationFrame(benchmark::State& state)
{
    Window* w = Open(state);
    if (w == nullptr)
        return;
    const QPoint centre = w->Centre();
    w->view->GetTrackBall().SetRotation(w->opened);
    Send(w->view, QEvent::MouseButtonPress, centre, Qt::RightButton);
    const auto before = w->view->GetTrackBall().GetRotation();
    int step = 0;
    for (auto _ : state)
    {
        step = step % kDragSteps + 1;
        Send(w->view, QEvent::MouseMove, DragStep(*w, step), Qt::RightButton);
        benchmark::DoNotOptimize(w->view->grabFramebuffer());
    }
    // The floor against the same picture drew these frames' matrices.
    if (!turnedMatrices.empty() && step > 0)
    {
        if (!SameMatrices(FrameMatrices(*w->view), turnedMatrices[static_cast<std::size_t>(step - 1)]))
            state.SkipWithError("the frames turned the view otherwise than the floor's");
    }
    Send(w->view, QEvent::MouseButtonRelease, centre, Qt::NoButton);
    const auto after = w->view->GetTrackBall().GetRotation();
    if (before.getRotMatrix()(0, 0) == after.getRotMatrix()(0, 0) &&
        before.getRotMatrix()(0, 1) == after.getRotMatrix()(0, 1))
        state.SkipWithError("the drag did not turn the view");
    state.SetLabel("row=3D window, one frame of rotation;size=10^6 triangles;role=ours;goal=1.5|row=3D window, one "
                   "frame of rotation, against the same picture;size=10^6 triangles;role=ours;goal=1.5");
}
BENCHMARK(BM_RotationFrame)->MinTime(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// The matrices of the frame that shows a pick, as the floor below drew them.
Matrices pickedMatrices;
bool pickedMatricesKnown = false;

// Floor of the pick's frame: the solid's triangles drawn bare through the projection and
// model-view of the view as the design opened, where the pick's row clicks. The frame that shows
// a pick draws at least that, so the row is measured against it as the rotation's is.
void BM_FloorVertexArrayDrawAtPick(benchmark::State& state)
{
    std::vector<float> vertices;
    Window* w = OpenWithVertices(state, vertices);
    if (w == nullptr)
        return;
    w->view->GetTrackBall().SetRotation(w->opened);
    (void)w->view->grabFramebuffer();
    pickedMatrices = FrameMatrices(*w->view);
    pickedMatricesKnown = true;
    TimeBareDraws(state, *w->view, vertices, {pickedMatrices});
    state.SetLabel("row=3D window, pick;size=10^6 triangles;role=ref;name=bare vertex-array draw at the view's "
                   "matrices");
}
BENCHMARK(BM_FloorVertexArrayDrawAtPick)->MinTime(2)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Pick(benchmark::State& state)
{
    Window* w = Open(state);
    if (w == nullptr)
        return;
    w->view->GetTrackBall().SetRotation(w->opened);
    // A double-click's events, as the window system sends them, then the frame that shows the
    // pick, as a user sees it.
    const QPoint centre = w->Centre();
    for (auto _ : state)
    {
        Send(w->view, QEvent::MouseButtonPress, centre, Qt::LeftButton, Qt::LeftButton);
        Send(w->view, QEvent::MouseButtonRelease, centre, Qt::NoButton, Qt::LeftButton);
        Send(w->view, QEvent::MouseButtonDblClick, centre, Qt::LeftButton, Qt::LeftButton);
        Send(w->view, QEvent::MouseButtonRelease, centre, Qt::NoButton, Qt::LeftButton);
        benchmark::DoNotOptimize(w->view->grabFramebuffer());
    }
    // The floor drew this frame's matrices.
    if (pickedMatricesKnown && !SameMatrices(FrameMatrices(*w->view), pickedMatrices))
        state.SkipWithError("the pick's frames drew otherwise than the floor's");
    state.SetLabel("row=3D window, pick;size=10^6 triangles;role=ours;goal=1.5");
}
BENCHMARK(BM_Pick)->MinTime(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// The view's own pick of the solid under the cursor, through the design's cached drawing, without
// the frames the window draws around it.
void BM_ViewPick(benchmark::State& state)
{
    Window* w = Open(state);
    if (w == nullptr)
        return;
    std::vector<unsigned int> names;
    for (auto _ : state)
        if (!w->view->Pick(2, w->Centre(), -1, names))
        {
            state.SkipWithError("the pick found no solid");
            break;
        }
    state.SetLabel("row=3D window, the view's pick alone;size=10^6 triangles;role=ours;budget=0.05");
}
BENCHMARK(BM_ViewPick)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Save(benchmark::State& state)
{
    Window* w = Open(state);
    if (w == nullptr)
        return;
    auto* action = w->app->GetMainFrame()->findChild<QAction*>(CMainFrame::CommandName(kSave));
    if (action == nullptr)
    {
        state.SkipWithError("no Save action");
        return;
    }
    for (auto _ : state)
    {
        state.PauseTiming();
        fs::remove(w->design);
        state.ResumeTiming();
        w->app->UpdateCommandStates();
        action->trigger();
        if (!fs::is_regular_file(w->design))
        {
            state.SkipWithError("Save wrote no file");
            break;
        }
    }
    state.SetLabel("row=3D window, save;size=10^6 triangles;role=ours;budget=1");
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace

int main(int argc, char** argv)
{
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    // Written before the private home changes the temporary folder.
    (void)AssetDesign::Path();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    window.reset();
    return 0;
}
