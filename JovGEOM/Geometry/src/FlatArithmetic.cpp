#include <Geometry/FlatArithmetic.h>

#include <Framework/ProgramProfile.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <locale.h>

namespace
{
constexpr const char* Operators = "*-+/";

// atof in the "C" locale, whatever locale the program runs in.
double ReadNumber(const std::string& text)
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return strtod_l(text.c_str(), nullptr, c);
}

std::string PrintNumber(float value)
{
    if (std::isnan(value))
        return "nan";
    return FormatFixed(value, 6);
}

// The right operand of the operator at b: up to the first operator after the operand's first
// character (which may be its sign). end receives where the rest of the expression starts, or
// npos when the operand runs to the end.
std::string RightOperand(const std::string& expression, std::size_t b, std::size_t& end)
{
    const std::string after = expression.substr(b + 1);
    const std::size_t e = after.empty() ? std::string::npos : after.find_first_of(Operators, 1);
    end = e == std::string::npos ? std::string::npos : b + 1 + e;
    return after.substr(0, e);
}

std::string Suffix(const std::string& expression, std::size_t end)
{
    return end == std::string::npos ? std::string() : expression.substr(end);
}

void MultiplicativeStep(std::string& expression, std::string& op)
{
    const std::size_t b = expression.find_first_of("*/");
    const std::string left = expression.substr(0, b);
    const std::size_t found = left.find_last_of(Operators);
    const int64_t r = found == std::string::npos ? -1 : static_cast<int64_t>(found);
    const std::string leftOperand = r > 0 ? left.substr(static_cast<std::size_t>(r) + 1) : left;
    std::size_t end = 0;
    const double rightValue = ReadNumber(RightOperand(expression, b, end));
    const double leftValue = ReadNumber(leftOperand);
    op.assign(1, expression[b]);
    float value = static_cast<float>(expression[b] == '*' ? leftValue * rightValue
                                                           : leftValue / rightValue);
    std::string prefix = r < 1 ? std::string() : expression.substr(0, static_cast<std::size_t>(r) + 1);
    if (prefix == "--")
        prefix.clear();
    else if (prefix == "-+")
        prefix = "-";
    else if (prefix == "-" && value <= 0.0f)
    {
        prefix.clear();
        value = -value;
    }
    expression = prefix + PrintNumber(value) + Suffix(expression, end);
}

// false when only a leading sign is left.
bool AdditiveStep(std::string& expression, std::string& op)
{
    std::size_t b = expression.find_first_of("+-");
    if (b == 0)
    {
        b = expression.find_first_of("+-", 1);
        if (b == std::string::npos || b == 1)
            return false;
    }
    std::size_t end = 0;
    const double rightValue = ReadNumber(RightOperand(expression, b, end));
    const double leftValue = ReadNumber(expression.substr(0, b));
    op.assign(1, expression[b]);
    const float value =
        static_cast<float>(expression[b] == '+' ? leftValue + rightValue : leftValue - rightValue);
    expression = PrintNumber(value) + Suffix(expression, end);
    return true;
}
} // namespace

int32_t EvalFlatArithmetic(std::string& expression, float& result, std::string& op)
{
    if (expression.empty())
        return 0;
    expression.erase(0, expression.find_first_not_of(" \t\n\v\f\r"));
    while (expression.find_first_of("*/") != std::string::npos)
        MultiplicativeStep(expression, op);
    while (expression.find_first_of("+-") != std::string::npos)
        if (!AdditiveStep(expression, op))
            break;
    result = static_cast<float>(ReadNumber(expression));
    return 1;
}
