#pragma once

#include <Interchange/DES_NamedId.h>

#include <vector>

namespace deslib
{
// The group and layer tables. Group identifiers are kept modulo 32 by the format.
struct DES_GroupLayerSet
{
    std::vector<DES_NamedId> groups;
    std::vector<DES_NamedId> layers;
};
} // namespace deslib
