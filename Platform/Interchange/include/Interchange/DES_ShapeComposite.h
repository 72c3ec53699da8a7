/*
 * Builds a shape out of a list of items, with a fixed folding setting and an offset placement.
 */
#pragma once

#include <Interchange/DES_CompositeItem.h>
#include <Interchange/DES_Position.h>

#include <cstdint>
#include <string>
#include <vector>

namespace deslib
{
struct DES_ShapeComposite
{
    uint32_t id = 0;
    std::string name;
    std::vector<DES_CompositeItem> items;
    bool fixedFolding = false;
    double fixedFoldingPercentage = 0.0;
    DES_Position offset;
};
} // namespace deslib
