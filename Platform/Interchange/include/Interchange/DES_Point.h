#pragma once

#include <cstdint>

namespace deslib
{
struct DES_Point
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
