#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

// Lengths, places and counts from lengths as integers of a device or a file: an endless
// construction line or a value read from a file may lie beyond what an int holds, where a plain
// conversion would be undefined.
namespace OutputText
{
// Truncation toward zero, held to the int32_t range (0 for a NaN).
inline int32_t TruncToInt(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 2147483647.0)
        return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

// The nearest integer (halves away from zero), held to the int32_t range (0 for a NaN): what a
// coordinate in device units is, where truncation would move 4.9999 units to 4.
inline int32_t RoundToInt(double value) { return TruncToInt(std::isnan(value) ? value : std::round(value)); }
} // namespace OutputText

// A device coordinate moved by an offset, held to the int32_t range: the engine maps a point far
// out onto the ends of that range, where a plain sum would overflow.
inline int32_t DeviceOffset(int32_t coordinate, int64_t offset)
{
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{coordinate} + offset, INT32_MIN, INT32_MAX));
}
