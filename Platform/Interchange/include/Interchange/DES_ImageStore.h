/*
 * Gathers images in one list, each with its own key and pixels.
 */
#pragma once

#include <Interchange/DES_ImageStoreItem.h>

#include <vector>

namespace deslib
{
struct DES_ImageStore
{
    std::vector<DES_ImageStoreItem> items;
};
} // namespace deslib
