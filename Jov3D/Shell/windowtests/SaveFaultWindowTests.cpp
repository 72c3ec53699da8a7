// Saves and exports that fail, through the main window's actions: a full disk (a file-size
// limit), a folder the user may not write in, and a target that another program holds (a
// folder of that name). The user must be told which file and why; the old file, the design's
// modified state and the folder stay as they were.
#include "MainWindowTest.h"

#include <Jov3D/Jov3DDoc.h>
#include <Jov3DFrames/DocumentCommands.h>
#include <TestSupport/LimitedWrite.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace Jov3DShellTest
{
namespace
{
constexpr int kSave = 57603;
constexpr int kSaveAs = 57604;
constexpr int kExportDxf = DocumentCommands::ID_EXPORT_DXF;

enum class Fault
{
    FullDisk,
    ReadOnlyFolder,
    HeldByAnotherProgram
};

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
    int played = 0;
    switch (c.fault)
    {
    case Fault::FullDisk:
        played = TestSupport::RunWithFileSizeLimitInProcess(64, run);
        break;
    case Fault::ReadOnlyFolder:
        played = TestSupport::RunInReadOnlyFolder(folder, run);
        break;
    case Fault::HeldByAnotherProgram:
        played = run() ? 1 : 0;
        break;
    }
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
} // namespace
} // namespace Jov3DShellTest
