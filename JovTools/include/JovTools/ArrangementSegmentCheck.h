#pragma once

#include <JovBasics/JovKernel.h>

namespace JovTools
{
// Throws std::invalid_argument for a segment an exact arrangement cannot take: a degenerate one
// (the arrangement's own precondition vanishes in release builds) or one with a non-finite
// coordinate (which has no exact value).
void CheckArrangementSegment(const Segment_2& segment);
} // namespace JovTools
