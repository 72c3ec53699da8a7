/*
 * Files pictures under simplified keys and hands out image handles that point at the filed items.
 * Both factory methods supply the Qt-backed types that the base store works with.
 */
#include <JovMFCUtilities/JovImageStoreGdiplus.h>

#include <JovMFCUtilities/JovImageGdiPlus.h>
#include <JovMFCUtilities/JovImageStoreItemGdiplus.h>

#include <memory>

JovImageStoreGdiplus::JovImageStoreGdiplus() = default;

JovImageStoreGdiplus::~JovImageStoreGdiplus() = default;

const JovEntities::JovImage* JovImageStoreGdiplus::LoadFromResource(const std::string& key,
                                                                    const unsigned int& resourceId)
{
    // The picture is loaded before the store is touched, so a failed load leaves the one already
    // filed under this key as it was.
    auto item = std::make_unique<JovImageStoreItemGdiplus>();
    if (!item->LoadFromResource(resourceId))
        return nullptr;
    const std::string simplified = Simplify(key);
    // A new key gets a null entry here, which the cast passes on as null.
    auto& filed = _items[simplified];
    auto* existing = dynamic_cast<JovImageStoreItemGdiplus*>(filed.get());
    // Replacing the object would leave the handles on the old picture pointing at freed memory.
    if (existing != nullptr)
        *existing = *item;
    else
        filed = std::move(item);
    return InstantiateJovImage(simplified, filed.get());
}

const JovEntities::JovImage* JovImageStoreGdiplus::InstantiateJovImage(const std::string& guid,
                                                                       const JovEntities::JovImageStoreItem* item) const
{
    return new JovImageGdiPlus(guid, item);
}

JovEntities::JovImageStoreItem* JovImageStoreGdiplus::InstantiateNewStoreItem()
{
    return new JovImageStoreItemGdiplus();
}
