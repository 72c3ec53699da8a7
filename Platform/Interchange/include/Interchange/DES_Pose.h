#pragma once

#include <Interchange/DES_Entity2D.h>

#include <cstdint>

namespace deslib
{
// A pose of an imposition; symmetry 0 none, 1 mirror in y, 2 mirror in x, 3 both.
struct DES_Pose : DES_Entity2D
{
    float poseX = 0.0f;
    float poseY = 0.0f;
    uint8_t symmetry = 0;
};
} // namespace deslib
