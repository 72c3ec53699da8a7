#pragma once

#include <Geometry/CJovSegment.h>

#include <vector>

// How far B lies above A, measured vertically where their abscissas overlap; contacts do not
// count. False, with gap left at 1e6, when nothing lies over anything.
bool JovVerticalGap(const std::vector<CJovSegment>& a, const std::vector<CJovSegment>& b, float& gap);

// The same gap in one of four directions: 0 B to the right of A (+x), 1 to the left (-x),
// 2 below (-y), 3 and any other code above (+y).
bool JovSegmentsGap(const std::vector<CJovSegment>& a, const std::vector<CJovSegment>& b, float& gap, int direction);
