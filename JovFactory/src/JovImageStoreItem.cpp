/*
 * Starts an item with zero size and counts, and estimates its memory from its dimensions.
 */
#include <JovFactory/JovImageStoreItem.h>

namespace JovEntities
{
JovImageStoreItem::JovImageStoreItem() : _width(0), _height(0), _usageCount(0), _writeCount(0) {}

JovImageStoreItem::~JovImageStoreItem() = default;

std::uint64_t JovImageStoreItem::GetEstimatedMemorySize() const
{
    // Widened before multiplying, so 70000 by 70000 does not overflow 32 bits.
    return static_cast<std::uint64_t>(_width) * _height * 4 + 8;
}
} // namespace JovEntities
