#pragma once

#include <JovBasics/JovKernel.h>

#include <vector>

namespace JovEntities
{
class JovEntity2D;
}

namespace JovTools
{
// The segments between consecutive drawing points, from the earlier to the later point; a pair
// of equal points makes none.
template <class F>
void ForEachDrawingSegment(const std::vector<Point_2>& points, F&& f)
{
    for (std::size_t i = 1; i < points.size(); ++i)
        if (points[i - 1] != points[i])
            f(Segment_2(points[i - 1], points[i]));
}

// Those of the entity's drawing points, in a list.
std::vector<Segment_2> DrawingSegments(const JovEntities::JovEntity2D& entity);
} // namespace JovTools
