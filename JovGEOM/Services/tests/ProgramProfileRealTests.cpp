/*
 * Checks how numbers are read from the start of a text and written with a fixed count of decimals.
 */
#include <Services/ProgramProfile.h>

#include <gtest/gtest.h>

#include <string>

TEST(ProgramProfileReals, ReadTheLeadingNumberOnly)
{
    struct Case
    {
        const char* text;
        double value;
    };
    // Reading stops at the first character that does not fit, so 4,5 gives 4; inf, nan and the
    // overflowing 1e999 give 0.
    const Case cases[] = {{"5.0", 5.0},    {" 2.75mm", 2.75}, {"+3", 3.0},    {"-0.5", -0.5}, {".25", 0.25},
                          {"1e3", 1000.0}, {"4,5", 4.0},      {"", 0.0},      {"mm", 0.0},    {"-", 0.0},
                          {"inf", 0.0},    {"nan", 0.0},      {"1e999", 0.0}, {"\t7", 7.0},   {"- 1", 0.0}};
    for (const Case& c : cases)
        EXPECT_EQ(ParseLeadingReal(c.text), c.value) << '"' << c.text << '"';
}

TEST(ProgramProfileReals, FormatWithTheDecimalsAsked)
{
    EXPECT_EQ(FormatFixed(1.5, 2), "1.50");
    EXPECT_EQ(FormatFixed(2.25, 1), "2.2"); // the binary value's own rounding, as printf
    EXPECT_EQ(FormatFixed(-0.04, 1), "-0.0");
    EXPECT_EQ(FormatFixed(3.0, 0), "3");
}
