#pragma once

#include <Interchange/DES_Entity2D.h>

#include <cstdint>

namespace deslib
{
// An elliptic arc: centre, rotation, major radius, start and sweep (degrees), axis ratio.
struct DES_Ellipse : DES_Entity2D
{
    float startAngle = 0.0f;
    float sweep = 0.0f;
    float ratio = 1.0f;
};
} // namespace deslib
