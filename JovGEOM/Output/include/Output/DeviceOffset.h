#pragma once

#include <algorithm>
#include <cstdint>

// A device coordinate moved by an offset, held to the int32_t range: the engine maps a point far
// out onto the ends of that range, where a plain sum would overflow.
inline int32_t DeviceOffset(int32_t coordinate, int64_t offset)
{
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{coordinate} + offset, INT32_MIN, INT32_MAX));
}
