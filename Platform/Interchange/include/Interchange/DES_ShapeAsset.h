/*
 * Holds an asset shape as one record: meshes, materials and nodes in separate lists, beside a
 * scale, three dimensions and a placement.
 */
#pragma once

#include <Interchange/DES_AssetMaterial.h>
#include <Interchange/DES_AssetMesh.h>
#include <Interchange/DES_AssetNode.h>
#include <Interchange/DES_Position.h>

#include <cstdint>
#include <string>
#include <vector>

namespace deslib
{
struct DES_ShapeAsset
{
    uint32_t id = 0;
    std::string name;
    bool normalsInverted = false;
    float scale = 1.0f;
    float dimX = 0.0f;
    float dimY = 0.0f;
    float dimZ = 0.0f;
    std::vector<DES_AssetMesh> meshes;
    std::vector<DES_AssetMaterial> materials;
    std::vector<DES_AssetNode> nodes;
    // Starts as no displacement: a zero point and the quaternion (1, 0, 0, 0).
    DES_Position offset;
};
} // namespace deslib
