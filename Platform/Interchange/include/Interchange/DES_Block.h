#pragma once

#include <Interchange/DES_Arc.h>
#include <Interchange/DES_Segment.h>

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace deslib
{
// A block definition with its member segments and arcs in member order.
struct DES_Block
{
    using Member = std::variant<DES_Segment, DES_Arc>;

    std::string name;
    float x = 0.0f;
    float y = 0.0f;
    int32_t flags = 0;
    std::vector<Member> members;
};
} // namespace deslib
