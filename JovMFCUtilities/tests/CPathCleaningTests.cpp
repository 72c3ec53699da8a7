/*
 * Runs table-driven checks on how CPath cleans text on the way in, formats it on the way out, and
 * splits or edits names, extensions and folders. The cleaning tests build paths through
 * constructors and assignments, which expand variables, so their fixture pins the environment
 * values the expected texts are written against. Most of the later tests enter through
 * FromStoredText, which skips cleaning, so that a row tests a single operation on exactly the text
 * it shows. Rows are independent of each other, and a failure prints the input it came from.
 */
#include "ScopedEnv.h"

#include <JovMFCUtilities/CPath.h>

#include <gtest/gtest.h>

using nsPath::CPath;

namespace
{
struct CleanCase
{
    const char* input;
    uint32_t flags;
    const char* expected;
};

// The members are set before each test body and live until it ends, so expansions give the same
// text on any machine. Expected values below spell out the TEMP text, so the two must change
// together.
class CPathCleaning : public ::testing::Test
{
protected:
    ScopedEnv temp{"TEMP", "C:\\Users\\Al\\Temp"};
    ScopedEnv unset{"JOV_NOT_SET", nullptr};
    ScopedEnv nativeValue{"JOV_NATIVE", "/home/al/work"};
};
} // namespace

// Rows are built from the input alone, so this pins the cleaning a caller gets without passing
// flags. Steps build on each other: %TEMP%\a\..\b.png first becomes C:\Users\Al\Temp\a\..\b.png,
// and only then does the dot-dot remove "a".
TEST_F(CPathCleaning, DefaultCleaningTable)
{
    // Blanks go both outside and inside one pair of quotes, while an opening quote without its
    // partner stays. A reference to an unset variable stays as written. Surplus dot-dots stop at a
    // root, and a share belongs to the root, but a relative path keeps them: a\..\..\b gives ..\b.
    // The long-path prefix goes only before a drive letter or a whole UNC component in either
    // case, so 1: and UNCx keep it.
    const CleanCase cases[] = {
        {"  \"C:\\Data Files\\x.des\"  ", nsPath::epcDefault, "C:\\Data Files\\x.des"},
        {"\" C:\\Data Files\\x.des \"", nsPath::epcDefault, "C:\\Data Files\\x.des"},
        {"\t\"\"\r\n", nsPath::epcDefault, ""},
        {"\"", nsPath::epcDefault, ""},
        {"\"C:\\a", nsPath::epcDefault, "\"C:\\a"},
        {"%TEMP%\\a\\..\\b.png", nsPath::epcDefault, "C:\\Users\\Al\\Temp\\b.png"},
        {"%JOV_NOT_SET%\\x", nsPath::epcDefault, "%JOV_NOT_SET%\\x"},
        {"%TEMP%%TEMP%", nsPath::epcDefault, "C:\\Users\\Al\\TempC:\\Users\\Al\\Temp"},
        {"50%\\x", nsPath::epcDefault, "50%\\x"},
        {"%%\\x", nsPath::epcDefault, "%%\\x"},
        // Native values of this machine join the path text with its own separators.
        {"%JOV_NATIVE%\\a.des", nsPath::epcDefault, "\\home\\al\\work\\a.des"},
        {"C:\\a\\.\\b", nsPath::epcDefault, "C:\\a\\b"},
        {"C:\\a\\b\\..\\..\\..\\c", nsPath::epcDefault, "C:\\c"},
        {"C:\\a\\.\\", nsPath::epcDefault, "C:\\a\\"},
        {"C:\\a\\..", nsPath::epcDefault, "C:\\"},
        {"a\\..\\..\\b", nsPath::epcDefault, "..\\b"},
        {"a\\..", nsPath::epcDefault, "."},
        {"\\\\srv\\share\\..\\x", nsPath::epcDefault, "\\\\srv\\share\\x"},
        {"C:\\a\\.hidden", nsPath::epcDefault, "C:\\a\\.hidden"},
        // Without a backslash followed by a dot nothing is canonicalised.
        {".\\a", nsPath::epcDefault, ".\\a"},
        {"C:/a/../b", nsPath::epcDefault, "C:/a/../b"},
        {"\\\\?\\C:\\a", nsPath::epcDefault, "C:\\a"},
        {"\\\\?\\unc\\srv\\share", nsPath::epcDefault, "\\\\srv\\share"},
        {"\\\\?\\UNCx", nsPath::epcDefault, "\\\\?\\UNCx"},
        {"\\\\?\\1:\\a", nsPath::epcDefault, "\\\\?\\1:\\a"},
    };
    // The brackets in the message make leading and trailing blanks of the input visible.
    for (const CleanCase& c : cases)
        EXPECT_EQ(CPath(c.input).Text(), c.expected) << "input [" << c.input << "]";
}

TEST_F(CPathCleaning, FlagStepsRunInTheirOwnOrder)
{
    // Arguments are cut while the quotes still stand, otherwise the blank in "Program Files" would
    // end the path. An icon location needs a number after the comma, so C:\a,b.txt stays whole.
    // Pretty-making lowers only text without any lower-case letter. With flags 0 nothing changes,
    // not even the outer blanks, and canonicalising alone leaves %TEMP% unexpanded.
    const CleanCase cases[] = {
        {"  \"C:\\Program Files\\a.exe\" -x -y", nsPath::epcRemoveArgs | nsPath::epcTrim | nsPath::epcUnquote,
         "C:\\Program Files\\a.exe"},
        {"C:\\a.exe -x", nsPath::epcRemoveArgs, "C:\\a.exe"},
        {"C:\\a.dll,3", nsPath::epcRemoveIconLocation, "C:\\a.dll"},
        {"C:\\a.dll , -12", nsPath::epcRemoveIconLocation, "C:\\a.dll"},
        {"C:\\a,b.txt", nsPath::epcRemoveIconLocation, "C:\\a,b.txt"},
        {"C:/a/b", nsPath::epcSlashToBackslash, "C:\\a\\b"},
        {"C:\\DATA\\X.DES", nsPath::epcMakePretty, "c:\\data\\x.des"},
        {"C:\\Data\\X.DES", nsPath::epcMakePretty, "C:\\Data\\X.DES"},
        // Quotes are removed before the slashes turn, whatever the order of the bits.
        {" \"C:/a\" ", nsPath::epcSlashToBackslash | nsPath::epcTrim | nsPath::epcUnquote, "C:\\a"},
        {"\" a \"", nsPath::epcUnquote, " a "},
        {"\" a \"", nsPath::epcUnquote | nsPath::epcTrimInQuote, "a"},
        {"  %TEMP%\\.\\x  ", 0, "  %TEMP%\\.\\x  "},
        {"%TEMP%\\.\\x", nsPath::epcCanonicalize, "%TEMP%\\x"},
    };
    // The flags are printed too because the same quoted input appears twice with different flags
    // and different results.
    for (const CleanCase& c : cases)
        EXPECT_EQ(CPath(c.input, c.flags).Text(), c.expected) << "input [" << c.input << "] flags " << c.flags;
}

TEST_F(CPathCleaning, StoredTextIsTakenLiterally)
{
    // A path read from a design or job file must not reach another file through the environment.
    const CPath stored = CPath::FromStoredText("%TEMP%\\..\\..\\secret.des");
    // Default cleaning would expand TEMP and climb two folders, giving C:\Users\secret.des.
    EXPECT_EQ(stored.Text(), "%TEMP%\\..\\..\\secret.des");
    // Its folder part is not cleaned again either.
    EXPECT_EQ(stored.GetPath().Text(), "%TEMP%\\..\\..\\");
}

TEST_F(CPathCleaning, LongTextsAreNeverCut)
{
    // The name serves both as variable value and as literal text, so expansion and plain copying
    // each have to carry 5000 characters, far beyond the classic 260-character path limit of
    // Windows.
    std::string longName(5000, 'n');
    ScopedEnv big("JOV_BIG", longName.c_str());
    const CPath p("C:\\%JOV_BIG%\\" + longName + ".des");
    // The sum is the root C:\, the expanded variable, one backslash, the literal name and .des,
    // 10008 in all.
    EXPECT_EQ(p.GetLength(), static_cast<int>(3 + 5000 + 1 + 5000 + 4));
    EXPECT_EQ(p.GetExtension(), "des");
    EXPECT_EQ(CPath::FromNative("/tmp/" + longName).Text(), "\\tmp\\" + longName);
}

TEST_F(CPathCleaning, CopyAndSelfAssignmentDoNotCleanAgain)
{
    // Flags 0 keep the blanks and the variable, both of which default cleaning would change, so
    // any second cleaning below shows up at once.
    CPath raw("  %TEMP%\\x  ", 0);
    CPath copy(raw);
    EXPECT_EQ(copy.Text(), "  %TEMP%\\x  ");
    copy = raw;
    EXPECT_EQ(copy.Text(), "  %TEMP%\\x  ");
    // The source here is the object's own text. It must survive the assignment and must not be
    // cleaned, although assigning the same characters from a literal further down does clean them.
    copy = static_cast<const char*>(copy);
    EXPECT_EQ(copy.Text(), "  %TEMP%\\x  ");
    copy = copy.Text();
    EXPECT_EQ(copy.Text(), "  %TEMP%\\x  ");
    copy = "  %TEMP%\\x  ";
    EXPECT_EQ(copy.Text(), "C:\\Users\\Al\\Temp\\x");
    // Only the trim flag is given, so the outer blanks go and the quotes stay.
    copy.Assign(" \"q\" ", nsPath::epcTrim);
    EXPECT_EQ(copy.Text(), "\"q\"");
}

TEST_F(CPathCleaning, WideTextIsConvertedToUtf8)
{
    // The wide constructor applies the default cleaning as well, hence the lost blanks. U+00E9
    // becomes the bytes C3 A9 and U+00B0 becomes C2 B0. In the expected literal a hex escape runs
    // on while hex digits follow, so a character such as "d" straight after one would change its
    // value.
    const CPath p(L" C:\\Caf\u00e9\\\u00b0.des ");
    EXPECT_EQ(p.Text(), "C:\\Caf\xc3\xa9\\\xc2\xb0.des");
    EXPECT_EQ(p.GetBStr(nsPath::epsSlashes), std::wstring(L"C:/Caf\u00e9/\u00b0.des"));
    CPath q;
    q = L"%TEMP%\\a";
    EXPECT_EQ(q.Text(), "C:\\Users\\Al\\Temp\\a");
}

TEST(CPathText, OutputFlags)
{
    // Quotes are added only when the text holds a blank, and they combine with the slash flag. The
    // stored text stays unquoted, as the later plain output shows.
    const CPath spaced("C:\\Data Files\\x.des");
    EXPECT_EQ(spaced.GetStr(nsPath::epsQuoteSpaces), "\"C:\\Data Files\\x.des\"");
    EXPECT_EQ(spaced.GetStr(nsPath::epsQuoteSpaces | nsPath::epsSlashes), "\"C:/Data Files/x.des\"");
    EXPECT_EQ(CPath("C:\\a\\b").GetStr(nsPath::epsSlashes), "C:/a/b");
    EXPECT_EQ(CPath("C:\\a\\b").GetStr(nsPath::epsQuoteSpaces), "C:\\a\\b");
    EXPECT_EQ(spaced.GetStr(nsPath::epsPlain), "C:\\Data Files\\x.des");
    EXPECT_EQ(spaced.GetStr(0x0100), "C:\\Data Files\\x.des");
    EXPECT_EQ(std::string(static_cast<const char*>(spaced)), "C:\\Data Files\\x.des");
}

TEST(CPathParts, NamesTitlesExtensionsAndFolders)
{
    struct Case
    {
        const char* path;
        const char* name;
        const char* title;
        const char* extension;
        const char* folder;
        const char* folderWithoutRoot;
    };
    const Case cases[] = {
        {"C:\\a\\b.tar.gz", "b.tar.gz", "b.tar", "gz", "C:\\a\\", "a\\"},
        {"C:\\a\\", "", "", "", "C:\\", ""},
        {"C:\\", "", "", "", "C:\\", ""},
        {"C:\\a.b\\c", "c", "c", "", "C:\\a.b\\", "a.b\\"},
        {"C:x.des", "x.des", "x", "des", "C:", ""},
        {"x.des", "x.des", "x", "des", "", ""},
        {"\\\\srv\\share\\d\\x.png", "x.png", "x", "png", "\\\\srv\\share\\d\\", "d\\"},
        {"\\tmp\\a.", "a.", "a", "", "\\tmp\\", "tmp\\"},
        {"/home/al/x.des", "x.des", "x", "des", "/home/al/", "home/al/"},
        {"", "", "", "", "", ""},
    };
    for (const Case& c : cases)
    {
        const CPath p = CPath::FromStoredText(c.path);
        EXPECT_EQ(p.GetName(), c.name) << c.path;
        EXPECT_EQ(p.GetTitle(), c.title) << c.path;
        EXPECT_EQ(p.GetExtension(), c.extension) << c.path;
        EXPECT_EQ(p.GetPath(true).Text(), c.folder) << c.path;
        EXPECT_EQ(p.GetPath(false).Text(), c.folderWithoutRoot) << c.path;
    }
}

TEST(CPathParts, ExtensionEdits)
{
    struct Case
    {
        const char* path;
        const char* add;
        int length;
        const char* added;
        const char* removed;
        const char* rename;
        const char* renamed;
    };
    // Adding does nothing when an extension exists or there is no name to carry it. Renaming
    // replaces or adds one, with or without a leading dot; null leaves the path alone, while an
    // empty text removes the extension. The length limits what is used of the added text: 3
    // characters of "pngx" give .png, and -1 takes it all.
    const Case cases[] = {
        {"C:\\a\\b", "png", -1, "C:\\a\\b.png", "C:\\a\\b", "png", "C:\\a\\b.png"},
        {"C:\\a\\b.jpg", "png", -1, "C:\\a\\b.jpg", "C:\\a\\b", "png", "C:\\a\\b.png"},
        {"C:\\a\\b.jpg", ".png", -1, "C:\\a\\b.jpg", "C:\\a\\b", ".png", "C:\\a\\b.png"},
        {"C:\\a\\b", "pngx", 3, "C:\\a\\b.png", "C:\\a\\b", ".des3", "C:\\a\\b.des3"},
        {"C:\\a.d\\b", nullptr, -1, "C:\\a.d\\b", "C:\\a.d\\b", nullptr, "C:\\a.d\\b"},
        {"C:\\a.d\\b.x", "", -1, "C:\\a.d\\b.x", "C:\\a.d\\b", "", "C:\\a.d\\b"},
        {"C:\\a\\", "png", -1, "C:\\a\\", "C:\\a\\", ".png", "C:\\a\\"},
    };
    for (const Case& c : cases)
    {
        // Each edit gets its own fresh path, so one result cannot influence the next expectation.
        CPath added = CPath::FromStoredText(c.path);
        EXPECT_EQ(added.AddExtension(c.add, c.length).Text(), c.added) << c.path;
        CPath removed = CPath::FromStoredText(c.path);
        EXPECT_EQ(removed.RemoveExtension().Text(), c.removed) << c.path;
        CPath renamed = CPath::FromStoredText(c.path);
        EXPECT_EQ(renamed.RenameExtension(c.rename).Text(), c.renamed) << c.path;
    }
}

TEST(CPathParts, BackslashesAppendAndFileSpec)
{
    struct Case
    {
        const char* path;
        const char* added;
        const char* removed;
        const char* fileSpecRemoved;
    };
    const Case cases[] = {
        {"C:\\a", "C:\\a\\", "C:\\a", "C:\\"},
        {"C:\\a\\", "C:\\a\\", "C:\\a", "C:\\a"},
        {"C:\\", "C:\\", "C:\\", "C:\\"},
        {"\\", "\\", "\\", "\\"},
        {"a\\b\\c", "a\\b\\c\\", "a\\b\\c", "a\\b"},
        {"a", "a\\", "a", ""},
        {"", "", "", ""},
        {"\\\\srv\\share\\x", "\\\\srv\\share\\x\\", "\\\\srv\\share\\x", "\\\\srv\\share\\"},
        {"C:/a/", "C:/a/", "C:/a", "C:/a"},
    };
    for (const Case& c : cases)
    {
        CPath p = CPath::FromStoredText(c.path);
        EXPECT_EQ(p.AddBackslash().Text(), c.added) << c.path;
        p = CPath::FromStoredText(c.path);
        EXPECT_EQ(p.RemoveBackslash().Text(), c.removed) << c.path;
        p = CPath::FromStoredText(c.path);
        EXPECT_EQ(p.RemoveFileSpec().Text(), c.fileSpecRemoved) << c.path;
    }

    struct AppendCase
    {
        const char* path;
        const char* more;
        const char* expected;
    };
    // Exactly one backslash joins the parts, even if both sides bring one. Appending nothing or
    // null still ends the path with a backslash, and dot-dots stay unresolved.
    const AppendCase appends[] = {
        {"C:\\a", "b.des", "C:\\a\\b.des"},
        {"C:\\a\\", "\\b.des", "C:\\a\\b.des"},
        {"C:\\a", "..\\Doc\\", "C:\\a\\..\\Doc\\"},
        {"C:\\a", "", "C:\\a\\"},
        {"C:\\a", nullptr, "C:\\a\\"},
        {"", "b", "b"},
    };
    for (const AppendCase& c : appends)
    {
        CPath p = CPath::FromStoredText(c.path);
        EXPECT_EQ(p.Append(c.more).Text(), c.expected) << c.path << " + " << (c.more ? c.more : "(null)");
    }
    CPath q = CPath::FromStoredText("C:\\a");
    q &= "b";
    EXPECT_EQ(q.Text(), "C:\\a\\b");
}

TEST(CPathParts, NameTests)
{
    struct Case
    {
        const char* text;
        bool valid;
        bool dot;
        bool dotDot;
    };
    // A valid text is a single name, so separators, colons, wildcards and control characters fail.
    // A trailing dot fails too, except for the two special names "." and "..". Bytes of UTF-8
    // letters are accepted.
    const Case cases[] = {
        {"a.b", true, false, false},         {".", true, true, false},     {"..", true, false, true},
        {"a.", false, false, false},         {"a:b", false, false, false}, {"", false, false, false},
        {"a\\b", false, false, false},       {"a/b", false, false, false}, {"a\tb", false, false, false},
        {"a*", false, false, false},         {"a?", false, false, false},  {"\"a\"", false, false, false},
        {"<a>", false, false, false},        {"a|b", false, false, false}, {"...", false, false, false},
        {"caf\xc3\xa9", true, false, false},
    };
    for (const Case& c : cases)
    {
        const CPath p = CPath::FromStoredText(c.text);
        EXPECT_EQ(p.IsValid(), c.valid) << c.text;
        EXPECT_EQ(p.IsDot(), c.dot) << c.text;
        EXPECT_EQ(p.IsDotDot(), c.dotDot) << c.text;
        EXPECT_EQ(p.IsDotty(), c.dot || c.dotDot) << c.text;
    }
}
