#pragma once

// The digitiser tablet's serial frames, as a tablet sends them (Input/TabletDevice.h gives the
// format), for the tests that play a recorded stream to the input.
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace TestSupport
{
// One frame: a cursor report at (x, y) counts with the buttons held (button n is bit n), or the
// tablet's size report.
inline std::vector<uint8_t> TabletFrame(int32_t x, int32_t y, uint32_t held, bool size = false)
{
    return {static_cast<uint8_t>(0x80 | (size ? 0x40 : 0) | (held & 0x0F)),
            static_cast<uint8_t>(x & 0x7F),
            static_cast<uint8_t>((x >> 7) & 0x7F),
            static_cast<uint8_t>((x >> 14) & 0x7F),
            static_cast<uint8_t>(y & 0x7F),
            static_cast<uint8_t>((y >> 7) & 0x7F),
            static_cast<uint8_t>((y >> 14) & 0x7F)};
}

inline std::vector<uint8_t> JoinFrames(std::initializer_list<std::vector<uint8_t>> parts)
{
    std::vector<uint8_t> out;
    for (const auto& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}
} // namespace TestSupport
