#pragma once

#include <Interchange/DES_Vertex2D.h>

namespace deslib
{
// One cubic piece of a Bezier chain.
struct DES_BezierPiece
{
    DES_Vertex2D start;
    DES_Vertex2D end;
    DES_Vertex2D control1; // next to the start
    DES_Vertex2D control2; // next to the end
};
} // namespace deslib
