#include <SafeSave/SafeSaveFile.h>

#include <TestSupport/LimitedWrite.h>
#include <TestSupport/ScopedTempDir.h>

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace
{
unsigned int ModeOf(const std::filesystem::path& path)
{
    struct stat st
    {
    };
    return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

std::size_t EntriesIn(const std::filesystem::path& folder)
{
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder))
        ++count;
    return count;
}
} // namespace

// A clean save replaces the old bytes, keeps the old file's permissions (or gives a new file the
// requested ones) and leaves no temporary file; a scratch file, which is not flushed to disk, the
// same.
TEST(SafeSaveFile, CleanSaveReplacesTheTargetAndKeepsItsMode)
{
    const struct
    {
        const char* name;
        bool existing;
        unsigned int oldMode, newFileMode, expectedMode;
        bool scratch;
    } cases[] = {
        {"new file, default mode", false, 0, 0644, 0644, false},
        {"new private file", false, 0, 0600, 0600, false},
        {"existing file keeps its mode", true, 0640, 0600, 0640, false},
        {"existing executable stays so", true, 0755, 0644, 0755, false},
        {"new scratch file", false, 0, 0644, 0644, true},
        {"scratch file over an existing one", true, 0640, 0600, 0640, true},
    };
    for (const auto& c : cases)
    {
        TestSupport::ScopedTempDir dir;
        const auto path = dir.Path() / "target.bin";
        if (c.existing)
        {
            std::ofstream(path) << "old content that is longer than the new";
            std::filesystem::permissions(path, static_cast<std::filesystem::perms>(c.oldMode));
        }
        SafeSave::SafeSaveFile file;
        file.SetScratch(c.scratch);
        ASSERT_TRUE(file.Open(path.string(), c.newFileMode)) << c.name;
        EXPECT_TRUE(file.Write("new "));
        EXPECT_TRUE(file.Write("data"));
        EXPECT_TRUE(file.WriteAt(0, "N", 1));
        if (c.existing)
        {
            EXPECT_EQ(TestSupport::FileBytes(path), "old content that is longer than the new") << c.name;
        }
        EXPECT_TRUE(file.Commit()) << c.name << ": " << file.GetError();
        EXPECT_EQ(TestSupport::FileBytes(path), "New data") << c.name;
        EXPECT_EQ(ModeOf(path), c.expectedMode) << c.name;
        EXPECT_EQ(EntriesIn(dir.Path()), 1u) << c.name;
    }
}

// Whatever goes wrong, the old file keeps its bytes, the temporary file goes and the failure
// is reported with its reason.
TEST(SafeSaveFile, FailedSaveKeepsTheOldFile)
{
    const std::string big(20000, 'x');
    TestSupport::ExpectFailedWriteKeepsOldFile("target.bin",
                                               [&](const std::string& path) { return SafeSave::SaveFile(path, big); });
    // Patched bytes past the limit fail as well.
    TestSupport::ExpectFailedWriteKeepsOldFile("target.bin", [&](const std::string& path) {
        SafeSave::SafeSaveFile file;
        return file.Open(path) && file.WriteAt(big.size(), "x", 1) && file.Commit();
    });
    TestSupport::ScopedTempDir dir;
    const auto path = dir.Path() / "target.bin";
    std::ofstream(path) << "old";
    // Given up before Commit, or dropped without it.
    {
        SafeSave::SafeSaveFile file;
        ASSERT_TRUE(file.Open(path.string()));
        EXPECT_TRUE(file.Write(big));
        file.Discard();
        EXPECT_FALSE(file.Commit());
        SafeSave::SafeSaveFile dropped;
        ASSERT_TRUE(dropped.Open(path.string()));
        EXPECT_TRUE(dropped.Write(big));
    }
    EXPECT_EQ(TestSupport::FileBytes(path), "old");
    EXPECT_EQ(EntriesIn(dir.Path()), 1u);
}

TEST(SafeSaveFile, ErrorsNameTheStepThatFailed)
{
    TestSupport::ScopedTempDir dir;
    // A folder in the target's place: everything is written, the rename over it fails.
    std::filesystem::create_directory(dir.Path() / "folder");
    std::filesystem::create_directory(dir.Path() / "folder" / "inside");
    const struct
    {
        std::string target;
        std::string error;
    } cases[] = {
        {"", "open: no file name"},
        {(dir.Path() / "missing" / "target.bin").string(), "open: No such file or directory"},
        {(dir.Path() / "folder").string(), "rename: Is a directory"},
    };
    for (const auto& c : cases)
    {
        std::string error;
        EXPECT_FALSE(SafeSave::SaveFile(c.target, "bytes", &error)) << c.target;
        EXPECT_EQ(error, c.error) << c.target;
    }
    EXPECT_EQ(EntriesIn(dir.Path()), 1u);
    EXPECT_TRUE(std::filesystem::is_directory(dir.Path() / "folder" / "inside"));
}

// A save killed midway leaves its temporary file beside the target. The next save of that
// target, or a program that opens it, removes it; a save still running, files of other names or
// other targets, and anything that is not a plain file stay.
TEST(SafeSaveFile, TheTemporaryFileOfAKilledSaveGoesAndNothingElse)
{
    TestSupport::ScopedTempDir dir;
    const auto target = dir.Path() / "box.des3";
    std::ofstream(target) << "good";
    const auto beside = [&](const std::string& name) { return dir.Path() / name; };
    // What a killed save leaves: written, never renamed, no longer locked.
    std::ofstream(beside("box.des3.saving-Ab12Cd")) << "half";
    std::ofstream(beside("box.des3.saving-zz99ZZ")) << "half";
    const struct
    {
        const char* name;
        bool folder;
    } kept[] = {
        {"box.des3.backup", false},          // the user's own
        {"box.des3.saving-notes", false},    // not six letters after the tag
        {"box.des3.saving-Ab12C_", false},   // not mkostemp's letters
        {"other.des3.saving-Ab12Cd", false}, // another target's
        {"box.des3.saving-Fo1der", true},    // not a plain file
    };
    for (const auto& k : kept)
    {
        if (k.folder)
            std::filesystem::create_directory(beside(k.name));
        else
            std::ofstream(beside(k.name)) << "keep";
    }
    std::filesystem::create_symlink(target, beside("box.des3.saving-L1nked"));

    // A save of the same target in progress holds its temporary file.
    SafeSave::SafeSaveFile running;
    ASSERT_TRUE(running.Open(target.string()));
    ASSERT_TRUE(running.Write("new"));
    EXPECT_FALSE(std::filesystem::exists(beside("box.des3.saving-Ab12Cd"))) << "Open left the stale file";
    EXPECT_FALSE(std::filesystem::exists(beside("box.des3.saving-zz99ZZ"))) << "Open left the stale file";
    std::ofstream(beside("box.des3.saving-Ab12Cd")) << "half";
    EXPECT_EQ(SafeSave::RemoveStaleTemporaries(target.string()), 1) << "the running save's file went as well";
    EXPECT_EQ(EntriesIn(dir.Path()), 1u + std::size(kept) + 1u + 1u);
    ASSERT_TRUE(running.Commit()) << running.GetError();
    EXPECT_EQ(TestSupport::FileBytes(target), "new");

    for (const auto& k : kept)
        EXPECT_TRUE(std::filesystem::exists(beside(k.name))) << k.name;
    EXPECT_TRUE(std::filesystem::is_symlink(beside("box.des3.saving-L1nked")));
    EXPECT_EQ(EntriesIn(dir.Path()), 1u + std::size(kept) + 1u);
    EXPECT_EQ(SafeSave::RemoveStaleTemporaries(target.string()), 0);
    EXPECT_EQ(SafeSave::RemoveStaleTemporaries((dir.Path() / "missing" / "box.des3").string()), 0);
}

// The tests that end a program in the middle of a save hold it with a module of their own: the
// product reads no such setting, and its saves go through with one in the environment.
TEST(SafeSaveFile, ASaveTakesNoHoldFromTheEnvironment)
{
    TestSupport::ScopedTempDir dir;
    const auto path = dir.Path() / "target.bin";
    const auto marker = dir.Path() / "held";
    ASSERT_EQ(::setenv("JOV_SAFE_SAVE_HOLD", marker.c_str(), 1), 0);
    ASSERT_EQ(::setenv("JOV_SAFE_SAVE_HOLD_TARGET", path.c_str(), 1), 0);
    SafeSave::SafeSaveFile file;
    ASSERT_TRUE(file.Open(path.string(), 0644));
    EXPECT_TRUE(file.Write("data"));
    const bool committed = file.Commit();
    ::unsetenv("JOV_SAFE_SAVE_HOLD");
    ::unsetenv("JOV_SAFE_SAVE_HOLD_TARGET");
    EXPECT_TRUE(committed) << file.GetError();
    EXPECT_EQ(TestSupport::FileBytes(path), "data");
    EXPECT_FALSE(std::filesystem::exists(marker));
}
