/*
 * Checks the search order, the handling of environment variables and the making of user folders
 * against a scratch tree on disk. The fixture saves the four variables the code under test reads,
 * points them into the tree before each test and restores them afterwards. The environment belongs
 * to the whole process and DataDirs keeps its list from one call to the next, so these tests also
 * depend on that list being rebuilt whenever a variable changes.
 */
#include "DataPaths/DataPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace fs = std::filesystem;

namespace
{
// A scratch tree and the XDG variables pointed into it for one test.
class DataPathsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id and the test name keep test programs running at the same time out of each
        // other's trees.
        root = fs::temp_directory_path() / ("datapaths-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run with the same process id may have left, since a stray
        // file would change what a lookup finds.
        fs::remove_all(root);
        fs::create_directories(root);
        // Saving must come before the setenv and unsetenv calls below, or TearDown would restore
        // the test's own values.
        Save("HOME");
        Save("XDG_DATA_HOME");
        Save("XDG_DATA_DIRS");
        Save("XDG_CONFIG_HOME");
        ::setenv("HOME", (root / "home").c_str(), 1);
        ::unsetenv("XDG_DATA_HOME");
        ::unsetenv("XDG_CONFIG_HOME");
        ::setenv("XDG_DATA_DIRS", ((root / "a").string() + ":" + (root / "b").string()).c_str(), 1);
    }
    void TearDown() override
    {
        // An empty saved value stands for a variable that was not set, so it is unset again.
        for (const auto& [name, value] : saved)
            value.empty() ? ::unsetenv(name.c_str()) : ::setenv(name.c_str(), value.c_str(), 1);
        fs::remove_all(root);
    }
    void Save(const char* name)
    {
        const char* value = std::getenv(name);
        saved.emplace_back(name, value ? value : "");
    }
    static void Touch(const fs::path& path)
    {
        fs::create_directories(path.parent_path());
        std::ofstream(path) << "x";
    }

    fs::path root;
    // Name and former value, in the order Save was called.
    std::vector<std::pair<std::string, std::string>> saved;
};
} // namespace

TEST_F(DataPathsTest, SearchesUserDataThenSystemDataInOrder)
{
    // The file is added from the lowest priority upwards, so each new copy must hide the one found
    // before. It also shows that a kept folder list does not hide files made later, as each lookup
    // asks the disk again.
    Touch(root / "b" / "jov" / "font.jov");
    EXPECT_EQ(DataPaths::FindDataFile("font.jov"), root / "b" / "jov" / "font.jov");
    Touch(root / "a" / "jov" / "font.jov");
    EXPECT_EQ(DataPaths::FindDataFile("font.jov"), root / "a" / "jov" / "font.jov");
    Touch(root / "home" / ".local" / "share" / "jov" / "font.jov");
    EXPECT_EQ(DataPaths::FindDataFile("font.jov"), root / "home" / ".local" / "share" / "jov" / "font.jov");
    // A folder of that name is no data file.
    fs::create_directories(root / "a" / "jov" / "Schemas");
    // The folder exists under a searched path, but only a regular file counts as found.
    EXPECT_TRUE(DataPaths::FindDataFile("Schemas").empty());
}

TEST_F(DataPathsTest, RelativeXdgValuesAreIgnoredAndTheProgramFolderComesFirst)
{
    ::setenv("XDG_DATA_DIRS", "relative/dir", 1);
    ::setenv("XDG_DATA_HOME", "also/relative", 1);
    // The relative XDG_DATA_HOME falls back to the folder under HOME, while the relative
    // XDG_DATA_DIRS simply adds nothing.
    const std::vector<fs::path> dirs = DataPaths::DataDirs();
    ASSERT_FALSE(dirs.empty());
    EXPECT_EQ(dirs.front(), DataPaths::ProgramDir().lexically_normal());
    for (const fs::path& dir : dirs)
        EXPECT_TRUE(dir.is_absolute()) << dir;
    // The build-time folder must close the list, as the last one to be searched.
    EXPECT_EQ(dirs.back(), fs::path(JOV_INSTALL_DATADIR_FOR_TESTS));
}

TEST_F(DataPathsTest, MissingFileIsEmptyAndItsMessageNamesIt)
{
    EXPECT_TRUE(DataPaths::FindDataFile("nothing-here.txt").empty());
    const std::string message = DataPaths::MissingDataMessage("nothing-here.txt");
    EXPECT_NE(message.find("\"nothing-here.txt\""), std::string::npos);
    // The message must list the searched folders even though this one was never created on disk.
    EXPECT_NE(message.find((root / "a" / "jov").string()), std::string::npos);
}

TEST_F(DataPathsTest, UserFoldersAreMadeOnFirstUse)
{
    // Nothing under the scratch home exists yet, so this call must make the parent folders as
    // well.
    const fs::path config = DataPaths::UserConfigDir();
    EXPECT_EQ(config, root / "home" / ".config" / "jov");
    EXPECT_TRUE(fs::is_directory(config));
    // An exact comparison: a single bit for group or others would fail it.
    EXPECT_EQ(fs::status(config).permissions() & fs::perms::all, fs::perms::owner_all);
    ::setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
    EXPECT_EQ(DataPaths::UserDataDir(), root / "data" / "jov");
    EXPECT_TRUE(fs::is_directory(root / "data" / "jov"));
    // A home that cannot hold the folder gives no folder, not a wrong one.
    Touch(root / "blocked");
    ::setenv("XDG_CONFIG_HOME", (root / "blocked").c_str(), 1);
    // The base is a regular file here, so no folder can be made beneath it and MakeDir returns an
    // empty path.
    EXPECT_TRUE(DataPaths::UserConfigDir().empty());
}

TEST_F(DataPathsTest, TheListFollowsTheEnvironmentBetweenCalls)
{
    // The list is kept from call to call: a variable changed in between must still show.
    const std::vector<fs::path> before = DataPaths::DataDirs();
    EXPECT_NE(std::find(before.begin(), before.end(), root / "a" / "jov"), before.end());
    ::setenv("XDG_DATA_DIRS", (root / "c").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
    // Both variables differ from the values kept with the list, so this call must rebuild it.
    const std::vector<fs::path> after = DataPaths::DataDirs();
    EXPECT_EQ(std::find(after.begin(), after.end(), root / "a" / "jov"), after.end());
    EXPECT_NE(std::find(after.begin(), after.end(), root / "c" / "jov"), after.end());
    EXPECT_NE(std::find(after.begin(), after.end(), root / "data" / "jov"), after.end());
    Touch(root / "c" / "jov" / "font.jov");
    // The lookup must use the rebuilt list as well, not only DataDirs itself.
    EXPECT_EQ(DataPaths::FindDataFile("font.jov"), root / "c" / "jov" / "font.jov");
    ::unsetenv("XDG_DATA_HOME");
    ::setenv("HOME", (root / "other").c_str(), 1);
    // With XDG_DATA_HOME gone, the user folder is derived from HOME, so a change of HOME alone
    // must show too.
    const std::vector<fs::path> home = DataPaths::DataDirs();
    EXPECT_NE(std::find(home.begin(), home.end(), root / "other" / ".local" / "share" / "jov"), home.end());
}

// Plug-ins are looked for with the libraries, never in the data folders; the build tree's beside
// the program comes first.
TEST_F(DataPathsTest, PluginsAreFoundInTheLibraryFoldersOnly)
{
    const std::vector<fs::path> dirs = DataPaths::PluginDirs();
    // Three entries remain only if the folders differ, because AddOnce drops repeats.
    ASSERT_EQ(dirs.size(), 3u);
    EXPECT_EQ(dirs.front(), (DataPaths::ProgramDir() / "plugins").lexically_normal());
    EXPECT_EQ(dirs.back(), fs::path(JOV_INSTALL_PLUGINDIR_FOR_TESTS));
    // An installed tree moved elsewhere: beside the programs' folder, under lib.
    EXPECT_EQ(dirs[1].parent_path().parent_path().parent_path().parent_path(),
              DataPaths::ProgramDir().parent_path().lexically_normal());
    EXPECT_EQ(dirs[1].filename(), "plugins");
    // The file really exists in a data folder, so the empty result below proves that folder is not
    // searched for plug-ins.
    Touch(root / "a" / "jov" / "plugins" / "libdata-only.so");
    EXPECT_TRUE(DataPaths::FindPlugin("libdata-only.so").empty());
    EXPECT_TRUE(DataPaths::FindPlugin("/etc/passwd").empty());
}
