#pragma once

#include <cstdint>
#include <string>

// Numbers typed into the dialogs' fields as the framework's conversions read them.

// The text's leading whole number (blanks and a sign allowed before it): 0 for a text that starts
// with none; held to the 32-bit range.
int32_t LeadingInteger(const std::string& text);
