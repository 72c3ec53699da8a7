#pragma once

#include <cstdint>
#include <utility>

namespace PDF3DExport
{
// (entity id, side): for a foldable shape the side is a CGAL::eSide value, for an asset the
// index of the asset material, for any other shape 0. Ordered by id, then side.
typedef std::pair<uint32_t, uint32_t> EntitySideKey;
} // namespace PDF3DExport
