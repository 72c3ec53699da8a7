#pragma once

#include <cstdint>
#include <vector>

namespace deslib
{
struct DES_Face3D
{
    std::vector<uint32_t> indexes;

    DES_Face3D() = default;
    DES_Face3D(uint32_t indexCount, const uint32_t* indexes_) : indexes(indexes_, indexes_ + indexCount) {}
};
} // namespace deslib
