#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace JovEntities
{
// The pixels of one picture of an image store. The concrete item of the imaging layer decodes
// and encodes image files; the store owns its items, handles (JovImage) count as its users.
class JovImageStoreItem
{
public:
    JovImageStoreItem();
    JovImageStoreItem(const JovImageStoreItem&) = delete;
    JovImageStoreItem& operator=(const JovImageStoreItem&) = delete;
    virtual ~JovImageStoreItem();

    // width x height pixels, null until an image is loaded.
    virtual const unsigned int* GetPixelBuffer() const = 0;
    virtual const unsigned char* GetPixelBufferRGB() const = 0;
    virtual bool LoadFromFile(const std::string& path) = 0;
    virtual bool LoadFromPixelBuffer(const unsigned int& width, const unsigned int& height,
                                     const unsigned int* pixels) = 0;
    virtual bool LoadFromResource(const unsigned int& resourceId) = 0;
    virtual bool Write(const std::string& path) const = 0;

    const unsigned int& GetWidth() const { return _width; }
    const unsigned int& GetHeight() const { return _height; }

    void UsageIncrement() const { ++_usageCount; }
    void UsageDecrement() const { --_usageCount; }
    // Whether a live handle uses the item; writers save only the used ones.
    bool IsUsed() const { return _usageCount != 0; }
    void IncrementWriteCount() const { ++_writeCount; }
    void ResetWriteCount() const { _writeCount = 0; }

    // width x height x 4 + 8 bytes; 64-bit, as large pictures pass 4 GiB.
    std::uint64_t GetEstimatedMemorySize() const;

protected:
    unsigned int _width;
    unsigned int _height;
    // Filled by the concrete item.
    std::unique_ptr<unsigned int[]> _pixels;
    mutable unsigned int _usageCount;
    mutable unsigned int _writeCount;
};
} // namespace JovEntities
