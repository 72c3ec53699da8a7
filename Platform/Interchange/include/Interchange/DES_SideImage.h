#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace deslib
{
// The image of one side of a foldable shape in the older texture form.
struct DES_SideImage
{
    float x = 0.0f;
    float y = 0.0f;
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
