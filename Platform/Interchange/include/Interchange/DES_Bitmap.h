#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace deslib
{
// A picture of the older form: its image is a file (source kind 0) or a pixel buffer (kind 2).
struct DES_Bitmap
{
    float x = 0.0f;
    float y = 0.0f;
    uint8_t layer = 0;
    uint8_t group = 0;
    float width = 0.0f;
    float height = 0.0f;
    float angle = 0.0f;
    std::string path;
    int32_t sourceKind = 0;
    uint32_t pixelWidth = 0;
    uint32_t pixelHeight = 0;
    std::vector<uint32_t> pixels;
};
} // namespace deslib
