/*
 * Repeats another shape, named by its id, with three counts and three spacings.
 */
#pragma once

#include <Interchange/DES_Position.h>

#include <cstdint>
#include <string>

namespace deslib
{
struct DES_ShapeRepetition
{
    uint32_t id = 0;
    std::string name;
    // The defaults give 1 x 1 x 1, a single copy.
    uint32_t numbers[3] = {1, 1, 1};
    float spacing[3] = {};
    uint32_t offsetDirection = 0;
    float offsetVector[3] = {};
    uint32_t innerShapeId = 0;
    bool fixedFolding = false;
    double fixedFoldingPercentage = 0.0;
    DES_Position offset;
};
} // namespace deslib
