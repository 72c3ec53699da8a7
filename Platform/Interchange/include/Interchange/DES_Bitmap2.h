#pragma once

#include <cstdint>
#include <string>

namespace deslib
{
// A picture of the current form: its image is found by GUID in the image store. y is the top edge.
struct DES_Bitmap2
{
    float x = 0.0f;
    float y = 0.0f;
    float unused = 0.0f;
    float angle = 0.0f;
    uint8_t penCode = 1;
    uint8_t layer = 0;
    uint8_t group = 0;
    uint8_t lock = 0;
    std::string guid;
    float width = 0.0f;
    float height = 0.0f;
};
} // namespace deslib
