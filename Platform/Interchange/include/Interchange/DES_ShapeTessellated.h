/*
 * Holds a triangle mesh whose facets refer to shared vertices by index.
 */
#pragma once

#include <Interchange/DES_Material.h>
#include <Interchange/DES_Position.h>
#include <Interchange/DES_Vertex3D.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace deslib
{
struct DES_ShapeTessellated
{
    uint32_t id = 0;
    std::string name;
    DES_Material material;
    std::vector<DES_Vertex3D> vertices;
    // Three indexes into vertices each, so reordering that list means renumbering the facets.
    std::vector<std::array<uint32_t, 3>> facets;
    DES_Position offset;
};
} // namespace deslib
