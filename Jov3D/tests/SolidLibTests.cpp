/*
 * Exercises SolidLib::SolidLibrary::Load, which reads an XML library and appends its usable
 * entries to a vector of SolidLibItem. Some tests read fixtures from the test data folder, others
 * write small libraries into a temporary folder. They cover which entries are kept, how forced
 * sizes are read, how file names become paths, and what is returned and logged on failure. Items
 * take their folder from state shared by the whole process, so a later Load changes the paths of
 * items that already exist.
 */
#include <Jov3D/SolidLib.h>

#include <TestSupport/CapturingAppender.h>
#include <TestSupport/ScopedTempDir.h>
#include <TestSupport/XmlLint.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
const std::filesystem::path kLibraryDir = std::filesystem::path(JOV_TEST_DATA_DIR) / "SolidLibrary";
const char* const kLoad = "SolidLib::SolidLibrary::Load";

// Callers that pass no flag have to notice a failed load by the number of items.
std::vector<SolidLib::SolidLibItem> LoadItems(const std::filesystem::path& file, bool* loaded = nullptr)
{
    std::vector<SolidLib::SolidLibItem> items;
    const bool ok = SolidLib::SolidLibrary::Load(file.string(), items);
    if (loaded)
        *loaded = ok;
    return items;
}

void WriteFile(const std::filesystem::path& path, const std::string& text)
{
    // An existing file is replaced, which lets a test rewrite the same library for each case. The
    // stream closes on return, so the text is on disk before Load reads it.
    std::ofstream out(path, std::ios::binary);
    out << text;
}

TEST(SolidLibraryTest, FixturesAreWellFormedExceptTheMalformedOne)
{
    for (const char* name : {"SolidLibrary.xml", "AnyRoot.xml"})
    {
        const TestSupport::XmlLintResult lint = TestSupport::XmlLintWellFormed(kLibraryDir / name);
        EXPECT_EQ(lint.status, 0) << name << ": " << lint.output;
    }
    // The parser failure test further down relies on this fixture really being broken.
    EXPECT_GT(TestSupport::XmlLintWellFormed(kLibraryDir / "Malformed.xml").status, 0);
}

// Only the "solid" children of the root whose picture and asset are regular files are offered;
// a forced size that is not positive imposes nothing.
TEST(SolidLibraryTest, ReadsTheUsableEntriesInOrder)
{
    bool loaded = false;
    const std::vector<SolidLib::SolidLibItem> items = LoadItems(kLibraryDir / "SolidLibrary.xml", &loaded);
    EXPECT_TRUE(loaded);
    struct Expected
    {
        const char* name;
        const char* image;
        const char* asset;
        int index;
        double size;
    };
    // File names are expected as written, backslashes included. The last entry shows that a size
    // of -3 is still reported, but with the index -1, which means no forced dimension.
    const Expected expected[] = {
        {"Bottle", "images\\bottle.png", "assets\\bottle.obj", 1, 120.5},
        {"Can", "images/can.png", "assets/can.obj", -1, 0.0},
        {"Flaschenk\xC3\xBCrbis", "images\\bottle.png", "assets\\bottle.obj", -1, -3.0},
    };
    // The assertion ends the test on a wrong count, so the loop cannot index past the expected
    // array.
    ASSERT_EQ(items.size(), std::size(expected));
    for (size_t i = 0; i < items.size(); ++i)
    {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(items[i].GetName(), expected[i].name);
        EXPECT_EQ(items[i].GetImageFile(), expected[i].image);
        EXPECT_EQ(items[i].GetAssetFile(), expected[i].asset);
        EXPECT_EQ(items[i].GetForcedDimIndex(), expected[i].index);
        EXPECT_DOUBLE_EQ(items[i].GetForcedDim(), expected[i].size);
        EXPECT_TRUE(items[i].IsValid());
    }
    // In the full path the backslash of "images\bottle.png" has become a real folder separator.
    EXPECT_EQ(std::filesystem::path(items[0].GetImagePath()), kLibraryDir / "images" / "bottle.png");
    EXPECT_EQ(std::filesystem::path(items[0].GetAssetPath()), kLibraryDir / "assets" / "bottle.obj");
}

TEST(SolidLibraryTest, AnyRootNameAndItsEncoding)
{
    const std::vector<SolidLib::SolidLibItem> items = LoadItems(kLibraryDir / "AnyRoot.xml");
    ASSERT_EQ(items.size(), 1u);
    // The expected bytes are the UTF-8 forms of the two accented letters.
    EXPECT_EQ(items[0].GetName(), "Dose \xC3\xA0 caf\xC3\xA9");
    EXPECT_EQ(items[0].GetForcedDimIndex(), 2);
    EXPECT_DOUBLE_EQ(items[0].GetForcedDim(), 3.0);
}

TEST(SolidLibraryTest, AppendsAndReportsOnTheWholeVector)
{
    // The vector starts with one default item, which must survive: Load appends and does not
    // clear.
    std::vector<SolidLib::SolidLibItem> items(1);
    EXPECT_TRUE(SolidLib::SolidLibrary::Load((kLibraryDir / "AnyRoot.xml").string(), items));
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].GetName(), "");
    EXPECT_EQ(items[0].GetForcedDimIndex(), -1);
    EXPECT_EQ(items[1].GetName(), "Dose \xC3\xA0 caf\xC3\xA9");
}

TEST(SolidLibraryTest, ForcedSizeRules)
{
    TestSupport::ScopedTempDir dir;
    std::filesystem::create_directory(dir.Path() / "a");
    // The content does not matter, but both files must exist, or the entry would be dropped and no
    // size could be checked.
    WriteFile(dir.Path() / "a" / "p.png", "x");
    WriteFile(dir.Path() / "a" / "m.obj", "x");
    struct Case
    {
        const char* attributes;
        int index;
        double size;
    };
    // An index counts only together with a positive size, so index 1 with size 0 or "abc" gives
    // -1. The reverse does not hold: with the index 3 or -1 refused, the size 5 is still reported.
    // Hexadecimal text, a leading blank and an exponent are accepted.
    const Case cases[] = {
        {"forcedDimIndex=\"0x1\" forcedDim=\"7.25\"", 1, 7.25},
        {"forcedDimIndex=\" 2\" forcedDim=\"1e2\"", 2, 100.0},
        {"forcedDimIndex=\"1\"", -1, 0.0},
        {"forcedDimIndex=\"1\" forcedDim=\"0\"", -1, 0.0},
        {"forcedDimIndex=\"1\" forcedDim=\"abc\"", -1, 0.0},
        {"forcedDimIndex=\"3\" forcedDim=\"5\"", -1, 5.0},
        {"forcedDimIndex=\"-1\" forcedDim=\"5\"", -1, 5.0},
        {"forcedDim=\"5\"", -1, 5.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        WriteFile(dir.Path() / "lib.xml",
                  std::string("<x><solid imageFile=\"a/p.png\" assetFile=\"a\\m.obj\" ") + c.attributes + "/></x>");
        const std::vector<SolidLib::SolidLibItem> items = LoadItems(dir.Path() / "lib.xml");
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items[0].GetForcedDimIndex(), c.index);
        EXPECT_DOUBLE_EQ(items[0].GetForcedDim(), c.size);
    }
}

// Names are taken as written: no environment expansion, and ".." is left to the file system.
TEST(SolidLibraryTest, FileNamesAreTakenLiterally)
{
    TestSupport::ScopedTempDir dir;
    std::filesystem::create_directories(dir.Path() / "lib");
    // The folder really carries the percent signs in its name. If they were expanded, the picture
    // would not be found and the entry would be missing below.
    std::filesystem::create_directories(dir.Path() / "%HOME%");
    WriteFile(dir.Path() / "%HOME%" / "p.png", "x");
    WriteFile(dir.Path() / "m.obj", "x");
    WriteFile(dir.Path() / "lib" / "SolidLibrary.xml",
              "<x><solid name=\"a\" imageFile=\"..\\%HOME%\\p.png\" assetFile=\"..\\m.obj\"/></x>");
    const std::vector<SolidLib::SolidLibItem> items = LoadItems(dir.Path() / "lib" / "SolidLibrary.xml");
    ASSERT_EQ(items.size(), 1u);
    // Comparing strings instead of paths shows that ".." stays in the result and is not folded
    // away.
    EXPECT_EQ(items[0].GetImagePath(), (dir.Path() / "lib" / ".." / "%HOME%" / "p.png").string());
    EXPECT_EQ(items[0].GetAssetPath(), (dir.Path() / "lib" / ".." / "m.obj").string());
}

TEST(SolidLibraryTest, FailuresLogTheParserDescription)
{
    struct Case
    {
        const char* file;
        const char* description;
    };
    const Case cases[] = {
        {"Malformed.xml", "Start-end tags mismatch"},
        {"Missing.xml", "File was not found"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        // A fresh capture per case keeps the message of one failure from satisfying the check of
        // the next.
        TestSupport::CapturingAppender log;
        std::vector<SolidLib::SolidLibItem> items;
        EXPECT_FALSE(SolidLib::SolidLibrary::Load((kLibraryDir / c.file).string(), items));
        EXPECT_TRUE(items.empty());
        EXPECT_TRUE(log.Contains(nsCLog::ERROR, kLoad, c.description)) << log.Count();
    }
}

TEST(SolidLibraryTest, NoUsableEntryIsNoSuccess)
{
    TestSupport::ScopedTempDir dir;
    // The document parses, but its "solid" element names no files and the other element is of a
    // different kind, so nothing is left to offer.
    WriteFile(dir.Path() / "lib.xml", "<?xml version=\"1.0\"?><lib><solid name=\"a\"/><other/></lib>");
    TestSupport::CapturingAppender log;
    // Starting from true proves that the false below comes from Load.
    bool loaded = true;
    EXPECT_TRUE(LoadItems(dir.Path() / "lib.xml", &loaded).empty());
    EXPECT_FALSE(loaded);
    // An empty result is reported by the return value alone, unlike a parse failure, which also
    // logs an error.
    EXPECT_EQ(log.Count(), 0u);
}

// The folder is the one of the library loaded last, for every item.
TEST(SolidLibraryTest, LoadingAnotherLibraryMovesTheFolder)
{
    const std::vector<SolidLib::SolidLibItem> items = LoadItems(kLibraryDir / "SolidLibrary.xml");
    ASSERT_FALSE(items.empty());
    EXPECT_TRUE(items[0].IsValid());
    TestSupport::ScopedTempDir dir;
    std::vector<SolidLib::SolidLibItem> none;
    // No library exists in the new folder, so this load adds nothing, yet the shared folder moves
    // all the same.
    SolidLib::SolidLibrary::Load((dir.Path() / "SolidLibrary.xml").string(), none);
    EXPECT_EQ(std::filesystem::path(items[0].GetImagePath()), dir.Path() / "images" / "bottle.png");
    // The item itself is unchanged, but its files are now looked for in the temporary folder,
    // where they do not exist.
    EXPECT_FALSE(items[0].IsValid());
    // Even an item that came from no library reports the shared folder.
    EXPECT_EQ(std::filesystem::path(SolidLib::SolidLibItem().GetImagePath()), dir.Path());
}
} // namespace
