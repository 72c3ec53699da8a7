#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace JovEntities
{
class JovImage;
class JovImageStoreItem;

// The design's pictures, each stored once under a GUID key and referred to everywhere by it.
// The store owns its items; every handle it returns is owned by the caller. Keys from outside
// are brought to their normal form (Simplify) before they are stored or looked up. The
// concrete store of the imaging layer makes the items and handles.
class JovImageStore
{
public:
    JovImageStore();
    JovImageStore(const JovImageStore&) = delete;
    JovImageStore& operator=(const JovImageStore&) = delete;
    virtual ~JovImageStore();

    // Destroys every item; handles on them must not be used afterwards.
    virtual void Clear();
    virtual void ResetWriteCounts() const;

    // Under a fresh GUID. Null when the load fails or no usable key can be made.
    const JovImage* LoadFromFile(const std::string& path);
    const JovImage* LoadFromPixelBuffer(const unsigned int& width, const unsigned int& height,
                                        const unsigned int* pixels);
    // Under the given key; the handle carries guid as passed. Null when the load fails, the key
    // is empty once simplified, or the store already holds the key (the first picture stays).
    const JovImage* LoadFromPixelBuffer(const std::string& guid, const unsigned int& width, const unsigned int& height,
                                        const unsigned int* pixels);
    // The same, giving the stored item (owned by the store) instead of a handle.
    const JovImageStoreItem* LoadItemFromPixelBuffer(const std::string& guid, const unsigned int& width,
                                                     const unsigned int& height, const unsigned int* pixels);

    // A new handle carrying the simplified key, or null.
    const JovImage* GetByGuid(const std::string& guid) const;
    unsigned int GetNoItems() const;
    std::uint64_t GetEstimatedMemorySize() const;
    // The items that some handle uses, by simplified key.
    std::map<std::string, const JovImageStoreItem*> GetUsedImages() const;
    // One new handle per item, in key order.
    std::vector<const JovImage*> GetImages() const;

    // Without leading "{" and trailing "}", then without outer white space, in lower case.
    std::string Simplify(const std::string& guid) const;

protected:
    // Sets guid to a fresh GUID string and returns a new item.
    virtual JovImageStoreItem* CreateNewStoreItem(std::string& guid);
    virtual const JovImage* InstantiateJovImage(const std::string& guid, const JovImageStoreItem* item) const = 0;
    virtual JovImageStoreItem* InstantiateNewStoreItem() = 0;

    std::map<std::string, std::unique_ptr<JovImageStoreItem>> _items;

private:
    template <class Load>
    const JovImageStoreItem* LoadUnder(const std::string& key, Load&& load);
};
} // namespace JovEntities
