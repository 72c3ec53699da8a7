/*
 * Reads the integer a text begins with and holds it within int32_t: "12abc" gives 12, "abc" gives
 * 0 and "3000000000" gives 2147483647.
 */
#include <Dialogs/DialogNumbers.h>

#include <cstdlib>
#include <limits>

int32_t LeadingInteger(const std::string& text)
{
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (value > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}
