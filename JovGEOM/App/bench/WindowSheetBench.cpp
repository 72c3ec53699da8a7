// A designer's whole sheet at the running 2D program's window (offscreen): the 20 x 20 carton
// sheet (19 200 strokes) and the 50 000-entity mixed sheet (its curves flattened to strokes),
// seeded. The frame's own actions are triggered and the view is
// painted as a user's screen is; each row is one interaction (a frame, a selection) within 50 ms
// or one command on the whole sheet within 1 s. The sheet is saved through the frame first, so
// that the open reads what a user's file holds. Undo and redo run on a 17 x 17 sheet, the largest
// whose states the history keeps (CUndoRedo::MaxEntities).
#include "WidgetApplication.h"

#include <App/CJovGEOMApp.h>
#include <App/CJovGEOMView.h>
#include <App/CMainFrame.h>

#include <Database/CBddSeg.h>
#include <Database/CCurrentSelect.h>
#include <Database/CListAsso.h>
#include <Database/CSuperBase.h>
#include <Database/ModeFlags.h>
#include <Input/CSAISIE.h>
#include <Input/PickOperations.h>
#include <Database/CSelect.h>
#include <Output/CEG.h>
#include <Output/LineType.h>
#include <Services/ValuePrompt.h>
#include <Shell/CJovGEOMDoc.h>
#include <TestSupport/CartonDieLine.h>
#include <TestSupport/MessageRecorder.h>
#include <TestSupport/MixedSheet.h>
#include <TestSupport/TemporaryHome.h>

#include <benchmark/benchmark.h>

#include <QAction>
#include <QTimer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QWheelEvent>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kNew = 57600;
constexpr int kOpen = 57601;
constexpr int kSave = CJovGEOMDoc::ID_FILE_SAVE;
constexpr int kFit = 32785;
constexpr int kSelectAll = 32884;
constexpr int kUndo = 33413;
constexpr int kRedo = 33414;
constexpr int kCutAtIntersections = 32878;
constexpr int kConnectEnds = 33611;
constexpr int kDeleteDuplicates = 33271;
constexpr int kSelect = 32790;
constexpr int kMove = 32887;
constexpr int kDistanceDimension = 32798;

// The drawings: the carton sheet, the largest carton sheet the undo history keeps, the mixed sheet.
constexpr int kCarton = 0;
constexpr int kUndoCarton = 1;
constexpr int kMixed = 2;
constexpr int kSheets = 3;
const char* const kSheetNames[kSheets] = {"20 x 20 carton sheet", "17 x 17 carton sheet", "50000-entity mixed sheet"};

// Every value asked is taken as the dialog offers it, as a user pressing OK.
class AcceptingPrompts : public ValuePromptProvider
{
public:
    bool AskValue(CWnd*, const std::string&, std::string&, const PromptAnswerCheck&) override { return true; }
    bool AskTwoValues(CWnd*, std::string&, std::string&, const PromptAnswerCheck&) override { return true; }
    bool AskGroup(CWnd*, CSuperBase*, uint8_t&) override { return true; }
};

// The program started once, in a private home, with the sheet saved as a native file.
class Session
{
public:
    Session()
    {
        WidgetApplication();
        ::unsetenv("JOVGEOM_INSTALL_ROOT");
        ResetModeFlags();
        InputLoopRunning = 0;
        InputCancelRequested = 0;
        SetValuePromptProvider(&m_prompts);
        CMainFrame::SetFileDialog([this](const FileDialogRequest&) {
            FileDialogAnswer answer;
            answer.accepted = true;
            answer.path = next;
            answer.filterIndex = 1;
            return answer;
        });
        m_app = std::make_unique<CJovGEOMApp>(m_home.Path() / "bin" / "JovGEOM", CLanguageLibrary::SystemLanguages{});
        m_app->SetSplashPause([](int) {});
        if (!m_app->InitInstance({}))
            std::abort();
        frame = m_app->GetMainFrame();
        frame->showNormal();
        frame->resize(1000, 760);
        view = frame->GetView();
        if (!QTest::qWaitForWindowExposed(frame))
            std::abort();
        Settle();
        // The history keeps no state of a drawing above CUndoRedo::MaxEntities: undo and redo are
        // timed on the largest carton sheet it keeps.
        Save(kCarton, "carton-20x20.des", TestSupport::CartonDieLine::Sheet(20, 20, 0.3, 126));
        Save(kUndoCarton, "carton-17x17.des", TestSupport::CartonDieLine::Sheet(17, 17, 0.3, 126));
        TestSupport::MixedSheetSize mixed;
        mixed.entities = 50000;
        Save(kMixed, "mixed-50000.des", TestSupport::MixedSheet::Strokes(mixed, 7));
        Reopen(kCarton);
    }
    ~Session()
    {
        m_app->ExitInstance(0);
        m_app.reset();
        CMainFrame::SetFileDialog(nullptr);
        SetValuePromptProvider(nullptr);
        ResetModeFlags();
    }

    static CBddSeg* Segment(const TestSupport::DieLineStroke& s)
    {
        auto* segment =
            new CBddSeg(0, 0, 0, 1, 0, CListAsso(), 1, s.type == 6 ? LineTypes::Crease : LineTypes::Cut, 0, 0, 0);
        segment->SetFromEnds(static_cast<float>(s.x1), static_cast<float>(s.y1), static_cast<float>(s.x2),
                             static_cast<float>(s.y2));
        return segment;
    }
    static void Settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    // The command's action as the menus hold it, once the frame's idle update has enabled it.
    QAction* Enabled(int id)
    {
        QAction* action = frame->findChild<QAction*>(QStringLiteral("cmd%1").arg(id));
        if (action == nullptr)
            std::abort();
        // The states follow the drawing at the frame's idle update, as a user sees them.
        QElapsedTimer clock;
        clock.start();
        while (!action->isEnabled() && clock.elapsed() < 2000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (!action->isEnabled())
        {
            std::fprintf(stderr, "command %d is disabled\n", id);
            std::abort();
        }
        return action;
    }
    // The command's action triggered, then the view's frame.
    void Trigger(int id)
    {
        Enabled(id)->trigger();
        Frame();
    }
    void Frame()
    {
        view->repaint();
        QCoreApplication::processEvents();
    }
    // The sheet drawn into a new drawing and saved through the frame.
    void Save(int sheet, const char* name, const std::vector<TestSupport::DieLineStroke>& strokes)
    {
        files[sheet] = (m_home.Path() / name).string();
        Trigger(kNew);
        for (const TestSupport::DieLineStroke& stroke : strokes)
            Drawing().AddEntity(Segment(stroke));
        counts[sheet] = Drawing().GetCount();
        next = files[sheet];
        Trigger(kSave);
    }
    void Reopen(int sheet)
    {
        Trigger(kNew);
        next = files[sheet];
        Trigger(kOpen);
    }
    CSuperBase& Drawing() const { return *m_app->GetDocument()->GetDatabase(); }

    // Runs the command with its input given from the event loop it opens: the steps one after
    // the other, 30 ms apart, each taken by the input loop the ones before opened; then, from the
    // first turn of the event loop at which done() holds, the command is ended with Escape. The
    // time from the start of the last step to that turn: what the user waits for after the last
    // click (the command's work and the view's frame).
    double TimedInput(int id, std::vector<std::function<void()>> steps, const std::function<bool()>& done)
    {
        QElapsedTimer clock;
        double seconds = -1.0;
        QTimer poll;
        poll.setInterval(0);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            const bool over = done();
            if (!over && clock.elapsed() < 20000)
                return;
            if (over && seconds < 0.0)
                seconds = static_cast<double>(clock.nsecsElapsed()) * 1e-9;
            poll.stop();
            for (int i = 0; i < 3 && InputLoopRunning; ++i)
                QTest::keyClick(view, Qt::Key_Escape);
        });
        auto queue = std::make_shared<std::deque<std::function<void()>>>(steps.begin(), steps.end());
        auto next = std::make_shared<std::function<void()>>();
        *next = [&, queue, next] {
            std::function<void()> step = std::move(queue->front());
            queue->pop_front();
            if (queue->empty())
            {
                clock.start();
                step();
                poll.start();
                return;
            }
            step();
            QTimer::singleShot(30, *next);
        };
        // The input only once the command can take it.
        QAction* action = Enabled(id);
        QTimer::singleShot(30, *next);
        action->trigger();
        Frame();
        *next = nullptr;
        if (seconds < 0.0)
        {
            std::fprintf(stderr, "command %d never came to its end\n", id);
            std::abort();
        }
        return seconds;
    }
    std::function<void()> Click(QPoint at)
    {
        return [this, at] {
            QTest::mouseMove(view, at);
            QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, at);
        };
    }
    QPoint At(float x, float y) const
    {
        const CEG* engine = view->GetEngine();
        return QPoint(engine->WorldToDeviceX(x), engine->WorldToDeviceY(y));
    }

    CMainFrame* frame = nullptr;
    CJovGEOMView* view = nullptr;
    std::string files[kSheets];
    int32_t counts[kSheets] = {};
    std::string next; // the file the file dialogs answer

private:
    TestSupport::TemporaryHome m_home;
    TestSupport::MessageRecorder m_boxes{1};
    AcceptingPrompts m_prompts;
    std::unique_ptr<CJovGEOMApp> m_app;
};

std::unique_ptr<Session> g_session;

Session& Open()
{
    if (!g_session)
        g_session = std::make_unique<Session>();
    return *g_session;
}

int SheetOf(const benchmark::State& state) { return static_cast<int>(state.range(0)); }

void Label(benchmark::State& state, const std::string& row, const char* budget)
{
    const int sheet = SheetOf(state);
    state.counters["strokes"] = Open().counts[sheet];
    state.SetLabel("row=window, " + row + ";size=" + kSheetNames[sheet] + ";role=ours;budget=" + budget);
}

void BM_OpenAndFit(benchmark::State& state)
{
    Session& s = Open();
    for (auto _ : state)
    {
        state.PauseTiming();
        s.Trigger(kNew);
        s.next = s.files[SheetOf(state)];
        state.ResumeTiming();
        s.Trigger(kOpen);
    }
    Label(state, "open and fit", "1");
}

void BM_ZoomFrame(benchmark::State& state)
{
    Session& s = Open();
    s.Reopen(SheetOf(state));
    const QPoint middle = s.view->rect().center();
    int turn = 0;
    for (auto _ : state)
    {
        // In and out in turn, about the middle of the view: one notch of the wheel, one frame.
        QWheelEvent wheel(middle, s.view->mapToGlobal(middle), QPoint(), QPoint(0, (turn++ % 2) != 0 ? -120 : 120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(s.view, &wheel);
        s.Frame();
    }
    Label(state, "zoom frame", "0.05");
}

void BM_SelectAll(benchmark::State& state)
{
    Session& s = Open();
    s.Reopen(SheetOf(state));
    for (auto _ : state)
    {
        state.PauseTiming();
        CurSel.Clear();
        state.ResumeTiming();
        s.Trigger(kSelectAll);
    }
    CurSel.Clear();
    s.Frame();
    // Select all is a command on the whole sheet (the menu's and Ctrl+A's): half a command's
    // budget, so that it stays within the second in every run; the toggle after it is the
    // interaction.
    Label(state, "select all", "0.5");
}

void BM_PanFrame(benchmark::State& state)
{
    Session& s = Open();
    s.Reopen(SheetOf(state));
    const QPoint middle = s.view->rect().center();
    int turn = 0;
    for (auto _ : state)
    {
        // A drag with the middle button by 80 pixels, left and right in turn: one frame.
        const QPoint to = middle + QPoint((turn++ % 2) != 0 ? -80 : 80, 0);
        QTest::mousePress(s.view, Qt::MiddleButton, Qt::NoModifier, middle);
        QTest::mouseRelease(s.view, Qt::MiddleButton, Qt::NoModifier, to);
        s.Frame();
    }
    Label(state, "pan frame", "0.05");
}

// Everything selected, then one entity left out of the selection by a click on it with the
// selection command: the time from the click to the frame that shows it.
void BM_ToggleOne(benchmark::State& state)
{
    Session& s = Open();
    s.Reopen(SheetOf(state));
    CurSel.Clear();
    s.Trigger(kSelectAll);
    // A click on the middle of the longest stroke; the entity the pick finds there (strokes
    // overlap) is the one toggled.
    CBdd* longest = nullptr;
    for (int32_t key = 1; key <= s.Drawing().GetCount(); ++key)
    {
        CBdd* e = s.Drawing().GetEntityAt(key);
        if (e != nullptr && (longest == nullptr || e->GetRadius() > longest->GetRadius()))
            longest = e;
    }
    const QPoint at = s.At(longest->GetX(), longest->GetY());
    CSelect criterion(CSelect::PointPick, CurSel.GetPixelAperture(), CurSel.GetListOption(), -1);
    PointPassAt(criterion, s.view, s.view->GetEngine(), s.Drawing(), at.x(), at.y());
    CBdd* target = criterion.GetCount() > 0 ? criterion.GetAt(1) : nullptr;
    if (target == nullptr)
        std::abort();
    // The pick taken as found, without the confirmation of each candidate.
    const int32_t autoValidate = CurSel.GetAutoValidate();
    CurSel.SetAutoValidate(1, 0);
    for (auto _ : state)
    {
        // A selected entity is marked.
        const int32_t marked = target->IsMarked();
        const double seconds = s.TimedInput(kSelect, {s.Click(at)}, [&] { return target->IsMarked() != marked; });
        state.SetIterationTime(seconds);
    }
    CurSel.SetAutoValidate(autoValidate, 0);
    CurSel.Clear();
    s.Frame();
    Label(state, "select all, then toggle one entity", "0.05");
}

// The whole sheet selected and moved by two clicks, 20 pixels apart; undone and done again. The
// move is timed from the second click to the frame after it, undo and redo as the frame's actions.
void BM_MoveUndoRedo(benchmark::State& state)
{
    Session& s = Open();
    s.Reopen(SheetOf(state));
    const QPoint from = s.view->rect().center() + QPoint(7, 5);
    for (auto _ : state)
    {
        CurSel.Clear();
        s.Trigger(kSelectAll);
        CBdd* probe = s.Drawing().GetEntityAt(1);
        const float before = probe->GetX();
        double seconds = s.TimedInput(kMove, {s.Click(from), s.Click(from + QPoint(20, 0))},
                                      [&] { return probe->GetX() != before; });
        QElapsedTimer clock;
        clock.start();
        s.Trigger(kUndo);
        s.Trigger(kRedo);
        seconds += static_cast<double>(clock.nsecsElapsed()) * 1e-9;
        state.SetIterationTime(seconds);
    }
    CurSel.Clear();
    Label(state, "move the selection, undo and redo", "1");
}

// The cursor moved over the sheet while a point is asked (the first point of a distance
// dimension), the snapping on: each move picks under the cursor and looks for the singular
// points near it. Timed per move, the view's frame of the cursor included.
void BM_SnapAndPickMove(benchmark::State& state)
{
    Session& s = Open();
    s.Reopen(SheetOf(state));
    const int32_t autoValidate = CurSel.GetAutoValidate();
    const int32_t assist = CurSel.GetAssist();
    CurSel.SetAutoValidate(1, 0);
    CurSel.SetAssist(1);
    const QRect area = s.view->rect().adjusted(100, 100, -100, -100);
    std::vector<QPoint> path;
    for (int i = 0; i < 64; ++i)
        path.emplace_back(area.left() + (i * 37) % area.width(), area.top() + (i * 53) % area.height());
    bool timed = false;
    const auto moves = [&] {
        // The first move builds what the later ones find the entities with.
        QTest::mouseMove(s.view, path.back());
        QCoreApplication::processEvents();
        size_t i = 0;
        for (auto _ : state)
        {
            QTest::mouseMove(s.view, path[i++ % path.size()]);
            QCoreApplication::processEvents();
        }
        timed = true;
    };
    s.TimedInput(kDistanceDimension, {moves}, [&] { return timed; });
    CurSel.SetAutoValidate(autoValidate, 0);
    CurSel.SetAssist(assist);
    Label(state, "snap and pick, one mouse move", "0.05");
}

// A command on the whole sheet, the sheet opened again outside the timing before each run.
void Command(benchmark::State& state, int id, bool selectAll, const std::string& row)
{
    Session& s = Open();
    for (auto _ : state)
    {
        state.PauseTiming();
        s.Reopen(SheetOf(state));
        CurSel.Clear();
        if (selectAll)
            s.Trigger(kSelectAll);
        state.ResumeTiming();
        s.Trigger(id);
    }
    Label(state, row, "1");
}

void BM_CutAtIntersections(benchmark::State& state)
{
    Command(state, kCutAtIntersections, true, "cut at intersections");
    // On the whole mixed sheet, against CGAL's sweep over the same segments
    // (WindowSheetSweepBench), measured in the same run.
    if (SheetOf(state) == kMixed)
        state.SetLabel(std::string("row=window, cut at intersections;size=") + kSheetNames[kMixed] +
                       ";role=ours;goal=2");
}
void BM_ConnectEnds(benchmark::State& state) { Command(state, kConnectEnds, false, "connect ends"); }
void BM_DeleteDuplicates(benchmark::State& state) { Command(state, kDeleteDuplicates, false, "delete duplicates"); }

void BM_UndoRedo(benchmark::State& state)
{
    Session& s = Open();
    s.Reopen(SheetOf(state));
    s.Trigger(kConnectEnds);
    for (auto _ : state)
    {
        s.Trigger(kUndo);
        s.Trigger(kRedo);
    }
    Label(state, "undo and redo of connect ends", "1");
}

void BM_SaveAndReopen(benchmark::State& state)
{
    Session& s = Open();
    s.Reopen(SheetOf(state));
    for (auto _ : state)
    {
        s.Trigger(kSave);
        s.Reopen(SheetOf(state));
    }
    Label(state, "save and reopen", "1");
}
} // namespace

BENCHMARK(BM_OpenAndFit)->Arg(kCarton)->Arg(kMixed)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_ZoomFrame)->Arg(kCarton)->Arg(kMixed)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();
BENCHMARK(BM_PanFrame)->Arg(kCarton)->Arg(kMixed)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();
BENCHMARK(BM_ToggleOne)->Arg(kCarton)->Arg(kMixed)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
BENCHMARK(BM_MoveUndoRedo)->Arg(kUndoCarton)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
BENCHMARK(BM_SnapAndPickMove)->Arg(kCarton)->Arg(kMixed)->Unit(benchmark::kMillisecond)->Iterations(50)->UseRealTime();
BENCHMARK(BM_SelectAll)->Arg(kCarton)->Arg(kMixed)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_CutAtIntersections)
    ->Arg(kCarton)
    ->Arg(kMixed)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();
BENCHMARK(BM_ConnectEnds)->Arg(kCarton)->Arg(kMixed)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_DeleteDuplicates)->Arg(kCarton)->Arg(kMixed)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_UndoRedo)->Arg(kUndoCarton)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_SaveAndReopen)->Arg(kCarton)->Arg(kMixed)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    g_session.reset();
    benchmark::Shutdown();
    return 0;
}
