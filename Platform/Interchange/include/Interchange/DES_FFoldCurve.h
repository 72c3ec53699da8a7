/*
 * Holds one curve of a fold as an ordered list of points.
 */
#pragma once

#include <Interchange/DES_Vertex2D.h>

#include <vector>

namespace deslib
{
struct DES_FFoldCurve
{
    std::vector<DES_Vertex2D> points;
};
} // namespace deslib
