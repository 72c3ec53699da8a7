#pragma once

#include <string_view>

// Evaluates an arithmetic text in double precision: numbers joined by "+", "-", "*" and "/",
// "*" and "/" before "+" and "-", each level from left to right, signs in front of a number or
// a group, and parentheses. White space between the items is skipped. A number is written as
// atof reads a decimal number: digits with an optional point and fraction (at least one digit),
// then an optional exponent ("e" or "E", an optional sign and digits); the decimal point is '.'
// whatever the locale.
enum class ArithmeticStatus
{
    Ok,
    Empty,          // nothing but white space: the value is 0
    Unreadable,     // not an expression (stray text, unbalanced or empty parentheses, ...)
    DivisionByZero, // well formed, but a divisor was 0: the value is the IEEE one (inf or nan)
};

struct ArithmeticResult
{
    double value = 0.0; // 0 when the status is Empty or Unreadable
    ArithmeticStatus status = ArithmeticStatus::Empty;
    char lastOperator = 0; // the last two-operand operator evaluated, 0 when none was
};

// Work and nesting depth are bounded by the text's length; parentheses nested deeper than
// MaxArithmeticNesting make the text Unreadable rather than exhaust the stack.
constexpr int MaxArithmeticNesting = 200;

ArithmeticResult ParseArithmetic(std::string_view text);
