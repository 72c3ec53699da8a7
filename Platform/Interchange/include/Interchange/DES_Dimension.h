/*
 * Holds one 3D dimension as plain data: the two ends it runs between, its label settings and a
 * visibility flag per step.
 */
#pragma once

#include <Interchange/DES_DimensionPoint.h>

#include <cstdint>
#include <string>
#include <vector>

namespace deslib
{
struct DES_Dimension
{
    uint32_t id = 0;
    std::string name;
    DES_DimensionPoint points[2];
    int32_t type = 0;
    uint32_t colour = 0;
    float textOffsetX = 0.0f;
    float textOffsetY = 0.0f;
    std::vector<bool> visibility; // per step
    int32_t textType = 0;
    int32_t decimals = 1; // 1 shown, 0 hidden
};
} // namespace deslib
