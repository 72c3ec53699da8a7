#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include <cstdint>

// A message box of the program, captioned with its name.
void ShowAppMessage(const std::string& text, uint32_t style);

// The numbered text of the language in use with its "%1", "%2" ... filled by the arguments.
std::string AppText(int number, std::initializer_list<std::string_view> arguments);
