#pragma once

#include <cstdint>

namespace deslib
{
// A placement: the older form (point and Euler angles) or the current form (point and unit
// quaternion w, x, y, z). The four link fields are -1 for a position without link.
struct DES_Position
{
    float oldPoint[3] = {};
    float oldEuler[3] = {};
    float point[3] = {};
    float rotation[4] = {1.0f, 0.0f, 0.0f, 0.0f};
    int32_t visibility = 1;
    float foldStatus = 0.0f;
    int32_t form = 1;
    int32_t linkBaseSolid = -1;
    int32_t linkBaseFace = -1;
    int32_t linkAttachedSolid = -1;
    int32_t linkAttachedFace = -1;
};
} // namespace deslib
