#pragma once

#include <string>

namespace TextCodec
{
// The one point where narrow Windows text on disk (Windows-1252) meets the UTF-8 kept in memory.
class Cp1252Codec
{
public:
    // Bytes of the file to UTF-8; a zero byte ends the text, undefined bytes become U+FFFD.
    static std::string ToUtf8(const std::string& cp1252);
    // UTF-8 to the file's bytes; characters the code page lacks (and invalid UTF-8) become '?',
    // the text ends at its first zero character.
    static std::string FromUtf8(const std::string& utf8);
};
} // namespace TextCodec
