#include "DrawingSegments.h"

#include <JovFactory/JovEntity2D.h>

namespace JovTools
{
std::vector<Segment_2> DrawingSegments(const JovEntities::JovEntity2D& entity)
{
    std::vector<Segment_2> segments;
    const std::vector<Point_2>& points = entity.GetPoints();
    for (std::size_t i = 1; i < points.size(); ++i)
        if (points[i - 1] != points[i])
            segments.push_back(Segment_2(points[i - 1], points[i]));
    return segments;
}
} // namespace JovTools
