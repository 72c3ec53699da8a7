#pragma once

#include <cstdint>

namespace deslib
{
// A 2D segment in its compact form: midpoint, half length and direction in degrees [0, 360).
struct DES_Segment
{
    float x = 0.0f;
    float y = 0.0f;
    float halfLength = 0.0f;
    float direction = 0.0f;
    uint8_t penCode = 1;
    uint8_t layer = 0;
    uint8_t group = 0;
    uint8_t lock = 0;

    DES_Segment() = default;
    // From the two end points (x1, y1) and (x2, y2).
    DES_Segment(float x1, float y1, float x2, float y2, uint8_t penCode_);
    DES_Segment(float x1, float y1, float x2, float y2, uint8_t penCode_, uint8_t layer_, uint8_t group_,
                uint8_t lock_);
};
} // namespace deslib
