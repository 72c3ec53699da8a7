#pragma once

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <string>

// The dispatchers compare extensions in upper case, ASCII only.
inline std::string UpperExtension(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

inline bool IsOneOf(const std::string& extension, std::initializer_list<const char*> names)
{
    return std::any_of(names.begin(), names.end(), [&](const char* name) { return extension == name; });
}
