/*
 * Describes a profile extruded over a length, with triangles and loops as further 2D geometry
 * beside the profile segments.
 */
#pragma once

#include <Interchange/DES_Loop.h>
#include <Interchange/DES_Material.h>
#include <Interchange/DES_Position.h>
#include <Interchange/DES_ProfileSegment.h>
#include <Interchange/DES_Vertex2D.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace deslib
{
struct DES_ShapeExtrusion
{
    uint32_t id = 0;
    std::string name;
    DES_Material material;
    double length = 0.0;
    int32_t steps = 0;
    bool extremitiesClosed = false;
    std::vector<DES_ProfileSegment> segments;
    // Each triangle holds its three corners by value, so changing the segments does not move them.
    std::vector<std::array<DES_Vertex2D, 3>> triangles;
    std::vector<std::vector<DES_Loop>> loopSets;
    DES_Position offset;
};
} // namespace deslib
