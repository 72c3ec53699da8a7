/*
 * Evaluates an expression in place: when an operator was found, the text is replaced by its
 * printed result.
 */
#include <Geometry/FlatArithmetic.h>

#include <Geometry/ArithmeticParser.h>

#include <Services/ProgramProfile.h>

#include <cmath>
#include <cstdint>

namespace
{
std::string PrintNumber(float value)
{
    if (std::isnan(value))
        return "nan";
    return FormatFixed(value, 6);
}
} // namespace

int32_t EvalFlatArithmetic(std::string& expression, float& result, std::string& op)
{
    // Returns 0 with all arguments untouched for an empty string, and 1 otherwise whatever the
    // parse status.
    if (expression.empty())
        return 0;
    // For text of blanks alone the search yields npos, and the erase empties the string.
    expression.erase(0, expression.find_first_not_of(" \t\n\v\f\r"));
    const ArithmeticResult parsed = ParseArithmetic(expression);
    result = static_cast<float>(parsed.value);
    // A plain number keeps its spelling, and op keeps its previous value.
    if (parsed.lastOperator != 0)
    {
        op.assign(1, parsed.lastOperator);
        expression = PrintNumber(result);
    }
    return 1;
}
