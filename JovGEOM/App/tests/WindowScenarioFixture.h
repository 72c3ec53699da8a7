#pragma once

// The real main window of the 2D program, driven as a user drives it: the frame's own actions
// are triggered, the drawing view gets mouse and key events, the dialogs the commands open are
// filled in as a user fills them in.
#include "AwaitEnabled.h"
#include "WidgetApplication.h"

#include <App/CJovGEOMApp.h>
#include <App/CJovGEOMView.h>
#include <App/CMainFrame.h>

#include <Database/CBdd.h>
#include <Database/CBddText.h>
#include <Database/CSuperBase.h>
#include <Output/LineType.h>
#include <Database/ModeFlags.h>
#include <DialogWidgets/QtValuePromptProvider.h>
#include <Services/ProgramProfile.h>
#include <Database/CCurrentSelect.h>
#include <Input/CSAISIE.h>
#include <Input/VirtualKeys.h>
#include <Output/CEG.h>
#include <Output/KernelState.h>
#include <Profile/CProfile.h>
#include <Shell/CJovGEOMDoc.h>
#include <Services/ValuePrompt.h>
#include <TestSupport/MessageRecorder.h>
#include <TestSupport/RunProcess.h>
#include <TestSupport/TemporaryHome.h>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QElapsedTimer>
#include <QImage>
#include <QPixmap>
#include <QPrinter>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
constexpr int kNew = 57600;
constexpr int kOpen = 57601;
constexpr int kSave = CJovGEOMDoc::ID_FILE_SAVE;
constexpr int kSaveAs = CJovGEOMDoc::ID_FILE_SAVE_AS;
constexpr int kExport = CJovGEOMDoc::ID_FILE_EXPORT;
constexpr int kSegments = 32791;
constexpr int kRectangles = 33018;
constexpr int kDistanceDimension = 32798;
constexpr int kCreaseAtCursor = 33621;
constexpr int kUndo = 33413;
constexpr int kRedo = 33414;
constexpr int kSelect = 32790;
constexpr int kMove = 32887;
constexpr int kPlotInPlace = 33262;
constexpr int kFit = 32785;
constexpr int kPrint = 57607;
constexpr int kPrintPreview = 57609;
constexpr int kOptions = 33175;
constexpr int kNativeFilesPage = 2;

// What one entity is, for comparing drawings: type, line type, position and size, rounded.
std::string Signature(CBdd& entity)
{
    std::ostringstream out;
    out << entity.GetType() << " lt" << static_cast<int>(entity.GetLineType()) << " " << std::lround(entity.GetX())
        << "," << std::lround(entity.GetY()) << " r" << std::lround(entity.GetRadius()) << " a"
        << std::lround(entity.GetAngle());
    return out.str();
}

// The 1-based pair of a "description|patterns|..." filter whose patterns hold the file's
// extension, as a user picks the file type; 1 when none does.
int32_t FilterIndexOf(const std::string& filter, const std::string& file)
{
    const std::string wanted = "*" + fs::path(file).extension().string();
    std::vector<std::string> parts;
    std::istringstream in(filter);
    for (std::string part; std::getline(in, part, '|');)
        parts.push_back(part);
    for (std::size_t k = 1; k < parts.size(); k += 2)
    {
        std::istringstream patterns(parts[k]);
        for (std::string pattern; std::getline(patterns, pattern, ';');)
            if (pattern == wanted)
                return static_cast<int32_t>(k / 2 + 1);
    }
    return 1;
}

class WindowScenario : public testing::Test
{
protected:
    void SetUp() override
    {
        WidgetApplication();
        if (installRoot.empty())
            ::unsetenv("JOVGEOM_INSTALL_ROOT");
        else
            ::setenv("JOVGEOM_INSTALL_ROOT", installRoot.c_str(), 1);
        ResetModeFlags();
        // The display switches a program starts with: a test before this one in the same run
        // may have left end marks or entity numbers on.
        GetKernelState() = KernelState{};
        InputLoopRunning = 0;
        InputCancelRequested = 0;
        ForgetHeldKeys();
        SetValuePromptProvider(&prompts);
        CMainFrame::SetFileDialog([this](const FileDialogRequest& request) {
            FileDialogAnswer answer;
            dialogs.push_back(request);
            if (!nextFile.empty())
            {
                answer.accepted = true;
                answer.path = nextFile;
                answer.filterIndex = FilterIndexOf(request.filter, nextFile);
                nextFile.clear();
            }
            return answer;
        });
        app = std::make_unique<CJovGEOMApp>(home.Path() / "bin" / "JovGEOM", CLanguageLibrary::SystemLanguages{});
        app->SetSplashPause([](int) {});
        ASSERT_TRUE(app->InitInstance(startArguments));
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
        // The window as the session left it, kept with the test's artefacts when asked for.
        if (const char* folder = std::getenv("JOV_TEST_ARTEFACTS"); folder && frame)
        {
            const auto* test = testing::UnitTest::GetInstance()->current_test_info();
            frame->grab().save(QString::fromStdString(std::string(folder) + "/" + test->name() + ".png"));
        }
        app->ExitInstance(0);
        app.reset();
        CMainFrame::SetFileDialog(nullptr);
        SetValuePromptProvider(nullptr);
        ResetModeFlags();
        InputLoopRunning = 0;
        InputCancelRequested = 0;
    }

    // The main window's action of a command, found as the menus and bars hold it.
    QAction* Action(int id) const { return frame->findChild<QAction*>(QStringLiteral("cmd%1").arg(id)); }

    // Every event the last one posted, the repaints among them, whatever the time they take: a
    // loaded machine draws a large sheet later, never differently.
    static void Settle()
    {
        for (int i = 0; i < 5; ++i)
        {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        }
    }

    // Runs the steps one after the other from the event loop, 30 ms apart, so that each is taken
    // by the loops the ones before opened (a command's point input, a dialog). A step that waits
    // for its command to be enabled holds the next ones back until it has triggered it. True when
    // every step ran and the loops ended within the time limit; else the input is stopped, from
    // inside whatever loop is still open, and the modal dialog rejected.
    bool Play(std::vector<std::function<void()>> steps, int limitMs = 30000)
    {
        auto queue = std::make_shared<std::deque<std::function<void()>>>(steps.begin(), steps.end());
        auto done = std::make_shared<bool>(false);
        auto next = std::make_shared<std::function<void()>>();
        *next = [this, queue, done, next] {
            // A timer set before the scenario ended finds nothing more to run.
            if (!*next)
                return;
            if (triggerWaiting)
            {
                QTimer::singleShot(30, *next);
                return;
            }
            if (queue->empty())
            {
                *done = true;
                return;
            }
            std::function<void()> step = std::move(queue->front());
            queue->pop_front();
            QTimer::singleShot(30, *next);
            step();
        };
        triggerWaiting = false;
        playStopped = false;
        auto stop = [this, queue] {
            playStopped = true;
            queue->clear();
            if (QWidget* modal = QApplication::activeModalWidget())
                if (auto* dialog = qobject_cast<QDialog*>(modal))
                    dialog->reject();
            RequestInputCancel();
        };
        QTimer::singleShot(0, *next);
        // A step's loop that outlives the limit keeps this function from looking at the clock.
        QTimer watchdog;
        watchdog.setInterval(std::max(limitMs, 1));
        QObject::connect(&watchdog, &QTimer::timeout, [stop, &watchdog] {
            stop();
            watchdog.setInterval(200);
        });
        watchdog.start();
        QElapsedTimer clock;
        clock.start();
        while (!*done && clock.elapsed() < limitMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        watchdog.stop();
        if (!*done)
        {
            stop();
            Settle();
        }
        *next = nullptr;
        Settle();
        return *done && !playStopped;
    }

    std::function<void()> Trigger(int id)
    {
        return [this, id] {
            QAction* action = Action(id);
            ASSERT_NE(action, nullptr) << "no action for command " << id;
            // The states follow the drawing at the frame's idle update, as a user sees them.
            ASSERT_TRUE(AwaitEnabled(*action, triggerWaiting, playStopped)) << "command " << id << " is disabled";
            action->trigger();
        };
    }
    QPoint At(float x, float y) const
    {
        const CEG* engine = view->GetEngine();
        return QPoint(engine->WorldToDeviceX(x), engine->WorldToDeviceY(y));
    }
    std::function<void()> Click(float x, float y)
    {
        return [this, x, y] {
            const QPoint at = At(x, y);
            QTest::mouseMove(view, at);
            QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, at);
        };
    }
    std::function<void()> Hover(float x, float y)
    {
        return [this, x, y] {
            const QPoint at = At(x, y);
            QCursor::setPos(view->mapToGlobal(at));
            QTest::mouseMove(view, at);
        };
    }
    std::function<void()> Key(Qt::Key key)
    {
        return [this, key] { QTest::keyClick(view, key); };
    }
    // The keyboard entry that a digit key opens: both values typed ("R" before a value makes it
    // an offset from the last point), then its OK button.
    std::function<void()> TypeCoordinates(const QString& x, const QString& y)
    {
        return [x, y] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr) << "the coordinate entry did not open";
            auto* editX = dialog->findChild<QLineEdit*>(QStringLiteral("1007"));
            auto* editY = dialog->findChild<QLineEdit*>(QStringLiteral("1008"));
            auto* buttons = dialog->findChild<QDialogButtonBox*>();
            ASSERT_TRUE(editX && editY && buttons);
            for (auto [edit, text] : {std::pair{editX, x}, std::pair{editY, y}})
            {
                edit->selectAll();
                QTest::keyClick(edit, Qt::Key_Backspace);
                QTest::keyClicks(edit, text);
            }
            QAbstractButton* ok = buttons->button(QDialogButtonBox::Ok);
            ASSERT_NE(ok, nullptr);
            QTest::mouseClick(ok, Qt::LeftButton);
        };
    }
    // In the options sheet the command opened: the page shown, its boxes set as a user clicks
    // them, then OK.
    std::function<void()> SetOptionBoxes(int page, std::vector<std::pair<const char*, bool>> settings)
    {
        return [page, settings] {
            QWidget* sheet = QApplication::activeModalWidget();
            ASSERT_NE(sheet, nullptr) << "the options sheet did not open";
            auto* pages = sheet->findChild<QTabWidget*>(QStringLiteral("pages"));
            ASSERT_NE(pages, nullptr);
            pages->setCurrentIndex(page);
            for (const auto& [box, checked] : settings)
            {
                auto* check = pages->widget(page)->findChild<QCheckBox*>(QString::fromUtf8(box));
                ASSERT_NE(check, nullptr) << box;
                ASSERT_TRUE(check->isEnabled()) << box;
                // On the box itself: a click beside the label's end misses the button.
                if (check->isChecked() != checked)
                    QTest::mouseClick(check, Qt::LeftButton, Qt::NoModifier,
                                      QPoint(check->height() / 2, check->height() / 2));
                ASSERT_EQ(check->isChecked(), checked) << box;
            }
            auto* ok = sheet->findChild<QPushButton*>(QStringLiteral("1"));
            ASSERT_NE(ok, nullptr);
            QTest::mouseClick(ok, Qt::LeftButton);
        };
    }
    std::function<void()> EndCommand()
    {
        return [this] {
            for (int i = 0; i < 3 && InputLoopRunning; ++i)
                QTest::keyClick(view, Qt::Key_Escape);
        };
    }

    CSuperBase& Drawing() const { return *app->GetDocument()->GetDatabase(); }
    std::vector<std::string> Signatures() const
    {
        std::vector<std::string> all;
        CSuperBase& drawing = Drawing();
        for (int32_t key = 1; key <= drawing.GetCount(); ++key)
            if (CBdd* entity = drawing.GetEntityAt(key); entity != nullptr && !entity->IsErased())
                all.push_back(Signature(*entity));
        std::sort(all.begin(), all.end());
        return all;
    }
    int Count(int lineType) const
    {
        int n = 0;
        CSuperBase& drawing = Drawing();
        for (int32_t key = 1; key <= drawing.GetCount(); ++key)
            if (CBdd* entity = drawing.GetEntityAt(key);
                entity != nullptr && !entity->IsErased() && entity->GetLineType() == lineType)
                ++n;
        return n;
    }

    // The plotter writes into an existing file that stands for its port.
    std::string PlotToFile(const std::string& name)
    {
        const std::string port = (home.Path() / name).string();
        std::ofstream(port).flush();
        Profile::CProfile& profile = GetProgramProfile();
        for (auto [key, value] :
             {std::pair{"gauche", "0"}, std::pair{"bas", "0"}, std::pair{"droit", "1000"}, std::pair{"haut", "700"},
              std::pair{"Echelle", "1"}, std::pair{"buffer", "4096"}, std::pair{"temps", "0"}})
            profile.WriteProfileString("Traceur", key, value);
        profile.WriteProfileString("Traceur", "port", port);
        EXPECT_TRUE(Play({Trigger(kPlotInPlace)}));
        return port;
    }

    // hp2xx's reading of a plot, as a DXF in true size; then ezdxf's "<lines> <total length>".
    std::string PlotSummary(const std::string& plot)
    {
        const std::string dxf = plot + ".dxf";
        std::string output;
        EXPECT_EQ(TestSupport::RunProcess({"hp2xx", "-t", "-q", "-m", "dxf", "-f", dxf, plot}, output), 0)
            << "scripts/setup installs hp2xx\n"
            << output;
        return DxfSummary(dxf);
    }
    // ezdxf's LINE entities by layer: "<layer> <count> <total length>" lines, sorted; the
    // dimension's own layer left out.
    static std::string DxfLayerLengths(const std::string& dxf)
    {
        const std::string script = "import sys, math, ezdxf\n"
                                   "doc = ezdxf.readfile(sys.argv[1])\n"
                                   "layers = {}\n"
                                   "for e in doc.modelspace().query('LINE'):\n"
                                   "    n, t = layers.get(e.dxf.layer, (0, 0.0))\n"
                                   "    layers[e.dxf.layer] = (n + 1, t + math.dist(e.dxf.start, e.dxf.end))\n"
                                   "for name in sorted(layers):\n"
                                   "    if 'im' in name.lower() or 'cot' in name.lower(): continue\n"
                                   "    print(name, layers[name][0], round(layers[name][1]))\n";
        std::string out;
        EXPECT_EQ(TestSupport::RunProcess({TestSupport::Python3(), "-c", script, dxf}, out), 0)
            << "ezdxf (scripts/setup: python3-ezdxf): " << out;
        return out;
    }
    static std::string DxfSummary(const std::string& dxf)
    {
        const std::string script = "import sys, math, ezdxf\n"
                                   "doc = ezdxf.readfile(sys.argv[1])\n"
                                   "n = 0; total = 0.0\n"
                                   "for e in doc.modelspace().query('LINE'):\n"
                                   "    n += 1; total += math.dist(e.dxf.start, e.dxf.end)\n"
                                   "print(n, round(total))\n";
        std::string out;
        EXPECT_EQ(TestSupport::RunProcess({TestSupport::Python3(), "-c", script, dxf}, out), 0)
            << "ezdxf (scripts/setup: python3-ezdxf): " << out;
        return out;
    }

    TestSupport::TemporaryHome home;
    TestSupport::MessageRecorder boxes;
    QtValuePromptProvider prompts;
    std::unique_ptr<CJovGEOMApp> app;
    CMainFrame* frame = nullptr;
    CJovGEOMView* view = nullptr;
    std::string nextFile;
    std::vector<FileDialogRequest> dialogs;
    bool triggerWaiting = false;
    // The last scenario ran out of its time and was stopped.
    bool playStopped = false;
    // The program's command line, set by a derived fixture before SetUp.
    std::vector<std::string> startArguments;
    // The installation's folder (JOVGEOM_INSTALL_ROOT), set by a derived fixture before SetUp;
    // none when empty.
    std::string installRoot;
};
} // namespace
