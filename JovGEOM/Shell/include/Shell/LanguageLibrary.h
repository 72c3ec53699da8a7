#pragma once

#include <string>

// User-interface texts by number. Holds the built-in language's texts; numbers without a
// text give the empty string.
class LanguageLibrary
{
public:
    static std::string GetText(int number);
};
