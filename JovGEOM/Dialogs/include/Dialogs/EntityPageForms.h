#pragma once

#include <cstdint>

class CBdd;

// The rules of the entity property sheet's pages that need no widgets.

// The lock bits the pages guard their fields with.
namespace EntityLocks
{
constexpr uint8_t Angle = 0x01;
constexpr uint8_t Size = 0x02;
constexpr uint8_t Centre = 0x04;
constexpr uint8_t Sweep = 0x08;
} // namespace EntityLocks

// The general page: the perforation pattern belongs to perforated segments, arcs and ellipses.
bool TakesPerforationPattern(int32_t entityType, int32_t lineType);

// What the general page writes: the line type, group and layer ids whose marks are set (-1 for
// the others) and the pattern's lengths; a sub-drawing's contents take them too.
struct GeneralAttributes
{
    int32_t lineType = -1;
    int32_t group = -1;
    int32_t layer = -1;
    int32_t perfoSkip = 0;
    int32_t perfoCut = 0;
};
// False when nothing is to change.
bool ApplyGeneralAttributes(CBdd& entity, const GeneralAttributes& attributes);
