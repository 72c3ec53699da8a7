// Saves and exports that fail, at the real main window: a full disk (a file-size limit), a
// folder the user may not write in, and a target that another program holds (a folder of that
// name). The user must be told which file and why; the old file, the drawing's modified state
// and the folder stay as they were.
#include "AwaitEnabled.h"
#include "WidgetApplication.h"

#include <App/CJovGEOMApp.h>
#include <App/CJovGEOMView.h>
#include <App/CMainFrame.h>

#include <Database/CSuperBase.h>
#include <Database/ModeFlags.h>
#include <DialogWidgets/QtValuePromptProvider.h>
#include <Input/CSAISIE.h>
#include <Output/CEG.h>
#include <Services/ProgramProfile.h>
#include <Services/ValuePrompt.h>
#include <Profile/CProfile.h>
#include <Shell/CJovGEOMDoc.h>
#include <TestSupport/LimitedWrite.h>
#include <TestSupport/MessageRecorder.h>
#include <TestSupport/TemporaryHome.h>

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>

#include <signal.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace SaveFaultTest
{
namespace fs = std::filesystem;

namespace
{
constexpr int kNew = 57600;
constexpr int kSave = CJovGEOMDoc::ID_FILE_SAVE;
constexpr int kSaveAs = CJovGEOMDoc::ID_FILE_SAVE_AS;
constexpr int kExport = CJovGEOMDoc::ID_FILE_EXPORT;
constexpr int kSegments = 32791;

using Fault = TestSupport::WriteFault;

struct FaultCase
{
    const char* name;
    int command;
    const char* file;
    Fault fault;
    int error; // the errno whose text the message gives as the cause
};

class FaultWindow : public testing::Test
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
        CMainFrame::SetFileDialog([this](const FileDialogRequest& request) {
            FileDialogAnswer answer;
            if (!nextFile.empty())
            {
                answer.accepted = true;
                answer.path = nextFile;
                answer.filterIndex = request.filterIndex;
                // An export is of the type its file name says; the native drawing keeps the dialog's.
                if (const std::string type = fs::path(nextFile).extension().string(); type != ".des")
                    answer.filterIndex = FilterIndexOf(request.filter, type);
                nextFile.clear();
            }
            return answer;
        });
        StartProgram();
    }
    void StartProgram()
    {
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
        EndProgram();
        CMainFrame::SetFileDialog(nullptr);
        SetValuePromptProvider(nullptr);
        ResetModeFlags();
        InputLoopRunning = 0;
        InputCancelRequested = 0;
    }

    void EndProgram()
    {
        if (app)
            app->ExitInstance(0);
        app.reset();
        frame = nullptr;
        view = nullptr;
    }

    static int32_t FilterIndexOf(const std::string& filter, const std::string& extension)
    {
        std::vector<std::string> parts;
        std::istringstream in(filter);
        for (std::string part; std::getline(in, part, '|');)
            parts.push_back(part);
        for (std::size_t k = 1; k < parts.size(); k += 2)
            if (parts[k].find("*" + extension) != std::string::npos)
                return static_cast<int32_t>(k / 2 + 1);
        return 1;
    }
    static void Settle()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    // The steps one after the other from the event loop, so that each is taken by the loops the
    // ones before opened (a command's point input); the loops are ended when the steps are
    // through. True when all ran.
    bool Play(std::vector<std::function<void()>> steps)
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
        QTimer::singleShot(0, *next);
        triggerWaiting = false;
        playStopped = false;
        // The limit is a timer: a step that waits inside its own loop keeps this function from
        // looking at a clock.
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [this] { playStopped = true; });
        watchdog.start(30000);
        while (!*done && !playStopped)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (!*done)
        {
            playStopped = true;
            queue->clear();
            RequestInputCancel();
            Settle();
        }
        *next = nullptr;
        Settle();
        return *done;
    }
    std::function<void()> Trigger(int id)
    {
        return [this, id] {
            QAction* action = frame->findChild<QAction*>(QStringLiteral("cmd%1").arg(id));
            ASSERT_NE(action, nullptr) << id;
            // The states follow the drawing at the frame's idle update.
            ASSERT_TRUE(AwaitEnabled(*action, triggerWaiting, playStopped)) << id;
            action->trigger();
        };
    }
    std::function<void()> Click(float x, float y)
    {
        return [this, x, y] {
            const CEG* engine = view->GetEngine();
            const QPoint at(engine->WorldToDeviceX(x), engine->WorldToDeviceY(y));
            QTest::mouseMove(view, at);
            QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, at);
        };
    }
    std::function<void()> EndCommand()
    {
        return [this] {
            for (int i = 0; i < 3 && InputLoopRunning; ++i)
                QTest::keyClick(view, Qt::Key_Escape);
        };
    }
    bool DrawSegment(float y) { return Play({Trigger(kSegments), Click(0.0f, y), Click(100.0f, y), EndCommand()}); }
    bool Run(int command, const fs::path& target)
    {
        nextFile = target.string();
        return Play({Trigger(command)});
    }
    bool Modified() const { return app->GetDocument()->IsModified(); }
    CSuperBase& Drawing() const { return *app->GetDocument()->GetDatabase(); }

    TestSupport::TemporaryHome home;
    TestSupport::MessageRecorder boxes;
    QtValuePromptProvider prompts;
    std::unique_ptr<CJovGEOMApp> app;
    CMainFrame* frame = nullptr;
    CJovGEOMView* view = nullptr;
    std::string nextFile;
    bool triggerWaiting = false;
    // The last scenario ran out of its time.
    bool playStopped = false;
};

class SaveFaultWindow : public FaultWindow, public testing::WithParamInterface<FaultCase>
{
};

TEST_P(SaveFaultWindow, TheUserIsToldWhyAndNothingIsLost)
{
    const FaultCase& c = GetParam();
    const fs::path folder = home.Path() / "drawings";
    fs::create_directories(folder);
    const fs::path target = folder / c.file;

    // A good file at the target first, written by the same command (the save by a Save As),
    // then a change that the failing command is to write.
    ASSERT_TRUE(Play({Trigger(kNew)}));
    view->GetEngine()->SetWindow(-50.0f, -50.0f, 150.0f, 110.0f);
    ASSERT_TRUE(DrawSegment(10.0f));
    ASSERT_TRUE(Run(c.command == kExport ? kExport : kSaveAs, target));
    ASSERT_TRUE(fs::is_regular_file(target)) << "the good file was not written";
    ASSERT_TRUE(DrawSegment(30.0f));
    ASSERT_TRUE(Modified());
    if (c.fault == Fault::HeldByAnotherProgram)
    {
        // The other program has taken the name for a folder of its own.
        fs::remove(target);
        fs::create_directory(target);
        std::ofstream(target / "held.txt") << "the other program's";
    }
    const std::string before = TestSupport::FolderListing(folder);
    boxes.boxes.clear();

    // -1: the fault could not be set up; else whether the command's steps all ran.
    const auto run = [&] { return Run(c.command, target); };
    const int played = TestSupport::RunUnderWriteFault(c.fault, 64, folder, run);
    ASSERT_EQ(played, 1) << "the fault could not be set up, or the command did not end";

    // One box that names the file and says why.
    const std::string cause = std::strerror(c.error);
    bool told = false;
    for (const std::string& text : boxes.Texts())
        told = told || (text.find(target.string()) != std::string::npos && text.find(cause) != std::string::npos);
    EXPECT_TRUE(told) << "no message names " << target << " with \"" << cause << "\"; shown:\n"
                      << testing::PrintToString(boxes.Texts());
    EXPECT_EQ(TestSupport::FolderListing(folder), before)
        << "the old file or the folder changed, or a temporary file was left";
    EXPECT_TRUE(Modified()) << "a failed command marked the drawing saved";
}

INSTANTIATE_TEST_SUITE_P(
    Faults, SaveFaultWindow,
    testing::Values(FaultCase{"SaveOnFullDisk", kSave, "box.des", Fault::FullDisk, EFBIG},
                    FaultCase{"SaveAsOnFullDisk", kSaveAs, "box.des", Fault::FullDisk, EFBIG},
                    FaultCase{"ExportOnFullDisk", kExport, "box.dxf", Fault::FullDisk, EFBIG},
                    FaultCase{"SaveInReadOnlyFolder", kSave, "box.des", Fault::ReadOnlyFolder, EACCES},
                    FaultCase{"SaveAsInReadOnlyFolder", kSaveAs, "box.des", Fault::ReadOnlyFolder, EACCES},
                    FaultCase{"ExportInReadOnlyFolder", kExport, "box.dxf", Fault::ReadOnlyFolder, EACCES},
                    FaultCase{"SaveOverAHeldFile", kSave, "box.des", Fault::HeldByAnotherProgram, EISDIR},
                    FaultCase{"SaveAsOverAHeldFile", kSaveAs, "box.des", Fault::HeldByAnotherProgram, EISDIR},
                    FaultCase{"ExportOverAHeldFile", kExport, "box.dxf", Fault::HeldByAnotherProgram, EISDIR},
                    FaultCase{"ExportCf2OnFullDisk", kExport, "box.cf2", Fault::FullDisk, EFBIG},
                    FaultCase{"ExportCf2InReadOnlyFolder", kExport, "box.cf2", Fault::ReadOnlyFolder, EACCES},
                    FaultCase{"ExportCf2OverAHeldFile", kExport, "box.cf2", Fault::HeldByAnotherProgram, EISDIR},
                    FaultCase{"ExportHpglOnFullDisk", kExport, "box.plt", Fault::FullDisk, EFBIG},
                    FaultCase{"ExportHpglInReadOnlyFolder", kExport, "box.plt", Fault::ReadOnlyFolder, EACCES},
                    FaultCase{"ExportHpglOverAHeldFile", kExport, "box.plt", Fault::HeldByAnotherProgram, EISDIR},
                    FaultCase{"ExportEpsOnFullDisk", kExport, "box.eps", Fault::FullDisk, EFBIG},
                    FaultCase{"ExportEpsInReadOnlyFolder", kExport, "box.eps", Fault::ReadOnlyFolder, EACCES},
                    FaultCase{"ExportEpsOverAHeldFile", kExport, "box.eps", Fault::HeldByAnotherProgram, EISDIR},
                    FaultCase{"ExportIllustratorOnFullDisk", kExport, "box.ai", Fault::FullDisk, EFBIG},
                    FaultCase{"ExportIllustratorInReadOnlyFolder", kExport, "box.ai", Fault::ReadOnlyFolder, EACCES},
                    FaultCase{"ExportIllustratorOverAHeldFile", kExport, "box.ai", Fault::HeldByAnotherProgram, EISDIR},
                    FaultCase{"ExportPdfOnFullDisk", kExport, "box.pdf", Fault::FullDisk, EFBIG},
                    FaultCase{"ExportPdfInReadOnlyFolder", kExport, "box.pdf", Fault::ReadOnlyFolder, EACCES},
                    FaultCase{"ExportPdfOverAHeldFile", kExport, "box.pdf", Fault::HeldByAnotherProgram, EISDIR},
                    FaultCase{"ExportPictureOnFullDisk", kExport, "box.bmp", Fault::FullDisk, EFBIG},
                    FaultCase{"ExportPictureInReadOnlyFolder", kExport, "box.bmp", Fault::ReadOnlyFolder, EACCES},
                    FaultCase{"ExportPictureOverAHeldFile", kExport, "box.bmp", Fault::HeldByAnotherProgram, EISDIR}),
    [](const testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

using KilledDuringASave = FaultWindow;

// The program killed while it writes its automatic save over the one an earlier session left:
// at the next start the recovery command offers that earlier copy, whole, and it opens.
TEST_F(KilledDuringASave, TheLastAutomaticSaveIsOfferedAndOpensAtTheNextStart)
{
    ASSERT_TRUE(Play({Trigger(kNew)}));
    view->GetEngine()->SetWindow(-50.0f, -50.0f, 150.0f, 110.0f);
    ASSERT_TRUE(DrawSegment(10.0f));
    ASSERT_TRUE(DrawSegment(30.0f));
    const int32_t drawn = Drawing().GetCount();
    const fs::path automatic = AutomaticSavePath();
    ASSERT_FALSE(automatic.empty());
    ASSERT_TRUE(Run(kSaveAs, automatic));
    const std::string good = TestSupport::FileBytes(automatic);
    ASSERT_FALSE(good.empty());
    // The automatic save every second, for the program started next.
    GetProgramProfile().WriteProfileString("Preferences", "sauvegarde auto", "1");
    EndProgram();

    // The real program, whose automatic save stops once written, before it takes the old file's
    // place.
    const fs::path held = home.Path() / "save held";
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("LD_PRELOAD", QStringLiteral(JOV_SAVE_HOLD));
    environment.insert("JOV_SAFE_SAVE_HOLD", QString::fromStdString(held.string()));
    // The automatic save alone: the program writes its settings and other files at its start.
    environment.insert("JOV_SAFE_SAVE_HOLD_TARGET", QString::fromStdString(automatic.string()));
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(QStringLiteral(JOVGEOM_PROGRAM_FILE), {});
    ASSERT_TRUE(program.waitForStarted());
    // Bounded only so that a program that never saves fails the test instead of hanging it.
    for (int i = 0; i < 1200 && !fs::exists(held) && program.state() == QProcess::Running; ++i)
        program.waitForFinished(100);
    const bool saving = fs::exists(held);
    ::kill(static_cast<pid_t>(program.processId()), SIGKILL);
    program.waitForFinished(-1);
    ASSERT_TRUE(saving) << "the program made no automatic save";
    EXPECT_EQ(program.exitStatus(), QProcess::CrashExit);
    EXPECT_EQ(TestSupport::FileBytes(automatic), good) << "the killed save damaged the earlier copy";

    // Started again: the recovery command opens the earlier copy as a modified new drawing.
    StartProgram();
    ASSERT_TRUE(Play({Trigger(CJovGEOMDoc::ID_RECOVER_WORK_FILES)}));
    EXPECT_EQ(Drawing().GetCount(), drawn);
    EXPECT_TRUE(Modified());
}
} // namespace
} // namespace SaveFaultTest
