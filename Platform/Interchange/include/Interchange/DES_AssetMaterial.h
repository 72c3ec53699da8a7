#pragma once

#include <Interchange/DES_Material.h>

#include <string>

namespace deslib
{
struct DES_AssetMaterial
{
    DES_Material material;
    std::string textureGuids[4]; // empty: no texture on that layer
    bool useTextures = false;
    bool mirroredX = false;
    bool mirroredY = false;
};
} // namespace deslib
