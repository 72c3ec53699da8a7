/*
 * Places a shape in an assembly through their ids, with a list of positions keyed by step.
 */
#pragma once

#include <Interchange/DES_StepPosition.h>

#include <cstdint>
#include <string>
#include <vector>

namespace deslib
{
struct DES_Solid
{
    uint32_t solidId = 0;
    uint32_t shapeId = 0;
    uint32_t assemblyId = 0;
    std::string name;
    std::vector<DES_StepPosition> positions;
    int32_t folded = 0;
};
} // namespace deslib
