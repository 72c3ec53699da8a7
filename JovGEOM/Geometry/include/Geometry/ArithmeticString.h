#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Numbers the user types anywhere in the 2D program are small arithmetic expressions: numbers
// joined by + - * /, signs and parentheses, blanks anywhere ("1 000 + 1" is 1001). They are
// evaluated in double precision (ParseArithmetic) and the value kept in single precision.

// value = the expression's value; true when text holds one. An empty text, or blanks only, is 0
// and true. False, with value 0, for a text that holds no valid expression: stray text,
// unbalanced or empty parentheses, a division by zero, a value beyond single precision.
bool TryEvalArithmeticString(std::string_view text, double& value);
// As TryEvalArithmeticString, the value truncated toward zero; false too when it does not fit an
// int32_t.
bool TryEvalArithmeticStringInt(std::string_view text, int32_t& value);

// The value as above, 0 when the text holds no valid expression.
double EvalArithmeticString(std::string text);
int32_t EvalArithmeticStringInt(std::string text);
