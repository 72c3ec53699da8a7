#include <SafeSave/StagedFiles.h>

#include <TestSupport/LimitedWrite.h>
#include <TestSupport/ScopedTempDir.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace
{
namespace fs = std::filesystem;

void Write(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }
} // namespace

// An earlier export's library and image, then a new one staged: kept, the new files stand and
// nothing else is left; given up at any point (before Commit, after it), the folder is as it
// was, the folder made for the images included.
TEST(StagedFiles, CompanionsTakeTheirPlacesOnlyWhenKept)
{
    enum class End
    {
        Kept,
        GivenUpBeforeCommit,
        GivenUpAfterCommit
    };
    for (const End end : {End::Kept, End::GivenUpBeforeCommit, End::GivenUpAfterCommit})
    {
        TestSupport::ScopedTempDir dir;
        Write(dir.Path() / "box.mtl", "old library");
        Write(dir.Path() / "box.png", "old image");
        const std::string before = TestSupport::FolderListing(dir.Path());
        {
            SafeSave::StagedFiles staged;
            const std::string library = staged.Stage((dir.Path() / "box.mtl").string());
            ASSERT_FALSE(library.empty()) << staged.GetError();
            EXPECT_EQ(fs::path(library).extension(), ".mtl") << "writers choose the format by it";
            EXPECT_EQ(fs::path(library).parent_path(), dir.Path());
            Write(library, "new library");
            ASSERT_TRUE(staged.MakeFolder((dir.Path() / "box").string()));
            const std::string image = staged.Stage((dir.Path() / "box" / "side.png").string());
            ASSERT_FALSE(image.empty()) << staged.GetError();
            Write(image, "new side");
            // The earlier image's writer made no file this time: its staged name is gone.
            const std::string gone = staged.Stage((dir.Path() / "box.png").string());
            fs::remove(gone);
            if (end != End::GivenUpBeforeCommit)
            {
                ASSERT_TRUE(staged.Commit()) << staged.GetError();
            }
            if (end == End::Kept)
                staged.Keep();
        }
        if (end != End::Kept)
        {
            EXPECT_EQ(TestSupport::FolderListing(dir.Path()), before);
            EXPECT_EQ(TestSupport::FileBytes(dir.Path() / "box.mtl"), "old library");
            EXPECT_EQ(TestSupport::FileBytes(dir.Path() / "box.png"), "old image");
            continue;
        }
        EXPECT_EQ(TestSupport::FileBytes(dir.Path() / "box.mtl"), "new library");
        EXPECT_EQ(TestSupport::FileBytes(dir.Path() / "box" / "side.png"), "new side");
        EXPECT_EQ(TestSupport::FolderListing(dir.Path()), "box <folder>\nbox.mtl new library\nbox/side.png new side\n");
    }
}

// A target that cannot be replaced (a folder in its place) fails Commit with its name, and what
// was committed before it is taken back.
TEST(StagedFiles, ACommitThatCannotReplaceATargetUndoesTheOthers)
{
    TestSupport::ScopedTempDir dir;
    Write(dir.Path() / "a.txt", "old a");
    fs::create_directories(dir.Path() / "b.txt");
    const std::string before = TestSupport::FolderListing(dir.Path());
    SafeSave::StagedFiles staged;
    Write(staged.Stage((dir.Path() / "a.txt").string()), "new a");
    Write(staged.Stage((dir.Path() / "b.txt").string()), "new b");
    EXPECT_FALSE(staged.Commit());
    EXPECT_NE(staged.GetError().find((dir.Path() / "b.txt").string() + ": Is a directory"), std::string::npos)
        << staged.GetError();
    EXPECT_EQ(TestSupport::FolderListing(dir.Path()), before);
    EXPECT_EQ(TestSupport::FileBytes(dir.Path() / "a.txt"), "old a");
}
