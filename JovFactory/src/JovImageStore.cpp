/*
 * Owns picture items in a map keyed by simplified guid and hands out JovImage handles to them. The
 * file and pixel loaders all end in LoadUnder, which enters an item in the map only after its load
 * has succeeded. Lookups simplify the guid in the same way, so braces and letter case make no
 * difference. The map owns the items, so a pointer to one is good only until Clear or the
 * destructor runs.
 */
#include <JovFactory/JovImageStore.h>

#include <JovFactory/JovImage.h>
#include <JovFactory/JovImageStoreItem.h>

#include <JovBasics/JovGUIDGenerator.h>

#include <cctype>

namespace JovEntities
{
JovImageStore::JovImageStore() = default;

JovImageStore::~JovImageStore() { _items.clear(); }

void JovImageStore::Clear() { _items.clear(); }

// Zeroes the counts that JovImage::GetGuid raises, so that a new round of counting can begin.
void JovImageStore::ResetWriteCounts() const
{
    for (const auto& entry : _items)
        entry.second->ResetWriteCount();
}

// Returns the new item and its guid without entering either in _items, and the guid is not
// simplified here.
JovImageStoreItem* JovImageStore::CreateNewStoreItem(std::string& guid)
{
    guid = JovBasics::JovGUIDGenerator::GetGUIDString();
    return InstantiateNewStoreItem();
}

// A key that is empty or taken would displace a picture that handles and the saved file still
// need, so the new item is refused and destroyed.
template <class Load>
const JovImageStoreItem* JovImageStore::LoadUnder(const std::string& key, Load&& load)
{
    // Held by a unique_ptr from the start, so each early return below destroys the item.
    std::unique_ptr<JovImageStoreItem> item(InstantiateNewStoreItem());
    // The load comes last, so a refused key costs no file or pixel work.
    if (item == nullptr || key.empty() || _items.count(key) != 0 || !load(*item))
        return nullptr;
    // Taken before the move, which leaves item empty; the object itself stays at the same address.
    const JovImageStoreItem* stored = item.get();
    _items[key] = std::move(item);
    return stored;
}

const JovImage* JovImageStore::LoadFromFile(const std::string& path)
{
    // Simplified because GetByGuid searches with simplified keys; a raw guid with braces or
    // capitals would never be found.
    const std::string key = Simplify(JovBasics::JovGUIDGenerator::GetGUIDString());
    const JovImageStoreItem* item = LoadUnder(key, [&](JovImageStoreItem& i) { return i.LoadFromFile(path); });
    return item != nullptr ? InstantiateJovImage(key, item) : nullptr;
}

const JovImage* JovImageStore::LoadFromPixelBuffer(const unsigned int& width, const unsigned int& height,
                                                   const unsigned int* pixels)
{
    const std::string key = Simplify(JovBasics::JovGUIDGenerator::GetGUIDString());
    const JovImageStoreItem* item = LoadItemFromPixelBuffer(key, width, height, pixels);
    return item != nullptr ? InstantiateJovImage(key, item) : nullptr;
}

const JovImage* JovImageStore::LoadFromPixelBuffer(const std::string& guid, const unsigned int& width,
                                                   const unsigned int& height, const unsigned int* pixels)
{
    const JovImageStoreItem* item = LoadItemFromPixelBuffer(guid, width, height, pixels);
    // The handle keeps the guid as the caller wrote it, while the map key is the simplified form.
    // Looking up either spelling reaches the same item.
    return item != nullptr ? InstantiateJovImage(guid, item) : nullptr;
}

const JovImageStoreItem* JovImageStore::LoadItemFromPixelBuffer(const std::string& guid, const unsigned int& width,
                                                                const unsigned int& height, const unsigned int* pixels)
{
    return LoadUnder(Simplify(guid),
                     [&](JovImageStoreItem& item) { return item.LoadFromPixelBuffer(width, height, pixels); });
}

const JovImage* JovImageStore::GetByGuid(const std::string& guid) const
{
    const std::string key = Simplify(guid);
    auto found = _items.find(key);
    return found != _items.end() ? InstantiateJovImage(key, found->second.get()) : nullptr;
}

unsigned int JovImageStore::GetNoItems() const { return static_cast<unsigned int>(_items.size()); }

std::uint64_t JovImageStore::GetEstimatedMemorySize() const
{
    std::uint64_t size = 0;
    for (const auto& entry : _items)
        size += entry.second->GetEstimatedMemorySize();
    return size;
}

std::map<std::string, const JovImageStoreItem*> JovImageStore::GetUsedImages() const
{
    std::map<std::string, const JovImageStoreItem*> used;
    for (const auto& entry : _items)
        if (entry.second->IsUsed())
            used[Simplify(entry.first)] = entry.second.get();
    return used;
}

std::vector<const JovImage*> JovImageStore::GetImages() const
{
    std::vector<const JovImage*> images;
    images.reserve(_items.size());
    for (const auto& entry : _items)
        images.push_back(InstantiateJovImage(entry.first, entry.second.get()));
    return images;
}

// Strips outer braces, then the spaces inside them, then lowers the case: "{ AB-1 }" becomes
// "ab-1". Text made only of opening braces gives an empty key, which LoadUnder refuses.
std::string JovImageStore::Simplify(const std::string& guid) const
{
    std::string::size_type begin = guid.find_first_not_of('{');
    if (begin == std::string::npos)
        return "";
    // For text made only of closing braces the search gives npos, and adding 1 wraps it to 0, so
    // the result is empty.
    std::string::size_type end = guid.find_last_not_of('}') + 1;
    // The cast to unsigned char is required: isspace and tolower are undefined for negative char
    // values.
    auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (begin < end && isSpace(guid[begin]))
        ++begin;
    while (end > begin && isSpace(guid[end - 1]))
        --end;
    std::string simple = guid.substr(begin, end - begin);
    for (char& c : simple)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return simple;
}
} // namespace JovEntities
