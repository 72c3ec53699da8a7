#pragma once

#include <Interchange/DES_FFace.h>
#include <Interchange/DES_FFold.h>
#include <Interchange/DES_Material.h>
#include <Interchange/DES_Position.h>
#include <Interchange/DES_SideImage.h>
#include <Interchange/DES_SideTexture.h>

#include <cstdint>
#include <string>
#include <vector>

namespace deslib
{
// Side order: materials interior, exterior, edge; older-form types and images exterior, interior,
// edge; current-form textures exterior, interior.
struct DES_ShapeFoldable
{
    uint32_t id = 0;
    std::string name;
    DES_Material materials[3];
    int32_t olderTextureTypes[3] = {};
    DES_SideImage olderImages[3];
    DES_SideTexture textures[2];
    std::string edgeImageGuid;
    std::vector<DES_FFace> faces;
    std::vector<DES_FFold> folds;
    std::vector<int32_t> lockedSteps;
    double thickness = 0.0;
    double foldRelativePosition = 0.5;
    uint32_t anchoredFaceId = 0;
    // True for a record with current-form textures; the reader sets it, every record written has it.
    bool currentForm = true;
    int32_t fluteDirection = 0;
    DES_Position offset;
};
} // namespace deslib
