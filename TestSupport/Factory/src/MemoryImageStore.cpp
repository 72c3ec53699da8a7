/*
 * Holds images in memory as 32-bit pixels and reads and writes them as files: width, height, then
 * the pixels, each a little-endian 32-bit number. A file is read in full before
 * LoadFromPixelBuffer takes it over, so a failed load leaves the item's earlier picture in place.
 * The store creates the items, or ones that refuse to load when failLoads is set.
 */
#include <TestSupport/MemoryImageStore.h>

#include <cstdint>
#include <fstream>
#include <algorithm>

namespace TestSupport
{
namespace
{
// Returns false on a short read and then leaves value as it was. The number is put together byte
// by byte, so the host's byte order does not matter: 02 01 00 00 gives 258.
bool ReadU32(std::istream& in, unsigned int& value)
{
    unsigned char bytes[4];
    if (!in.read(reinterpret_cast<char*>(bytes), 4))
        return false;
    // The top byte is made unsigned before the shift, because 24 places could push it into the
    // sign bit of an int.
    value = bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<unsigned int>(bytes[3]) << 24);
    return true;
}

void WriteU32(std::ostream& out, unsigned int value)
{
    const unsigned char bytes[4] = {static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8),
                                    static_cast<unsigned char>(value >> 16), static_cast<unsigned char>(value >> 24)};
    out.write(reinterpret_cast<const char*>(bytes), 4);
}

// A failing item, for the error paths of the store.
class FailingItem : public MemoryImageStoreItem
{
public:
    bool LoadFromFile(const std::string&) override { return false; }
    bool LoadFromPixelBuffer(const unsigned int&, const unsigned int&, const unsigned int*) override { return false; }
};
} // namespace

// Rebuilds the RGB copy on each call, so a pointer from an earlier call should not be kept. The
// top byte is dropped: 0x80FF4020 becomes FF 40 20.
const unsigned char* MemoryImageStoreItem::GetPixelBufferRGB() const
{
    const std::size_t count = static_cast<std::size_t>(_width) * _height;
    _rgb.resize(count * 3);
    for (std::size_t i = 0; i < count; ++i)
    {
        const unsigned int argb = _pixels[i];
        _rgb[3 * i] = static_cast<unsigned char>(argb >> 16);
        _rgb[3 * i + 1] = static_cast<unsigned char>(argb >> 8);
        _rgb[3 * i + 2] = static_cast<unsigned char>(argb);
    }
    return _rgb.data();
}

bool MemoryImageStoreItem::LoadFromFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    unsigned int width = 0;
    unsigned int height = 0;
    if (!ReadU32(in, width) || !ReadU32(in, height) || width == 0 || height == 0)
        return false;
    // Bounded by what the file holds, so a bad header cannot ask for a huge buffer.
    in.seekg(0, std::ios::end);
    // The header takes 8 bytes. A 2 by 3 picture needs 24 more, so 32 in all; extra bytes at the
    // end are ignored.
    const std::uint64_t available = static_cast<std::uint64_t>(in.tellg()) - 8;
    if (static_cast<std::uint64_t>(width) * height * 4 > available)
        return false;
    in.seekg(8);
    std::vector<unsigned int> pixels(static_cast<std::size_t>(width) * height);
    for (unsigned int& pixel : pixels)
        if (!ReadU32(in, pixel))
            return false;
    return LoadFromPixelBuffer(width, height, pixels.data());
}

// Copies width times height values, so the caller keeps its own buffer. A zero size or a null
// pointer is refused before anything changes.
bool MemoryImageStoreItem::LoadFromPixelBuffer(const unsigned int& width, const unsigned int& height,
                                               const unsigned int* pixels)
{
    if (width == 0 || height == 0 || pixels == nullptr)
        return false;
    const std::size_t count = static_cast<std::size_t>(width) * height;
    _pixels.reset(new unsigned int[count]);
    std::copy(pixels, pixels + count, _pixels.get());
    _width = width;
    _height = height;
    return true;
}

bool MemoryImageStoreItem::LoadFromResource(const unsigned int&) { return false; }

bool MemoryImageStoreItem::Write(const std::string& path) const
{
    // Tested before the file is opened, so an item without pixels does not create or empty a file.
    if (_pixels == nullptr)
        return false;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    WriteU32(out, _width);
    WriteU32(out, _height);
    const std::size_t count = static_cast<std::size_t>(_width) * _height;
    for (std::size_t i = 0; i < count; ++i)
        WriteU32(out, _pixels[i]);
    return static_cast<bool>(out);
}

const JovEntities::JovImage* MemoryImageStore::InstantiateJovImage(const std::string& guid,
                                                                   const JovEntities::JovImageStoreItem* item) const
{
    return new MemoryImage(guid, item);
}

JovEntities::JovImageStoreItem* MemoryImageStore::InstantiateNewStoreItem()
{
    // The failure shows when the item is asked to load, not here.
    if (failLoads)
        return new FailingItem();
    return new MemoryImageStoreItem();
}
} // namespace TestSupport
