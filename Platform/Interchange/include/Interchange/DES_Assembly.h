/*
 * Ties an assembly's id to its name, which the constructor moves in.
 */
#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace deslib
{
struct DES_Assembly
{
    uint32_t id = 0;
    std::string name;

    DES_Assembly() = default;
    DES_Assembly(uint32_t id_, std::string name_) : id(id_), name(std::move(name_)) {}
};
} // namespace deslib
