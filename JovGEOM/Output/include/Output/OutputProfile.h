/*
 * Fetches settings from the profile GetProgramProfile returns on each call, keeping no copy here.
 * Line type n has its key name at index n - 1, so Perfo (4) is entry 3; types 0 and 14 upward have
 * none.
 */
#pragma once

#include <Framework/NumberText.h>

#include <Services/ProgramProfile.h>
#include <Profile/CProfile.h>

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

// Settings the writers read from the program's profile.
namespace OutputProfile
{
// The settings' names of line types 1 to 13, in order.
inline const char* const kLineTypeKeys[13] = {
    "Cut",       "Perfo-Crease",    "Construction", "Perfo",     "Half-Cut", "Crease", "Axis",
    "Dimension", "Reverted-Crease", "Anti-Cut",     "Stripping", "Text",     "Area"};

inline std::string Text(std::string_view section, std::string_view key, std::string_view fallback)
{
    return GetProgramProfile().GetProfileString(section, key, fallback);
}

// The fallback is text because it goes through LeadingNumber just as a stored value does.
inline double Number(std::string_view section, std::string_view key, std::string_view fallback)
{
    return LeadingNumber(Text(section, key, fallback));
}

inline int32_t Int(std::string_view section, std::string_view key, int32_t fallback)
{
    return GetProgramProfile().GetProfileInt(section, key, fallback);
}
} // namespace OutputProfile
