/*
 * Matches an extension exactly, case included, against a short list of names, so callers
 * upper-case it first; an empty list matches nothing.
 */
#pragma once

#include <Services/StringHelpers.h>

#include <algorithm>
#include <initializer_list>
#include <string>

// The dispatchers compare extensions upper-cased (strings::UpperAscii).

inline bool IsOneOf(const std::string& extension, std::initializer_list<const char*> names)
{
    return std::any_of(names.begin(), names.end(), [&](const char* name) { return extension == name; });
}
