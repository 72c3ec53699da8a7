#pragma once

#include <cstdint>
#include <string>

// Evaluates numbers joined by "*", "/", "+" and "-", "*" and "/" first, each level from left to
// right, through ParseArithmetic (Geometry/ArithmeticParser.h): in double precision from the
// first number to the last, the value kept as a float at the end. Leading white space is removed
// from expression; when at least one operation was evaluated, expression is rewritten to the
// value printed with six decimals ("%f"), as the rewriting evaluation it replaces left it.
// Numbers read as atof reads them, an exponent's sign included ("1e-3" is 0.001); a sign may stand
// before any number ("2*-3", "--5"). A text that is no expression gives 0 and stays as it was.
//
// Numbers are printed and read with '.' whatever the locale. A division by zero prints "inf" or
// "-inf", and 0 / 0 "nan" (never "-nan").
//
// 0 for an empty expression (result untouched); otherwise 1 with result set. op receives the last
// operator evaluated, and is left as it was when none was.
int32_t EvalFlatArithmetic(std::string& expression, float& result, std::string& op);
