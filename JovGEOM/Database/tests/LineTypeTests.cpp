/*
 * Checks the two lookups for line types: from a name to its code, and from a code to its text in
 * the program's language.
 */
#include <Output/LineType.h>
#include <Services/LanguageLibrary.h>

#include <gtest/gtest.h>

namespace
{
TEST(LineType, NamesAreLookedUpExactly)
{
    // Case, surrounding blanks and hyphen against underscore all count; a name that differs in one
    // of these gives 0, as the empty name does.
    const struct
    {
        const char* name;
        LineType code;
    } cases[] = {
        {"CUT", 1},
        {"PERFO-CREASE", 2},
        {"CONSTRUCTION", 3},
        {"PERFO", 4},
        {"HALF-CUT", 5},
        {"CREASE", 6},
        {"AXIS", 7},
        {"DIMENSION", 8},
        {"REVERSED-CREASE", 9},
        {"ANTI-CUT", 10},
        {"STRIPPING", 11},
        {"TEXT", 12},
        {"AREA", 13},
        {"ORIGIN", 14},
        {"GRID", 15},
        {"BRIDGES", 16},
        {"cut", 0},
        {"CUT ", 0},
        {" CUT", 0},
        {"", 0},
        {"Crease", 0},
        {"PERFO_CREASE", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LineTypeFromName(c.name), c.code) << '"' << c.name << '"';
}

TEST(LineType, TextsComeFromTheLanguageStrings)
{
    const struct
    {
        LineType code;
        int number;
    } cases[] = {{0, 292}, {1, 292}, {2, 293}, {3, 294},  {4, 295},  {5, 296},  {6, 297},
                 {7, 298}, {8, 299}, {9, 317}, {10, 318}, {11, 320}, {12, 321}, {13, 319}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(LineTypeText(c.code), LanguageLibrary::GetText(c.number)) << int(c.code);
        // Without this check the comparison above would also pass on two empty texts.
        EXPECT_FALSE(LineTypeText(c.code).empty()) << int(c.code);
    }
    EXPECT_EQ(LineTypeText(0), LineTypeText(1));
    EXPECT_NE(LineTypeText(11), LineTypeText(13));
    // Codes 14 to 16 have names but no text, so they give an empty string just as the unknown
    // codes after them do.
    for (LineType code : {14, 15, 16, 17, 200, 255})
        EXPECT_EQ(LineTypeText(code), "") << int(code);
}
} // namespace
