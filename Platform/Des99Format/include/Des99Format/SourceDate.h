#pragma once

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>

namespace des99
{
// The date a writer stamps a file with, when SOURCE_DATE_EPOCH gives one (seconds since 1970, in
// UTC): what a build or a test writes is then the same bytes run to run. Otherwise the clock's.
inline std::optional<std::time_t> SourceDateEpoch()
{
    const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
    if (epoch == nullptr || *epoch == '\0')
        return std::nullopt;
    long long seconds = 0;
    const char* end = epoch + std::strlen(epoch);
    if (std::from_chars(epoch, end, seconds).ptr != end || seconds < 0)
        return std::nullopt;
    return static_cast<std::time_t>(seconds);
}
} // namespace des99
