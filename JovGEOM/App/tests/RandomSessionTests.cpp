// Random sessions at the real main window: commands picked from the window's own command table,
// in orders nobody planned, with clicks, drags and keys in the view between them, and every
// dialog answered by OK or Cancel. After each action the program must still answer and the
// drawing hold together; every so often Undo then Redo must give the drawing back, and at the
// end a save and a reopen must give the same drawing.
//
// A session is a list of actions, one a line, made from a seed (JOV_MONKEY_SEEDS, "1,2,3"; each
// JOV_MONKEY_ACTIONS long) or read from a file (JOV_MONKEY_REPLAY). Before it runs, the list is
// written to JOV_MONKEY_OUT (or monkey/ in the folder it runs in), so that a session that crashes the
// program can be replayed and shrunk from outside (scripts/monkey).
#include "WidgetApplication.h"

#include <App/CJovGEOMApp.h>
#include <App/CJovGEOMView.h>
#include <App/CMainFrame.h>

#include <Database/CBdd.h>
#include <Database/CSuperBase.h>
#include <Database/ModeFlags.h>
#include <DialogWidgets/QtValuePromptProvider.h>
#include <Input/CSAISIE.h>
#include <Services/MessageBox.h>
#include <Services/ValuePrompt.h>
#include <TestSupport/MessageRecorder.h>
#include <TestSupport/SessionList.h>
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

constexpr int kNew = 57600;
constexpr int kOpen = 57601;
constexpr int kSaveAs = 57604;
constexpr int kUndo = 33413;
constexpr int kRedo = 33414;
// Undo and Redo are checked against each other this often.
constexpr int kUndoCheckEvery = 25;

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

// What one entity is, for comparing drawings: its kind, line type, place and size, rounded.
std::string Signature(CBdd& entity)
{
    std::ostringstream out;
    out << entity.GetType() << " lt" << static_cast<int>(entity.GetLineType()) << ' ' << std::lround(entity.GetX())
        << ',' << std::lround(entity.GetY()) << " r" << std::lround(entity.GetRadius());
    return out.str();
}

class RandomSession : public testing::Test
{
protected:
    void SetUp() override
    {
        WidgetApplication();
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
            Answer(modal, word.size() % 2 == 0);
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

    std::vector<std::string> Signatures() const
    {
        std::vector<std::string> all;
        CSuperBase& drawing = *app->GetDocument()->GetDatabase();
        for (int32_t key = 1; key <= drawing.GetCount(); ++key)
            if (CBdd* entity = drawing.GetEntityAt(key); entity != nullptr && !entity->IsErased())
                all.push_back(Signature(*entity));
        std::sort(all.begin(), all.end());
        return all;
    }
    // What two drawings' signatures do not share, for the message of a failed check.
    static std::string Difference(const std::vector<std::string>& before, const std::vector<std::string>& after)
    {
        std::vector<std::string> lost;
        std::vector<std::string> gained;
        std::set_difference(before.begin(), before.end(), after.begin(), after.end(), std::back_inserter(lost));
        std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(gained));
        std::ostringstream out;
        out << " (" << before.size() << " entities before, " << after.size() << " after; lost:";
        for (std::size_t k = 0; k < lost.size() && k < 5; ++k)
            out << " [" << lost[k] << ']';
        out << "; gained:";
        for (std::size_t k = 0; k < gained.size() && k < 5; ++k)
            out << " [" << gained[k] << ']';
        out << ')';
        return out.str();
    }
    // Every entity with numbers that are numbers.
    std::string BrokenEntity() const
    {
        CSuperBase& drawing = *app->GetDocument()->GetDatabase();
        for (int32_t key = 1; key <= drawing.GetCount(); ++key)
            if (CBdd* entity = drawing.GetEntityAt(key); entity != nullptr && !entity->IsErased())
                for (const double value : {double(entity->GetX()), double(entity->GetY()), double(entity->GetRadius())})
                    if (!std::isfinite(value))
                        return "entity " + std::to_string(key) + " (" + Signature(*entity) + ")";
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

    // Runs the actions from the event loop, one a turn, so that each is taken by whatever loop
    // the ones before opened (a command's point input, a dialog). Checks after each one that
    // the program answered it; at quiet moments that the drawing holds together.
    void Run(const std::vector<std::string>& actions)
    {
        std::size_t next = 0;
        int sinceUndoCheck = 0;
        std::string failure;
        bool checking = false;
        // An action may open a loop (a command's point input, a dialog) that takes the next
        // ones: the next turn is asked for before the action is performed (a timer does not fire
        // again inside its own slot), and the drawing is checked before the next action whenever
        // no loop is open.
        bool running = true;
        std::function<void()> turn;
        turn = [&] {
            if (!running)
                return;
            QTimer::singleShot(1, turn);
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
                const std::string where = "after action " + std::to_string(next) + " (" + actions[next - 1] + "): ";
                if (const std::string broken = BrokenEntity(); !broken.empty())
                    failure = where + broken;
                else if (++sinceUndoCheck >= kUndoCheckEvery && Enabled(kUndo))
                {
                    sinceUndoCheck = 0;
                    ++tally.undoChecks;
                    const std::vector<std::string> before = Signatures();
                    Trigger(kUndo);
                    if (Enabled(kRedo))
                    {
                        Trigger(kRedo);
                        if (const std::vector<std::string> after = Signatures(); after != before)
                            failure =
                                where + "Undo then Redo did not give the drawing back" + Difference(before, after);
                    }
                }
                checking = false;
                if (!failure.empty())
                    return;
            }
            const std::string action = actions[next++];
            Perform(action);
        };
        QTimer::singleShot(0, turn);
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
        // Saved through Save As and opened again: the same drawing.
        const std::vector<std::string> before = Signatures();
        const std::string saved = (home.Path() / "end-of-session.des").string();
        nextFile = saved;
        Trigger(kSaveAs);
        ASSERT_TRUE(fs::exists(saved)) << "Save As wrote nothing";
        nextFile = saved;
        Trigger(kOpen);
        EXPECT_EQ(Signatures(), before) << "the drawing saved at the end of the session reopens otherwise";
        std::cout << "session of " << actions.size() << " actions: " << tally.commands << " commands run, "
                  << tally.dialogs << " dialogs answered, " << tally.undoChecks << " undo checks, " << before.size()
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
    QtValuePromptProvider prompts;
    std::unique_ptr<CJovGEOMApp> app;
    CMainFrame* frame = nullptr;
    CJovGEOMView* view = nullptr;
    std::string nextFile;
    int fileDialogs = 0;
    struct
    {
        int commands = 0, dialogs = 0, undoChecks = 0;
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
        const std::vector<std::string> sample = Signatures();
        ASSERT_FALSE(sample.empty());
        Trigger(kNew);
        ASSERT_NE(Signatures(), sample);
        tally = {};
        Run(scenario.actions);
        if (HasFatalFailure())
            return;
        EXPECT_EQ(Signatures(), sample) << "the recent file did not open whole";
    }
}

// Found by seed 49: the enclosing rectangle changed the drawing without a step of its own, so
// Undo took it back with the step before and Redo did not bring it again.
TEST_F(RandomSession, TheEnclosingRectangleIsAStepOfItsOwn)
{
    nextFile = SampleCopy();
    Trigger(kOpen);
    const std::vector<std::string> sample = Signatures();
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
    const std::vector<std::string> framed = Signatures();
    ASSERT_GT(framed.size(), sample.size()) << "no rectangle was drawn";
    Trigger(kUndo);
    EXPECT_EQ(Signatures(), sample);
    Trigger(kRedo);
    EXPECT_EQ(Signatures(), framed);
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
} // namespace RandomSessionTest
