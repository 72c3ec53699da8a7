#include <Geometry/FlatArithmetic.h>

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <locale>
#include <string>

namespace
{
struct Case
{
    const char* expression;
    float result;
    const char* rewritten; // what is left in the expression
    const char* lastOperator;
};

// Worked cases: computed in double precision, the value kept as a float and printed with six
// decimals once an operation was evaluated.
const Case kCases[] = {
    {"2+3*4", 14.0f, "14.000000", "+"},
    {"10-4-3", 3.0f, "3.000000", "-"},
    {"8/2/2", 2.0f, "2.000000", "/"},
    {"-3*2", -6.0f, "-6.000000", "*"},
    {"2*-2.000000+1", -3.0f, "-3.000000", "+"},
    {"1/3*3", 1.0f, "1.000000", "*"}, // no step is rounded to six decimals
    {"0.0000004*1000000", 0.4f, "0.400000", "*"},
    {"1e-3", 0.001f, "1e-3", ""}, // the exponent's sign belongs to the number
    {"1e3", 1000.0f, "1e3", ""},
    {"  7", 7.0f, "7", ""},
    {"-5", -5.0f, "-5", ""},
    {"abc", 0.0f, "abc", ""},
    {"   ", 0.0f, "", ""},
    {"2.5*4-1/4", 9.75f, "9.750000", "-"},
    {"1-2*3", -5.0f, "-5.000000", "-"},
    {"-5-3", -8.0f, "-8.000000", "-"},
    {"--3*2", 6.0f, "6.000000", "*"},
    {"-+3*2", -6.0f, "-6.000000", "*"},
    {"--5", 5.0f, "--5", ""},
    {"2+abc", 0.0f, "2+abc", ""}, // no expression: 0, and the text stays
    {"0.1+0.2", 0.3f, "0.300000", "+"},
    {"1/0", std::numeric_limits<float>::infinity(), "inf", "/"},
    {"-1/0", -std::numeric_limits<float>::infinity(), "-inf", "/"},
    {"2-1/0", -std::numeric_limits<float>::infinity(), "-inf", "-"},
    {"1/0*0+1", std::numeric_limits<float>::quiet_NaN(), "nan", "+"},
    {"0/0", std::numeric_limits<float>::quiet_NaN(), "nan", "/"},
    {"1/0-1/0", std::numeric_limits<float>::quiet_NaN(), "nan", "-"},
    {"1e30*1e30", std::numeric_limits<float>::infinity(), "inf", "*"},
};

void ExpectCases()
{
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.expression);
        std::string expression = c.expression;
        float result = 12345.0f;
        std::string op;
        EXPECT_EQ(EvalFlatArithmetic(expression, result, op), 1);
        if (std::isnan(c.result))
            EXPECT_TRUE(std::isnan(result)) << result;
        else
            EXPECT_EQ(result, c.result);
        EXPECT_EQ(expression, c.rewritten);
        EXPECT_EQ(op, c.lastOperator);
    }
    std::string empty;
    float result = 42.0f;
    std::string op = "x";
    EXPECT_EQ(EvalFlatArithmetic(empty, result, op), 0);
    EXPECT_EQ(result, 42.0f) << "an empty expression leaves the result";
    EXPECT_EQ(op, "x");
}
} // namespace

TEST(FlatArithmetic, EvaluatesByRewritingTheExpression) { ExpectCases(); }

TEST(FlatArithmetic, NumbersAreTheSameUnderACommaLocale)
{
    // scripts/setup installs every locale; a decimal comma must change nothing.
    const std::locale saved = std::locale::global(std::locale("fr_FR.UTF-8"));
    ASSERT_NE(std::setlocale(LC_ALL, "fr_FR.UTF-8"), nullptr);
    ExpectCases();
    std::locale::global(saved);
    std::setlocale(LC_ALL, "C");
}
