/*
 * Checks the evaluator of arithmetic text, in its floating-point and integer forms, by value and
 * by refusal. One table of texts and results goes through a shared helper twice, first under the
 * locale in force and then under a German one, so both runs must give identical numbers. Separate
 * tests cover integer conversion, very deep nesting and long runs of signs. The last test has
 * Python evaluate a similar list of texts in a child process and compares the answers one by one.
 */
#include <Geometry/ArithmeticString.h>

#include <TestSupport/RunProcess.h>

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

namespace
{
struct Case
{
    const char* text;
    bool valid;
    float value; // 0 when not valid
};

const Case kCases[] = {
    {"", true, 0.0f},
    {"   ", true, 0.0f},
    {"2*(3+4)", true, 14.0f},
    {"((2))", true, 2.0f},
    {"1 000 + 1", true, 1001.0f},
    {"(1/3)*3", true, 1.0f}, // no group is rounded to six decimals on the way
    {"0.0000004*1000000", true, 0.4f},
    {"-(2)", true, -2.0f},
    {"2-3-4", true, -5.0f},
    {"2+3*4-6/2", true, 11.0f},
    {"8/2/2", true, 2.0f},
    {"2*-3", true, -6.0f},
    {"--5", true, 5.0f},
    {"-(-(1+2)*2)", true, 6.0f},
    {"1e-3*2", true, 0.002f},
    {".5+1.", true, 1.5f},
    {"(1+2)*2.6", true, 7.8f},
    {"()", false, 0.0f},
    {"(1+2", false, 0.0f},
    {"1+2)", false, 0.0f},
    {")(", false, 0.0f},
    {"abc", false, 0.0f},
    {"12abc", false, 0.0f},
    {"2+", false, 0.0f},
    {"*2", false, 0.0f},
    {"1/0", false, 0.0f},
    {"1/(2-2)", false, 0.0f},
    {"1e30*1e30", false, 0.0f}, // beyond single precision
};

void ExpectCases()
{
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.text);
        // Starts at 99 so that a refused text passes only if the evaluator itself writes 0 to the
        // output.
        double value = 99.0;
        EXPECT_EQ(TryEvalArithmeticString(c.text, value), c.valid);
        // The comparison is exact, so the result must already be rounded to single precision: for
        // "(1+2)*2.6" the double nearest 7.8 would fail, while 7.8f widened to double passes.
        EXPECT_EQ(value, static_cast<double>(c.value));
        EXPECT_EQ(EvalArithmeticString(c.text), static_cast<double>(c.value));
    }
}
} // namespace

TEST(ArithmeticString, EvaluatesTheTableInDoublePrecision) { ExpectCases(); }

TEST(ArithmeticString, ReadsTheSameUnderAGermanLocale)
{
    // German uses a comma as decimal separator, so number reading that follows the locale would
    // stop at the point in "2.6". Both the C locale and the C++ global locale are switched, since
    // either could influence parsing.
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "scripts/setup installs every locale";
    const std::locale saved = std::locale::global(std::locale("de_DE.UTF-8"));
    ExpectCases();
    std::locale::global(saved);
    std::setlocale(LC_ALL, "C");
}

// Truncation differs from flooring for negatives: -7.9 gives -7, not -8. A value outside the
// 32-bit range, such as 3e9 against a maximum of 2147483647, is refused and yields 0 instead of
// wrapping.
TEST(ArithmeticString, IntegersTruncateTowardZero)
{
    const struct
    {
        const char* text;
        bool valid;
        int32_t value;
    } cases[] = {
        {"7.9", true, 7},  {"-7.9", true, -7}, {"7*3", true, 21}, {"(1+2)*2.6", true, 7}, {"", true, 0},
        {"3e9", false, 0}, {"-3e9", false, 0}, {"1/0", false, 0}, {"x", false, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        int32_t value = 99;
        EXPECT_EQ(TryEvalArithmeticStringInt(c.text, value), c.valid);
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(EvalArithmeticStringInt(c.text), c.value);
    }
}

TEST(ArithmeticString, DeepNestingIsRefusedNotOverflowed)
{
    const std::string deep = std::string(100000, '(') + "1" + std::string(100000, ')');
    double value = 1.0;
    EXPECT_FALSE(TryEvalArithmeticString(deep, value));
    const std::string fine = std::string(50, '(') + "1" + std::string(50, ')');
    EXPECT_TRUE(TryEvalArithmeticString(fine, value));
    EXPECT_EQ(value, 1.0);
    // A run of signs is not held to the nesting limit: 100001 minus signs are accepted, and their
    // odd number leaves -1.
    const std::string signs = std::string(100001, '-') + "1";
    EXPECT_TRUE(TryEvalArithmeticString(signs, value));
    EXPECT_EQ(value, -1.0);
}

// Python evaluates the same texts (blanks removed, as the program removes them): its value in
// single precision, or "error" when it raises or gives something that is no number.
TEST(ArithmeticString, AgreesWithPython)
{
    // Only texts on which both evaluators agree belong here. Blank text is 0 for the program but a
    // syntax error in Python, and 1e30*1e30 is refused here but is an ordinary double there.
    const std::vector<std::string> texts = {
        "2*(3+4)",
        "((2))",
        "1 000 + 1",
        "(1/3)*3",
        "0.0000004*1000000",
        "-(2)",
        "2-3-4",
        "2+3*4-6/2",
        "8/2/2",
        "2*-3",
        "--5",
        "-(-(1+2)*2)",
        "1e-3*2",
        ".5+1.",
        "(1+2)*2.6",
        "1/3+1/7-2/9",
        "()",
        "(1+2",
        "1+2)",
        "abc",
        "2+",
        "*2",
        "1/0",
        "1/(2-2)",
        "-1.5*-(2.25-(0.5/4))",
        "10/4*3-2*-1.25",
    };
    std::ostringstream script;
    // Without builtins a name such as abc raises, and "()" evaluates to an empty tuple, which the
    // isinstance test turns into "error".
    script << "import sys\n"
              "for t in sys.argv[1:]:\n"
              "    try:\n"
              "        v = eval(t.replace(' ', ''), {'__builtins__': {}})\n"
              "        print(repr(float(v)) if isinstance(v, (int, float)) else 'error')\n"
              "    except Exception:\n"
              "        print('error')\n";
    // The texts follow the -c script, so Python passes "--5" or "-(2)" on in sys.argv instead of
    // reading them as its own options.
    std::vector<std::string> argv{TestSupport::Python3(), "-c", script.str()};
    argv.insert(argv.end(), texts.begin(), texts.end());
    std::string output;
    ASSERT_EQ(TestSupport::RunProcess(argv, output), 0) << output;
    std::istringstream lines(output);
    for (const std::string& text : texts)
    {
        SCOPED_TRACE(text);
        std::string line;
        ASSERT_TRUE(std::getline(lines, line));
        double value = 0.0;
        const bool valid = TryEvalArithmeticString(text, value);
        if (line == "error")
        {
            EXPECT_FALSE(valid);
        }
        else
        {
            EXPECT_TRUE(valid);
            // Python computes in double precision, so its value is narrowed to float before the
            // exact comparison. std::stod follows the C locale and needs the point as separator,
            // which is why the German test must put "C" back.
            EXPECT_EQ(value, static_cast<double>(static_cast<float>(std::stod(line))));
        }
    }
}
