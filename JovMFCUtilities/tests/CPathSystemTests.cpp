/*
 * Exercises CPath on a POSIX system, where paths are held as backslash text and turned into native
 * paths for each file query. Tests build real files in a temporary folder, bring them in through
 * FromNative or FromStoredText, and compare the results as text or native paths. Several tests
 * change state of the whole process: the current folder, environment variables and the place where
 * QSettings keeps its files. The objects that change it are therefore declared after the temporary
 * folder, so that they are destroyed before it.
 */
#include "ScopedEnv.h"

#include <JovMFCUtilities/CPath.h>
#include <TestSupport/ScopedTempDir.h>

#include <QSettings>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

using nsPath::CPath;
namespace fs = std::filesystem;

namespace
{
// The temporary stream is closed at the end of the statement, so the content is on disk before the
// next line runs. An existing file is replaced. The parent folder must exist, since a failed open
// raises nothing.
void Touch(const fs::path& p, const std::string& content = "x") { std::ofstream(p) << content; }

// Runs a block with the current directory moved, and moves it back.
class ScopedCwd
{
public:
    // The old folder is read in the initialiser, before the body moves away from it. A target that
    // does not exist throws here, and the current folder then stays as it was.
    explicit ScopedCwd(const fs::path& to) : m_old(fs::current_path()) { fs::current_path(to); }
    ~ScopedCwd() { fs::current_path(m_old); }

private:
    fs::path m_old;
};
} // namespace

TEST(CPathNative, ConversionBothWays)
{
    EXPECT_EQ(CPath::FromNative("/home/al/x.des").Text(), "\\home\\al\\x.des");
    EXPECT_EQ(CPath::FromStoredText("\\home\\al\\x.des").ToNative(), fs::path("/home/al/x.des"));
    EXPECT_EQ(CPath::FromStoredText("sub/x.des").ToNative(), fs::path("sub/x.des"));
    // fs::path tells "../Doc/" from "../Doc", so this also checks that the trailing separator
    // survives.
    EXPECT_EQ(CPath::FromStoredText("..\\Doc\\").ToNative(), fs::path("../Doc/"));
    EXPECT_EQ(CPath::FromStoredText("\\\\?\\\\tmp\\x").ToNative(), fs::path("/tmp/x"));
    // Places of another machine have no meaning here.
    for (const char* foreign :
         {"C:\\Data\\x.des", "C:x.des", "\\\\srv\\share\\x", "\\\\srv", "file://x/y", "\\\\?\\C:\\x"})
        EXPECT_TRUE(CPath::FromStoredText(foreign).ToNative().empty()) << foreign;
}

TEST(CPathFileSystem, QueriesGoThroughTheNativeForm)
{
    TestSupport::ScopedTempDir dir;
    Touch(dir.Path() / "a.des", "12345");
    fs::create_directory(dir.Path() / "sub");
    Touch(dir.Path() / ".hidden");

    const CPath file = CPath::FromNative(dir.Path() / "a.des");
    const CPath folder = CPath::FromNative(dir.Path() / "sub");
    const CPath missing = CPath::FromNative(dir.Path() / "none");
    EXPECT_TRUE(file.Exists());
    EXPECT_FALSE(file.IsDirectory());
    EXPECT_TRUE(folder.Exists());
    EXPECT_TRUE(folder.IsDirectory());
    EXPECT_FALSE(missing.Exists());
    EXPECT_EQ(file.GetAttributes(), static_cast<uint32_t>(nsPath::efaNormal));
    EXPECT_EQ(folder.GetAttributes(), static_cast<uint32_t>(nsPath::efaDirectory));
    // Masked, so that only the hidden bit counts here, whatever other bits are reported.
    EXPECT_EQ(CPath::FromNative(dir.Path() / ".hidden").GetAttributes() & nsPath::efaHidden, nsPath::efaHidden);
    EXPECT_EQ(missing.GetAttributes(), static_cast<uint32_t>(nsPath::efaInvalid));

    nsPath::CFileAttributeData data;
    // A planted value: the 0 expected after the failed call proves that the call resets the
    // structure and does not merely leave it alone.
    data.fileSize = 99;
    EXPECT_FALSE(missing.GetAttributes(data));
    EXPECT_EQ(data.fileSize, 0u);
    ASSERT_TRUE(file.GetAttributes(data));
    EXPECT_EQ(data.fileSize, 5u);
    EXPECT_EQ(data.attributes, static_cast<uint32_t>(nsPath::efaNormal));
    // Written a moment ago: after 2020 in 100-ns ticks since 1601.
    EXPECT_GT(data.lastWriteTime, 132223104000000000ull);
    // The bound is the first moment of 2020: 11644473600 s from 1601 to 1970 plus 1577836800 s
    // make 13222310400 s, times 10,000,000 ticks.
    EXPECT_GT(data.creationTime, 132223104000000000ull);

    // Mode 0555 has no write bit, which is what turns the folder read-only and makes it count as a
    // system folder.
    ASSERT_EQ(chmod((dir.Path() / "sub").c_str(), 0555), 0);
    EXPECT_TRUE(folder.IsSystemFolder());
    EXPECT_EQ(folder.GetAttributes(), static_cast<uint32_t>(nsPath::efaDirectory | nsPath::efaReadOnly));
    ASSERT_EQ(chmod((dir.Path() / "sub").c_str(), 0755), 0);
    // The same CPath object now answers differently, so the attributes are read from disk at each
    // call and not kept in the object.
    EXPECT_FALSE(folder.IsSystemFolder());
    // With flags passed in, the answer comes from them and an empty path will do. The system bit
    // counts only together with the directory bit.
    EXPECT_TRUE(CPath().IsSystemFolder(nsPath::efaDirectory | nsPath::efaSystem));
    EXPECT_FALSE(CPath().IsSystemFolder(nsPath::efaSystem));
}

TEST(CPathFileSystem, DrivePathsNeverReachARelativeFolder)
{
    // "C:\x" must not be taken as the file x in a folder named "C:" here.
    TestSupport::ScopedTempDir dir;
    // A legal folder name on this system. Merely swapping the backslash in "C:\x" would find the
    // file made below.
    fs::create_directory(dir.Path() / "C:");
    Touch(dir.Path() / "C:" / "x");
    ScopedCwd cwd(dir.Path());
    EXPECT_FALSE(CPath::FromStoredText("C:\\x").Exists());
    EXPECT_FALSE(CPath::FromStoredText("C:x").Exists());
}

TEST(CPathFileSystem, FullPathsAgainstTheCurrentFolder)
{
    TestSupport::ScopedTempDir dir;
    fs::create_directory(dir.Path() / "sub");
    // The system reports the current folder with symbolic links resolved, so the expected base
    // must be canonical too.
    const std::string base = CPath::FromNative(fs::canonical(dir.Path())).Text();
    ScopedCwd cwd(dir.Path() / "sub");

    // From base\sub, "a" is cancelled by the first ".." and "sub" by the second, which leaves
    // base\b.des. No folder "a" exists, so the steps are worked out on the text.
    EXPECT_EQ(CPath::FromStoredText("a\\..\\..\\b.des").MakeFullPath().Text(), base + "\\b.des");
    EXPECT_EQ(CPath::FromStoredText(".\\c.des").MakeFullPath().Text(), base + "\\sub\\c.des");
    EXPECT_EQ(CPath::FromStoredText("\\tmp\\x").MakeFullPath().Text(), "\\tmp\\x");
    EXPECT_EQ(CPath::FromStoredText("C:x").MakeFullPath().Text(), "C:x");
    // An empty path stays empty and does not become the current folder.
    EXPECT_EQ(CPath().MakeFullPath().Text(), "");

    EXPECT_EQ(CPath::FromStoredText("c.des").SearchAndQualify().Text(), base + "\\sub\\c.des");
    // Rooted and drive paths are tidied as well, although nothing is put in front of them. The URL
    // below keeps its "..".
    EXPECT_EQ(CPath::FromStoredText("\\tmp\\a\\..\\x").SearchAndQualify().Text(), "\\tmp\\x");
    EXPECT_EQ(CPath::FromStoredText("C:\\a\\..\\x").SearchAndQualify().Text(), "C:\\x");
    EXPECT_EQ(CPath::FromStoredText("file://x/../y").SearchAndQualify().Text(), "file://x/../y");
    EXPECT_EQ(CPath().SearchAndQualify().Text(), "");
}

TEST(CPathFileSystem, QualifyingWithoutACurrentFolderLeavesThePath)
{
    TestSupport::ScopedTempDir dir;
    fs::create_directory(dir.Path() / "gone");
    ScopedCwd cwd(dir.Path() / "gone");
    // Removed only after it has become the current folder. The system then has no name to give for
    // it, and both calls must return their input.
    fs::remove(dir.Path() / "gone");
    EXPECT_EQ(CPath::FromStoredText("a\\b.des").SearchAndQualify().Text(), "a\\b.des");
    EXPECT_EQ(CPath::FromStoredText("a\\b.des").MakeFullPath().Text(), "a\\b.des");
}

TEST(CPathFileSystem, FindOnPathSearchesExtraFoldersThenPath)
{
    TestSupport::ScopedTempDir dir;
    for (const char* sub : {"extra", "bin1", "bin2"})
        fs::create_directory(dir.Path() / sub);
    Touch(dir.Path() / "bin2" / "tool");
    Touch(dir.Path() / "extra" / "both");
    Touch(dir.Path() / "bin1" / "both");
    fs::create_directory(dir.Path() / "bin1" / "folder");
    // The double colon puts an empty entry between the folders. "tool" exists only in bin2, so the
    // search has to get past that entry.
    const std::string path = (dir.Path() / "bin1").string() + "::" + (dir.Path() / "bin2").string();
    ScopedEnv env("PATH", path.c_str());

    EXPECT_EQ(CPath::FromStoredText("tool").FindOnPath().ToNative(), dir.Path() / "bin2" / "tool");
    const std::string extra = CPath::FromNative(dir.Path() / "extra").Text();
    // The null pointer ends the list. The string "extra" must outlive the array, which only points
    // into it.
    const char* folders[] = {extra.c_str(), nullptr};
    EXPECT_EQ(CPath::FromStoredText("both").FindOnPath(folders).ToNative(), dir.Path() / "extra" / "both");
    EXPECT_EQ(CPath::FromStoredText("both").FindOnPath().ToNative(), dir.Path() / "bin1" / "both");
    // A folder of the right name is no match, and a search without a match returns the path as it
    // was given.
    EXPECT_EQ(CPath::FromStoredText("folder").FindOnPath().Text(), "folder");
    EXPECT_EQ(CPath::FromStoredText("none").FindOnPath(folders).Text(), "none");
    EXPECT_EQ(CPath::FromStoredText("\\none").FindOnPath().Text(), "\\none");
}

TEST(CPathRegistry, WritesTheSettingsLayer)
{
    TestSupport::ScopedTempDir dir;
    // Must come before the QSettings objects are made, since the new place applies only to later
    // ones.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(dir.Path().string()));
    ScopedEnv appData("APPDATA", "C:\\Users\\Al\\AppData\\Roaming");

    const CPath inAppData = CPath::FromStoredText("C:\\Users\\Al\\AppData\\Roaming\\Jov\\lib.xml");
    // The key splits into organisation, application and group. The final true asks for the
    // %APPDATA% form, so the start that equals the variable is replaced.
    EXPECT_EQ(inAppData.ToRegistry(nsPath::ERegistryRoot::CurrentUser, "Software\\Dravino\\Jovalen3D\\Settings",
                                   "LibraryPath", true),
              nsPath::eregSuccess);
    EXPECT_EQ(CPath::FromStoredText("%APPDATA%\\x")
                  .ToRegistry(nsPath::ERegistryRoot::CurrentUser, "Software\\Dravino\\Jovalen3D\\Default colors\\Sub",
                              "Plain", false),
              nsPath::eregSuccess);

    QSettings settings(QSettings::UserScope, "Dravino", "Jovalen3D");
    EXPECT_EQ(settings.value("Settings/LibraryPath").toString().toStdString(), "%APPDATA%\\Jov\\lib.xml");
    EXPECT_EQ(settings.value("Default colors/Sub/Plain").toString().toStdString(), "%APPDATA%\\x");
    EXPECT_TRUE(fs::exists(dir.Path() / "Dravino" / "Jovalen3D.conf"));

    // The path is the one written successfully above, so these three refusals come from the key or
    // the value name.
    EXPECT_EQ(inAppData.ToRegistry(nsPath::ERegistryRoot::CurrentUser, "Software\\Dravino", "X", true),
              nsPath::eregInvalidParameter);
    EXPECT_EQ(inAppData.ToRegistry(nsPath::ERegistryRoot::CurrentUser, nullptr, "X", true),
              nsPath::eregInvalidParameter);
    EXPECT_EQ(inAppData.ToRegistry(nsPath::ERegistryRoot::CurrentUser, "Software\\A\\B", "", true),
              nsPath::eregInvalidParameter);
}

TEST(CPathRegistry, UnwritableSettingsReportAccessDenied)
{
    // A file where the settings folder should be: no folder can be made there, whoever runs the test.
    TestSupport::ScopedTempDir dir;
    Touch(dir.Path() / "blocked");
    // The system scope is redirected because LocalMachine writes there, while CurrentUser uses the
    // user scope.
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope,
                       QString::fromStdString((dir.Path() / "blocked").string()));
    EXPECT_EQ(CPath::FromStoredText("C:\\x").ToRegistry(nsPath::ERegistryRoot::LocalMachine, "Software\\Jov\\App\\S",
                                                        "V", false),
              nsPath::eregAccessDenied);
}

TEST(CPathDisplay, CompactingKeepsTheFileName)
{
    // The text is 34 bytes long, and one folder really ends in three dots, so the result for 35 is
    // the whole path and not a shortened one.
    const CPath p = CPath::FromStoredText("C:\\Data Files\\Projects...\\file.des");
    EXPECT_EQ(p.GetCompactStr(100u), p.Text());
    EXPECT_EQ(p.GetCompactStr(36u), p.Text());
    EXPECT_EQ(p.GetCompactStr(35u), "C:\\Data Files\\Projects...\\file.des");
    // The limit includes one place for a terminator: 30 allows 29 bytes, here 14 for "C:\Data
    // Files\", 3 for "Pro", 3 dots and 9 for "\file.des".
    EXPECT_EQ(p.GetCompactStr(30u), "C:\\Data Files\\Pro...\\file.des");
    EXPECT_EQ(p.GetCompactStr(20u), "C:\\Data...\\file.des");
    EXPECT_EQ(p.GetCompactStr(13u), "...\\file.des");
    // Even "...\file.des" needs 13, so now the file name itself is cut. Below 4 there is no room
    // for the dots and the result is empty.
    EXPECT_EQ(p.GetCompactStr(8u), "file...");
    EXPECT_EQ(p.GetCompactStr(4u), "...");
    EXPECT_EQ(p.GetCompactStr(3u), "");
    EXPECT_EQ(p.GetCompactStr(2u), "");
    EXPECT_EQ(p.GetCompactStr(16u, 0, nsPath::epsSlashes), "C:/.../file.des");
    // Never a cut inside a character.
    const CPath accented = CPath::FromStoredText("\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9.des");
    // Bytes are counted, not letters: three letters of 2 bytes and 3 dots make 9, the most that 10
    // allows.
    EXPECT_EQ(accented.GetCompactStr(10u), "\xc3\xa9\xc3\xa9\xc3\xa9...");

    // Width in a caller's font: here 10 pixels a byte.
    const auto width = [](const std::string& s) { return static_cast<int>(s.size()) * 10; };
    // Here the limit is the width itself, with nothing set aside for a terminator: 19 bytes are
    // exactly 190 pixels.
    EXPECT_EQ(p.GetCompactStr(width, 190u), "C:\\Data...\\file.des");
    EXPECT_EQ(p.GetCompactStr(width, 1000u), p.Text());
}

TEST(CPathModule, FileOfTheProgramAndOfTheLibrary)
{
    const CPath program = nsPath::GetModuleFileNameA();
    EXPECT_TRUE(program.Exists());
    EXPECT_EQ(program.GetName(), "JovMFCUtilitiesTests");
    // An address inside the library selects the library's file. Without an argument the call names
    // the running program.
    const CPath library = nsPath::GetModuleFileNameA(reinterpret_cast<const void*>(&nsPath::GetModuleFileNameA));
    EXPECT_TRUE(library.Exists());
    // Searching backwards from position 0 is a prefix test, so a version number after ".so" is
    // accepted.
    EXPECT_EQ(library.GetName().rfind("libJovMFCUtilities.so", 0), 0u) << library.Text();
}
