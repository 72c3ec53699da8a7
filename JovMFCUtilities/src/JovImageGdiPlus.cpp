/*
 * An image handle that keeps no pixels: the bitmap belongs to its store item, and an item of
 * another type gives null.
 */
#include <JovMFCUtilities/JovImageGdiPlus.h>

#include <JovMFCUtilities/JovImageStoreItemGdiplus.h>

JovImageGdiPlus::JovImageGdiPlus(const std::string& guid, const JovEntities::JovImageStoreItem* item)
    : JovEntities::JovImage(guid, item)
{
}

JovImageGdiPlus::~JovImageGdiPlus() = default;

const QImage* JovImageGdiPlus::GetInnerBitmap() const
{
    const auto* item = dynamic_cast<const JovImageStoreItemGdiplus*>(_pItem);
    return item != nullptr ? item->GetInnerBitmap() : nullptr;
}
