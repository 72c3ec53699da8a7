#pragma once

#include <cstdint>
#include <string>

namespace deslib
{
// A text: insertion point, angle, height (the record radius), font (empty: the stroke font).
struct DES_Text
{
    float x = 0.0f;
    float y = 0.0f;
    float angle = 0.0f;
    float height = 0.0f;
    uint8_t penCode = 1;
    uint8_t layer = 0;
    uint8_t group = 0;
    uint8_t lock = 0;
    float slant = 0.0f;
    uint8_t origin = 0;
    std::string text;
    std::string font;
    int32_t underline = 0;
    int32_t weight = 400;
};
} // namespace deslib
