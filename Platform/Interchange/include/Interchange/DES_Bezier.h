#pragma once

#include <Interchange/DES_BezierPiece.h>

#include <cstdint>
#include <vector>

namespace deslib
{
struct DES_Bezier
{
    float x = 0.0f;
    float y = 0.0f;
    float angle = 0.0f;
    float radius = 0.0f;
    uint8_t penCode = 1;
    uint8_t layer = 0;
    uint8_t group = 0;
    uint8_t lock = 0;
    std::vector<DES_BezierPiece> pieces;
};
} // namespace deslib
