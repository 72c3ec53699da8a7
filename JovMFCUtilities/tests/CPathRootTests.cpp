/*
 * Checks how CPath recognises roots, relates two paths to each other, matches them against
 * patterns and content types, and swaps known folders for environment variables. Nearly all paths
 * come in through FromStoredText, so no cleaning alters the text before the operation under test
 * sees it. The root tests come first because relative paths, common prefixes and root comparison
 * all depend on where a root ends. The environment tests set the variables they need themselves,
 * since the results depend on process-wide values.
 */
#include "ScopedEnv.h"

#include <JovMFCUtilities/CPath.h>

#include <gtest/gtest.h>

#include <vector>

using nsPath::CPath;
using nsPath::ERootType;

TEST(CPathRoots, RootKindsAndLengths)
{
    struct Case
    {
        const char* path;
        bool shareWanted;
        ERootType kind;
        int length;
    };
    // The length counts characters from the start, including the backslash that closes the root.
    // For \\srv\share\dir that is 5 + 1 + 5 + 1 = 12, or just the 5 of \\srv when the share is not
    // wanted. A long-path prefix adds 4 to the root behind it and takes in the share either way. A
    // forward slash does not complete a drive root, so C:/a counts as drive-relative. A colon in a
    // server or share name, or a malformed scheme, leaves no root at all.
    const Case cases[] = {
        {"", true, nsPath::ertNone, 0},
        {"C:\\a", true, nsPath::ertDriveAbs, 3},
        {"C:a", true, nsPath::ertDriveRel, 2},
        {"C:/a", true, nsPath::ertDriveRel, 2},
        {"a\\b", true, nsPath::ertNone, 0},
        {"\\a", true, nsPath::ertNone, 0},
        {"\\\\srv\\share\\dir", true, nsPath::ertServerShare, 12},
        {"\\\\srv\\share\\dir", false, nsPath::ertServerPart, 5},
        {"\\\\srv\\share", true, nsPath::ertServerShare, 11},
        {"\\\\srv\\share\\", true, nsPath::ertServerShare, 12},
        {"\\\\srv", true, nsPath::ertServerOnly, 5},
        {"\\\\srv\\", true, nsPath::ertServerOnly, 6},
        {"\\\\srv\\", false, nsPath::ertServerOnly, 6},
        {"\\\\?\\C:\\x", true, nsPath::ertLongPathPrefix, 7},
        {"\\\\?\\C:\\x", false, nsPath::ertLongPathPrefix, 7},
        {"\\\\?\\\\\\srv\\share\\x", false, nsPath::ertLongPathPrefix, 4 + 12},
        {"file://x/y", true, nsPath::ertFullyQualifiedURL, 7},
        {"mailto:x", true, nsPath::ertURL, 7},
        {"\\\\srv:x", true, nsPath::ertNone, 0},
        {"\\\\srv\\sh:are", true, nsPath::ertNone, 0},
        {"ab*:x", true, nsPath::ertNone, 0},
        {":x", true, nsPath::ertNone, 0},
    };
    for (const Case& c : cases)
    {
        const CPath p = CPath::FromStoredText(c.path);
        // Starting at -1 exposes a call that fails to write the length, even in rows that expect
        // 0.
        int length = -1;
        EXPECT_EQ(p.GetRootType(&length, c.shareWanted), c.kind) << c.path << " share " << c.shareWanted;
        EXPECT_EQ(length, c.length) << c.path << " share " << c.shareWanted;
        ERootType kind = nsPath::ertNone;
        // The root text must be exactly the first length characters, which ties GetRoot to
        // GetRootType.
        EXPECT_EQ(p.GetRoot(&kind, c.shareWanted), std::string(c.path).substr(0, c.length)) << c.path;
        EXPECT_EQ(kind, c.kind) << c.path;
    }
    EXPECT_EQ(CPath("C:\\a").GetRootType(), nsPath::ertDriveAbs);
}

TEST(CPathRoots, SplitRootWalksTheComponents)
{
    CPath p = CPath::FromStoredText("C:\\a\\b");
    std::vector<std::pair<std::string, ERootType>> parts;
    // Each call takes one component off the front together with its separator, so the path shrinks
    // until it is empty and the loop ends.
    while (p.GetLength() > 0)
    {
        // This kind occurs in none of the expected parts, so a call that leaves it unwritten is
        // caught.
        ERootType kind = nsPath::ertServerOnly;
        std::string first = p.SplitRoot(&kind);
        parts.emplace_back(first, kind);
    }
    const std::vector<std::pair<std::string, ERootType>> expected = {
        {"C:\\", nsPath::ertDriveAbs}, {"a", nsPath::ertNone}, {"b", nsPath::ertNone}};
    EXPECT_EQ(parts, expected);

    // The loop above has emptied the path. Splitting it again returns an empty text and must leave
    // the caller's kind alone.
    ERootType untouched = nsPath::ertURL;
    EXPECT_EQ(p.SplitRoot(&untouched), "");
    EXPECT_EQ(untouched, nsPath::ertURL);

    // Only the server comes off a share path, leaving the share as the first component of the
    // rest. A single leading backslash is dropped rather than returned as a part of its own.
    CPath unc = CPath::FromStoredText("\\\\srv\\share\\dir");
    EXPECT_EQ(unc.SplitRoot(), "\\\\srv");
    EXPECT_EQ(unc.Text(), "share\\dir");
    CPath rooted = CPath::FromStoredText("\\tmp\\x");
    EXPECT_EQ(rooted.SplitRoot(), "tmp");
    EXPECT_EQ(rooted.Text(), "x");
}

TEST(CPathRoots, ShellRootDriveAndKindTests)
{
    struct Case
    {
        const char* path;
        const char* shellRoot;
        int drive;
        bool relative, root, unc, uncServer, uncServerShare, url, fileSpec;
    };
    // Drives count from 0, so C is 2 and z is 25, with -1 for none. Drive-relative z:x is not
    // relative here, whereas URLs are. A server alone and a server with its share are both roots,
    // but anything below them is not. A file spec is a bare name without separators or scheme.
    const Case cases[] = {
        {"C:\\a", "C:\\", 2, false, false, false, false, false, false, false},
        {"c:\\", "c:\\", 2, false, true, false, false, false, false, false},
        {"z:x", "z:", 25, false, false, false, false, false, false, false},
        {"\\", "\\", -1, false, true, false, false, false, false, false},
        {"/home", "/", -1, false, false, false, false, false, false, false},
        {"a\\b", "", -1, true, false, false, false, false, false, false},
        {"a.des", "", -1, true, false, false, false, false, false, true},
        {"\\\\srv", "\\\\srv", -1, false, true, true, true, false, false, false},
        {"\\\\srv\\share", "\\\\srv\\share", -1, false, true, true, false, true, false, false},
        {"\\\\srv\\share\\d", "\\\\srv\\share\\", -1, false, false, true, false, false, false, false},
        {"\\\\?\\D:\\x", "\\\\?\\D:\\", 3, false, false, false, false, false, false, false},
        {"\\\\?\\D:\\", "\\\\?\\D:\\", 3, false, true, false, false, false, false, false},
        {"\\\\?\\UNC\\srv\\s", "\\\\?\\", -1, false, false, true, false, false, false, false},
        {"file://x", "", -1, true, false, false, false, false, true, false},
        {"mailto:x", "", -1, true, false, false, false, false, true, false},
    };
    for (const Case& c : cases)
    {
        const CPath p = CPath::FromStoredText(c.path);
        EXPECT_EQ(p.ShellGetRoot(), c.shellRoot) << c.path;
        EXPECT_EQ(p.GetDriveNumber(), c.drive) << c.path;
        // The letter is always upper case, whatever the path holds: z gives 'A' + 25 = 'Z'.
        // Without a drive it is 0.
        EXPECT_EQ(p.GetDriveLetter(), c.drive < 0 ? 0 : 'A' + c.drive) << c.path;
        EXPECT_EQ(p.IsRelative(), c.relative) << c.path;
        EXPECT_EQ(p.IsRoot(), c.root) << c.path;
        EXPECT_EQ(p.IsUNC(), c.unc) << c.path;
        EXPECT_EQ(p.IsUNCServer(), c.uncServer) << c.path;
        EXPECT_EQ(p.IsUNCServerShare(), c.uncServerShare) << c.path;
        EXPECT_EQ(p.IsURL(), c.url) << c.path;
        EXPECT_EQ(p.IsFileSpec(), c.fileSpec) << c.path;
    }
}

TEST(CPathRelating, MakeRelativeAndAbsolute)
{
    CPath p = CPath::FromStoredText("C:\\Data\\x.des");
    // The base matches although its case differs, and the backslash after it goes too.
    EXPECT_TRUE(p.MakeRelative(CPath::FromStoredText("C:\\data")));
    EXPECT_EQ(p.Text(), "x.des");

    CPath same = CPath::FromStoredText("C:\\Data\\x.des");
    // A path is not made relative to itself: the call reports false and keeps the text, even with
    // the object passed as its own base.
    EXPECT_FALSE(same.MakeRelative(same));
    EXPECT_EQ(same.Text(), "C:\\Data\\x.des");
    // Sharing the letters C:\Data is not enough, the base must end at a component boundary.
    CPath sibling = CPath::FromStoredText("C:\\Database\\x.des");
    EXPECT_FALSE(sibling.MakeRelative(CPath::FromStoredText("C:\\Data")));
    // Slashes and backslashes compare as equal, and a base may end in a backslash.
    CPath slashed = CPath::FromStoredText("C:/Data/x.des");
    EXPECT_TRUE(slashed.MakeRelative(CPath::FromStoredText("C:\\DATA\\")));
    EXPECT_EQ(slashed.Text(), "x.des");

    CPath rel = CPath::FromStoredText("sub\\x.des");
    EXPECT_TRUE(rel.MakeAbsolute(CPath::FromStoredText("C:\\Data")));
    EXPECT_EQ(rel.Text(), "C:\\Data\\sub\\x.des");
    // An absolute path is refused and keeps its own drive.
    CPath abs = CPath::FromStoredText("D:\\x.des");
    EXPECT_FALSE(abs.MakeAbsolute(CPath::FromStoredText("C:\\Data")));
    EXPECT_EQ(abs.Text(), "D:\\x.des");
}

TEST(CPathRelating, RelativePathsBetweenPaths)
{
    struct Case
    {
        const char* from;
        bool fromIsDirectory;
        const char* to;
        const char* expected;
    };
    const Case cases[] = {
        {"C:\\a\\b.txt", false, "C:\\a\\c.txt", ".\\c.txt"},
        {"C:\\a", true, "C:\\a\\b\\c.txt", ".\\b\\c.txt"},
        {"C:\\a\\b", true, "C:\\x\\y.txt", "..\\..\\x\\y.txt"},
        {"C:\\A\\B\\", true, "c:\\a\\d.txt", "..\\d.txt"},
        {"C:\\a", true, "D:\\a\\b.txt", ""},
        {"C:\\a", true, "C:\\a", "."},
        {"a\\b", true, "a\\c.txt", "..\\c.txt"},
        {"..\\a", true, "b.txt", ""},
        {"\\\\srv\\share\\a", true, "\\\\srv\\share\\b\\c", "..\\b\\c"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CPath::FromStoredText(c.from).RelativePathTo(c.to, c.fromIsDirectory).Text(), c.expected)
            << c.from << " -> " << c.to;
    EXPECT_EQ(CPath("C:\\a").RelativePathTo(nullptr, true).Text(), "");
}

TEST(CPathRelating, CommonPrefixPrefixAndSameRoot)
{
    struct Case
    {
        const char* a;
        const char* b;
        const char* common;
        bool aIsPrefixOfB;
        bool sameRoot;
    };
    // The common part ends at a component boundary and takes its spelling from the first path. It
    // has no closing backslash unless it is just the root: C:\a and C:\ab leave C:\. Two relative
    // paths never count as having the same root here, even when they share a folder.
    const Case cases[] = {
        {"C:\\a\\b", "c:\\A\\c", "C:\\a", false, true},
        {"C:\\a", "C:\\a\\b", "C:\\a", true, true},
        {"C:\\a\\", "C:\\a\\b", "C:\\a", true, true},
        {"C:\\a", "C:\\ab", "C:\\", false, true},
        {"C:\\a", "D:\\a", "", false, false},
        {"a\\b", "a\\c", "a", false, false},
        {"a", "b", "", false, false},
        {"\\\\srv\\share\\x", "\\\\SRV\\share\\y", "\\\\srv\\share\\", false, true},
    };
    for (const Case& c : cases)
    {
        const CPath a = CPath::FromStoredText(c.a);
        EXPECT_EQ(a.GetCommonPrefix(c.b).Text(), c.common) << c.a << " & " << c.b;
        EXPECT_EQ(a.IsPrefix(c.b), c.aIsPrefixOfB) << c.a << " & " << c.b;
        EXPECT_EQ(a.IsSameRoot(c.b), c.sameRoot) << c.a << " & " << c.b;
    }
}

TEST(CPathRelating, MatchSpec)
{
    // The string must outlive the table, which keeps only its character pointer.
    const std::string longName(200, 'a');
    struct Case
    {
        const char* path;
        const char* spec;
        bool matches;
    };
    // A spec is a list split at semicolons, with blanks around each pattern and case ignored.
    // Patterns apply to the whole path, so b.txt does not match C:\a\b.txt, while *.txt does
    // because the star also covers backslashes. *.* accepts a name without a dot. The last row
    // cannot match, and a matcher that retries every star position would take extremely long to
    // find that out.
    const Case cases[] = {
        {"C:\\a\\b.TXT", "*.txt", true},
        {"C:\\a\\b.txt", "*.des;*.txt", true},
        {"C:\\a\\b.txt", "*.des; *.TXT ", true},
        {"C:\\a\\b.txt", "*.des", false},
        {"b.txt", "?.txt", true},
        {"bb.txt", "?.txt", false},
        {"noext", "*.*", true},
        {"b.txt", "b.txt", true},
        {"C:\\a\\b.txt", "b.txt", false},
        {"b.txt", "", false},
        {longName.c_str(), "*a*a*a*a*a*a*a*a*a*a*b", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CPath::FromStoredText(c.path).MatchSpec(c.spec), c.matches) << c.path << " ~ " << c.spec;
}

TEST(CPathRelating, ContentTypeComesFromTheExtension)
{
    EXPECT_TRUE(CPath::FromStoredText("C:\\a\\b.png").IsContentType("image/png"));
    EXPECT_TRUE(CPath::FromStoredText("C:\\a\\b.PNG").IsContentType("IMAGE/PNG"));
    EXPECT_FALSE(CPath::FromStoredText("C:\\a\\b.png").IsContentType("image/jpeg"));
    // Without an extension no type matches, not even the general binary one.
    EXPECT_FALSE(CPath::FromStoredText("C:\\a\\b").IsContentType("application/octet-stream"));
    EXPECT_FALSE(CPath::FromStoredText("C:\\a\\b.png").IsContentType(nullptr));
}

TEST(CPathEnvironment, UnexpandRoot)
{
    ScopedEnv profile("USERPROFILE", "C:\\Users\\Al");
    // The value is compared by characters, not components. C:\Users\Al is replaced inside
    // C:\Users\Alice, leaving "ice" behind the variable, and expanding it gives the same path
    // again.
    CPath p = CPath::FromStoredText("C:\\Users\\Alice\\x");
    EXPECT_TRUE(p.EnvUnexpandRoot("USERPROFILE"));
    EXPECT_EQ(p.Text(), "%USERPROFILE%ice\\x");

    // An empty value would match the start of any path, so it is refused just like an unset
    // variable.
    ScopedEnv empty("JOV_EMPTY", "");
    ScopedEnv unset("JOV_UNSET", nullptr);
    CPath q = CPath::FromStoredText("C:\\x");
    EXPECT_FALSE(q.EnvUnexpandRoot("JOV_EMPTY"));
    EXPECT_FALSE(q.EnvUnexpandRoot("JOV_UNSET"));
    // A path shorter than the value cannot start with it.
    EXPECT_FALSE(CPath::FromStoredText("C:\\Us").EnvUnexpandRoot("USERPROFILE"));
    EXPECT_EQ(q.Text(), "C:\\x");

    // A native value of this machine matches the path text it would give.
    ScopedEnv native("JOV_NATIVE_ROOT", "/home/al");
    // FromNative stores \home\al\x.des, so the variable's slashes have to be turned the same way
    // before the two can match.
    CPath n = CPath::FromNative("/home/al/x.des");
    EXPECT_TRUE(n.EnvUnexpandRoot("JOV_NATIVE_ROOT"));
    EXPECT_EQ(n.Text(), "%JOV_NATIVE_ROOT%\\x.des");
}

TEST(CPathEnvironment, DefaultRootsAreTriedInOrder)
{
    // These three values nest: the roaming folder lies in the profile, which lies on the system
    // drive. A path in the innermost would match all of them, so the most specific has to be tried
    // first.
    ScopedEnv appData("APPDATA", "C:\\Users\\Al\\AppData\\Roaming");
    ScopedEnv profile("USERPROFILE", "C:\\Users\\Al");
    // The remaining variables are given null so that the values of the machine running the test
    // cannot match first.
    ScopedEnv all("ALLUSERSPROFILE", nullptr);
    ScopedEnv programs("ProgramFiles", nullptr);
    ScopedEnv systemRoot("SystemRoot", nullptr);
    ScopedEnv winDir("WinDir", nullptr);
    ScopedEnv systemDrive("SystemDrive", "C:");

    CPath inAppData = CPath::FromStoredText("C:\\Users\\Al\\AppData\\Roaming\\Jov\\x.xml");
    EXPECT_TRUE(inAppData.EnvUnexpandDefaultRoots());
    EXPECT_EQ(inAppData.Text(), "%APPDATA%\\Jov\\x.xml");
    CPath inProfile = CPath::FromStoredText("C:\\Users\\Al\\x.xml");
    EXPECT_TRUE(inProfile.EnvUnexpandDefaultRoots());
    EXPECT_EQ(inProfile.Text(), "%USERPROFILE%\\x.xml");
    CPath onDrive = CPath::FromStoredText("C:\\Other\\x.xml");
    EXPECT_TRUE(onDrive.EnvUnexpandDefaultRoots());
    // Only C: is replaced, so the backslash after it stays in the path.
    EXPECT_EQ(onDrive.Text(), "%SystemDrive%\\Other\\x.xml");
    CPath elsewhere = CPath::FromStoredText("D:\\x.xml");
    EXPECT_FALSE(elsewhere.EnvUnexpandDefaultRoots());
    EXPECT_EQ(elsewhere.Text(), "D:\\x.xml");

    // What was unexpanded comes back with the default cleaning.
    EXPECT_EQ(CPath(inAppData.Text()).Text(), "C:\\Users\\Al\\AppData\\Roaming\\Jov\\x.xml");
}
