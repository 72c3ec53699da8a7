/*
 * Gathers an entity's drawing segments in point order; fewer than two points give an empty list.
 */
#include "DrawingSegments.h"

#include <JovFactory/JovEntity2D.h>

namespace JovTools
{
std::vector<Segment_2> DrawingSegments(const JovEntities::JovEntity2D& entity)
{
    std::vector<Segment_2> segments;
    ForEachDrawingSegment(entity.GetPoints(), [&segments](const Segment_2& s) { segments.push_back(s); });
    return segments;
}
} // namespace JovTools
