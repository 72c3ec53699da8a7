#pragma once

namespace JovBasics
{
// x rounded to the given number of decimals (negative: tens, hundreds, ...). A value exactly
// half-way goes down, towards minus infinity: 2.5 gives 2 and -2.5 gives -3.
double Round(const double& x, const int& decimals);
} // namespace JovBasics
