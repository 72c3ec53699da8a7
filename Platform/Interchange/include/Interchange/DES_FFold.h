/*
 * Describes one fold of a foldable shape: its curves, the two faces it names by id, and its angle
 * at given steps.
 */
#pragma once

#include <Interchange/DES_FFoldCurve.h>
#include <Interchange/DES_FFoldRule.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace deslib
{
struct DES_FFold
{
    uint32_t id = 0;
    std::vector<DES_FFoldCurve> curves;
    uint32_t firstFaceId = 0;
    uint32_t secondFaceId = 0;
    std::vector<std::pair<int32_t, double>> angles; // (step index, angle in degrees)
    DES_FFoldRule rule;
};
} // namespace deslib
