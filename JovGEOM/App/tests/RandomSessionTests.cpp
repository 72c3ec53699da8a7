// Random sessions at the real main window: commands picked from the window's own command table,
// in orders nobody planned, with clicks, drags and keys in the view between them, and every
// dialog answered by OK or Cancel. After each action the program must still answer, report no
// error and the drawing hold together and be the current step of its undo history; after each
// action that changed the drawing Undo must give back the drawing before it and Redo the drawing
// after it, and every so often Undo and Redo of several steps retrace the same drawings. At the
// end a save and a reopen must give the same drawing. Drawings are compared entity by entity on
// all they store, to a millionth of the drawing's size.
//
// A session is a list of actions, one a line, made from a seed (JOV_MONKEY_SEEDS, "1,2,3"; each
// JOV_MONKEY_ACTIONS long) or read from a file (JOV_MONKEY_REPLAY). Before it runs, the list is
// written to JOV_MONKEY_OUT (or monkey/ in the folder it runs in), so that a session that crashes the
// program can be replayed and shrunk from outside (scripts/monkey).
#include "DrawingRecords.h"
#include "WidgetApplication.h"

#include <App/CJovGEOMApp.h>
#include <App/CJovGEOMView.h>
#include <App/CMainFrame.h>

#include <Compound/CUndoRedo.h>
#include <Database/CBdd.h>
#include <Database/CBddArc.h>
#include <Database/CBddBezier.h>
#include <Database/CBddDib.h>
#include <Database/CBddEllipse.h>
#include <Database/CBddSeg.h>
#include <Database/CBddSurface.h>
#include <Database/CBddText.h>
#include <Database/CBddTextCartouche.h>
#include <Database/CPerfo.h>
#include <Database/CSuperBase.h>
#include <Database/ModeFlags.h>
#include <DialogWidgets/QtValuePromptProvider.h>
#include <Input/CSAISIE.h>
#include <Services/MessageBox.h>
#include <Services/ValuePrompt.h>
#include <TestSupport/CapturingAppender.h>
#include <TestSupport/MessageRecorder.h>
#include <TestSupport/SessionList.h>
#include <TestSupport/StateRecords.h>
#include <TestSupport/TemporaryHome.h>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <functional>
#include <iterator>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace RandomSessionTest
{
namespace fs = std::filesystem;
using AppTest::DrawingRecords;
using AppTest::EntityRecord;

constexpr int kNew = 57600;
constexpr int kOpen = 57601;
constexpr int kSaveAs = 57604;
constexpr int kUndo = 33413;
constexpr int kRedo = 33414;
// The undo and redo lists' commands, entry n taking n + 1 steps.
constexpr int kUndoList[] = {33427, 33415, 33428, 33429, 33430, 33431, 33432, 33433, 33434, 33435};
constexpr int kRedoList[] = {33418, 33416, 33419, 33420, 33421, 33422, 33423, 33424, 33425, 33426};

// Commands a random session leaves alone: they end the program, wait on outside programs or
// devices (printers, plotters, mail, the browser, the cutting and layout programs), or put the
// program in a mode made for one operator's hardware (the tablet). Each is tested on its own.
const std::set<int> kLeftAlone = {
    57665,                                           // Exit
    57667, 33643, 33645, 57664,                      // help, contact, shortcuts, about (a browser or a modal text)
    57606, 57607, 57608, 57609,                      // printing
    33239, 33240, 33262,                             // plotting
    57612,                                           // mail
    33326, 33519,                                    // cutting program, 3D program
    33612, 33613, 33615, 33617, 33681, 33682, 33703, // outside programs, automatic layout
};

// Every enabled command of the window's menus and bars, by id: the table the user reaches.
std::vector<int> WindowCommands(CMainFrame& frame)
{
    std::set<int> ids;
    for (QAction* action : frame.findChildren<QAction*>())
    {
        const QString name = action->objectName();
        if (!name.startsWith(QStringLiteral("cmd")))
            continue;
        bool ok = false;
        const int id = name.mid(3).toInt(&ok);
        if (ok && kLeftAlone.count(id) == 0)
            ids.insert(id);
    }
    return {ids.begin(), ids.end()};
}

// A session's actions, as text: "cmd <id>", "click <x> <y>", "right <x> <y>", "drag <x0> <y0> <x1>
// <y1>" (fractions of the view), "key <name>", and for a dialog open at that moment "accept" or
// "reject" (an action that finds a dialog open answers it by its first word's parity).
std::vector<std::string> MakeSession(uint64_t seed, int count, const std::vector<int>& commands)
{
    std::mt19937_64 rng(seed);
    std::uniform_real_distribution<double> place(0.05, 0.95);
    const char* keys[] = {"Escape", "Return", "Delete", "Backspace", "0", "1", "5", "6", "R", "S", "Ctrl+Z", "Ctrl+Y"};
    std::vector<std::string> actions;
    for (int i = 0; i < count; ++i)
    {
        std::ostringstream out;
        out.precision(3);
        const unsigned kind = rng() % 20;
        if (kind < 7)
            out << "cmd " << commands[rng() % commands.size()];
        else if (kind < 13)
            out << "click " << place(rng) << ' ' << place(rng);
        else if (kind < 14)
            out << "right " << place(rng) << ' ' << place(rng);
        else if (kind < 16)
            out << "drag " << place(rng) << ' ' << place(rng) << ' ' << place(rng) << ' ' << place(rng);
        else if (kind < 18)
            out << "key " << keys[rng() % (sizeof keys / sizeof *keys)];
        else
            out << (rng() % 2 ? "accept" : "reject");
        actions.push_back(out.str());
    }
    return actions;
}

class RandomSession : public testing::Test
{
protected:
    void SetUp() override
    {
        WidgetApplication();
        previousHandler = qInstallMessageHandler(RecordQtMessage);
        ::unsetenv("JOVGEOM_INSTALL_ROOT");
        ResetModeFlags();
        InputLoopRunning = 0;
        InputCancelRequested = 0;
        SetValuePromptProvider(&prompts);
        // Open takes the sample or is cancelled; a save goes into the test's home.
        CMainFrame::SetFileDialog([this](const FileDialogRequest&) {
            FileDialogAnswer answer;
            if (!nextFile.empty())
            {
                answer.accepted = true;
                answer.path = nextFile;
                answer.filterIndex = 1;
                nextFile.clear();
            }
            else if (++fileDialogs % 2 == 0)
            {
                answer.accepted = true;
                answer.path = (home.Path() / ("session" + std::to_string(fileDialogs) + ".des")).string();
            }
            return answer;
        });
        app = std::make_unique<CJovGEOMApp>(home.Path() / "bin" / "JovGEOM", CLanguageLibrary::SystemLanguages{});
        app->SetSplashPause([](int) {});
        ASSERT_TRUE(app->InitInstance({}));
        frame = app->GetMainFrame();
        ASSERT_NE(frame, nullptr);
        frame->showNormal();
        frame->resize(1000, 760);
        view = frame->GetView();
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
        Settle();
    }
    void TearDown() override
    {
        CloseModals();
        app->ExitInstance(0);
        app.reset();
        CMainFrame::SetFileDialog(nullptr);
        SetValuePromptProvider(nullptr);
        ResetModeFlags();
        InputLoopRunning = 0;
        InputCancelRequested = 0;
        qInstallMessageHandler(previousHandler);
        QtCriticals().clear();
    }

    static void Settle()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    static void CloseModals()
    {
        for (int i = 0; i < 10; ++i)
        {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal)
                break;
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            else
                modal->close();
            Settle();
        }
    }
    QAction* Action(int id) const { return frame->findChild<QAction*>(QStringLiteral("cmd%1").arg(id)); }
    QPoint At(double x, double y) const
    {
        return QPoint(static_cast<int>(x * view->width()), static_cast<int>(y * view->height()));
    }
    static bool Quiet()
    {
        return !QApplication::activeModalWidget() && !QApplication::activePopupWidget() && !InputLoopRunning;
    }

    // Answers the dialog open now: OK or the default button, or Cancel.
    static void Answer(QWidget* modal, bool accept)
    {
        if (auto* box = qobject_cast<QMessageBox*>(modal))
        {
            QAbstractButton* button =
                accept ? static_cast<QAbstractButton*>(box->defaultButton()) : box->escapeButton();
            if (button)
                button->click();
            else
                box->reject();
            return;
        }
        if (auto* dialog = qobject_cast<QDialog*>(modal))
        {
            if (accept)
                dialog->accept();
            else
                dialog->reject();
            return;
        }
        modal->close();
    }

    // Ends the innermost loop open: a dialog by Cancel, a popup, a command's input.
    static void EndInnermostLoop()
    {
        if (QWidget* modal = QApplication::activeModalWidget())
            Answer(modal, false);
        else if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        else if (InputLoopRunning)
            RequestInputCancel();
    }
    // Ends every loop still open, and those that commands posted meanwhile open (a command that
    // stopped a waiting one runs once it has ended): true once the program stays quiet.
    static bool EndOpenLoops()
    {
        QTimer closer;
        closer.setInterval(1);
        QObject::connect(&closer, &QTimer::timeout, [] { EndInnermostLoop(); });
        closer.start();
        int quietPasses = 0;
        for (int pass = 0; pass < 2000 && quietPasses < 10; ++pass)
        {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            quietPasses = Quiet() ? quietPasses + 1 : 0;
        }
        return quietPasses >= 10;
    }

    void Perform(const std::string& action)
    {
        std::istringstream in(action);
        std::string word;
        in >> word;
        if (QWidget* popup = QApplication::activePopupWidget())
        {
            popup->close();
            return;
        }
        if (QWidget* modal = QApplication::activeModalWidget())
        {
            ++tally.dialogs;
            // "accept" and "reject" answer as they say; any other action by its first word's parity.
            Answer(modal, word == "accept" || (word != "reject" && word.size() % 2 == 0));
            return;
        }
        if (word == "cmd")
        {
            int id = 0;
            in >> id;
            if (id == kOpen)
                nextFile = SampleCopy();
            if (QAction* a = Action(id); a && a->isEnabled())
            {
                ++tally.commands;
                a->trigger();
            }
            return;
        }
        double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        if (word == "click" || word == "right")
        {
            in >> x0 >> y0;
            QTest::mouseMove(view, At(x0, y0));
            QTest::mouseClick(view, word == "click" ? Qt::LeftButton : Qt::RightButton, Qt::NoModifier, At(x0, y0));
        }
        else if (word == "drag")
        {
            in >> x0 >> y0 >> x1 >> y1;
            QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, At(x0, y0));
            QTest::mouseMove(view, At((x0 + x1) / 2, (y0 + y1) / 2));
            QTest::mouseMove(view, At(x1, y1));
            QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, At(x1, y1));
        }
        else if (word == "key")
        {
            std::string name;
            in >> name;
            const QKeySequence sequence(QString::fromStdString(name));
            if (!sequence.isEmpty())
            {
                const QKeyCombination combination = sequence[0];
                QTest::keyClick(view, combination.key(), combination.keyboardModifiers());
            }
        }
    }

    TestSupport::StateRecords Records() const { return DrawingRecords(*app->GetDocument()->GetDatabase()); }
    // Every entity with numbers that are numbers.
    std::string BrokenEntity() const
    {
        CSuperBase& drawing = *app->GetDocument()->GetDatabase();
        for (int32_t key = 1; key <= drawing.GetCount(); ++key)
            if (CBdd* entity = drawing.GetEntityAt(key); entity != nullptr && !entity->IsErased())
                for (const double value : {double(entity->GetX()), double(entity->GetY()), double(entity->GetRadius())})
                    if (!std::isfinite(value))
                        return "entity " + std::to_string(key) + " (" + EntityRecord(*entity, 1).Text() + ")";
        return {};
    }
    // The command as the user meets it once the idle update has caught up with the drawing and
    // its history: a state the update has not reached yet would let Undo do nothing and Redo
    // then move on a step.
    bool Enabled(int id) const
    {
        frame->UpdateCommandStates();
        QAction* a = Action(id);
        return a && a->isEnabled();
    }
    void Trigger(int id)
    {
        if (Enabled(id))
            Action(id)->trigger();
        Settle();
        CloseModals();
    }

    // What the program said went wrong since the last look: an error in its log, a message of
    // an exception a command caught or of memory running out, a critical message from Qt. A
    // command that refuses says why in a message box of its own, which is none of these.
    std::string ReportedErrors()
    {
        std::string found;
        for (const TestSupport::LogLine& line : log.Lines())
            if (line.severity >= nsCLog::ERROR && found.empty())
                found = "the program logged an error: " + line.function + ": " + line.message;
        log.Clear();
        for (; boxesSeen < boxes.boxes.size(); ++boxesSeen)
        {
            const std::string& text = boxes.boxes[boxesSeen].text;
            const QString lower = QString::fromStdString(text).toLower();
            if (found.empty() && (lower.contains(QStringLiteral("exception")) ||
                                  lower.endsWith(QString::fromUtf8(CUndoRedo::MessageTitle).toLower())))
                found = "the program showed \"" + text + "\"";
        }
        if (found.empty() && !QtCriticals().empty())
            found = "Qt reported: " + QtCriticals();
        QtCriticals().clear();
        return found;
    }
    static std::string& QtCriticals()
    {
        static std::string messages;
        return messages;
    }
    static void RecordQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            QtCriticals() += message.toStdString() + "; ";
        if (previousHandler)
            previousHandler(type, context, message);
    }
    static inline QtMessageHandler previousHandler = nullptr;

    CUndoRedo& History() const { return frame->GetView()->GetUndoHistory(); }
    // The undo step the drawing is at (a null state when the history holds none), with its
    // place and the document's path.
    struct Step
    {
        const CSuperBase* state = nullptr;
        int32_t index = -1;
        std::string path;
    };
    Step CurrentStep() const
    {
        return {History().GetState(History().GetCurrentIndex()), History().GetCurrentIndex(),
                app->GetDocument()->GetPathName()};
    }

    // The checks at a quiet moment after an action: the drawing holds numbers, the program
    // reported no error, the history's current step holds what the drawing holds; and when the
    // action changed the drawing, Undo gives back the drawing before it (when the action made
    // one step), Redo then the drawing after it, and every fifth change Undo and Redo of several
    // steps retrace the same drawings.
    std::string CheckQuietMoment()
    {
        if (std::string broken = BrokenEntity(); !broken.empty())
            return broken;
        if (std::string error = ReportedErrors(); !error.empty())
            return error;
        const TestSupport::StateRecords now = Records();
        CUndoRedo& history = History();
        const bool undoable = app->GetDocument()->GetDatabase()->GetCount() <= CUndoRedo::MaxEntities;
        if (CSuperBase* current = history.GetState(history.GetCurrentIndex()); current && undoable)
            if (std::string d = TestSupport::StateDifference(DrawingRecords(*current), now); !d.empty())
                return "the drawing is not the current step of its undo history" + d;
        const bool changed = !TestSupport::StateDifference(lastRecords, now).empty();
        // The step before the current one is the step the drawing was at: the same place in the
        // same document's history, not only the same address (a drawing opened meanwhile starts
        // a history whose states may take the freed ones' addresses).
        const bool oneStep = lastStep.state != nullptr && history.GetCurrentIndex() >= 1 &&
                             history.GetCurrentIndex() - 1 == lastStep.index &&
                             history.GetState(history.GetCurrentIndex() - 1) == lastStep.state &&
                             app->GetDocument()->GetPathName() == lastStep.path;
        if (changed && undoable && Enabled(kUndo))
        {
            ++tally.undoChecks;
            Trigger(kUndo);
            if (oneStep)
                if (std::string d = TestSupport::StateDifference(lastRecords, Records()); !d.empty())
                    return "Undo did not give back the drawing before the action" + d;
            if (!Enabled(kRedo))
                return "Redo is not offered after an Undo";
            Trigger(kRedo);
            if (std::string d = TestSupport::StateDifference(now, Records()); !d.empty())
                return "Undo then Redo did not give the drawing back" + d;
            if (++tally.changes % 5 == 0)
                if (std::string failure = RetraceSteps(now, 3); !failure.empty())
                    return failure;
        }
        lastRecords = now;
        lastStep = CurrentStep();
        return {};
    }
    // Undo up to count steps one at a time, then Redo as many: each Redo gives back the drawing
    // the Undo before it left, the last one the drawing now. Then the same steps at once, by the
    // commands of the undo and redo lists.
    std::string RetraceSteps(const TestSupport::StateRecords& now, int count)
    {
        std::vector<TestSupport::StateRecords> down{now};
        for (int k = 0; k < count && Enabled(kUndo); ++k)
        {
            Trigger(kUndo);
            down.push_back(Records());
        }
        ++tally.multiStepChecks;
        const std::size_t undone = down.size() - 1;
        for (std::size_t k = undone; k > 0; --k)
        {
            if (!Enabled(kRedo))
                return "Redo is not offered after " + std::to_string(undone) + " Undos";
            Trigger(kRedo);
            if (std::string d = TestSupport::StateDifference(down[k - 1], Records()); !d.empty())
                return "Redo " + std::to_string(undone - k + 1) + " of " + std::to_string(undone) +
                       " after as many Undos did not give the drawing back" + d;
        }
        if (undone < 2)
            return {};
        const int undoSteps = kUndoList[undone - 1];
        const int redoSteps = kRedoList[undone - 1];
        if (!Enabled(undoSteps))
            return "the undo list does not offer " + std::to_string(undone) + " steps";
        Trigger(undoSteps);
        if (std::string d = TestSupport::StateDifference(down[undone], Records()); !d.empty())
            return "Undo of " + std::to_string(undone) + " steps from the list did not give back the drawing " +
                   std::to_string(undone) + " Undos gave" + d;
        if (!Enabled(redoSteps))
            return "the redo list does not offer " + std::to_string(undone) + " steps";
        Trigger(redoSteps);
        if (std::string d = TestSupport::StateDifference(now, Records()); !d.empty())
            return "Redo of " + std::to_string(undone) + " steps from the list did not give the drawing back" + d;
        return {};
    }

    // Runs the actions from the event loop, one a turn, so that each is taken by whatever loop
    // the ones before opened (a command's point input, a dialog). Checks after each one that
    // the program answered it; at quiet moments that the drawing holds together.
    void Run(const std::vector<std::string>& actions)
    {
        std::size_t next = 0;
        std::string failure;
        lastRecords = Records();
        lastStep = CurrentStep();
        ReportedErrors();
        bool checking = false;
        // An action may open a loop (a command's point input, a dialog) that takes the next
        // ones: the next turn is asked for before the action is performed (a timer does not fire
        // again inside its own slot), and the drawing is checked before the next action whenever
        // no loop is open.
        bool running = true;
        std::function<void()> turn;
        // The turns' timers die with it: a turn still pending when a failed check returns would
        // run on this call's freed locals.
        QObject turns;
        turn = [&] {
            if (!running)
                return;
            QTimer::singleShot(1, &turns, turn);
            if (checking)
                return;
            // Done, or stopped: the loops still open are ended one a turn, innermost first.
            if (next >= actions.size() || !failure.empty())
            {
                EndInnermostLoop();
                return;
            }
            if (next > 0 && Quiet())
            {
                checking = true;
                if (const std::string problem = CheckQuietMoment(); !problem.empty())
                    failure = "after action " + std::to_string(next) + " (" + actions[next - 1] + "): " + problem;
                checking = false;
                if (!failure.empty())
                    return;
            }
            const std::string action = actions[next++];
            Perform(action);
        };
        QTimer::singleShot(0, &turns, turn);
        // Every action must be taken: a loop that stops answering leaves the rest untaken. The
        // watchdog runs in whatever loop is open.
        std::size_t seen = 0;
        int idleTurns = 0;
        QTimer watchdog;
        watchdog.setInterval(1000);
        QObject::connect(&watchdog, &QTimer::timeout, [&] {
            if (next != seen || next >= actions.size())
            {
                seen = next;
                idleTurns = 0;
            }
            else if (++idleTurns >= 60 && failure.empty())
                failure = "action " + std::to_string(next + 1) + " (" + actions[next] + ") was never taken";
        });
        watchdog.start();
        while ((next < actions.size() && failure.empty()) || !Quiet())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        watchdog.stop();
        running = false;
        ASSERT_TRUE(failure.empty()) << failure;
        // The session ends: open loops ended by Escape, dialogs cancelled.
        for (int i = 0; i < 5 && !Quiet(); ++i)
        {
            CloseModals();
            QTest::keyClick(view, Qt::Key_Escape);
            Settle();
        }
        ASSERT_TRUE(EndOpenLoops()) << "the program keeps opening input loops or dialogs at the end of the session";
        ASSERT_TRUE(BrokenEntity().empty()) << BrokenEntity();
        ASSERT_EQ(ReportedErrors(), "") << "at the end of the session";
        // Saved through Save As and opened again: the same drawing.
        const TestSupport::StateRecords before = Records();
        const std::string saved = (home.Path() / "end-of-session.des").string();
        std::error_code ignored;
        fs::remove(saved, ignored);
        ASSERT_TRUE(Enabled(kSaveAs)) << "Save As is not offered at the end of the session";
        nextFile = saved;
        Trigger(kSaveAs);
        ASSERT_TRUE(fs::exists(saved)) << "Save As wrote nothing";
        nextFile = saved;
        Trigger(kOpen);
        ASSERT_EQ(app->GetDocument()->GetPathName(), saved) << "the saved drawing did not open";
        EXPECT_EQ(TestSupport::StateDifference(before, Records()), "")
            << "the drawing saved at the end of the session reopens otherwise";
        EXPECT_EQ(ReportedErrors(), "") << "saving and reopening the drawing at the end of the session";
        std::cout << "session of " << actions.size() << " actions: " << tally.commands << " commands run, "
                  << tally.dialogs << " dialogs answered, " << tally.undoChecks << " changes undone and redone, "
                  << tally.multiStepChecks << " retraced over several steps, " << before.size()
                  << " entities at the end" << std::endl;
    }

    // Where the list goes before it runs.
    // The bundled sample, copied into the test's home afresh: a session saves what it opened.
    std::string SampleCopy() const
    {
        const fs::path copy = home.Path() / "carton.des";
        std::error_code error;
        fs::copy_file(fs::path(JOV_SOURCE_DIR) / "samples" / "carton.des", copy, fs::copy_options::overwrite_existing,
                      error);
        return copy.string();
    }

    TestSupport::TemporaryHome home;
    TestSupport::MessageRecorder boxes;
    std::size_t boxesSeen = 0;
    TestSupport::CapturingAppender log;
    // The drawing at the last quiet moment, and the undo step it was at.
    TestSupport::StateRecords lastRecords;
    Step lastStep;
    QtValuePromptProvider prompts;
    std::unique_ptr<CJovGEOMApp> app;
    CMainFrame* frame = nullptr;
    CJovGEOMView* view = nullptr;
    std::string nextFile;
    int fileDialogs = 0;
    struct
    {
        int commands = 0, dialogs = 0, undoChecks = 0, changes = 0, multiStepChecks = 0;
    } tally;
};

TEST_F(RandomSession, SeededSessionsOnAnEmptyDrawingAndOnTheSample)
{
    if (std::getenv("JOV_MONKEY_REPLAY"))
    {
        const std::vector<std::string> actions = TestSupport::ReplayedSession();
        ASSERT_FALSE(actions.empty()) << std::getenv("JOV_MONKEY_REPLAY");
        Run(actions);
        return;
    }
    const std::vector<int> commands = WindowCommands(*frame);
    ASSERT_GT(commands.size(), 200u);
    const int count = TestSupport::SessionLength(150);
    for (const uint64_t seed : TestSupport::SessionSeeds("1,2,3"))
    {
        for (const bool onSample : {false, true})
        {
            SCOPED_TRACE("seed " + std::to_string(seed) + (onSample ? " on the sample" : " on an empty drawing"));
            std::vector<std::string> actions = MakeSession(seed, count, commands);
            if (onSample)
                actions.insert(actions.begin(), "cmd " + std::to_string(kOpen));
            TestSupport::WriteSession("JovGEOM-" + std::to_string(seed) + (onSample ? "-sample" : "-empty"), actions);
            // A new drawing before each session, the last one's changes dropped.
            boxes.afterwards = IDNO;
            Trigger(kNew);
            boxes.afterwards.reset();
            tally = {};
            Run(actions);
            if (HasFatalFailure())
                return;
        }
    }
}

// Found by seed 17: a recent file opened while a tool waits for its points replaces the drawing
// and the view's engine the tool holds, and the tool's next point used both freed. The tool must
// end first and the file then open whole. In the second list the tool waits on after a zoom
// window run inside it: the zoom's end must leave it counted as waiting.
TEST_F(RandomSession, ARecentFileOpenedInsideAToolEndsTheToolFirst)
{
    const std::string recent = "cmd " + std::to_string(CMainFrame::kFirstRecentFile);
    const struct
    {
        const char* name;
        std::vector<std::string> actions;
    } cases[] = {
        {"construction segments, one point placed",
         {"cmd 32905", "click 0.3 0.3", recent, "click 0.6 0.6", "click 0.7 0.4", "key Escape"}},
        {"construction segments after a zoom window inside them",
         {"cmd 32905", "click 0.3 0.3", "cmd 32771", "click 0.2 0.2", "click 0.8 0.8", recent, "click 0.6 0.6",
          "click 0.7 0.4", "key Escape"}},
    };
    boxes.afterwards = IDNO;
    for (const auto& scenario : cases)
    {
        SCOPED_TRACE(scenario.name);
        // The sample first in the recent files, then a new drawing to draw in.
        nextFile = SampleCopy();
        Trigger(kOpen);
        const TestSupport::StateRecords sample = Records();
        ASSERT_FALSE(sample.empty());
        Trigger(kNew);
        ASSERT_NE(TestSupport::StateDifference(Records(), sample), "");
        tally = {};
        Run(scenario.actions);
        if (HasFatalFailure())
            return;
        EXPECT_EQ(TestSupport::StateDifference(Records(), sample), "") << "the recent file did not open whole";
    }
}

// Found by seed 49: the enclosing rectangle changed the drawing without a step of its own, so
// Undo took it back with the step before and Redo did not bring it again.
TEST_F(RandomSession, TheEnclosingRectangleIsAStepOfItsOwn)
{
    nextFile = SampleCopy();
    Trigger(kOpen);
    const TestSupport::StateRecords sample = Records();
    // The margin it asks for taken as offered.
    QTimer accept;
    accept.setInterval(10);
    QObject::connect(&accept, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            Answer(modal, true);
    });
    accept.start();
    Trigger(33558);
    accept.stop();
    const TestSupport::StateRecords framed = Records();
    ASSERT_GT(framed.size(), sample.size()) << "no rectangle was drawn";
    Trigger(kUndo);
    EXPECT_EQ(TestSupport::StateDifference(sample, Records()), "");
    Trigger(kRedo);
    EXPECT_EQ(TestSupport::StateDifference(framed, Records()), "");
}

// Found by seed 20: copies of vertical construction lines, which have no end, gave the enclosing
// rectangle edges that hold no numbers. The session's own checks judge it.
TEST_F(RandomSession, TheEnclosingRectangleOfEndlessLinesIsNotDrawn)
{
    Run({"cmd 32956", "click 0.369 0.246", "cmd 33325", "drag 0.368 0.857 0.906 0.349", "cmd 33558"});
}

// Found by seed 4 under the sanitizers: the work files recovered (the one the S key has just
// saved) while construction segments wait for their next point replaced the drawing and the
// engine the tool held. The tool must end first; the sanitizers judge the rest.
TEST_F(RandomSession, WorkFilesRecoveredInsideAToolEndTheToolFirst)
{
    Run({"cmd 32905", "click 0.3 0.3", "key S", "cmd 32773", "click 0.6 0.6", "click 0.7 0.4", "key Escape"});
}
// Found by seed 5189: a parallel copy of an endless construction line offset its ends, which are
// no numbers, and drew a line of NaN. The session's own checks judge it.
TEST_F(RandomSession, AParallelCopyOfAnEndlessLineDrawsNoLineWithoutNumbers)
{
    Run({"cmd 32956", "click 0.102 0.203", "cmd 33640", "drag 0.102 0.619 0.53 0.114", "click 0.328 0.373"});
}
// Found by seed 5179: a recent file asked for while a Bezier curve waits for its points opens
// once the next command has begun, with a history of its own whose first state may lie where the
// freed step of the drawing before lay; Undo then gives back the opened drawing, not the one
// before. The session's own checks judge it.
TEST_F(RandomSession, UndoAfterARecentFileOpenedInsideAToolGivesBackTheOpenedDrawing)
{
    Run({"cmd 32791", "drag 0.921 0.134 0.233 0.861", "click 0.134 0.745", "cmd 33272", "cmd 61954", "cmd 57601",
         "cmd 33400", "cmd 32772", "cmd 57617", "cmd 3036", "drag 0.711 0.0779 0.71 0.671"});
}
// Found by seeds 7001 and 7029 under the sanitizers: an empty drawing printed to a PDF file (the
// second file dialog takes its name) has a window without width, whose sides map onto the far
// ends of the integers; their difference overflowed. The sanitizers judge it.
TEST_F(RandomSession, AnEmptyDrawingPrintedToPdfMeasuresItsPageIn64Bits) { Run({"cmd 57604", "cmd 33707"}); }
} // namespace RandomSessionTest
