/*
 * Refers to a shape by id and gives its position.
 */
#pragma once

#include <Interchange/DES_Position.h>

#include <cstdint>

namespace deslib
{
struct DES_CompositeItem
{
    uint32_t shapeId = 0;
    DES_Position position;
};
} // namespace deslib
