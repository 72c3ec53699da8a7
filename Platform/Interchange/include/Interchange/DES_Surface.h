/*
 * Adds an area to the shared 2D record, zero until set.
 */
#pragma once

#include <Interchange/DES_Entity2D.h>

#include <cstdint>

namespace deslib
{
struct DES_Surface : DES_Entity2D
{
    float area = 0.0f;
};
} // namespace deslib
