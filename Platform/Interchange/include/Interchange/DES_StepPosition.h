/*
 * Pairs a step number with the placement that belongs to it.
 */
#pragma once

#include <Interchange/DES_Position.h>

#include <cstdint>

namespace deslib
{
struct DES_StepPosition
{
    int32_t step = 0;
    DES_Position position;
};
} // namespace deslib
