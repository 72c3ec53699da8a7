// A designer's whole sheet at the running 2D program's window (offscreen): the 20 x 20 carton
// sheet (about 16 000 strokes), seeded. The frame's own actions are triggered and the view is
// painted as a user's screen is; each row is one interaction (a frame, a selection) within 50 ms
// or one command on the whole sheet within 1 s. The sheet is saved through the frame first, so
// that the open reads what a user's file holds. Undo and redo run on a 17 x 17 sheet, the largest
// whose states the history keeps.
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
#include <Output/CEG.h>
#include <Output/LineType.h>
#include <Services/ValuePrompt.h>
#include <Shell/CJovGEOMDoc.h>
#include <TestSupport/CartonDieLine.h>
#include <TestSupport/MessageRecorder.h>
#include <TestSupport/TemporaryHome.h>

#include <benchmark/benchmark.h>

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QWheelEvent>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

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
            answer.path = next.empty() ? sheet : next;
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
        sheet = (m_home.Path() / "sheet.des").string();
        Trigger(kNew);
        CSuperBase& drawing = Drawing();
        for (const TestSupport::DieLineStroke& s : TestSupport::CartonDieLine::Sheet(20, 20, 0.3, 126))
            drawing.AddEntity(Segment(s));
        strokes = drawing.GetCount();
        Trigger(kSave);
        // The history keeps no state of a drawing above CUndoRedo::MaxEntities: undo and redo are
        // timed on the largest sheet it keeps.
        undoSheet = (m_home.Path() / "undo-sheet.des").string();
        next = undoSheet;
        Trigger(kNew);
        for (const TestSupport::DieLineStroke& s : TestSupport::CartonDieLine::Sheet(17, 17, 0.3, 126))
            Drawing().AddEntity(Segment(s));
        undoStrokes = Drawing().GetCount();
        Trigger(kSave);
        next.clear();
        Reopen();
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
    // The command's action as the menus hold it, then the view's frame.
    void Trigger(int id)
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
        action->trigger();
        Frame();
    }
    void Frame()
    {
        view->repaint();
        QCoreApplication::processEvents();
    }
    void Reopen(const std::string& file = std::string())
    {
        Trigger(kNew);
        next = file;
        Trigger(kOpen);
        next.clear();
    }
    CSuperBase& Drawing() const { return *m_app->GetDocument()->GetDatabase(); }

    CMainFrame* frame = nullptr;
    CJovGEOMView* view = nullptr;
    std::string sheet;
    std::string undoSheet;
    std::string next; // the file the next file dialog answers; the sheet when empty
    int32_t strokes = 0;
    int32_t undoStrokes = 0;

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

void Label(benchmark::State& state, const std::string& row, const char* budget)
{
    state.counters["strokes"] = Open().strokes;
    state.SetLabel("row=window, " + row + ";size=20 x 20 carton sheet;role=ours;budget=" + budget);
}

void BM_OpenAndFit(benchmark::State& state)
{
    Session& s = Open();
    for (auto _ : state)
    {
        state.PauseTiming();
        s.Trigger(kNew);
        state.ResumeTiming();
        s.Trigger(kOpen);
    }
    Label(state, "open and fit", "1");
}

void BM_ZoomFrame(benchmark::State& state)
{
    Session& s = Open();
    s.Trigger(kFit);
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
    for (auto _ : state)
    {
        state.PauseTiming();
        CurSel.Clear();
        state.ResumeTiming();
        s.Trigger(kSelectAll);
    }
    CurSel.Clear();
    s.Frame();
    Label(state, "select all", "0.05");
}

// A command on the whole sheet, the sheet opened again outside the timing before each run.
void Command(benchmark::State& state, int id, bool selectAll, const std::string& row)
{
    Session& s = Open();
    for (auto _ : state)
    {
        state.PauseTiming();
        s.Reopen();
        CurSel.Clear();
        if (selectAll)
            s.Trigger(kSelectAll);
        state.ResumeTiming();
        s.Trigger(id);
    }
    Label(state, row, "1");
}

void BM_CutAtIntersections(benchmark::State& state) { Command(state, kCutAtIntersections, true, "cut at intersections"); }
void BM_ConnectEnds(benchmark::State& state) { Command(state, kConnectEnds, false, "connect ends"); }
void BM_DeleteDuplicates(benchmark::State& state) { Command(state, kDeleteDuplicates, false, "delete duplicates"); }

void BM_UndoRedo(benchmark::State& state)
{
    Session& s = Open();
    s.Reopen(s.undoSheet);
    s.Trigger(kConnectEnds);
    for (auto _ : state)
    {
        s.Trigger(kUndo);
        s.Trigger(kRedo);
    }
    state.counters["strokes"] = s.undoStrokes;
    state.SetLabel("row=window, undo and redo of connect ends;size=17 x 17 carton sheet;role=ours;budget=1");
}

void BM_SaveAndReopen(benchmark::State& state)
{
    Session& s = Open();
    s.Reopen();
    for (auto _ : state)
    {
        s.Trigger(kSave);
        s.Reopen();
    }
    Label(state, "save and reopen", "1");
}


} // namespace

BENCHMARK(BM_OpenAndFit)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_ZoomFrame)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();
BENCHMARK(BM_SelectAll)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_CutAtIntersections)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_ConnectEnds)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_DeleteDuplicates)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_UndoRedo)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_SaveAndReopen)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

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
