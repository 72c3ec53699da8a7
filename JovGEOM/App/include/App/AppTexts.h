#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// The numbered text of the language in use with its "%1", "%2" ... filled by the arguments.
std::string AppText(int number, std::initializer_list<std::string_view> arguments);
