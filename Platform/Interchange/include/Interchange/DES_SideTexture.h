#pragma once

#include <Interchange/DES_TextureItem.h>

#include <cstdint>
#include <vector>

namespace deslib
{
// The multi-image texture of one side of a foldable shape (current form).
struct DES_SideTexture
{
    int32_t textureType = 0; // 0 none, 1 fill, 2 repeat
    uint32_t pixelWidth = 0;
    uint32_t pixelHeight = 0;
    double originX = 0.0;
    double originY = 0.0;
    float width = 0.0f;
    float height = 0.0f;
    float background[4] = {};
    std::vector<DES_TextureItem> items;
};
} // namespace deslib
