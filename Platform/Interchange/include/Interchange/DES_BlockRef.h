/*
 * Places a block by name; the defaults give a single unrotated copy at full size, one row by one
 * column.
 */
#pragma once

#include <cstdint>
#include <string>

namespace deslib
{
struct DES_BlockRef
{
    std::string blockName;
    float x = 0.0f;
    float y = 0.0f;
    float angle = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    int32_t rows = 1;
    int32_t columns = 1;
    float rowSpacing = 0.0f;
    float columnSpacing = 0.0f;
    uint8_t layer = 0;
    uint8_t group = 0;
    uint8_t lock = 0;
};
} // namespace deslib
