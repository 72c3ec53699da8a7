#pragma once

#include <JovFactory/JovImage.h>
#include <JovFactory/JovImageStore.h>
#include <JovFactory/JovImageStoreItem.h>

#include <string>
#include <vector>

namespace TestSupport
{
// An item that keeps its pixels in memory. Its files are a small raw format of its own: width
// and height as 32-bit little-endian integers, then the pixels, so that loads and writes can be
// exercised without an image library.
class MemoryImageStoreItem : public JovEntities::JovImageStoreItem
{
public:
    const unsigned int* GetPixelBuffer() const override { return _pixels.get(); }
    const unsigned char* GetPixelBufferRGB() const override;
    // Fails on a missing, short or empty file.
    bool LoadFromFile(const std::string& path) override;
    // Fails for an empty size or no pixels.
    bool LoadFromPixelBuffer(const unsigned int& width, const unsigned int& height,
                             const unsigned int* pixels) override;
    bool LoadFromResource(const unsigned int& resourceId) override;
    bool Write(const std::string& path) const override;

    unsigned int UsageCount() const { return _usageCount; }
    unsigned int WriteCount() const { return _writeCount; }

private:
    mutable std::vector<unsigned char> _rgb;
};

class MemoryImage : public JovEntities::JovImage
{
public:
    MemoryImage(const std::string& guid, const JovEntities::JovImageStoreItem* item) : JovImage(guid, item) {}
    const JovEntities::JovImageStoreItem* Item() const { return _pItem; }
};

// Fails the loads of items while failLoads is set, to exercise the error paths.
class MemoryImageStore : public JovEntities::JovImageStore
{
public:
    bool failLoads = false;

protected:
    const JovEntities::JovImage* InstantiateJovImage(const std::string& guid,
                                                     const JovEntities::JovImageStoreItem* item) const override;
    JovEntities::JovImageStoreItem* InstantiateNewStoreItem() override;
};
} // namespace TestSupport
