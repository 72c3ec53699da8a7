#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// The formula language of parametric designs. A statement is an expression or an assignment
// "name <- expression". Expressions hold decimal numbers (read as the arithmetic strings read
// them, Geometry/ArithmeticString.h), names, "+", "-", "*", "/", "^" (or "**", the power, left
// to right and above the signs: -2^2 is -4, 2^3^2 is 64), signs, parentheses and the one-argument
// functions below. A name starts with a letter or "_" and goes on with letters, digits and "_";
// names are compared exactly, case included.
//
// The work on a statement is linear in its length; parentheses and function calls nest at most
// MaxArithmeticNesting deep, and nothing else recurses, so no input exhausts the stack.

// What went wrong, and where: line (0 when the text read was one statement) and column count
// from 1 over the characters of the text as the user wrote it.
struct FormulaError
{
    int32_t textNumber = 0; // 0: no error
    int32_t line = 0;
    int32_t column = 0;
    std::string item; // the name, function or character concerned

    explicit operator bool() const { return textNumber != 0; }
};

// The numbered texts of the errors ("%1" the item), each after its place when it has one.
constexpr int32_t FormulaOperandExpected = 61470;
constexpr int32_t FormulaCloseExpected = 61471;
constexpr int32_t FormulaUnexpected = 61472;
constexpr int32_t FormulaUnknownFunction = 61473;
constexpr int32_t FormulaTooDeep = 61474;
constexpr int32_t FormulaCircular = 61475;
constexpr int32_t FormulaNoValue = 61476;
constexpr int32_t FormulaDivisionByZero = 61477;
constexpr int32_t FormulaNotFinite = 61480;
constexpr int32_t FormulaTooManyNames = 61485;
// "character %1", and "line %1, character %2".
constexpr int32_t FormulaPlaceColumn = 61481;
constexpr int32_t FormulaPlaceLine = 61482;

// The numbered text with "%1", "%2", ... filled by the items in order.
std::string FormulaText(int32_t number, std::initializer_list<std::string> items);
// The message of an error, from the language tables.
std::string FormulaErrorText(const FormulaError& error);

// One parsed expression: nodes in evaluation order, every operand before the node that uses it,
// the last node the result. Names are kept once each, in the order they first appear.
class FormulaExpression
{
public:
    enum class Op : uint8_t
    {
        Number,
        Name,
        Negate,
        Add,
        Subtract,
        Multiply,
        Divide,
        Power,
        Function,
    };
    struct Node
    {
        Op op = Op::Number;
        uint8_t function = 0; // index into the function table, for Op::Function
        int32_t left = -1;    // operand nodes
        int32_t right = -1;
        int32_t name = -1;  // index into Names(), for Op::Name
        int32_t column = 0; // where the node's operator or operand stands in the statement
        double value = 0.0; // for Op::Number
    };

    bool IsEmpty() const { return m_nodes.empty(); }
    const std::vector<Node>& Nodes() const { return m_nodes; }
    const std::vector<std::string>& Names() const { return m_names; }

private:
    friend class FormulaParser;
    std::vector<Node> m_nodes;
    std::vector<std::string> m_names;
};

// The one-argument functions, by name: each in the spelling shown and in lower case.
// "Log" and "Ln" are both the natural logarithm; "Sign" is -1, 0 or 1.
const std::vector<std::string_view>& FormulaFunctionNames();

// An interpreter context: the names assigned by the statements read into it. An assignment
// replaces the name's earlier formula; it is refused when the formula reaches the name itself
// through the assignments, so the assignments never form a cycle. A name used in a formula keeps
// following the name's current assignment (y <- x + 1 follows a later x <- 4).
class FormulaContext
{
public:
    // At most this many assigned names: the cycle check of an assignment walks them.
    static constexpr int32_t MaxAssignedNames = 4096;

    // Reads one statement. columns, when given, says for each character of the statement its
    // column in the user's text (the statement may be a rewritten form of it) and line the line
    // it stands on; errors are reported there. False, with the context unchanged, when the
    // statement is refused.
    bool Read(std::string_view statement, FormulaError& error, const std::vector<int32_t>* columns = nullptr,
              int32_t line = 0);
    // The expression of the last statement read (for an assignment, its formula).
    const FormulaExpression& LastExpression() const { return m_last; }

    bool IsAssigned(const std::string& name) const { return m_assigned.count(name) != 0; }
    const FormulaExpression* Assignment(const std::string& name) const;

    // The names that expression reaches through the assignments and that nothing assigns, once
    // each, in the order met: the expression's names left to right, an assigned name's formula
    // walked where the name stands.
    std::vector<std::string> FreeNames(const FormulaExpression& expression) const;

    // valueOf gives the value of a free name, false when it has none.
    using ValueOf = std::function<bool(const std::string& name, double& value)>;
    // Evaluates expressions in double precision against one set of values: each assigned name is
    // evaluated once for all the expressions it is asked for. A division by zero, a function out
    // of its domain, a result beyond double and a free name without value are errors.
    class Evaluator
    {
    public:
        Evaluator(const FormulaContext& context, ValueOf valueOf);
        bool Evaluate(const FormulaExpression& expression, double& result, FormulaError& error);

    private:
        bool EvaluateNodes(const FormulaExpression& expression, double& result, FormulaError& error);
        const FormulaContext& m_context;
        ValueOf m_valueOf;
        std::map<std::string, double> m_done;
    };

private:
    bool Reaches(const FormulaExpression& expression, const std::string& name) const;
    void Uses(const FormulaExpression& formula, int32_t change);

    std::map<std::string, FormulaExpression> m_assigned;
    std::map<std::string, int32_t> m_users; // for each name, how many assigned formulas use it
    FormulaExpression m_last;
};
