/*
 * Adds a chain of cubic pieces, empty by default, to DES_Entity2D.
 */
#pragma once

#include <Interchange/DES_Entity2D.h>
#include <Interchange/DES_BezierPiece.h>

#include <cstdint>
#include <vector>

namespace deslib
{
struct DES_Bezier : DES_Entity2D
{
    std::vector<DES_BezierPiece> pieces;
};
} // namespace deslib
