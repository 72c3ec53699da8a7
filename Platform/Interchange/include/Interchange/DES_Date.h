#pragma once

#include <cstdint>

namespace deslib
{
// A local date and time as stored in the drawing header. All zero means unset: the writer then
// stamps the time of writing.
struct DES_Date
{
    int32_t day = 0;
    int32_t month = 0;
    int32_t year = 0;
    int32_t hour = 0;
    int32_t minute = 0;
    int32_t second = 0;

    bool IsUnset() const { return !day && !month && !year && !hour && !minute && !second; }
};
} // namespace deslib
