#pragma once

#include <cstdint>

namespace deslib
{
// One end of a 3D dimension: the solid and face it sits on, and its coordinates.
struct DES_DimensionPoint
{
    uint32_t solidId = 0;
    int32_t firstValue = 0;
    int32_t faceId = 0;
    int32_t side = 0;
    double coord[3] = {};
};
} // namespace deslib
