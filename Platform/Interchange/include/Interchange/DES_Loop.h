/*
 * Holds one contour as its points in order, each flagging its edge.
 */
#pragma once

#include <Interchange/DES_Vertex2DT.h>

#include <vector>

namespace deslib
{
struct DES_Loop
{
    std::vector<DES_Vertex2DT> vertices;
};
} // namespace deslib
