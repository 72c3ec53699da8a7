/*
 * Ties a guid to a store item that may be null, and counts itself as a user of that item for as
 * long as it lives. Without an item, both sizes read as zero. Clone goes through the target
 * document's store, so the picture keeps its guid there.
 */
#include <JovFactory/JovImage.h>

#include <JovFactory/JovFactory.h>
#include <JovFactory/JovImageStore.h>
#include <JovFactory/JovImageStoreItem.h>

namespace JovEntities
{
namespace
{
// Needs static lifetime, because the size getters return a reference to it.
const unsigned int kNoSize = 0;
}

JovImage::JovImage(const std::string& guid, const JovImageStoreItem* item) : _guid(guid), _pItem(item)
{
    if (_pItem != nullptr)
        _pItem->UsageIncrement();
}

JovImage::~JovImage()
{
    if (_pItem != nullptr)
        _pItem->UsageDecrement();
}

const unsigned int& JovImage::GetWidth() const { return _pItem != nullptr ? _pItem->GetWidth() : kNoSize; }

const unsigned int& JovImage::GetHeight() const { return _pItem != nullptr ? _pItem->GetHeight() : kNoSize; }

double JovImage::GetAspectRatio() const { return static_cast<double>(GetHeight()) / static_cast<double>(GetWidth()); }

const JovImage* JovImage::Clone(JovFactory* target) const
{
    JovImageStore* store = target != nullptr ? target->GetImageStore() : nullptr;
    if (store == nullptr)
        return nullptr;
    // Looked up first: loading under a guid the store already holds is refused and gives null.
    if (const JovImage* found = store->GetByGuid(_guid))
        return found;
    if (_pItem == nullptr)
        return nullptr;
    return store->LoadFromPixelBuffer(_guid, _pItem->GetWidth(), _pItem->GetHeight(), _pItem->GetPixelBuffer());
}

const std::string& JovImage::GetGuid() const
{
    // Each call counts as one write of the picture; Clone reads _guid directly and so counts none.
    if (_pItem != nullptr)
        _pItem->IncrementWriteCount();
    return _guid;
}
} // namespace JovEntities
