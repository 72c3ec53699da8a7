#pragma once

#include <Framework/ProgramProfile.h>
#include <Profile/CProfile.h>

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

// Settings the writers read from the program's profile.
namespace OutputProfile
{
// The settings' names of line types 1 to 13, in order.
inline const char* const kLineTypeKeys[13] = {"Cut",      "Perfo-Crease", "Construction", "Perfo",   "Half-Cut",
                                              "Crease",   "Axis",         "Dimension",    "Reverted-Crease",
                                              "Anti-Cut", "Stripping",    "Text",         "Area"};

// The leading decimal number of a text, as the C library reads it in the "C" locale (blanks and
// a sign allowed first); 0 when it does not start with a number.
inline double LeadingNumber(std::string_view text)
{
    std::size_t i = text.find_first_not_of(" \t");
    if (i == std::string_view::npos)
        return 0.0;
    text.remove_prefix(i);
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-'))
    {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    double value = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value,
                                        std::chars_format::general);
    if (result.ec != std::errc())
        return 0.0;
    return negative ? -value : value;
}

inline std::string Text(std::string_view section, std::string_view key, std::string_view fallback)
{
    return GetProgramProfile().GetProfileString(section, key, fallback);
}

inline double Number(std::string_view section, std::string_view key, std::string_view fallback)
{
    return LeadingNumber(Text(section, key, fallback));
}

inline int32_t Int(std::string_view section, std::string_view key, int32_t fallback)
{
    return GetProgramProfile().GetProfileInt(section, key, fallback);
}
} // namespace OutputProfile
