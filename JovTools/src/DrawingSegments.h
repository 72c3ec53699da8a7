#pragma once

#include <JovBasics/JovKernel.h>

#include <vector>

namespace JovEntities
{
class JovEntity2D;
}

namespace JovTools
{
// The segments between consecutive drawing points of the entity, from the earlier to the
// later point; a pair of equal points makes none.
std::vector<Segment_2> DrawingSegments(const JovEntities::JovEntity2D& entity);
} // namespace JovTools
