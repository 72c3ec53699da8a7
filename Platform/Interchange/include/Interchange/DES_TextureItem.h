/*
 * Places one image, named by its guid, within a side's texture by position, size, angle and
 * mirroring.
 */
#pragma once

#include <Interchange/DES_Vertex2D.h>

#include <string>

namespace deslib
{
struct DES_TextureItem
{
    std::string guid;
    DES_Vertex2D position;
    float angle = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    bool mirroredX = false;
    bool mirroredY = false;
    bool fixedProportion = false;
};
} // namespace deslib
