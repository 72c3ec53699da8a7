/*
 * Reads formula statements into a FormulaContext and checks the values, refusals and free names
 * that come out. Read parses a text and keeps any assignment in the context; an Evaluator then
 * computes LastExpression, taking names that no formula assigns from ValueOf. Tables of cases
 * cover values, refused texts and failed evaluations, and further tests cover assignments, cycles
 * and the limits on size and depth. The last test compares random formulas with Python, whose
 * script has to bind the same names and values as the table here.
 */
#include <Formulas/FormulaContext.h>

#include <TestSupport/RunProcess.h>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// The Python script repeats a, b and c, so a change here must be made there too. Some error cases
// rest on these values as well: b is negative for Sqrt(b), and c*4-1 is exactly 0.
const std::map<std::string, double> kValues = {{"a", 2.0}, {"b", -3.5}, {"c", 0.25}, {"L", 120.0}, {"w2_x", 7.0}};

// Returning false reports a name as having no value, which the evaluation turns into
// FormulaNoValue. value is then left as it was.
bool ValueOf(const std::string& name, double& value)
{
    const auto found = kValues.find(name);
    if (found == kValues.end())
        return false;
    value = found->second;
    return true;
}

// Reads the statement into context and evaluates what it gives.
bool Evaluate(FormulaContext& context, const std::string& text, double& value, FormulaError& error)
{
    if (!context.Read(text, error))
        return false;
    // LastExpression belongs to the latest Read, so the evaluation follows it before anything else
    // is read into the context.
    FormulaContext::Evaluator evaluator(context, ValueOf);
    return evaluator.Evaluate(context.LastExpression(), value, error);
}

struct ValueCase
{
    const char* text;
    double value;
};

// Operators of one level group from the left, powers included: 2-3-4 is (2-3)-4 = -5 and 2^3^2 is
// 8^2 = 64. L/2 + w2_x is 60 + 7, and the three signs add up as -1 + 0 + 1. Function names are
// taken in more than one spelling.
const ValueCase kValueCases[] = {
    {"1+2*3", 7.0},
    {"(1+2)*3", 9.0},
    {"2-3-4", -5.0},
    {"8/4/2", 1.0},
    {"2^3", 8.0},
    {"2**3", 8.0},
    {"2^3^2", 64.0}, // left to right
    {"-2^2", -4.0},  // the power before the sign
    {"2^-1", 0.5},
    {"2*3^2", 18.0},
    {"2*-3", -6.0},
    {"--2", 2.0},
    {"+2", 2.0},
    {"-(-2)", 2.0},
    {"1e3+.5+5.", 1005.5},
    {"1E3", 1000.0},
    {"  a *\tb ", -7.0},
    {"L/2 + w2_x", 67.0},
    {"Sqrt(16) + sqrt(a*8)", 8.0},
    {"Abs(b)", 3.5},
    {"Sign(b) + Sign(0) + sign(a)", 0.0},
    {"Exp(0) + Log(1) + Ln(1)", 1.0},
    {"Cos(0)*Sin(0) + cos(0)", 1.0},
    {"ATan(1)*4", 3.14159265358979323846},
    {"((((a))))", 2.0},
    {"-Sqrt(4)", -2.0},
    {"Sqrt(4)^2", 4.0},
    {"0^0", 1.0},
};

TEST(FormulaContext, ExpressionValues)
{
    for (const ValueCase& c : kValueCases)
    {
        SCOPED_TRACE(c.text);
        // A new context for each case, so no assignment or error carries over to the next.
        FormulaContext context;
        double value = 0.0;
        FormulaError error;
        ASSERT_TRUE(Evaluate(context, c.text, value, error)) << FormulaErrorText(error);
        // Most values are whole, but results such as ATan(1)*4 are subject to rounding, hence the
        // tolerance.
        EXPECT_NEAR(value, c.value, 1e-12);
    }
}

struct ErrorCase
{
    const char* text;
    int32_t textNumber;
    // Counted from 1. When something is missing at the end it is one past the last character: 7
    // for the six characters of "2*(3+4".
    int32_t column;
    // The piece of text that was refused, or empty when the error is that something is missing.
    const char* item;
};

// A function name without parentheses reads as a plain name, so in "Sqrt 4" it is the 4 that is
// refused. A character of several bytes is reported whole. A second "<-" is refused at its own
// column, 8 in "x <- y <- 2".
const ErrorCase kErrorCases[] = {
    {"", FormulaOperandExpected, 1, ""},
    {"1+", FormulaOperandExpected, 3, ""},
    {"()", FormulaOperandExpected, 2, ""},
    {"(1", FormulaCloseExpected, 3, ""},
    {"2*(3+4", FormulaCloseExpected, 7, ""},
    {"1+2)", FormulaUnexpected, 4, ")"},
    {"2 3", FormulaUnexpected, 3, "3"},
    {"2x", FormulaUnexpected, 2, "x"},
    {"a . b", FormulaUnexpected, 3, "."},
    {"a = 3", FormulaUnexpected, 3, "="},
    {"3 <- 4", FormulaUnexpected, 3, "<-"},
    {"x <- y <- 2", FormulaUnexpected, 8, "<-"},
    {"l\xc3\xa9 + 1", FormulaUnexpected, 2, "\xc3\xa9"},
    {"1,2", FormulaUnexpected, 2, ","},
    {"Sqrt 4", FormulaUnexpected, 6, "4"},
    {"SIN(1)", FormulaUnknownFunction, 1, "SIN"},
    {"2 * f(x)", FormulaUnknownFunction, 5, "f"},
    {"Sin()", FormulaOperandExpected, 5, ""},
    {"x <-", FormulaOperandExpected, 5, ""},
    {"1 * * 2", FormulaOperandExpected, 5, ""},
};

TEST(FormulaContext, RefusedStatementsSayWhereAndWhy)
{
    for (const ErrorCase& c : kErrorCases)
    {
        SCOPED_TRACE(c.text);
        FormulaContext context;
        FormulaError error;
        EXPECT_FALSE(context.Read(c.text, error));
        EXPECT_EQ(error.textNumber, c.textNumber);
        EXPECT_EQ(error.column, c.column);
        EXPECT_EQ(error.item, c.item);
        EXPECT_FALSE(FormulaErrorText(error).empty());
    }
    // A NUL inside the text ends nothing: what follows it is refused too.
    FormulaContext context;
    FormulaError error;
    // The length 4 is needed: a string made from the literal alone would end at the NUL and hold
    // just "1".
    EXPECT_FALSE(context.Read(std::string("1\0+2", 4), error));
    EXPECT_EQ(error.column, 2);
}

struct EvaluationErrorCase
{
    const char* text;
    int32_t textNumber;
    const char* item;
};

TEST(FormulaContext, EvaluationErrors)
{
    // With the table's values, c*4-1 is 0.25*4-1 = 0, and b^0.5 is a root of -3.5. ACosh(c) lies
    // below the function's range, which starts at 1, and 1e200*1e200 overflows a double.
    const EvaluationErrorCase cases[] = {
        {"1/0", FormulaDivisionByZero, ""},
        {"a/(c*4-1)", FormulaDivisionByZero, ""},
        {"Sqrt(b)", FormulaNotFinite, ""},
        {"Log(0)", FormulaNotFinite, ""},
        {"ACosh(c)", FormulaNotFinite, ""},
        {"1e200*1e200", FormulaNotFinite, ""},
        {"1e999", FormulaNotFinite, ""},
        {"b^0.5", FormulaNotFinite, ""},
        {"a + Width", FormulaNoValue, "Width"},
        {"l", FormulaNoValue, "l"}, // names keep their case: L has a value, l none
    };
    for (const EvaluationErrorCase& c : cases)
    {
        SCOPED_TRACE(c.text);
        FormulaContext context;
        double value = 1.0;
        FormulaError error;
        EXPECT_FALSE(Evaluate(context, c.text, value, error));
        EXPECT_EQ(error.textNumber, c.textNumber);
        EXPECT_EQ(error.item, c.item);
    }
}

// An assignment keeps the formula, not its value: after x becomes a * 2 = 4, y = x + 1 gives 5 and
// y * 10 gives 50.
TEST(FormulaContext, AssignmentsFollowTheLatestFormulaAndNeverCycle)
{
    FormulaContext context;
    FormulaError error;
    ASSERT_TRUE(context.Read("x <- 3", error));
    ASSERT_TRUE(context.Read("y <- x + 1", error));
    ASSERT_TRUE(context.Read("x <- a * 2", error)); // y follows the new formula of x
    double value = 0.0;
    ASSERT_TRUE(Evaluate(context, "y * 10", value, error));
    EXPECT_EQ(value, 50.0);
    EXPECT_TRUE(context.IsAssigned("x"));
    // a has a value through ValueOf, but no statement in the context assigns it.
    EXPECT_FALSE(context.IsAssigned("a"));

    // A cycle is refused when it spans several formulas too: y already uses x, so "x <- y" would
    // close one. Spaces around the name make no difference.
    const struct
    {
        const char* text;
        const char* item;
    } cycles[] = {{"x <- x + 1", "x"}, {"x <- y", "x"}, {"  a2<-a2", "a2"}};
    for (const auto& c : cycles)
    {
        SCOPED_TRACE(c.text);
        EXPECT_FALSE(context.Read(c.text, error));
        EXPECT_EQ(error.textNumber, FormulaCircular);
        EXPECT_EQ(error.item, c.item);
    }
    // The refused assignments changed nothing.
    ASSERT_TRUE(Evaluate(context, "y", value, error));
    // Still 2*2 + 1, so x kept its formula through the two refusals.
    EXPECT_EQ(value, 5.0);

    // A forward use is a free name until something assigns it; the cycle through it is refused.
    ASSERT_TRUE(context.Read("p <- q * 2", error));
    // This links p to q and q to r, so assigning p to r would lead back to r.
    ASSERT_TRUE(context.Read("q <- r + 1", error));
    EXPECT_FALSE(context.Read("r <- p", error));
    EXPECT_EQ(error.textNumber, FormulaCircular);
    ASSERT_TRUE(context.Read("p", error));
    // Names are followed through p and q down to r, which stays unassigned because its formula was
    // refused.
    EXPECT_EQ(context.FreeNames(context.LastExpression()), std::vector<std::string>{"r"});
}

TEST(FormulaContext, FreeNamesInTheOrderMetThroughAssignments)
{
    FormulaContext context;
    FormulaError error;
    ASSERT_TRUE(context.Read("x <- b + a", error));
    ASSERT_TRUE(context.Read("W + 2*x - W + c*x + pi", error));
    // W comes once although it is used twice. x is replaced at its place by the names of its
    // formula, b and a, so its second use adds only c. pi is a free name like the others.
    EXPECT_EQ(context.FreeNames(context.LastExpression()), (std::vector<std::string>{"W", "b", "a", "c", "pi"}));
}

// Nothing recurses over the length of a text: long chains of operators, signs and assignments
// are read and evaluated, and only nesting deeper than the arithmetic strings allow is refused.
TEST(FormulaContext, LongAndDeepInputIsBounded)
{
    // The same context serves the whole test, and the count of names at the end relies on the
    // assignments made on the way.
    FormulaContext context;
    FormulaError error;
    double value = 0.0;

    std::string sum = "1";
    for (int i = 0; i < 100000; ++i)
        sum += "+1";
    ASSERT_TRUE(Evaluate(context, sum, value, error));
    EXPECT_EQ(value, 100001.0);

    // An odd number of signs, so the value is -a = -2.
    ASSERT_TRUE(Evaluate(context, std::string(100001, '-') + "a", value, error));
    EXPECT_EQ(value, -2.0);

    std::string powers = "1";
    for (int i = 0; i < 100000; ++i)
        powers += "^2";
    ASSERT_TRUE(Evaluate(context, powers, value, error));
    EXPECT_EQ(value, 1.0);

    const std::string deep = std::string(100000, '(') + "1" + std::string(100000, ')');
    EXPECT_FALSE(context.Read(deep, error));
    EXPECT_EQ(error.textNumber, FormulaTooDeep);
    // Function calls count as nesting like parentheses: 300 of them are refused, while the 200
    // parentheses below are accepted.
    std::string functions;
    for (int i = 0; i < 300; ++i)
        functions += "Abs(";
    EXPECT_FALSE(context.Read(functions + "1" + std::string(300, ')'), error));
    EXPECT_EQ(error.textNumber, FormulaTooDeep);
    ASSERT_TRUE(Evaluate(context, std::string(200, '(') + "a" + std::string(200, ')'), value, error));

    // A chain of 4000 intermediate variables, each defined by the one before.
    ASSERT_TRUE(context.Read("v0 <- a", error));
    // Each variable adds 1 to the one before, so v3999 is a + 3999 = 4001.
    for (int i = 1; i < 4000; ++i)
        ASSERT_TRUE(context.Read("v" + std::to_string(i) + " <- v" + std::to_string(i - 1) + " + 1", error));
    ASSERT_TRUE(Evaluate(context, "v3999", value, error));
    EXPECT_EQ(value, 4001.0);
    ASSERT_TRUE(context.Read("v3999", error));
    EXPECT_EQ(context.FreeNames(context.LastExpression()), std::vector<std::string>{"a"});
    // v3999 leads back to v0 through the whole chain, so the search for a cycle has to go its full
    // length.
    EXPECT_FALSE(context.Read("v0 <- v3999", error));
    EXPECT_EQ(error.textNumber, FormulaCircular);

    // The count of assigned names is bounded.
    for (int i = 4001; i <= FormulaContext::MaxAssignedNames; ++i)
        ASSERT_TRUE(context.Read("n" + std::to_string(i) + " <- 1", error));
    // v0 to v3999 are 4000 names, and the loop's names start at 4001, so the context now holds
    // exactly MaxAssignedNames and the next new name is one too many.
    EXPECT_FALSE(context.Read("one_more <- 1", error));
    EXPECT_EQ(error.textNumber, FormulaTooManyNames);
    EXPECT_TRUE(context.Read("v0 <- 2", error)); // a name already assigned takes a new formula
}

// A random formula (names, numbers, operators, signs, functions, parentheses) evaluated here and
// by Python over the same values: the same number, or an error on both sides.
std::string RandomFormula(std::mt19937& random, int depth)
{
    const auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    // The falling depth ends the recursion, and one time in four a branch ends early in a number
    // or a name.
    if (depth <= 0 || pick(4) == 0)
    {
        switch (pick(3))
        {
        case 0:
            return std::to_string(pick(10));
        case 1:
            return std::to_string(pick(10)) + "." + std::to_string(pick(100));
        default:
            return std::string(1, "abc"[pick(3)]);
        }
    }
    // The script binds exactly these spellings, and the 10 in pick(10) below is their count. A
    // function added here needs both changed.
    static const char* const functions[] = {"Sin", "cos", "Tan", "ATan", "Exp", "Log", "Sqrt", "Abs", "Tanh", "ASin"};
    // Four of the eight outcomes have a case of their own; the other four fall to the default, so
    // about half of the inner steps are binary operators.
    switch (pick(8))
    {
    case 0:
        return "-" + RandomFormula(random, depth - 1);
    case 7:
        return "(" + RandomFormula(random, depth - 1) + ")";
    case 1:
        return std::string(functions[pick(10)]) + "(" + RandomFormula(random, depth - 1) + ")";
    case 2:
        // No power directly inside a power's base: Python groups a chain from the right.
        return "(" + RandomFormula(random, depth - 1) + ")^" + RandomFormula(random, 0);
    default:
        // The operands get no parentheses, so the precedence of both sides is compared as well.
        return RandomFormula(random, depth - 1) + " " + "+-*/"[pick(4)] + " " + RandomFormula(random, depth - 1);
    }
}

TEST(FormulaContext, AgreesWithPython)
{
    // The fixed seed lets a failing formula come up again in the next run.
    std::mt19937 random(21106);
    std::vector<std::string> texts;
    for (int i = 0; i < 400; ++i)
        texts.push_back(RandomFormula(random, 4));

    std::ostringstream script;
    // Numbers are wrapped in float() so that Python does not compute with its unbounded integers,
    // and "^" becomes "**". Each formula gives one line; exceptions, infinities, NaN and the
    // complex result of a negative base with a fractional exponent all print "error".
    script << "import math, re, sys\n"
              "env = {'__builtins__': {}, 'a': 2.0, 'b': -3.5, 'c': 0.25,\n"
              "       'Sin': math.sin, 'cos': math.cos, 'Tan': math.tan, 'ATan': math.atan,\n"
              "       'Exp': math.exp, 'Log': math.log, 'Sqrt': math.sqrt, 'Abs': abs,\n"
              "       'Tanh': math.tanh, 'ASin': math.asin}\n"
              "for t in sys.argv[1:]:\n"
              "    t = re.sub(r'\\d+(\\.\\d+)?', lambda m: 'float(\"%s\")' % m.group(0), t)\n"
              "    env['float'] = float\n"
              "    try:\n"
              "        v = eval(t.replace('^', '**'), env)\n"
              "        print(repr(v) if isinstance(v, float) and math.isfinite(v) else 'error')\n"
              "    except Exception:\n"
              "        print('error')\n";
    // After -c Python hands the remaining arguments to the script, so a formula that begins with
    // "-" is not taken for an option.
    std::vector<std::string> argv{TestSupport::Python3(), "-c", script.str()};
    argv.insert(argv.end(), texts.begin(), texts.end());
    std::string output;
    ASSERT_EQ(TestSupport::RunProcess(argv, output), 0) << output;
    std::istringstream lines(output);
    int valued = 0;
    // Output lines and formulas are matched by order alone, so the script must print one line per
    // argument.
    for (const std::string& text : texts)
    {
        SCOPED_TRACE(text);
        std::string line;
        ASSERT_TRUE(std::getline(lines, line));
        FormulaContext context;
        FormulaError error;
        double value = 0.0;
        const bool evaluated = Evaluate(context, text, value, error);
        if (line == "error")
        {
            EXPECT_FALSE(evaluated) << value;
            continue;
        }
        ASSERT_TRUE(evaluated) << FormulaErrorText(error);
        const double expected = std::stod(line);
        // The tolerance grows with the result: 1e-12 up to a size of 1, and 1e-9 for an expected
        // 1000.
        EXPECT_NEAR(value, expected, 1e-12 * std::max(1.0, std::fabs(expected)));
        ++valued;
    }
    // More than half of the 400 formulas must have a value, or agreement on errors alone could
    // pass the test.
    EXPECT_GT(valued, 200); // the cases are not mostly errors
}
} // namespace
