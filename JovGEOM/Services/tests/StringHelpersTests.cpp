/*
 * Checks the string helpers with tables in which one row goes through several functions, so that
 * they must agree on the same input. The caller names the blanks to trim, letter case is folded
 * for ASCII only, and an extension is sought in the file name after the last separator of either
 * kind.
 */
#include <Services/StringHelpers.h>

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace
{
using strings::LeadingDot;

TEST(StringHelpers, EachBlankSetTrimsOnlyItsOwnCharacters)
{
    struct Case
    {
        std::string_view text;
        std::string_view blanks;
        std::string_view trimmed;
        std::string_view trimmedEnd;
        bool emptyOrOnly;
    };
    // Sets are also tried on characters they lack, which must stop the trimming: with kSpaces, a
    // space and a tab trim to the tab, and TrimEnd removes nothing because the tab comes last.
    const Case cases[] = {
        {"", strings::kWhiteSpace, "", "", true},
        {" \t\n\v\f\r", strings::kWhiteSpace, "", "", true},
        {"\t a b \r\n", strings::kWhiteSpace, "a b", "\t a b", false},
        {"  a b  ", strings::kSpaces, "a b", "  a b", false},
        {"   ", strings::kSpaces, "", "", true},
        {"\t a \t", strings::kSpaces, "\t a \t", "\t a \t", false},
        {" \t", strings::kSpaces, "\t", " \t", false},
        {"\t 12 \t", strings::kSpacesAndTabs, "12", "\t 12", false},
        {" 12\r", strings::kSpacesAndTabs, "12\r", " 12\r", false},
        {" LAYER\t\r", strings::kSpacesTabsAndReturns, "LAYER", " LAYER", false},
        {" LAYER\n", strings::kSpacesTabsAndReturns, "LAYER\n", " LAYER\n", false},
        {"\tC7 \r\n", strings::kSpacesTabsAndLineEnds, "C7", "\tC7", false},
        {"C7\f", strings::kSpacesTabsAndLineEnds, "C7\f", "C7\f", false},
        {" Menu \n \n", strings::kSpacesAndNewlines, "Menu", " Menu", false},
        {"Menu\t", strings::kSpacesAndNewlines, "Menu\t", "Menu\t", false},
        // A byte of a multi-byte character is never blank.
        {" \xC3\xA9 ", strings::kWhiteSpace, "\xC3\xA9", " \xC3\xA9", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << '"' << c.text << "\" of \"" << c.blanks << '"');
        EXPECT_EQ(strings::Trim(c.text, c.blanks), c.trimmed);
        EXPECT_EQ(strings::TrimEnd(c.text, c.blanks), c.trimmedEnd);
        EXPECT_EQ(strings::IsEmptyOrOnly(c.text, c.blanks), c.emptyOrOnly);
    }
}

TEST(StringHelpers, CaseFoldsAsciiLettersOnly)
{
    struct Case
    {
        std::string_view text;
        std::string_view upper;
        std::string_view lower;
    };
    // The characters @ [ ` and { lie just outside A to Z and a to z in ASCII, so a range one too
    // wide would change them.
    const Case cases[] = {
        {"", "", ""},
        {"box.des", "BOX.DES", "box.des"},
        {"Mixed Case 42_@[`{", "MIXED CASE 42_@[`{", "mixed case 42_@[`{"},
        // UTF-8 "é" and Latin-1 "é" stay as they are, whatever the locale.
        {"caf\xC3\xA9", "CAF\xC3\xA9", "caf\xC3\xA9"},
        {"\xE9t\xC9", "\xE9T\xC9", "\xE9t\xC9"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(strings::UpperAscii(c.text), c.upper);
        EXPECT_EQ(strings::LowerAscii(c.text), c.lower);
    }
}

TEST(StringHelpers, ComparesIgnoringAsciiCase)
{
    struct Case
    {
        std::string_view a;
        std::string_view b;
        bool equal;
        // Says whether a ends with b. An ending longer than the text, such as DES against ES,
        // never matches, while an empty one matches the empty text.
        bool endsWith;
    };
    // In UTF-8, é and É differ in their second byte, A9 against 89, so ASCII folding leaves them
    // unequal.
    const Case cases[] = {
        {"", "", true, true},
        {"box.DES", "BOX.des", true, true},
        {"/tmp/box.Des", "DES", false, true},
        {"/tmp/box.Dex", "DES", false, false},
        {"ES", "DES", false, false},
        {"caf\xC3\xA9", "CAF\xC3\x89", false, false},
        {"abc", "abd", false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.a << " ~ " << c.b);
        EXPECT_EQ(strings::EqualsNoCase(c.a, c.b), c.equal);
        // Equality must not depend on the order of its arguments; the ending test has a direction
        // and is run one way only.
        EXPECT_EQ(strings::EqualsNoCase(c.b, c.a), c.equal);
        EXPECT_EQ(strings::EndsWithNoCase(c.a, c.b), c.endsWith);
    }
}

TEST(StringHelpers, ExtensionsAreOfTheFileNameAndALeadingDotCountsAsAsked)
{
    constexpr std::size_t none = std::string_view::npos;
    struct Case
    {
        std::string_view path;
        // Positions count from the start of the whole path, not of the file name: the dot of
        // /pictures/.png is at 10.
        std::size_t dotStartsExtension;
        std::size_t dotPartOfName;
        std::string_view upperStartsExtension;
    };
    // A closing dot is found although its extension is empty: box. gives 3. In /a/.. the last dot
    // is the second character of the name, so it counts in both modes, whereas the dot of .png
    // counts only with StartsExtension.
    const Case cases[] = {
        {"", none, none, ""},
        {"box", none, none, ""},
        {"box.dxf", 3, 3, "DXF"},
        {"/home/a.b/box.tar.gz", 17, 17, "GZ"},
        {"/home/a.b/box", none, none, ""},
        {"C:\\a.b\\box", none, none, ""},
        {"C:\\drawings\\box.Des", 15, 15, "DES"},
        {"box.", 3, 3, ""},
        {".png", 0, none, "PNG"},
        {"/pictures/.png", 10, none, "PNG"},
        {"folder\\.profile", 7, none, "PROFILE"},
        {"/a/..", 4, 4, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(strings::ExtensionDot(c.path, LeadingDot::StartsExtension), c.dotStartsExtension);
        EXPECT_EQ(strings::ExtensionDot(c.path, LeadingDot::PartOfName), c.dotPartOfName);
        EXPECT_EQ(strings::UpperExtension(c.path, LeadingDot::StartsExtension), c.upperStartsExtension);
        // Where the leading dot belongs to the name there is no extension; otherwise both modes
        // give the same one, so the table needs no separate column.
        EXPECT_EQ(strings::UpperExtension(c.path, LeadingDot::PartOfName),
                  c.dotPartOfName == none ? std::string() : c.upperStartsExtension);
    }
}
} // namespace
