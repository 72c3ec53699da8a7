/*
 * Pins down how CConv converts between text and numbers: lenient parsing, six decimals on output,
 * and a decimal point whatever the locale.
 */
#include <JovMFCUtilities/CConv.h>

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>

TEST(CConv, TextToNumbers)
{
    // Leading blanks and a sign are accepted and text after the digits is ignored, but a blank
    // after the sign gives 0. Values out of range stop at the limits of int.
    const std::pair<const char*, int> ints[] = {{"12abc", 12},
                                                {"abc", 0},
                                                {"-7", -7},
                                                {"  +42 ", 42},
                                                {"", 0},
                                                {"- 3", 0},
                                                {"99999999999", 2147483647},
                                                {"-99999999999", -2147483647 - 1}};
    for (const auto& c : ints)
        EXPECT_EQ(CConv::CString2Int(c.first), c.second) << c.first;

    // Parsing ends at the comma, so "3,5" is 3.
    const std::pair<const char*, double> doubles[] = {
        {"2.5e3", 2500.0}, {"abc", 0.0}, {" -1.25x", -1.25}, {"", 0.0}, {"3,5", 3.0}};
    for (const auto& c : doubles)
        EXPECT_DOUBLE_EQ(CConv::CString2Double(c.first), c.second) << c.first;
    EXPECT_TRUE(std::isinf(CConv::CString2Double("1e999")));
}

TEST(CConv, NumbersToText)
{
    EXPECT_EQ(CConv::Int2CString(-7), "-7");
    EXPECT_EQ(CConv::Int2CString(0), "0");
    EXPECT_EQ(CConv::Double2CString(1.5), "1.500000");
    // Rounds to zero at six decimals, yet the sign stays.
    EXPECT_EQ(CConv::Double2CString(-0.0000004), "-0.000000");
    EXPECT_EQ(CConv::Double2CString(1e20), "100000000000000000000.000000");
    // 309 digits before the point, then the point and six decimals.
    EXPECT_EQ(CConv::Double2CString(1.7976931348623157e308).size(), 309u + 7u);
}

TEST(CConv, DecimalPointDoesNotFollowTheLocale)
{
    // Copied into a string, because a later setlocale call may overwrite the text behind the
    // returned pointer.
    const std::string old = std::setlocale(LC_NUMERIC, nullptr);
    // A missing locale is a machine without scripts/setup, never a pass.
    ASSERT_TRUE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8") || std::setlocale(LC_NUMERIC, "fr_FR.UTF-8"))
        << "no German or French locale: scripts/setup installs locales-all";
    EXPECT_EQ(CConv::Double2CString(1.5), "1.500000");
    EXPECT_DOUBLE_EQ(CConv::CString2Double("2.5"), 2.5);
    std::setlocale(LC_NUMERIC, old.c_str());
}
