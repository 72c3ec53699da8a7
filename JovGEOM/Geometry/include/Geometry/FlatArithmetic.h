#pragma once

#include <cstdint>
#include <string>

// Evaluates numbers joined by "*", "/", "+" and "-" (no parentheses), "*" and "/" first, each
// level from left to right, by rewriting expression: each operation evaluated is replaced in it
// by its value, computed in double, kept as a float and printed with six decimals ("%f"), until
// one number remains. Operands are read as the C library's atof reads them: leading white space,
// a sign, digits, a fraction, an exponent, up to the first character that does not fit; no
// number reads as 0. An exponent's sign counts as an operator, so "1e-3" is 1 - 3.
//
// Numbers are printed and read with '.' whatever the locale. A division by zero prints "inf" or
// "-inf", and 0 / 0 "nan" (never "-nan"); these texts read back as the values they name.
//
// 0 for an empty expression (result untouched); otherwise 1 with result set. op receives, at
// each step, the operator that the step evaluated.
int32_t EvalFlatArithmetic(std::string& expression, float& result, std::string& op);
