#pragma once

#include <Output/SaturatingInt.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

// Helpers the writers share: defined number conversions and the cleaning of drawing texts and
// configured names before they go into a record.
namespace OutputText
{
// Degrees to radians and back, with the digits the formats were defined with.
constexpr double kDegree = 0.01745329251;
constexpr double kRadian = 57.29577951308;

// text without the characters of drop.
inline std::string Without(std::string_view text, std::string_view drop)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text)
        if (drop.find(c) == std::string_view::npos)
            out += c;
    return out;
}

// A one-line value: no CR or LF that would end the record early.
inline std::string OneLine(std::string_view text) { return Without(text, "\r\n"); }

// The text as a PostScript string body: "(", ")" and "\" escaped, line breaks dropped.
inline std::string PostScriptString(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text)
    {
        if (c == '\r' || c == '\n')
            continue;
        if (c == '(' || c == ')' || c == '\\')
            out += '\\';
        out += c;
    }
    return out;
}

// Characters of a UTF-8 text (one byte each once in Windows-1252).
inline int32_t CharacterCount(std::string_view text)
{
    int32_t n = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++n;
    return n;
}
} // namespace OutputText
