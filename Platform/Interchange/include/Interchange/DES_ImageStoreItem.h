/*
 * Keeps one image under a key, together with its own copy of the pixels.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace deslib
{
// One image: width x height pixels of 32 bits (0xAARRGGBB).
struct DES_ImageStoreItem
{
    std::string key;
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint32_t> pixels;

    DES_ImageStoreItem() = default;
    // pixels_ must point to width_ x height_ readable values. The cast comes before the product,
    // so with a 64-bit size_t 65536 x 65536 does not wrap to 0.
    DES_ImageStoreItem(std::string key_, uint32_t width_, uint32_t height_, const uint32_t* pixels_)
        : key(std::move(key_)), width(width_), height(height_),
          pixels(pixels_, pixels_ + static_cast<std::size_t>(width_) * height_)
    {
    }
};
} // namespace deslib
