#pragma once

#include <Interchange/DES_Loop.h>

#include <cstdint>
#include <vector>

namespace deslib
{
// A face of a foldable shape; its first loop is the outer contour.
struct DES_FFace
{
    uint32_t id = 0;
    std::vector<DES_Loop> loops;
};
} // namespace deslib
