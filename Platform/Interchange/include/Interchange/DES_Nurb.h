#pragma once

#include <Interchange/DES_Vertex2D.h>

#include <cstdint>
#include <vector>

namespace deslib
{
// A NURBS curve; weights stand beside the control points of the same index.
struct DES_Nurb
{
    uint8_t penCode = 1;
    uint8_t layer = 0;
    uint8_t group = 0;
    uint8_t lock = 0;
    int32_t degree = 3;
    std::vector<DES_Vertex2D> controlPoints;
    std::vector<double> knots;
    std::vector<double> weights;
};
} // namespace deslib
