/*
 * Carries the rule a fold holds by value, with a flag for its presence.
 */
#pragma once

#include <cstdint>
#include <vector>

namespace deslib
{
struct DES_FFoldRule
{
    bool present = false;
    int32_t type = 0;
    int32_t mode = 0;
    double defaultAngle = 0.0;
    std::vector<uint32_t> faceIds;
};
} // namespace deslib
