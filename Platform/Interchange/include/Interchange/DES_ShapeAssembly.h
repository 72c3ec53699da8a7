/*
 * Ties a shape to an assembly by their ids, with an offset placement.
 */
#pragma once

#include <Interchange/DES_Position.h>

#include <cstdint>

namespace deslib
{
struct DES_ShapeAssembly
{
    uint32_t shapeId = 0;
    uint32_t assemblyId = 0;
    DES_Position offset;
};
} // namespace deslib
