/*
 * Lists the cameras of one assembly as (step, camera) pairs; the vector keeps their order and
 * allows repeated steps.
 */
#pragma once

#include <Interchange/DES_CameraPosition.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace deslib
{
struct DES_CameraPositions
{
    uint32_t assemblyId = 0;
    std::vector<std::pair<int32_t, DES_CameraPosition>> cameras; // (step, camera)

    DES_CameraPositions() = default;
    explicit DES_CameraPositions(uint32_t assemblyId_) : assemblyId(assemblyId_) {}
};
} // namespace deslib
