/*
 * Gives one piece of an extrusion's or revolution's profile by its two ends.
 */
#pragma once

#include <Interchange/DES_Vertex2D.h>

namespace deslib
{
struct DES_ProfileSegment
{
    DES_Vertex2D start;
    DES_Vertex2D end;
};
} // namespace deslib
