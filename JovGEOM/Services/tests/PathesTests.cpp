/*
 * Checks how Pathes changes extensions, makes the private cache folder and its temporary files,
 * finds shipped data and places the files a user keeps. One table of paths feeds both the
 * extension test and a run of Python's ntpath, so the expected strings are confirmed by a second
 * implementation. The WorkFolder tests point XDG_CACHE_HOME at a fresh folder, while the lookup
 * and kept-file tests work in a temporary home. The code under test is steered through environment
 * variables, which belong to the whole process, so these tests must not run in parallel threads.
 */
#include <Services/Pathes.h>

#include <Files/ImportSettings.h>

#include <TestSupport/RunProcess.h>
#include <TestSupport/ScopedTempDir.h>
#include <TestSupport/TemporaryHome.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace fs = std::filesystem;

namespace
{
struct ExtensionCase
{
    const char* path;
    // Given without its dot, which ChangeExtension adds itself.
    const char* extension;
    const char* expected;
};
const ExtensionCase kExtensionCases[] = {
    {"C:\\a\\b.des", "xml", "C:\\a\\b.xml"},
    {"C:\\a.b\\c", "xml", "C:\\a.b\\c.xml"}, // a folder's dot is not the name's
    {"/home/jo/a.b/c", "xml", "/home/jo/a.b/c.xml"},
    {"/home/jo/box.tar.des", "xml", "/home/jo/box.tar.xml"},
    {"box", "log", "box.log"},
    {"C:\\work\\box.", "dxf", "C:\\work\\box.dxf"},
    {"/home/jo/.profile", "des", "/home/jo/.profile.des"}, // leading dots belong to the name
    {"/home/jo/..des", "xml", "/home/jo/..des.xml"},
    {"C:\\a/b.c\\d.e", "f", "C:\\a/b.c\\d.f"},
    {"C:\\a\\", "xml", "C:\\a\\.xml"},
    {"", "xml", ".xml"},
};

// Sets an environment variable for the life of this object.
class ScopedEnvironment
{
public:
    // Only the pointer to the name is kept, and the destructor reads it again, so the name must
    // outlive the object, as a string literal does.
    ScopedEnvironment(const char* name, const std::string& value) : m_name(name)
    {
        // The old value is copied before setenv runs, because the pointer from getenv may no
        // longer be good afterwards.
        if (const char* old = std::getenv(name))
            m_old = old;
        ::setenv(name, value.c_str(), 1);
    }
    // Objects nested on one name unwind in reverse, so an inner one gives back the value the outer
    // one had set.
    ~ScopedEnvironment()
    {
        // A variable that was not set is removed again rather than left empty, since the two can
        // mean different things to the code that reads it.
        if (m_old)
            ::setenv(m_name, m_old->c_str(), 1);
        else
            ::unsetenv(m_name);
    }

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

// lstat does not follow a symbolic link, so a link reports its own mode and not its target's. The
// mask drops the file type and keeps the permission bits. A failed call gives 0, which matches
// neither 0700 nor 0600, so a missing path fails the comparison.
unsigned Mode(const fs::path& path)
{
    // The word struct is needed, because POSIX also has a function called stat that hides the
    // type's name.
    struct stat info
    {
    };
    return ::lstat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// directory_iterator gives the entries in no fixed order and throws when the folder is missing;
// the set makes two listings comparable.
std::set<std::string> Listing(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// Every test works in a cache folder of its own.
class WorkFolder : public ::testing::Test
{
protected:
    // The order of these members matters: cacheHome must exist before xdg and work take its path,
    // and on destruction the variable is put back before cacheHome goes.
    TestSupport::ScopedTempDir cacheHome;
    ScopedEnvironment xdg{"XDG_CACHE_HOME", cacheHome.Path().string()};
    // Only the path is formed here. Nothing is created, so each test decides whether
    // GetTempDirectory meets no folder, an open one or a link.
    fs::path work = cacheHome.Path() / "JovGEOM";
};
} // namespace

TEST(Pathes, ChangeExtensionReplacesTheExtensionOfTheFileNameOnly)
{
    for (const ExtensionCase& c : kExtensionCases)
        EXPECT_EQ(Pathes::ChangeExtension(c.path, c.extension), c.expected) << c.path;
}

// Python's ntpath splits Windows paths (both separators) the same way: its root and a new
// extension must give our result.
TEST(Pathes, ChangeExtensionAgreesWithNtpath)
{
    // The script prints one line for each case in table order, so Python starts once and the lines
    // can be matched to the cases by position.
    std::ostringstream script;
    script << "import ntpath\n";
    for (const ExtensionCase& c : kExtensionCases)
    {
        // Backslashes are doubled for Python's string literal. Single quotes and line breaks are
        // not escaped, so a path in the table must not contain them.
        std::string quoted;
        for (const char* p = c.path; *p; ++p)
            quoted += *p == '\\' ? "\\\\" : std::string(1, *p);
        // splitext gives the root and the extension, and only the root is used: C:\work\box. has
        // the root C:\work\box, which with a dot and dxf gives C:\work\box.dxf.
        script << "print(ntpath.splitext('" << quoted << "')[0] + '." << c.extension << "')\n";
    }
    std::string output;
    ASSERT_EQ(TestSupport::RunProcess({TestSupport::Python3(), "-c", script.str()}, output), 0) << output;
    std::istringstream lines(output);
    for (const ExtensionCase& c : kExtensionCases)
    {
        std::string line;
        // Output that ends early stops the test at the first case without a line.
        ASSERT_TRUE(std::getline(lines, line)) << c.path;
        EXPECT_EQ(line, c.expected) << c.path;
    }
}

TEST_F(WorkFolder, IsThePrivateJovGEOMFolderOfTheUsersCache)
{
    // A cache home with or without a trailing slash must give the same path, with one slash
    // between the parts and one at the end.
    for (const std::string& home : {cacheHome.Path().string(), cacheHome.Path().string() + "/"})
    {
        ScopedEnvironment with("XDG_CACHE_HOME", home);
        EXPECT_EQ(Pathes::GetTempDirectory(), work.string() + "/") << home;
        EXPECT_TRUE(fs::is_directory(work));
        EXPECT_EQ(Mode(work), 0700u);
    }
    // It survives the run: an earlier run's file is still there.
    const fs::path left = work / "$rescue.des";
    {
        // The unnamed stream is destroyed at the end of this statement, so the file is written and
        // closed before the folder is asked for again.
        std::ofstream(left) << "earlier run";
    }
    EXPECT_EQ(Pathes::GetTempDirectory(), work.string() + "/");
    EXPECT_TRUE(fs::exists(left));
}

TEST_F(WorkFolder, WithoutXdgCacheHomeItLiesUnderHomeDotCache)
{
    // An empty XDG_CACHE_HOME counts as unset, so the path is built from HOME.
    ScopedEnvironment noXdg("XDG_CACHE_HOME", "");
    ScopedEnvironment home("HOME", cacheHome.Path().string());
    EXPECT_EQ(Pathes::GetTempDirectory(), (cacheHome.Path() / ".cache" / "JovGEOM").string() + "/");
}

TEST_F(WorkFolder, AnOpenFolderOfTheUserIsMadePrivate)
{
    fs::create_directory(work);
    // The mode is set explicitly to 0777, because the umask would have narrowed what
    // create_directory gave.
    fs::permissions(work, fs::perms::all);
    EXPECT_EQ(Pathes::GetTempDirectory(), work.string() + "/");
    EXPECT_EQ(Mode(work), 0700u);
}

TEST_F(WorkFolder, APlantedLinkIsRefused)
{
    TestSupport::ScopedTempDir elsewhere;
    // The link leads to a real directory, so a check that followed links would accept it.
    fs::create_directory_symlink(elsewhere.Path(), work);
    // The refusal is reported on standard output, so the capture has to start before the call.
    testing::internal::CaptureStdout();
    EXPECT_EQ(Pathes::GetTempDirectory(), "");
    const std::string printed = testing::internal::GetCapturedStdout();
    // rfind from position 0 can match only at the start, which makes this a test of the prefix;
    // the error number after it is left open.
    EXPECT_EQ(printed.rfind("GetTempPath() failed with error ", 0), 0u) << printed;
    EXPECT_EQ(Pathes::GetTempFileName("Jov"), "");
    EXPECT_TRUE(fs::is_empty(elsewhere.Path()));
}

TEST_F(WorkFolder, ATemporaryNameIsANewEmptyFileWithItsOwnSuffix)
{
    struct Case
    {
        const char* prefix;
        const char* extension; // null: GetTempFileName
        const char* start;
        const char* end;
    };
    // Jovalen shows that only three characters of the prefix are used; Pr and the empty prefix
    // show that a shorter one is not padded.
    const Case cases[] = {
        {"Jov", "dxf", "Jov", ".dxf"},   {"Jovalen", "des", "Jov", ".des"}, {"", "xml", "", ".xml"},
        {"Jov", nullptr, "Jov", ".tmp"}, {"Pr", nullptr, "Pr", ".tmp"},
    };
    // The folder has to exist before the loop, since Listing throws without it.
    ASSERT_FALSE(Pathes::GetTempDirectory().empty());
    for (const Case& c : cases)
    {
        // Listed anew for each case, because the files of earlier cases stay in the folder.
        const std::set<std::string> before = Listing(work);
        const std::string name = c.extension ? Pathes::GetTempFileNameWithExtension(c.prefix, c.extension)
                                             : Pathes::GetTempFileName(c.prefix);
        std::set<std::string> after = Listing(work);
        ASSERT_EQ(after.size(), before.size() + 1) << c.prefix;
        const fs::path created = name;
        EXPECT_EQ(created.parent_path(), work);
        EXPECT_TRUE(after.count(created.filename().string())) << name;
        const std::string file = created.filename().string();
        EXPECT_EQ(file.rfind(c.start, 0), 0u) << file;
        // Six characters stand between the start and the end: Jov with .dxf makes 3 + 6 + 4 = 13.
        EXPECT_EQ(file.size(), std::string(c.start).size() + 6 + std::string(c.end).size()) << file;
        EXPECT_EQ(file.substr(file.size() - std::string(c.end).size()), c.end) << file;
        EXPECT_EQ(fs::file_size(created), 0u);
        EXPECT_EQ(Mode(created), 0600u);
    }
}

TEST_F(WorkFolder, NamesThatWouldLeaveTheFolderAreRefused)
{
    ASSERT_FALSE(Pathes::GetTempDirectory().empty());
    EXPECT_EQ(Pathes::GetTempFileName("../x"), "");
    EXPECT_EQ(Pathes::GetTempFileNameWithExtension("Jov", "des/../../x"), "");
    // A backslash is an ordinary character in a POSIX file name, yet it is refused like a slash.
    EXPECT_EQ(Pathes::GetTempFileNameWithExtension("a\\b", "des"), "");
    EXPECT_TRUE(fs::is_empty(work));
    // The names with .. lead up into cacheHome, so a stray file would show here beside JovGEOM.
    EXPECT_EQ(Listing(cacheHome.Path()), std::set<std::string>{"JovGEOM"});
}

// Each case in a fresh home: the XDG variables (unset when null) and the files made under the
// home; then what the shipped-data lookup finds and where the kept files go.
struct DataLookupCase
{
    const char* name;
    const char* dataHome;           // XDG_DATA_HOME, relative to the home
    const char* dataDirs;           // XDG_DATA_DIRS, each entry relative to the home
    std::vector<const char*> files; // made under the home
    const char* wanted;             // looked up
    const char* found;              // relative to the home; "" none; "<program>" beside the program
};

// On Linux this link names the running executable, whatever the working directory is. The closing
// slash matches the folders Pathes returns.
std::string ProgramFolder() { return fs::read_symlink("/proc/self/exe").parent_path().string() + "/"; }

TEST(Pathes, ShippedDataIsFoundBesideTheProgramThenInTheXdgDataFolders)
{
    // The first case needs Police.jov to lie beside the test program. In the third, no folder a is
    // made and b is not listed in XDG_DATA_DIRS, so sys must answer. data/secret really exists
    // where data/jov/../secret points, so an empty answer there comes from the name and not from a
    // missing file.
    const DataLookupCase cases[] = {
        {"the build tree's copy wins", "data", "sys", {"data/jov/Police.jov"}, "Police.jov", "<program>"},
        {"the user's data folder",
         "data",
         "sys",
         {"data/jov/userdata.jov", "sys/jov/userdata.jov"},
         "userdata.jov",
         "data/jov/userdata.jov"},
        {"then the system's, in order",
         "data",
         "a:sys",
         {"sys/jov/userdata.jov", "b/jov/userdata.jov"},
         "userdata.jov",
         "sys/jov/userdata.jov"},
        {"~/.local/share without XDG_DATA_HOME",
         nullptr,
         "sys",
         {".local/share/jov/x.jov"},
         "x.jov",
         ".local/share/jov/x.jov"},
        {"sub-folders are allowed", "data", "sys", {"sys/jov/help/a.html"}, "help/a.html", "sys/jov/help/a.html"},
        {"a folder is no file", "data", "sys", {"data/jov/x.jov/inner"}, "x.jov", ""},
        {"nothing leaves the data folders", "data", "sys", {"data/secret"}, "../secret", ""},
        {"absolute names are refused", "data", "sys", {}, "/etc/passwd", ""},
        {"missing everywhere", "data", "sys", {}, "nothing.jov", ""},
    };
    const char* dirs = std::getenv("XDG_DATA_DIRS");
    const std::optional<std::string> keptDirs = dirs ? std::optional<std::string>(dirs) : std::nullopt;
    for (const DataLookupCase& c : cases)
    {
        // HOME and the XDG folders point into a fresh folder, and come back afterwards.
        TestSupport::TemporaryHome home;
        const std::string root = home.Path().string() + "/";
        if (c.dataHome)
            ::setenv("XDG_DATA_HOME", (root + c.dataHome).c_str(), 1);
        else
            ::unsetenv("XDG_DATA_HOME");
        // Each entry gets the home in front, so a:sys becomes root + "a:" + root + "sys".
        std::string list;
        std::istringstream entries(c.dataDirs);
        for (std::string entry; std::getline(entries, entry, ':');)
            list += (list.empty() ? "" : ":") + root + entry;
        ::setenv("XDG_DATA_DIRS", list.c_str(), 1);
        for (const char* file : c.files)
        {
            // For x.jov/inner this makes x.jov itself a folder, which is what that case needs.
            fs::create_directories(fs::path(root + file).parent_path());
            std::ofstream(root + file) << "x";
        }
        // An empty found must stay empty; adding root to it would expect the home folder itself.
        const std::string expected = std::string(c.found) == "<program>" ? ProgramFolder() + c.wanted
                                     : std::string(c.found).empty()      ? std::string()
                                                                         : root + c.found;
        EXPECT_EQ(Pathes::FindDataFile(c.wanted), expected) << c.name;
        const std::vector<std::string> folders = Pathes::GetDataDirectories();
        EXPECT_GE(folders.size(), 3u) << c.name;
        EXPECT_EQ(folders.front(), ProgramFolder()) << c.name;
        // The text is looked for anywhere in the path, so the test program and the temporary home
        // must not lie under /opt/ either.
        for (const std::string& folder : folders)
            EXPECT_EQ(folder.find("/opt/"), std::string::npos) << folder;
    }
    if (keptDirs)
        ::setenv("XDG_DATA_DIRS", keptDirs->c_str(), 1);
    else
        ::unsetenv("XDG_DATA_DIRS");
}

TEST(Pathes, KeptFilesGoToTheUsersXdgFoldersMadeOnFirstUse)
{
    TestSupport::TemporaryHome home;
    const std::string root = home.Path().string() + "/";
    ::unsetenv("XDG_CONFIG_HOME");
    ::unsetenv("XDG_DATA_HOME");
    ::unsetenv("JOVGEOM_INSTALL_ROOT");
    // This call and the next also make their folders, so they have to come before the is_directory
    // checks.
    EXPECT_EQ(Pathes::GetConfigDirectory(), root + ".config/jov/");
    EXPECT_EQ(Pathes::GetUserDataDirectory(), root + ".local/share/jov/");
    EXPECT_TRUE(fs::is_directory(root + ".config/jov"));
    EXPECT_TRUE(fs::is_directory(root + ".local/share/jov"));
    // The mappings are kept with the profile; the user's own copy wins over the shipped one.
    EXPECT_EQ(Pathes::GetBaseDirectory(), root + ".config/jov/");
    EXPECT_EQ(Pathes::GetInstallDirectory(), ProgramFolder());
    // The DXF layer mapping of the Open dialog is saved there and read back.
    DxfMapping mapping{{"CREASE", {6, 2}}};
    ASSERT_EQ(DxfMappingFileSave(0, mapping), 1);
    EXPECT_TRUE(fs::is_regular_file(root + ".config/jov/dxfjov.jov"));
    // Starts empty, so the equality below can come only from what was loaded.
    DxfMapping read;
    EXPECT_EQ(DxfMappingFileLoad(0, read), 1);
    EXPECT_EQ(read, mapping);
    EXPECT_EQ(Pathes::FindUserOrDataFile("Police.jov"), ProgramFolder() + "Police.jov");
    std::ofstream(root + ".config/jov/Police.jov") << "mine";
    EXPECT_EQ(Pathes::FindUserOrDataFile("Police.jov"), root + ".config/jov/Police.jov");
    // The user's own Police.jov, written just above, does not move the font folder.
    EXPECT_EQ(Pathes::GetFontDirectory(), ProgramFolder());
    // A folder that cannot be made gives no path.
    ::setenv("XDG_CONFIG_HOME", (root + ".config/jov/Police.jov").c_str(), 1);
    // XDG_CONFIG_HOME now names a regular file, and no folder can be made beneath a file.
    EXPECT_EQ(Pathes::GetConfigDirectory(), "");
}
