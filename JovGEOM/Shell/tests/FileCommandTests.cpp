/*
 * Exercises the import and export commands, from the path helpers beneath them up to complete runs
 * through the document. An export takes its extension, and with it the format, from the chosen
 * filter pair, and settings carry the folder and filter over to the next dialog. An import
 * replaces the drawing, and a failed one has to leave an empty drawing instead of half a file.
 * Each test queues the dialog answers first, runs the command, and then looks at the requests,
 * files and settings it left behind.
 */
#include <DocumentFixture.h>

#include <Files/DxfReader.h>
#include <Input/CSAISIE.h>
#include <Shell/FileCommands.h>
#include <Services/LanguageLibrary.h>
#include <TestSupport/MessageRecorder.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

namespace
{
TEST(ExportPaths, ExtensionComesFromThePatternOfTheChosenPair)
{
    // The filter alternates labels and patterns, and the index counts pairs from 1. Pair 3 has two
    // patterns and gives the first, ".plt"; pair 4 matches everything and gives no extension.
    // Indexes 0 and 9 lie outside the list and also give an empty text.
    const std::string filter = "Drawing (*.des)|*.des|DXF (*.dxf)|*.dxf|HPGL|*.plt;*.hgl|All|*||";
    const std::pair<int32_t, const char*> cases[] = {
        {1, ".des"}, {2, ".dxf"}, {3, ".plt"}, {4, ""}, {0, ""}, {9, ""},
    };
    for (const auto& [index, extension] : cases)
        EXPECT_EQ(ExportExtensionFromFilter(filter, index), extension) << index;
}

TEST(ExportPaths, TheProgramsFilterKeepsTheFormatCodes)
{
    // Pair n writes with format code n - 1: the codes the file dispatcher gives a meaning.
    LanguageLibrary::SetResourceSource(nullptr);
    const std::string filter = LanguageLibrary::GetText(41461);
    // Pairs 1 and 11 share the extension ".des", so the extension alone cannot identify a format;
    // the position in the list has to stay fixed.
    const std::pair<int32_t, const char*> cases[] = {
        {1, ".des"},  {2, ".dxf"},  {11, ".des"}, {12, ".wiz"}, {13, ".ev"},
        {14, ".pli"}, {15, ".bmp"}, {16, ".it"},  {17, ".t"},
    };
    for (const auto& [index, extension] : cases)
        EXPECT_EQ(ExportExtensionFromFilter(filter, index), extension) << index;
}

TEST(ExportPaths, TargetReplacesOnlyAShortExtensionOfTheFileName)
{
    // Extensions of up to three letters are replaced, including the empty one in "box.", while the
    // six letters of "backup" count as part of the name and get ".dxf" appended.
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\out\\box.des", "C:\\out\\box.dxf"},
        {"C:\\out\\box.ab", "C:\\out\\box.dxf"},
        {"C:\\out\\box.backup", "C:\\out\\box.backup.dxf"},
        {"/out/box", "/out/box.dxf"},
        {"/out.v2/box", "/out.v2/box.dxf"}, // a folder's dot is no extension
        {"/out/box.", "/out/box.dxf"},
    };
    for (const auto& [chosen, target] : cases)
        EXPECT_EQ(ExportTargetPath(chosen, ".dxf"), target) << chosen;
    // An empty extension, as the all-files pair gives, leaves the chosen path as it is.
    EXPECT_EQ(ExportTargetPath("/out/box.xyz", ""), "/out/box.xyz");
    // With the limits 1 and 4, "dxf" is cut off, while "backup" and "hidden" are too long to count
    // as extensions and stay.
    EXPECT_EQ(WithoutExtension("/in/plan.dxf", 1, 4), "/in/plan");
    EXPECT_EQ(WithoutExtension("/in/plan.backup", 1, 4), "/in/plan.backup");
    EXPECT_EQ(WithoutExtension("/in/.hidden", 1, 4), "/in/.hidden");
}

class FileCommandTest : public DocumentTest
{
protected:
    void SetUp() override
    {
        WriteDrawing(PathOf("box.des"), 3);
        // Gives the document a file name, from which the export dialog takes its proposal "box".
        doc->SetPathName(PathOf("box.des"), false);
    }
    FileDialogAnswer Chosen(const std::string& name, int32_t index) { return {true, PathOf(name), index}; }
};

TEST_F(FileCommandTest, ExportWritesTheFormatOfTheChosenFilterAndRemembersIt)
{
    // The two folders differ so that the test can tell which one the dialog was given; by default
    // it is the one last opened.
    profile.WriteProfileString("FILES", "DIRLASTOPENEDFILE", "/opened/");
    profile.WriteProfileString("FILES", "DIRLASTSAVEDFILE", "/saved/");
    // The name ends in ".ab" but filter 2 is chosen, so the file has to come out as "out.dxf".
    frame.answers.push_back(Chosen("out.ab", 2));
    ASSERT_TRUE(doc->OnCommand(CJovGEOMDoc::ID_FILE_EXPORT));
    ASSERT_EQ(frame.dialogs.size(), 1u);
    EXPECT_FALSE(frame.dialogs[0].open);
    EXPECT_EQ(frame.dialogs[0].name, "box");
    EXPECT_EQ(frame.dialogs[0].folder, "/opened/");
    EXPECT_TRUE(std::filesystem::exists(PathOf("out.dxf")));
    EXPECT_EQ(profile.GetProfileInt("FILES", "EXPORTFILTRE", 0), 2);
    EXPECT_EQ(profile.GetProfileString("FILES", "DIRLASTSAVEDFILE"), dir.Path().string() + "/");

    // With this setting the dialog starts in the folder last saved to. That is now the one used by
    // the first export, which has overwritten "/saved/".
    profile.WriteProfileInt("FILES", "DIRINLASTSAVED", 1);
    frame.answers.push_back(Chosen("picture", 15));
    doc->OnFileExport();
    EXPECT_EQ(frame.dialogs[1].folder, dir.Path().string() + "/");
    EXPECT_EQ(frame.dialogs[1].filterIndex, 2);
    // A bitmap is not written from the database: the view is asked for it, with the finished path.
    EXPECT_EQ(frame.view.bitmaps, std::vector<std::string>{PathOf("picture.bmp")});
}

TEST_F(FileCommandTest, ExportAsksBeforeReplacingAFile)
{
    std::ofstream(PathOf("out.dxf")) << "old";
    // Answers No to the question about replacing, so the old content must survive.
    TestSupport::MessageRecorder no(IDNO);
    frame.answers.push_back(Chosen("out.dxf", 2));
    doc->OnFileExport();
    EXPECT_EQ(no.CountOf(MB_YESNO), 1);
    std::ifstream kept(PathOf("out.dxf"));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "old");
}

TEST_F(FileCommandTest, ProtectedTargetOpensTheDialogAgain)
{
    std::ofstream(PathOf("out.dxf")) << "old";
    std::filesystem::permissions(PathOf("out.dxf"), std::filesystem::perms::owner_read);
    // Only one answer is queued, so the repeated dialog gets the default one and ends the command;
    // otherwise it would go round again.
    frame.answers.push_back(Chosen("out.dxf", 2));
    doc->OnFileExport(); // Yes to replacing, then the file turns out protected; the second dialog is cancelled
    EXPECT_EQ(frame.dialogs.size(), 2u);
    ASSERT_EQ(boxes.boxes.size(), 2u);
    // The first box is the question about replacing, and the second a plain notice with an OK
    // button.
    EXPECT_EQ(boxes.boxes[1].style & MB_TYPEMASK, MB_OK);
    EXPECT_EQ(frame.dialogs[1].name, "out.dxf");
}

TEST_F(FileCommandTest, ExportIsForADrawingWithEntities)
{
    bool enabled = false;
    ASSERT_TRUE(doc->OnUpdateCommand(CJovGEOMDoc::ID_FILE_EXPORT, enabled));
    EXPECT_TRUE(enabled);
    // A new drawing has no entities, which is enough to disable the export.
    ASSERT_TRUE(doc->OnNewDocument());
    doc->OnUpdateCommand(CJovGEOMDoc::ID_FILE_EXPORT, enabled);
    EXPECT_FALSE(enabled);
}

TEST_F(FileCommandTest, ImportLeavesAnUnmodifiedDrawingWithoutANativeName)
{
    ASSERT_TRUE(doc->OnNewDocument());
    doc->SetModifiedFlag(true);
    // Drops the steps recorded while the new drawing was made, so the list below holds those of
    // the import alone.
    frame.view.steps.clear();
    frame.answers.push_back(Chosen("box.des", 3));
    ASSERT_TRUE(doc->OnCommand(CJovGEOMDoc::ID_FILE_IMPORT));
    ASSERT_EQ(frame.dialogs.size(), 1u);
    EXPECT_TRUE(frame.dialogs[0].open);
    EXPECT_EQ(frame.dialogs[0].defaultExtension, "plt");
    EXPECT_EQ(doc->GetPath(), PathOf("box.des"));
    // The path name loses its extension while the drawing's own path keeps the full source name.
    EXPECT_EQ(doc->GetPathName(), PathOf("box")) << "a later save asks for a name";
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(doc->GetDatabase()->GetCount(), 3);
    EXPECT_EQ(profile.GetProfileInt("FILES", "IMPORTFILTRE", 0), 3);
    EXPECT_EQ(profile.GetProfileString("FILES", "DIRLASTOPENEDFILE"), dir.Path().string() + "/");
    EXPECT_EQ(frame.view.steps, (std::vector<std::string>{"close catalogues", "initial update", "redraw", "redraw"}));
    EXPECT_EQ(frame.groupBar.GetSuperBase(), doc->GetDatabase());
}

// A file that does not read, and a DXF file whose nested blocks expand past the import's budget
// (each block inserts the one before twice, sixteen levels deep, converted): nothing of the file
// is left as the drawing.
TEST_F(FileCommandTest, ImportOfAnUnreadableFileLeavesANewDrawing)
{
    std::ifstream seed(JOVGEOM_SOURCE_DIR "/Files/tests/fuzz/DxfReader/nested-blocks-doubling", std::ios::binary);
    std::string nested(std::istreambuf_iterator<char>(seed), {});
    // Reading a missing seed file gives an empty string, so this stops the test with a clear
    // failure before the erase.
    ASSERT_GT(nested.size(), 1u);
    nested.erase(0, 1); // the fuzz target's choice of route
    const std::pair<const char*, std::string> cases[] = {{"broken.des", "garbage"}, {"nested.dxf", nested}};
    profile.WriteProfileInt("Preferences", "DXFConvType", 0);
    // Each round starts from a fresh drawing and writes its own file, so the second result does
    // not depend on the first.
    for (const auto& [name, bytes] : cases)
    {
        SCOPED_TRACE(name);
        ASSERT_TRUE(doc->OnNewDocument());
        std::ofstream(PathOf(name), std::ios::binary) << bytes;
        frame.answers.push_back(Chosen(name, 1));
        doc->OnFileImport();
        EXPECT_EQ(doc->GetPath(), "sansnom");
        ASSERT_NE(doc->GetDatabase(), nullptr);
        EXPECT_EQ(doc->GetDatabase()->GetCount(), 0);
        // The budget flag must tell the two failures apart: false for the garbage file, true for
        // the nested one.
        EXPECT_EQ(DxfLastImportOverBudget(), std::string(name) == "nested.dxf");
    }
}

TEST_F(FileCommandTest, ImportWhileAToolWaitsIsPostedAgain)
{
    // Imitates a tool waiting for input. The import must not replace the drawing under it, so it
    // asks the tool to cancel, posts its own id to run later, and returns without opening a
    // dialog.
    InputLoopRunning = 1;
    InputCancelRequested = 0;
    doc->OnFileImport();
    EXPECT_EQ(InputCancelRequested, 1);
    // Both globals are put back before the remaining checks, so later tests do not find an input
    // loop that seems to be running.
    InputLoopRunning = 0;
    InputCancelRequested = 0;
    EXPECT_EQ(frame.view.posted, std::vector<int32_t>{CJovGEOMDoc::ID_FILE_IMPORT});
    EXPECT_TRUE(frame.dialogs.empty());
}
} // namespace
