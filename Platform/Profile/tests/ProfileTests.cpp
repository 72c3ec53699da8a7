/*
 * Checks the settings through real files: a test writes through one CProfile, then compares the
 * exact bytes on disk or reads them with a second CProfile, so that a value held only in memory
 * cannot pass. The fixture gives the file tests a folder of their own and a path in it where no
 * file exists yet. Failed saves are provoked by a missing folder or by the limited-write helper,
 * and the memory or the old file is checked afterwards. The last test has no path and stays in
 * memory.
 */
#include <Profile/CProfile.h>

#include <TestSupport/LimitedWrite.h>
#include <TestSupport/ScopedTempDir.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using Profile::CProfile;

namespace
{
// Binary mode keeps "\r\n" as it is on each platform, so the tests can compare line ends. A
// missing file reads as an empty string.
std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes)
{
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // a test opens it.
    std::ofstream(path, std::ios::binary) << bytes;
}

class ProfileFile : public ::testing::Test
{
protected:
    TestSupport::ScopedTempDir dir;
    // Declared after dir because it is built from it; members are initialised in the order of
    // declaration.
    std::filesystem::path path = dir.Path() / "JovGEOM.ini";
};
} // namespace

TEST_F(ProfileFile, NamesCompareWithoutCaseButKeysKeepTheirBlanks)
{
    CProfile profile(path);
    ASSERT_TRUE(profile.WriteProfileString("GROUPNAME", "Grp_1 ", "Cut"));
    // The other spelling of the section must land in the existing one, which keeps the spelling it
    // was first written with.
    ASSERT_TRUE(profile.WriteProfileString("groupname", "Grp_12", "Crease"));

    EXPECT_EQ(ReadBytes(path), "[GROUPNAME]\r\nGrp_1 =Cut\r\nGrp_12=Crease\r\n");
    CProfile reread(path);
    EXPECT_EQ(reread.GetProfileString("GroupName", "GRP_1 "), "Cut");
    // Without its trailing blank the key is another key, so the default comes back.
    EXPECT_EQ(reread.GetProfileString("GROUPNAME", "Grp_1", "none"), "none");
    EXPECT_EQ(reread.GetProfileString("GROUPNAME", "grp_12"), "Crease");
    EXPECT_EQ(reread.GetProfileString("LAYERNAME", "Grp_12", "dflt"), "dflt");
}

TEST_F(ProfileFile, ValuesAreOneRawStringInWindows1252OnDisk)
{
    CProfile profile(path);
    const std::string value = " 10, 20 ,Découpe 5€ ";
    ASSERT_TRUE(profile.WriteProfileString("Preferences", "societe", value));

    // The literal is split after \xE9 because the 'c' that follows is a hexadecimal digit and
    // would be taken into the escape.
    EXPECT_EQ(ReadBytes(path), "[Preferences]\r\nsociete= 10, 20 ,D\xE9"
                               "coupe 5\x80 \r\n");
    EXPECT_EQ(CProfile(path).GetProfileString("Preferences", "societe"), value);
}

// Found by the settings file harness: the bytes Windows-1252 leaves undefined came back as '?'
// when any other setting was written, so one change altered settings nobody touched.
TEST_F(ProfileFile, UndefinedBytesSurviveTheRewriteOfAnotherSetting)
{
    for (const char byte : {'\x81', '\x8D', '\x8F', '\x90', '\x9D'})
    {
        // The undefined byte stands both before and after an ordinary accented letter, so the
        // conversion has to change between the codec and its own rule more than once in each
        // direction.
        const std::string kept = std::string("a") + byte + "\xE9" + byte;
        WriteBytes(path, "[S]\r\nk=" + kept + "\r\n");
        CProfile profile(path);
        const std::string read = profile.GetProfileString("S", "k");
        // The control character of the code page's table, then the letter, in UTF-8.
        EXPECT_EQ(read, std::string("a\xC2") + byte + "\xC3\xA9\xC2" + byte) << int(byte);
        // Changes a different section, yet the save writes the whole file, so the kept value
        // passes through both conversions.
        ASSERT_TRUE(profile.WriteProfileString("T", "other", "1"));
        EXPECT_EQ(ReadBytes(path), "[S]\r\nk=" + kept + "\r\n[T]\r\nother=1\r\n") << int(byte);
        EXPECT_EQ(CProfile(path).GetProfileString("S", "k"), read) << int(byte);
    }
}

TEST_F(ProfileFile, ForeignLinesSurviveAndTheFirstOfTwoKeysIsTheOneUsed)
{
    // Covers the kinds of line that hold no key: a comment before the first section, text without
    // '=', a blank line and a comment inside a section. The bare "\n" ends also show that a save
    // writes "\r\n".
    WriteBytes(path, "; made by hand\n[Bezier]\nDefinition=6\nno equals sign\n\n"
                     "[PERFO]\nSaut=3\nsaut=9\n; end\n");
    CProfile profile(path);
    EXPECT_EQ(profile.GetProfileInt("perfo", "SAUT", 0), 3);

    ASSERT_TRUE(profile.WriteProfileInt("PERFO", "Saut", 4));
    ASSERT_TRUE(profile.WriteProfileInt("Bezier", "Courbure", 25));
    ASSERT_TRUE(profile.WriteProfileString("New", "k", "v"));
    // Courbure follows Definition, the last entry of its section, and not the blank line. Only the
    // first Saut becomes 4; the second keeps its 9.
    EXPECT_EQ(ReadBytes(path), "; made by hand\r\n[Bezier]\r\nDefinition=6\r\nCourbure=25\r\n"
                               "no equals sign\r\n\r\n[PERFO]\r\nSaut=4\r\nsaut=9\r\n; end\r\n"
                               "[New]\r\nk=v\r\n");
}

TEST_F(ProfileFile, IntegersAreTheLeadingNumberOfTheValue)
{
    // The limits matter here: 99999999999 does not fit in 32 bits and gives 0, while -2147483648
    // just fits. The empty text also gives 0 and not the default 42, because the key exists.
    const struct
    {
        const char* text;
        int32_t expected;
    } cases[] = {{"12", 12}, {"  -5", -5}, {"+7", 7},          {"12abc", 12},
                 {"abc", 0}, {"", 0},      {"99999999999", 0}, {"-2147483648", INT32_MIN}};
    CProfile profile(path);
    for (const auto& c : cases)
    {
        ASSERT_TRUE(profile.WriteProfileString("Preferences", "Fond Ecran", c.text));
        // A new object reads the file each time, so the leading blanks and the sign have been
        // through a save and a load.
        EXPECT_EQ(CProfile(path).GetProfileInt("Preferences", "Fond Ecran", 42), c.expected) << '"' << c.text << '"';
    }
    EXPECT_EQ(profile.GetProfileInt("Preferences", "missing", 42), 42);
}

TEST_F(ProfileFile, TextThatWouldChangeTheFileIsRefusedAndNothingIsWritten)
{
    CProfile profile(path);
    ASSERT_TRUE(profile.WriteProfileString("S", "k", "kept"));
    const std::string before = ReadBytes(path);

    // Stored as it is, this value would end its line early and start a section called "lines".
    EXPECT_FALSE(profile.WriteProfileString("S", "k", "two\r\n[lines]"));
    EXPECT_FALSE(profile.WriteProfileString("S", "a=b", "v"));
    EXPECT_FALSE(profile.WriteProfileString("S", "[X]", "v"));
    EXPECT_FALSE(profile.WriteProfileString("S", " ;comment", "v"));
    EXPECT_FALSE(profile.WriteProfileString("S", "", "v"));
    EXPECT_FALSE(profile.WriteProfileString("S]", "k", "v"));
    EXPECT_FALSE(profile.WriteProfileString("", "k", "v"));
    // The length 3 carries the zero into the key; a plain literal would stop there and pass the
    // valid key "k".
    EXPECT_FALSE(profile.WriteProfileString("S", std::string("k\0x", 3), "v"));

    EXPECT_EQ(ReadBytes(path), before);
    // A refused write must leave the memory alone too, not just the file.
    EXPECT_EQ(profile.GetProfileString("S", "k"), "kept");
}

TEST_F(ProfileFile, AFailedSaveKeepsTheSettingsAndLeavesNoTemporaryFile)
{
    // A missing file is no error when reading, so the object starts empty; the missing folder only
    // makes the save fail.
    CProfile profile(dir.Path() / "missing-folder" / "JovGEOM.ini");
    EXPECT_FALSE(profile.WriteProfileString("S", "k", "v"));
    EXPECT_EQ(profile.GetProfileString("S", "k", "none"), "none");

    CProfile good(path);
    ASSERT_TRUE(good.WriteProfileString("S", "k", "v"));
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        files.push_back(entry.path().filename());
    // Comparing the whole folder listing shows that a successful save leaves nothing beside the
    // settings file.
    EXPECT_EQ(files, std::vector<std::filesystem::path>{"JovGEOM.ini"});
}

// The program stores its group and layer names again for every drawing it makes: writing the
// value already there must leave the file as it is, whatever its line ends.
TEST_F(ProfileFile, WritingTheValueAlreadyThereLeavesTheFileAlone)
{
    // The bare "\n" ends give a needless save away: it would write "\r\n" even with the same
    // values.
    const std::string handMade = "[GroupName]\nGrp_1=Cut\n";
    WriteBytes(path, handMade);
    CProfile profile(path);
    ASSERT_TRUE(profile.WriteProfileString("GROUPNAME", "grp_1", "Cut"));
    EXPECT_EQ(ReadBytes(path), handMade);

    // Not even a file that has gone since it was read comes back.
    std::filesystem::remove(path);
    ASSERT_TRUE(profile.WriteProfileString("GroupName", "Grp_1", "Cut"));
    EXPECT_FALSE(std::filesystem::exists(path));

    // A value that does differ is saved from memory, which brings the removed file back.
    ASSERT_TRUE(profile.WriteProfileString("GroupName", "Grp_1", "Crease"));
    EXPECT_EQ(ReadBytes(path), "[GroupName]\r\nGrp_1=Crease\r\n");
}

// A save that fails takes back exactly the change it was for: a changed value, a key added to a
// section or a new section.
TEST_F(ProfileFile, AFailedSaveTakesBackOnlyItsOwnChange)
{
    const std::filesystem::path folder = dir.Path() / "settings";
    std::filesystem::create_directory(folder);
    const std::filesystem::path inFolder = folder / "JovGEOM.ini";
    WriteBytes(inFolder, "[S]\r\nk=v\r\n\r\n[T]\r\nt=1\r\n");
    CProfile profile(inFolder);
    // The settings are already in memory, so removing the folder now makes the saves fail without
    // emptying the object.
    std::filesystem::remove_all(folder);

    // The three writes take the three ways to undo: the old value put back, the added line erased,
    // the new section erased.
    EXPECT_FALSE(profile.WriteProfileString("s", "K", "changed"));
    EXPECT_FALSE(profile.WriteProfileString("S", "added", "x"));
    EXPECT_FALSE(profile.WriteProfileString("New", "k", "x"));
    EXPECT_EQ(profile.GetProfileString("S", "k"), "v");
    EXPECT_EQ(profile.GetProfileString("S", "added", "none"), "none");
    EXPECT_EQ(profile.GetProfileString("New", "k", "none"), "none");

    std::filesystem::create_directory(folder);
    ASSERT_TRUE(profile.WriteProfileString("T", "t", "2"));
    // The save writes all that is in memory, so a remnant of the failed writes would show up in
    // these bytes.
    EXPECT_EQ(ReadBytes(inFolder), "[S]\r\nk=v\r\n\r\n[T]\r\nt=2\r\n");
}

// A disk that fills up while the settings are saved: the write says so and the file stays.
TEST(ProfileLimits, FailedWriteKeepsTheOldFile)
{
    TestSupport::ExpectFailedWriteKeepsOldFile("JovGEOM.ini", [](const std::string& path) {
        // The value alone makes the text to be saved at least 20000 bytes long, and the write's
        // own result goes back to the helper.
        return CProfile(path).WriteProfileString("Preferences", "long", std::string(20000, 'v'));
    });
}

TEST(Profile, WithoutAFileTheSettingsLiveInMemory)
{
    CProfile profile;
    EXPECT_TRUE(profile.WriteProfileString("LAYERNAME", "Layer_1 ", "Top"));
    EXPECT_EQ(profile.GetProfileString("layername", "LAYER_1 "), "Top");
    // Reload must not clear the settings when there is no path, or they would be lost for good.
    EXPECT_TRUE(profile.Reload());
    EXPECT_EQ(profile.GetProfileString("layername", "LAYER_1 "), "Top");
}
