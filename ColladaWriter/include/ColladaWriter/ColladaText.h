#pragma once

#include <JovBasics/JovKernel.h>

#include <string>

namespace Collada
{
// Number texts of the document: fixed with six decimals and a decimal point, whatever the
// process's numeric locale.
std::string FormatNumber(double value);
// Four colour values (red, green, blue, alpha), separated by single blanks.
std::string FormatColor(const float rgba[4]);
// "x y z" of a point or vector.
std::string VectorToString(const Vector_3& v);
std::string VectorToString(const Point_3& p);
// The 16 coefficients of the transformation, row by row, the last row 0 0 0 1: the row-major
// text of a COLLADA matrix.
std::string MatrixToString(const Aff_transformation_3& T);
} // namespace Collada
