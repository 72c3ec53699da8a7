#pragma once

#include <cstdint>

namespace deslib
{
// A circular arc: centre, radius, start angle and sweep in degrees.
struct DES_Arc
{
    float x = 0.0f;
    float y = 0.0f;
    float radius = 0.0f;
    float startAngle = 0.0f;
    uint8_t penCode = 1;
    uint8_t layer = 0;
    uint8_t group = 0;
    uint8_t lock = 0;
    float sweep = 0.0f;

    DES_Arc() = default;
    DES_Arc(float x_, float y_, float radius_, float startAngle_, uint8_t penCode_, uint8_t layer_, uint8_t group_,
            uint8_t lock_, float sweep_)
        : x(x_), y(y_), radius(radius_), startAngle(startAngle_), penCode(penCode_), layer(layer_), group(group_),
          lock(lock_), sweep(sweep_)
    {
    }
};
} // namespace deslib
