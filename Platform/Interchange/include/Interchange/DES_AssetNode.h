#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace deslib
{
// A node of an asset tree: its transformation as a column-major 4x4 matrix in single precision.
struct DES_AssetNode
{
    uint32_t id = 0;
    uint32_t parentId = 0; // 0 for the root
    std::vector<uint32_t> meshIds;
    float matrix[16] = {};

    DES_AssetNode() = default;
    DES_AssetNode(uint32_t id_, uint32_t parentId_, std::vector<uint32_t> meshIds_, const double matrix_[16])
        : id(id_), parentId(parentId_), meshIds(std::move(meshIds_))
    {
        for (int i = 0; i < 16; ++i)
            matrix[i] = static_cast<float>(matrix_[i]);
    }
};
} // namespace deslib
