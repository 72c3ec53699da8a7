#pragma once

#include <cstdint>

namespace deslib
{
// A material, stored bit for bit. transparency and reflectivity sit in the two fields that
// follow the shininess.
struct DES_Material
{
    float ambient[4] = {};
    float diffuse[4] = {};
    float specular[4] = {};
    float emissive[4] = {};
    float fifth[4] = {};
    float shininess = 0.0f;
    float transparency = 0.0f;
    float reflectivity = 0.0f;
    float values[13] = {};
    uint8_t bytes[6] = {};
};
} // namespace deslib
