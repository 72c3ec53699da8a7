#pragma once

#include <Interchange/DES_Date.h>

#include <cstdint>
#include <string>

namespace deslib
{
// The drawing header section: texts, revision and dates.
struct DES_SuperBaseHeader
{
    std::string company;
    std::string user;
    std::string comment;
    int32_t revision = 1;
    DES_Date created;
    DES_Date modified;
};
} // namespace deslib
