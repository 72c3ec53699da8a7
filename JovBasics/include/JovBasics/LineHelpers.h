#pragma once

#include <JovBasics/JovKernel.h>

#include <vector>

namespace JovBasics
{
// Tests on chains of 2D lines.
class LineHelpers
{
public:
    // Whether each line meets the one before it (the last is not paired with the first) in one
    // point and all these points lie within tolerance of their mean (a point at exactly the
    // tolerance counts). A parallel or repeated consecutive pair answers false; fewer than two
    // lines answer true.
    static bool AreLineConverging(const std::vector<Line_2>& lines, const double& tolerance);
};
} // namespace JovBasics
