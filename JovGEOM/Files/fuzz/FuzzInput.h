#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

// What the harnesses of the file readers share: a failed property aborts, and a piece of input
// is a little-endian uint32 length and that many bytes (a length past the end takes what remains).
namespace fuzzinput
{
inline void Check(bool condition)
{
    if (!condition)
        std::abort();
}

inline std::string Take(const uint8_t*& data, size_t& size)
{
    uint32_t length = 0;
    for (int i = 0; i < 4 && size > 0; ++i, ++data, --size)
        length |= static_cast<uint32_t>(*data) << (8 * i);
    const size_t taken = std::min<size_t>(length, size);
    std::string bytes(reinterpret_cast<const char*>(data), taken);
    data += taken;
    size -= taken;
    return bytes;
}
} // namespace fuzzinput
