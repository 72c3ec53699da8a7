/*
 * Runs the formula interpreter through whole designs: definition text, formula text and dimension
 * formulas go in, a parameter table comes out, and the dimensions are then computed from the
 * values in that table. A helper makes the calls in the required order, since the interpreter
 * keeps definitions, statements and registered formulas from one call to the next. Other tests
 * call single steps to pin down refusals, error positions and limits. Apart from the last test,
 * they work on interpreter objects of their own, so the state of the program-wide one does not
 * matter to them.
 */
#include <Formulas/CExpr_IntrpWrapper.h>
#include <Formulas/CParamException.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace
{
struct Dimension
{
    std::string formula;
    // The measured size. It becomes a parameter's value when the whole formula is one name that
    // has no definition.
    double value;
};

// A design as the parameter table reads it: definitions, formula text, dimension formulas.
struct Design
{
    std::string definitions;
    std::string formulaText;
    std::vector<Dimension> dimensions;
};

// Reads design into interpreter in the parameter table's order and collects its parameters.
bool Collect(CExpr_IntrpWrapper& interpreter, const Design& design, FormulaParameterTable& table)
{
    interpreter.Reset();
    // The result does not stop the helper: ParseDefinitions returns false for a text without
    // entries, and a design without definitions is still valid.
    interpreter.ParseDefinitions(design.definitions);
    // The statements must be known before parameters are collected, otherwise a name they assign
    // would be listed as a parameter.
    if (!interpreter.CheckFormulaText(design.formulaText))
        return false;
    interpreter.SetFormulaCount(0);
    // The interpreter gets the address of d.value, which is valid only as long as design. Where a
    // test passes a braced temporary, that ends with the statement that calls Collect.
    for (const Dimension& d : design.dimensions)
        if (!interpreter.AddDimensionFormula(d.formula, &d.value))
            return false;
    return interpreter.CollectParameters(table);
}

std::vector<std::pair<std::string, double>> Entries(const FormulaParameterTable& table)
{
    std::vector<std::pair<std::string, double>> entries;
    // The table counts from 1: the entries lie at 1 to count, and index 0 is not one of them.
    for (int32_t i = 1; i <= table.count; ++i)
        entries.emplace_back(table.names[i], table.values[i]);
    return entries;
}

using Entry = std::pair<std::string, double>;

struct CollectCase
{
    const char* what;
    Design design;
    std::vector<Entry> entries; // empty: count 0 and false
    // Counts the registered formulas, also when collecting finds no parameter and returns false.
    int32_t formulaCount;
};

TEST(FormulaInterpreter, CollectsTheParametersOfADesign)
{
    // The second case shows the order. "W + h" gives W, then h leads to x*2 and x to b + a, which
    // gives b and a. "a*c" adds only c, because a is already listed, and pi is appended last.
    // Names without definition or measured value start at 0.
    const CollectCase cases[] = {
        {"two defined names, then pi",
         {"[L]=Length(120)[W]=Width(80)", "", {{"L", 100.0}, {"W/2", 40.0}}},
         {{"L", 120.0}, {"W", 80.0}, {"pi", 3.141592653}},
         2},
        {"the iterator's order: first met, through the intermediate variables",
         {"", "x = b + a\nh = x*2", {{"W + h", 1.0}, {"a*c", 2.0}}},
         {{"W", 0.0}, {"b", 0.0}, {"a", 0.0}, {"c", 0.0}, {"pi", 3.141592653}},
         2},
        {"a dimension whose whole formula is a name gives it its measured value",
         {"", "", {{"L", 150.0}, {"L*2", 300.0}}},
         {{"L", 150.0}, {"pi", 3.141592653}},
         2},
        {"a formula with a blank before the name records another text",
         {"", "", {{" L", 150.0}}},
         {{"L", 0.0}, {"pi", 3.141592653}},
         1},
        {"a definition wins over a measured value",
         {"[L]=Length(120)", "", {{"L", 150.0}}},
         {{"L", 120.0}, {"pi", 3.141592653}},
         1},
        {"blank formulas take no number",
         {"", "", {{"  ", 1.0}, {"", 2.0}, {"a", 3.0}}},
         {{"a", 3.0}, {"pi", 3.141592653}},
         1},
        {"no free name: no table, no pi", {"", "k = 3", {{"k*2", 6.0}, {"4", 4.0}}}, {}, 2},
        {"a pi of the formulas is a parameter like any other",
         {"", "", {{"2*pi*r", 10.0}}},
         {{"pi", 0.0}, {"r", 0.0}, {"pi", 3.141592653}},
         1},
    };
    for (const CollectCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        CExpr_IntrpWrapper interpreter;
        FormulaParameterTable table;
        // An empty list of expected entries also means that Collect must return false. The
        // interpreter's own error text is printed on a mismatch.
        EXPECT_EQ(Collect(interpreter, c.design, table), !c.entries.empty()) << interpreter.GetLastErrorText();
        EXPECT_EQ(Entries(table), c.entries);
        EXPECT_EQ(interpreter.GetFormulaCount(), c.formulaCount);
    }
}

TEST(FormulaInterpreter, FormulaTextStatements)
{
    struct Case
    {
        const char* text;
        bool accepted;
        int32_t line; // of the refusal
        int32_t column;
    };
    const Case cases[] = {
        {"x = a + b", true, 0, 0},
        {"if a > b\nx = 1", true, 0, 0}, // the conditional statement is passed over
        {"  if(a)\n", false, 1, 3},      // "if" and no blank: a statement like another
        {"diff = 3", true, 0, 0},        // its first "i" is followed by "ff"
        {"x = pi", true, 0, 0},          // its first "i" ends the statement
        {"a = 1\n\n\r\n  \nb = a*2", true, 0, 0},
        {"a = 1\r\nb = (a", false, 2, 7},     // CR LF ends one line
        {"a = 1\nb == 2", false, 2, 4},       // "==" reads as "<-<-"
        {"a = 1\nb = a\na = b", false, 3, 1}, // a cycle
        {"width = 3 if", false, 1, 11},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        // A new interpreter for each case, so that assignments of one text cannot form a cycle or
        // a duplicate with those of the next.
        CExpr_IntrpWrapper interpreter;
        EXPECT_EQ(interpreter.CheckFormulaText(c.text), c.accepted);
        EXPECT_EQ(interpreter.GetLastError().line, c.line);
        EXPECT_EQ(interpreter.GetLastError().column, c.column);
        EXPECT_EQ(interpreter.GetLastErrorText().empty(), c.accepted);
    }
    // The statements read stay known: the intermediate variable is not a parameter.
    CExpr_IntrpWrapper interpreter;
    FormulaParameterTable table;
    // In "2*x + diff" the name x leads to a and b, while diff leads to the number 3 and adds
    // nothing. The "if" line between them does not disturb the statement after it.
    ASSERT_TRUE(Collect(interpreter, {"", "x = a + b\nif x > 3\ndiff = 3", {{"2*x + diff", 1.0}}}, table));
    EXPECT_EQ(Entries(table), (std::vector<Entry>{{"a", 0.0}, {"b", 0.0}, {"pi", 3.141592653}}));
}

TEST(FormulaInterpreter, DefinitionTexts)
{
    struct Case
    {
        const char* text;
        bool defined;
        FormulaDefinitions definitions;
    };
    // A value that does not start with a number reads as 0 but still defines the name. "12.5mm"
    // reads as 12.5, and "-3e1" as -30. Blanks inside the description are kept, so " Length of it
    // " has one at each end.
    const Case cases[] = {
        {"[L]=Length(120)[W]=Width(80)", true, {{"L", {"Length", 120.0}}, {"W", {"Width", 80.0}}}},
        {"[L]=Length(abc)", true, {{"L", {"Length", 0.0}}}},
        {"[L]= Length of it ( 12.5mm)\r\n[H]=H(-3e1)", true, {{"L", {" Length of it ", 12.5}}, {"H", {"H", -30.0}}}},
        {"[L]=A(1)[L]=B(2)", true, {{"L", {"A", 1.0}}}}, // the first value read stays
        {"[L]=(1", false, {}},                           // shorter than "[ ]= ( )"
        {"no entry at all", false, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        CExpr_IntrpWrapper interpreter;
        EXPECT_EQ(interpreter.ParseDefinitions(c.text), c.defined);
        // With equal sizes and each expected name present, there can be no extra entry. Both
        // checks are fatal, because at() throws for a name that is missing.
        ASSERT_EQ(interpreter.GetDefinitions().size(), c.definitions.size());
        for (const auto& [name, definition] : c.definitions)
        {
            ASSERT_EQ(interpreter.GetDefinitions().count(name), 1u) << name;
            EXPECT_EQ(interpreter.GetDefinitions().at(name).text, definition.text);
            EXPECT_EQ(interpreter.GetDefinitions().at(name).value, definition.value);
        }
    }
}

// Each design starts from its own definitions: the edited value of an earlier drawing's
// parameter does not show as the next drawing's.
TEST(FormulaInterpreter, ResetForgetsTheEarlierDesign)
{
    CExpr_IntrpWrapper interpreter;
    FormulaParameterTable table;
    ASSERT_TRUE(Collect(interpreter, {"[L]=Length(120)", "", {{"L*2", 1.0}}}, table));
    // Changes L in the table, not in the definitions. EvaluateDimensions is what carries the 500
    // over into them.
    table.values[1] = 500.0;
    std::vector<double> results;
    ASSERT_TRUE(interpreter.EvaluateDimensions(table, results));
    EXPECT_EQ(interpreter.GetDefinitions().at("L").value, 500.0);

    // The second design defines L as 80. Neither the edited 500 nor the measured 1.0 may appear,
    // since a definition goes before a measured value.
    ASSERT_TRUE(Collect(interpreter, {"[L]=Length(80)", "", {{"L", 1.0}}}, table));
    EXPECT_EQ(Entries(table), (std::vector<Entry>{{"L", 80.0}, {"pi", 3.141592653}}));
    EXPECT_EQ(interpreter.GetFormulaCount(), 1);
}

// AddDimensionFormula returns the number given to the formula, counting from 1, or 0 when it
// refuses the text.
TEST(FormulaInterpreter, RefusedFormulasAreReportedAndTakeNoNumber)
{
    CExpr_IntrpWrapper interpreter;
    interpreter.Reset();
    const double value = 10.0;
    EXPECT_EQ(interpreter.AddDimensionFormula("L/2", &value), 1);
    // The two leading blanks count: L is character 3, and the text ends after character 6, so the
    // parenthesis is missed at 7.
    EXPECT_EQ(interpreter.AddDimensionFormula("  L*(2", &value), 0);
    EXPECT_EQ(interpreter.GetLastError().textNumber, FormulaCloseExpected);
    EXPECT_EQ(interpreter.GetLastError().column, 7);                        // counted in the dimension's own text
    // One formula is registered, so this one would become number 2, the very formula that the name
    // refers to.
    EXPECT_EQ(interpreter.AddDimensionFormula("CoTaTiOn2 + 1", &value), 0); // would be its own formula
    EXPECT_EQ(interpreter.GetLastError().textNumber, FormulaCircular);
    EXPECT_EQ(interpreter.GetFormulaCount(), 1);
    FormulaParameterTable table;
    ASSERT_TRUE(interpreter.CollectParameters(table));
    // Only "L/2" was kept. It is more than a bare name, so the measured 10 is not taken over and L
    // is 0.
    EXPECT_EQ(Entries(table), (std::vector<Entry>{{"L", 0.0}, {"pi", 3.141592653}}));

    // The count is kept between 0 and the formulas registered.
    interpreter.SetFormulaCount(5);
    EXPECT_EQ(interpreter.GetFormulaCount(), 1);
    interpreter.SetFormulaCount(-2);
    EXPECT_EQ(interpreter.GetFormulaCount(), 0);
}

TEST(FormulaInterpreter, TableLimits)
{
    // 63 parameters fill the table; one more is refused and leaves the table as it was.
    std::string formula = "p1";
    for (int i = 2; i <= 63; ++i)
        formula += "+p" + std::to_string(i);
    CExpr_IntrpWrapper interpreter;
    FormulaParameterTable table;
    ASSERT_TRUE(Collect(interpreter, {"", "", {{formula, 1.0}}}, table));
    // The 63 parameters and pi make 64 entries, with pi at the last index, 64.
    EXPECT_EQ(table.count, 64);
    EXPECT_EQ(table.names[63], "p63");
    EXPECT_EQ(table.names[64], "pi");

    EXPECT_FALSE(Collect(interpreter, {"", "", {{formula + "+p64", 1.0}}}, table));
    EXPECT_EQ(interpreter.GetLastError().textNumber, FormulaTooManyParameters);
    EXPECT_EQ(table.count, 64);
    EXPECT_EQ(table.names[1], "p1");

    // A name may have up to 63 characters. The name of 64 is refused and reported as the error's
    // item; substr(1) below drops one character and is accepted.
    const std::string longName(64, 'n');
    EXPECT_FALSE(Collect(interpreter, {"", "", {{"2*" + longName, 1.0}}}, table));
    EXPECT_EQ(interpreter.GetLastError().textNumber, FormulaNameTooLong);
    EXPECT_EQ(interpreter.GetLastError().item, longName);
    EXPECT_EQ(table.count, 64);
    ASSERT_TRUE(Collect(interpreter, {"", "", {{"2*" + longName.substr(1), 1.0}}}, table));
    EXPECT_EQ(table.names[1], longName.substr(1));
}

TEST(FormulaInterpreter, EvaluatesTheDimensionsWithTheTableValues)
{
    CExpr_IntrpWrapper interpreter;
    FormulaParameterTable table;
    // The blank second formula takes no number, so four dimensions give three results.
    const Design design{"[L]=Length(120)[W]=Width(80)",
                        "half = L/2\nif L > W\nd = half - W/4",
                        {{"L", 120.0}, {" ", 0.0}, {"half + d", 70.0}, {"W*2 + Sqrt(L-20)", 170.0}}};
    ASSERT_TRUE(Collect(interpreter, design, table));
    ASSERT_EQ(Entries(table), (std::vector<Entry>{{"L", 120.0}, {"W", 80.0}, {"pi", 3.141592653}}));
    table.values[1] = 200.0;
    table.values[2] = 40.0;
    table.values[3] = 99.0; // pi takes no part
    std::vector<double> results;
    ASSERT_TRUE(interpreter.EvaluateDimensions(table, results));
    // With L = 200 and W = 40, half is 100 and d is 100 - 40/4 = 90, so "half + d" gives 190. The
    // last formula gives 40*2 + Sqrt(200 - 20). The "if" line has no influence on d.
    EXPECT_EQ(results, (std::vector<double>{200.0, 190.0, 80.0 + std::sqrt(180.0)}));
    // The values are written back into the definitions, their texts kept.
    EXPECT_EQ(interpreter.GetDefinitions().at("L").value, 200.0);
    EXPECT_EQ(interpreter.GetDefinitions().at("W").text, "Width");
    EXPECT_EQ(interpreter.GetDefinitions().at("W").value, 40.0);

    FormulaDefinitions used;
    EXPECT_TRUE(interpreter.CollectUsedDefinitions(used));
    EXPECT_EQ(used.size(), 2u);
    EXPECT_EQ(used.at("W").value, 40.0);
}

// A formula that fails must leave no partial results, even if formulas before it could be
// computed.
TEST(FormulaInterpreter, EvaluationFailuresThrowBeforeAnyResult)
{
    struct Case
    {
        const char* what;
        std::vector<Dimension> dimensions;
        double l;
        std::string message;
    };
    // With L = 5, "L*2" gives 10 before "100/(L-5)" divides by zero, so the first case would
    // reveal a result stored too early. In the second case Sqrt gets -5.
    const Case cases[] = {
        {"division by zero",
         {{"L*2", 1.0}, {"100/(L-5)", 1.0}},
         5.0,
         "The formula 100/(L-5) cannot be evaluated. Division by zero."},
        {"a function out of its domain",
         {{"Sqrt(L - 10)", 1.0}},
         5.0,
         "The formula Sqrt(L - 10) cannot be evaluated. A value is not a finite number."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CExpr_IntrpWrapper interpreter;
        FormulaParameterTable table;
        ASSERT_TRUE(Collect(interpreter, {"", "", c.dimensions}, table));
        table.values[1] = c.l;
        // Starts with one element, so the check for an empty vector also proves that old contents
        // are removed.
        std::vector<double> results{1.0};
        try
        {
            interpreter.EvaluateDimensions(table, results);
            // Reached only when nothing was thrown. It does not end the test, so the check after
            // the catch still runs.
            ADD_FAILURE() << "no error";
        }
        catch (const CParamException& e)
        {
            EXPECT_EQ(e.GetMessage(), c.message);
        }
        EXPECT_TRUE(results.empty());
    }

    // A table shorter than the collection leaves a name without value.
    CExpr_IntrpWrapper interpreter;
    FormulaParameterTable table;
    ASSERT_TRUE(Collect(interpreter, {"", "", {{"a + b", 1.0}}}, table));
    // The collection holds a, b and pi. With the count at 2, b stands in the last place, which is
    // pi's and is not read as a parameter, so b has no value.
    table.count = 2;
    std::vector<double> results;
    EXPECT_THROW(interpreter.EvaluateDimensions(table, results), CParamException);
    EXPECT_EQ(interpreter.GetLastError().textNumber, FormulaNoValue);
    EXPECT_EQ(interpreter.GetLastError().item, "b");
}

// Both calls must return a reference to the same object, because callers share definitions and
// formulas through it.
TEST(FormulaInterpreter, OneProgramWideInstance) { EXPECT_EQ(&FormulaInterpreter(), &FormulaInterpreter()); }
} // namespace
