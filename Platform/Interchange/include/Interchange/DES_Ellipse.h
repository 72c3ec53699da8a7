#pragma once

#include <cstdint>

namespace deslib
{
// An elliptic arc: centre, rotation, major radius, start and sweep (degrees), axis ratio.
struct DES_Ellipse
{
    float x = 0.0f;
    float y = 0.0f;
    float angle = 0.0f;
    float radius = 0.0f;
    uint8_t penCode = 1;
    uint8_t layer = 0;
    uint8_t group = 0;
    uint8_t lock = 0;
    float startAngle = 0.0f;
    float sweep = 0.0f;
    float ratio = 1.0f;
};
} // namespace deslib
