/*
 * Evaluates a typed arithmetic expression to a double or an int32_t. Both forms go through
 * ParseArithmetic, and the integer form builds on the real one. The Eval forms drop the success
 * flag and return 0 on failure.
 */
#include <Geometry/ArithmeticString.h>

#include <Geometry/ArithmeticParser.h>

#include <cmath>
#include <limits>

bool TryEvalArithmeticString(std::string_view text, double& value)
{
    value = 0.0;
    std::string compact;
    compact.reserve(text.size());
    for (const char c : text)
        if (c != ' ')
            compact += c;
    const ArithmeticResult result = ParseArithmetic(compact);
    // Text that is empty once its spaces are gone counts as success with the value 0.
    if (result.status == ArithmeticStatus::Empty)
        return true;
    if (result.status != ArithmeticStatus::Ok)
        return false;
    // The result is rounded to float precision even though it is handed back as a double.
    const float single = static_cast<float>(result.value);
    if (!std::isfinite(single))
        return false;
    value = single;
    return true;
}

bool TryEvalArithmeticStringInt(std::string_view text, int32_t& value)
{
    value = 0;
    double real = 0.0;
    if (!TryEvalArithmeticString(text, real))
        return false;
    // Truncation goes towards zero: 2.9 gives 2 and -2.9 gives -2.
    const double whole = std::trunc(real);
    // The limits of int32_t are exact in double; truncation keeps values inside them.
    if (whole < std::numeric_limits<int32_t>::min() || whole > std::numeric_limits<int32_t>::max())
        return false;
    value = static_cast<int32_t>(whole);
    return true;
}

double EvalArithmeticString(std::string text)
{
    double value = 0.0;
    TryEvalArithmeticString(text, value);
    return value;
}

int32_t EvalArithmeticStringInt(std::string text)
{
    int32_t value = 0;
    TryEvalArithmeticStringInt(text, value);
    return value;
}
