#pragma once

#include <cstdint>

namespace deslib
{
// The items most 2D records share: reference point, angle, radius and the four attribute bytes.
struct DES_Entity2D
{
    float x = 0.0f;
    float y = 0.0f;
    float angle = 0.0f;
    float radius = 0.0f;
    uint8_t penCode = 1;
    uint8_t layer = 0;
    uint8_t group = 0;
    uint8_t lock = 0;
};
} // namespace deslib
