#pragma once

#include <cstdint>

namespace deslib
{
// A pose of an imposition; symmetry 0 none, 1 mirror in y, 2 mirror in x, 3 both.
struct DES_Pose
{
    float x = 0.0f;
    float y = 0.0f;
    float angle = 0.0f;
    float radius = 0.0f;
    uint8_t penCode = 1;
    uint8_t layer = 0;
    uint8_t group = 0;
    uint8_t lock = 0;
    float poseX = 0.0f;
    float poseY = 0.0f;
    uint8_t symmetry = 0;
};
} // namespace deslib
