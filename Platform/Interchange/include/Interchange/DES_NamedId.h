#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace deslib
{
// One group or one layer: identifier byte and name.
struct DES_NamedId
{
    uint8_t id = 0;
    std::string name;

    DES_NamedId() = default;
    DES_NamedId(uint8_t id_, std::string name_) : id(id_), name(std::move(name_)) {}
};
} // namespace deslib
