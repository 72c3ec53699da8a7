// Saves and exports that fail, through the main window's actions: a full disk (a file-size
// limit), a folder the user may not write in, and a target that another program holds (a
// folder of that name). The user must be told which file and why; the old file, the design's
// modified state and the folder stay as they were.
#include "MainWindowTest.h"

#include <Jov3D/Jov3DDoc.h>
#include <Jov3DFrames/DocumentCommands.h>
#include <Jov3DFrames/SplitFrame3D.h>
#include <Jov3DImport/DlgExport.h>
#include <TestSupport/LimitedWrite.h>

#include <QApplication>
#include <QCheckBox>
#include <QDeadlineTimer>
#include "ExportDialogRun.h"
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QTimer>

#include <signal.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace Jov3DShellTest
{
namespace
{
constexpr int kSave = 57603;
constexpr int kSaveAs = 57604;
constexpr int kExportDxf = DocumentCommands::ID_EXPORT_DXF;

using Fault = TestSupport::WriteFault;

struct FaultCase
{
    const char* name;
    int command;
    const char* file;
    Fault fault;
    int error; // the errno whose text the message gives as the cause
};

class SaveFaultWindow : public MainWindowTest, public testing::WithParamInterface<FaultCase>
{
protected:
    CJov3DDoc* NewFlatDesign()
    {
        EXPECT_TRUE(app->CreateFlat2DDocument({{Point_2(0, 0), Point_2(10, 0)}, {Point_2(10, 0), Point_2(10, 5)}},
                                              "Group 0", "Layer 0"));
        return manager->GetActiveDocument();
    }
    void Run(int command, const std::filesystem::path& target)
    {
        messages->fileNames = {target.string()};
        Trigger(command);
        messages->fileNames.clear();
    }
};

TEST_P(SaveFaultWindow, TheUserIsToldWhyAndNothingIsLost)
{
    const FaultCase& c = GetParam();
    const std::filesystem::path folder = home.Path() / "designs";
    std::filesystem::create_directories(folder);
    const std::filesystem::path target = folder / c.file;

    // A good file at the target first, written by the same command (the save by a Save As),
    // then a design changed since.
    CJov3DDoc* design = NewFlatDesign();
    ASSERT_NE(design, nullptr);
    Run(c.command == kExportDxf ? kExportDxf : kSaveAs, target);
    ASSERT_TRUE(std::filesystem::is_regular_file(target)) << "the good file was not written";
    design->SetModifiedFlag(true);
    ASSERT_TRUE(design->IsModified());
    if (c.fault == Fault::HeldByAnotherProgram)
    {
        // The other program has taken the name for a folder of its own.
        std::filesystem::remove(target);
        std::filesystem::create_directory(target);
        std::ofstream(target / "held.txt") << "the other program's";
    }
    const std::string before = TestSupport::FolderListing(folder);
    messages->shown.clear();

    const auto run = [&] {
        Run(c.command, target);
        return true;
    };
    const int played = TestSupport::RunUnderWriteFault(c.fault, 64, folder, run);
    ASSERT_EQ(played, 1) << "the fault could not be set up";

    const std::string cause = std::strerror(c.error);
    bool told = false;
    for (const std::string& text : Shown())
        told = told || (text.find(target.string()) != std::string::npos && text.find(cause) != std::string::npos);
    EXPECT_TRUE(told) << "no message names " << target << " with \"" << cause << "\"; shown:\n"
                      << testing::PrintToString(Shown());
    EXPECT_EQ(TestSupport::FolderListing(folder), before)
        << "the old file or the folder changed, or a temporary file was left";
    EXPECT_TRUE(design->IsModified()) << "a failed command marked the design saved";
}

INSTANTIATE_TEST_SUITE_P(
    Faults, SaveFaultWindow,
    testing::Values(FaultCase{"SaveOnFullDisk", kSave, "box.des3", Fault::FullDisk, EFBIG},
                    FaultCase{"SaveAsOnFullDisk", kSaveAs, "box.des3", Fault::FullDisk, EFBIG},
                    FaultCase{"ExportDxfOnFullDisk", kExportDxf, "box.dxf", Fault::FullDisk, EFBIG},
                    FaultCase{"SaveInReadOnlyFolder", kSave, "box.des3", Fault::ReadOnlyFolder, EACCES},
                    FaultCase{"SaveAsInReadOnlyFolder", kSaveAs, "box.des3", Fault::ReadOnlyFolder, EACCES},
                    FaultCase{"ExportDxfInReadOnlyFolder", kExportDxf, "box.dxf", Fault::ReadOnlyFolder, EACCES},
                    FaultCase{"SaveOverAHeldFile", kSave, "box.des3", Fault::HeldByAnotherProgram, EISDIR},
                    FaultCase{"SaveAsOverAHeldFile", kSaveAs, "box.des3", Fault::HeldByAnotherProgram, EISDIR},
                    FaultCase{"ExportDxfOverAHeldFile", kExportDxf, "box.dxf", Fault::HeldByAnotherProgram, EISDIR}),
    [](const testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

// The sample's exports through the Export commands and their dialog's Generate button, whose
// runner and converters are programs of their own: the faults must reach them too. The dialog's
// output tells which file and why, says the export failed, and the earlier export stays.
struct ExportFaultCase
{
    const char* name;
    int command;
    const char* file;
    Fault fault;
    int error;
    // The file the message names, when not the target: the work copy an archive is made from
    // meets a full disk first.
    const char* named = nullptr;
};

class ExportFaultWindow : public MainWindowTest, public testing::WithParamInterface<ExportFaultCase>
{
protected:
    // Runs the export command; fault, given the dialog's Generate, runs it under the fault. The
    // dialog's output once the job ended; empty when no export dialog came.
    QString Export(int command, const std::function<int(const std::function<bool()>&)>& fault, int& played)
    {
        QString output;
        played = -1;
        QTimer::singleShot(0, [&] {
            auto* dialog = dynamic_cast<CDlgExport*>(QApplication::activeModalWidget());
            if (dialog == nullptr)
                return;
            // Nothing opens the file afterwards.
            Jov3DTest::SetOpenAfterwards(*dialog, false);
            played = fault([&] { return Jov3DTest::GenerateAndWait(*dialog, 300000); });
            output = Jov3DTest::ConsoleOutput(*dialog);
            dialog->reject();
        });
        Trigger(command);
        return output;
    }
};

TEST_P(ExportFaultWindow, TheDialogSaysWhyAndTheEarlierExportStays)
{
    const ExportFaultCase& c = GetParam();
    const std::filesystem::path folder = home.Path() / "designs";
    std::filesystem::create_directories(folder);
    const std::filesystem::path design = folder / "carton.des3";
    std::filesystem::copy_file(std::filesystem::path(JOV_SOURCE_DIR) / "samples" / "carton.des3", design);
    ASSERT_TRUE(app->OpenChosenFile(design.string()));
    const std::filesystem::path target = folder / c.file;

    // A good export first.
    int played = 0;
    const auto plain = [](const std::function<bool()>& work) { return work() ? 1 : 0; };
    const QString good = Export(c.command, plain, played);
    ASSERT_EQ(played, 1) << good.toStdString();
    ASSERT_TRUE(good.contains(QString::fromStdString("Done: " + target.string()))) << good.toStdString();
    ASSERT_TRUE(std::filesystem::is_regular_file(target));
    if (c.fault == Fault::HeldByAnotherProgram)
    {
        std::filesystem::remove(target);
        std::filesystem::create_directory(target);
        std::ofstream(target / "held.txt") << "the other program's";
    }
    CJov3DDoc* document = manager->GetActiveDocument();
    ASSERT_NE(document, nullptr);
    const bool modified = document->IsModified();
    const std::string before = TestSupport::FolderListing(folder);
    messages->shown.clear();
    // The earlier file is to be replaced.
    messages->answers = {CJov3DMessages::Answer::Yes};

    // A full disk leaves room for the job's own small files, not for the exported model.
    const auto fault = [&](const std::function<bool()>& work) {
        return TestSupport::RunUnderWriteFault(c.fault, 4096, folder, work);
    };
    const QString output = Export(c.command, fault, played);
    ASSERT_EQ(played, 1) << "the fault could not be set up, or the runner did not end";

    std::string told = output.toStdString();
    for (const std::string& text : Shown())
        told += "\n" + text;
    const std::string cause = std::strerror(c.error);
    const QString file = QString::fromStdString(c.named != nullptr ? std::string(c.named) : target.string());
    bool named = false;
    for (const QString& line : QString::fromStdString(told).split('\n'))
        named = named || (line.contains(file) && line.contains(QString::fromStdString(cause)));
    EXPECT_TRUE(named) << "nothing names " << file.toStdString() << " with \"" << cause << "\":\n" << told;
    EXPECT_FALSE(output.contains(QStringLiteral("Done:"))) << told;
    EXPECT_TRUE(output.contains(QStringLiteral("The export failed"))) << told;
    EXPECT_EQ(TestSupport::FolderListing(folder), before)
        << "the earlier export or the folder changed, or a temporary file was left";
    EXPECT_EQ(document->IsModified(), modified);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ExportFaultWindow,
    testing::Values(
        ExportFaultCase{"ObjOnFullDisk", CSplitFrame3D::ID_EXPORT_OBJ, "carton.obj", Fault::FullDisk, EFBIG},
        ExportFaultCase{"StlOnFullDisk", CSplitFrame3D::ID_EXPORT_STL, "carton.stl", Fault::FullDisk, EFBIG},
        ExportFaultCase{"DaeOnFullDisk", CSplitFrame3D::ID_EXPORT_DAE, "carton.dae", Fault::FullDisk, EFBIG},
        ExportFaultCase{"ZaeOnFullDisk", CSplitFrame3D::ID_EXPORT_ZAE, "carton.zae", Fault::FullDisk, EFBIG,
                        "/tempDES3.dae"},
        ExportFaultCase{"FbxOnFullDisk", CSplitFrame3D::ID_EXPORT_FBX, "carton.fbx", Fault::FullDisk, EFBIG},
        ExportFaultCase{"PdfOnFullDisk", CSplitFrame3D::ID_EXPORT_PDF3D, "carton.3d.pdf", Fault::FullDisk, EFBIG},
        ExportFaultCase{"ObjInReadOnlyFolder", CSplitFrame3D::ID_EXPORT_OBJ, "carton.obj", Fault::ReadOnlyFolder,
                        EACCES},
        ExportFaultCase{"StlInReadOnlyFolder", CSplitFrame3D::ID_EXPORT_STL, "carton.stl", Fault::ReadOnlyFolder,
                        EACCES},
        ExportFaultCase{"DaeInReadOnlyFolder", CSplitFrame3D::ID_EXPORT_DAE, "carton.dae", Fault::ReadOnlyFolder,
                        EACCES},
        ExportFaultCase{"ZaeInReadOnlyFolder", CSplitFrame3D::ID_EXPORT_ZAE, "carton.zae", Fault::ReadOnlyFolder,
                        EACCES},
        ExportFaultCase{"FbxInReadOnlyFolder", CSplitFrame3D::ID_EXPORT_FBX, "carton.fbx", Fault::ReadOnlyFolder,
                        EACCES},
        ExportFaultCase{"PdfInReadOnlyFolder", CSplitFrame3D::ID_EXPORT_PDF3D, "carton.3d.pdf", Fault::ReadOnlyFolder,
                        EACCES},
        ExportFaultCase{"ObjOverAHeldFile", CSplitFrame3D::ID_EXPORT_OBJ, "carton.obj", Fault::HeldByAnotherProgram,
                        EISDIR},
        ExportFaultCase{"StlOverAHeldFile", CSplitFrame3D::ID_EXPORT_STL, "carton.stl", Fault::HeldByAnotherProgram,
                        EISDIR},
        ExportFaultCase{"DaeOverAHeldFile", CSplitFrame3D::ID_EXPORT_DAE, "carton.dae", Fault::HeldByAnotherProgram,
                        EISDIR},
        ExportFaultCase{"ZaeOverAHeldFile", CSplitFrame3D::ID_EXPORT_ZAE, "carton.zae", Fault::HeldByAnotherProgram,
                        EISDIR},
        ExportFaultCase{"FbxOverAHeldFile", CSplitFrame3D::ID_EXPORT_FBX, "carton.fbx", Fault::HeldByAnotherProgram,
                        EISDIR},
        ExportFaultCase{"PdfOverAHeldFile", CSplitFrame3D::ID_EXPORT_PDF3D, "carton.3d.pdf",
                        Fault::HeldByAnotherProgram, EISDIR}),
    [](const testing::TestParamInfo<ExportFaultCase>& info) { return std::string(info.param.name); });

using KilledDuringASave = MainWindowTest;

// The real program, started on a design and killed while its Save waits before the rename: the
// design stays the last whole file, and the half-written copy the save left beside it goes when
// the program opens the design again, which opens as it was.
TEST_F(KilledDuringASave, TheLastGoodFileOpensAndTheHalfWrittenOneGoes)
{
    const std::filesystem::path folder = home.Path() / "designs";
    std::filesystem::create_directories(folder);
    const std::filesystem::path design = folder / "carton.des3";
    std::filesystem::copy_file(std::filesystem::path(JOV_SOURCE_DIR) / "samples" / "carton.des3", design);
    const std::string good = TestSupport::FileBytes(design);
    ASSERT_FALSE(good.empty());
    // The program of this test goes first: the one started below has the home to itself.
    app->ExitInstance(0);
    app.reset();

    const std::filesystem::path held = home.Path() / "save held";
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("LD_PRELOAD", QStringLiteral(JOV_SAVE_AT_START ":" JOV_SAVE_HOLD));
    environment.insert("JOV_SAFE_SAVE_HOLD", QString::fromStdString(held.string()));
    environment.insert("JOV_SAFE_SAVE_HOLD_TARGET", QString::fromStdString(design.string()));
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(QStringLiteral(JOV_PROGRAM), {QString::fromStdString(design.string())});
    ASSERT_TRUE(program.waitForStarted());
    // Bounded only so that a program that never saves fails the test instead of hanging it.
    for (int i = 0; i < 1200 && !std::filesystem::exists(held) && program.state() == QProcess::Running; ++i)
        program.waitForFinished(100);
    const bool saving = std::filesystem::exists(held);
    ::kill(static_cast<pid_t>(program.processId()), SIGKILL);
    program.waitForFinished(-1);
    ASSERT_TRUE(saving) << "the program did not save the design";
    EXPECT_EQ(program.exitStatus(), QProcess::CrashExit);
    EXPECT_EQ(TestSupport::FileBytes(design), good) << "the killed save damaged the design";
    std::vector<std::string> beside;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path() != design)
            beside.push_back(entry.path().filename().string());
    ASSERT_EQ(beside.size(), 1u) << "the killed save left no half-written file, or more than one";
    EXPECT_EQ(beside.front().rfind("carton.des3.saving-", 0), 0u) << beside.front();

    // Started again, on the design.
    app = std::make_unique<CJov3DApp>(programFile);
    app->SetSplashPause([](int) {});
    ASSERT_TRUE(app->InitInstance({}));
    frame = app->GetMainFrame();
    manager = app->GetDocManager();
    ASSERT_TRUE(app->OpenChosenFile(design.string()));
    CJov3DDoc* opened = manager->GetActiveDocument();
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->GetPathName(), design.string());
    EXPECT_FALSE(opened->GetFactory().GetAssemblies().empty());
    EXPECT_FALSE(opened->IsModified());
    EXPECT_EQ(TestSupport::FolderListing(folder), "carton.des3 " + good + "\n") << "the half-written file stayed";
}
} // namespace
} // namespace Jov3DShellTest
