#pragma once

#include <JovBasics/JovKernel.h>

#include <vector>

namespace JovBasics
{
class NurbsHelpers
{
public:
    // Appends points of the rational B-spline (full knot vector of controlPoints + degree + 1
    // values, one positive weight per control point) to points, which is not cleared:
    // samples segments per non-empty knot span (at least 1), both curve ends included.
    // A malformed definition is logged and its control polygon appended instead.
    // Always returns true.
    static bool Nurbs2Points(const unsigned int& degree, const std::vector<Point_2>& controlPoints,
                             const std::vector<double>& knots, const std::vector<double>& weights,
                             const unsigned int& samples, std::vector<Point_2>& points);
};
} // namespace JovBasics
