// The number forms of the task file, written and read whatever the process's locale.
#include <JovMaterialReplacer/MaterialTaskText.h>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <string>
#include <vector>

using namespace MaterialTask;

namespace
{
// Runs the checks under a German numeric locale (a comma as decimal sign), as a user's shell has it.
class GermanLocale : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // setlocale returns null and changes nothing when the locale is not installed. The fatal
        // check then skips the test body, which would otherwise pass under the "C" locale without
        // testing anything.
        const char* set = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
        ASSERT_NE(set, nullptr) << "the de_DE.UTF-8 locale is missing (scripts/setup installs locales-all)";
        // Makes sure that the comma is really in force before a test relies on it.
        ASSERT_EQ(std::string(std::localeconv()->decimal_point), ",");
    }
    // The locale belongs to the whole process, so it is set back to "C", the one a program starts
    // with, for the tests that run after this one.
    void TearDown() override { std::setlocale(LC_NUMERIC, "C"); }
};
} // namespace

TEST_F(GermanLocale, NumbersAreWrittenInTheDefaultStreamForm)
{
    const float colour[4] = {0.5f, 0.25f, 1.f, 1.f};
    EXPECT_EQ(ColorToString(colour), "0.5 0.25 1 1");
    // Six significant digits, so 1/3 becomes 0.333333 and does not read back as the same float.
    // Very small values take an exponent.
    const float small[4] = {1.f / 3.f, 1e-7f, 0.f, -2.5f};
    EXPECT_EQ(ColorToString(small), "0.333333 1e-07 0 -2.5");
    // 0.1234567 is rounded to six digits. 1234567 has seven before the point, so it changes to the
    // exponent form.
    const struct
    {
        double value;
        const char* text;
    } rows[] = {{90, "90"}, {0.1234567, "0.123457"}, {-0.5, "-0.5"}, {1234567, "1.23457e+06"}, {0, "0"}};
    for (const auto& row : rows)
        EXPECT_EQ(FormatReal(row.value), row.text) << row.value;
    EXPECT_EQ(FormatPair(12.5, -3.0), "12.5 -3");
    // Whole numbers keep all their digits; as a real, the second would come out as 4.29497e+09.
    EXPECT_EQ(FormatPair(512u, 4294967295u), "512 4294967295");
}

TEST_F(GermanLocale, ListsAreReadOnlyWhenTheyHaveEnoughParts)
{
    // Every single blank separates two parts. " 1 2 3" therefore has four, the first of them empty
    // and read as 0, and is accepted, while "1 0 0" has three and is refused.
    const struct
    {
        const char* text;
        bool read;
        std::vector<float> values; // what four floats that start as 9 become
    } rows[] = {
        {"0.5 0.25 1 1", true, {0.5f, 0.25f, 1.f, 1.f}},
        {"1 0 0 1 0", true, {1.f, 0.f, 0.f, 1.f}},     // five numbers: the first four count
        {"1 0 0", false, {9.f, 9.f, 9.f, 9.f}},        // three numbers: the colour stays
        {"1  0 0", true, {1.f, 0.f, 0.f, 0.f}},        // two blanks make an empty part, read as 0
        {"1 0,5 x 2e-1", true, {1.f, 0.f, 0.f, 0.2f}}, // a comma ends the number, text is 0
        {"", false, {9.f, 9.f, 9.f, 9.f}},
        {" 1 2 3", true, {0.f, 1.f, 2.f, 3.f}},
    };
    for (const auto& row : rows)
    {
        // The nines show whether a refused list touched the target: it must be left whole, not
        // partly filled.
        float values[4] = {9.f, 9.f, 9.f, 9.f};
        EXPECT_EQ(ReadFloats(row.text, 4, values), row.read) << row.text;
        EXPECT_EQ(std::vector<float>(values, values + 4), row.values) << row.text;
    }
    int32_t pixels[2] = {7, 7};
    EXPECT_FALSE(ReadInts("512", 2, pixels));
    EXPECT_EQ(pixels[0], 7);
    int32_t three[3] = {0, 0, 0};
    // A plus sign is accepted, text after the digits is dropped, and a number too large for 32
    // bits stops at the maximum instead of wrapping.
    EXPECT_TRUE(ReadInts("512 +64x 99999999999", 3, three));
    EXPECT_EQ(three[0], 512);
    EXPECT_EQ(three[1], 64);
    EXPECT_EQ(three[2], INT32_MAX);
    EXPECT_DOUBLE_EQ(LeadingReal("0.123457"), 0.123457);
    EXPECT_DOUBLE_EQ(LeadingReal("abc"), 0.0);
}

TEST(MaterialTaskText, WordsAndNames)
{
    // Case is ignored, but the whole word counts: a trailing blank or a mere beginning does not
    // match.
    EXPECT_TRUE(SameWord("diffuse", "DIFFUSE"));
    EXPECT_TRUE(SameWord("TRUE", "true"));
    EXPECT_FALSE(SameWord("diffuse ", "DIFFUSE"));
    EXPECT_FALSE(SameWord("diff", "DIFFUSE"));
    EXPECT_FALSE(SameWord("", "true"));

    // Only the exact names "." and ".." are refused for their dots, so "..png" passes. A backslash
    // is refused like a slash, although Linux allows it in a name.
    const struct
    {
        const char* name;
        bool plain;
    } names[] = {{"a.png", true},     {"..png", true}, {"", false},     {".", false},          {"..", false},
                 {"../x.png", false}, {"a/b", false},  {"a\\b", false}, {"/etc/passwd", false}};
    for (const auto& row : names)
        EXPECT_EQ(IsPlainFileName(row.name), row.plain) << row.name;

    // Hexadecimal groups of 8, 4, 4, 4 and 12 digits in either case, joined by dashes, then .png,
    // .jpg or .bmp and nothing more. The false rows each break one part of this, such as "x" for a
    // dash or "g" for a digit.
    const struct
    {
        const char* name;
        bool collected;
    } images[] = {
        {"0f8fad5b-d9cb-469f-a165-70867728950e.png", true},      {"0F8FAD5B-D9CB-469F-A165-70867728950E.jpg", true},
        {"0f8fad5b-d9cb-469f-a165-70867728950e.bmp", true},      {"0f8fad5b-d9cb-469f-a165-70867728950e.gif", false},
        {"0f8fad5b-d9cb-469f-a165-70867728950e.png.txt", false}, {"0f8fad5b-d9cb-469f-a165-70867728950e", false},
        {"0f8fad5bxd9cb-469f-a165-70867728950e.png", false},     {"notes.png", false},
        {"0f8fad5b-d9cb-469f-a165-70867728950g.png", false}};
    for (const auto& row : images)
        EXPECT_EQ(IsCollectedImageName(row.name), row.collected) << row.name;
}
