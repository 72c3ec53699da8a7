/*
 * Throws std::invalid_argument for a segment with a non-finite or zero-length extent and returns
 * normally for others.
 */
#include <JovTools/ArrangementSegmentCheck.h>

#include <cmath>
#include <stdexcept>

namespace JovTools
{
void CheckArrangementSegment(const Segment_2& segment)
{
    const Point_2& s = segment.source();
    const Point_2& t = segment.target();
    // Tested before equality because NaN differs from itself, so NaN ends would pass as distinct
    // points.
    if (!std::isfinite(s.x()) || !std::isfinite(s.y()) || !std::isfinite(t.x()) || !std::isfinite(t.y()))
        throw std::invalid_argument("Cannot construct a segment with non-finite coordinates.");
    if (s == t)
        throw std::invalid_argument("Cannot construct a degenerate segment.");
}
} // namespace JovTools
