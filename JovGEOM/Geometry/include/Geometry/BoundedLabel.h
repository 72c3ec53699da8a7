#pragma once

#include <cstddef>
#include <string>

// The label of a 3D value: a text of at most MaxLength bytes, as the stored form holds it in
// 80 bytes with a terminator. Longer texts are cut at the last whole UTF-8 character that fits.
class BoundedLabel
{
public:
    static constexpr std::size_t MaxLength = 79;

    BoundedLabel() = default;
    explicit BoundedLabel(const char* text) { Set(text); }

    // A null text gives the empty label.
    void Set(const char* text);
    const char* Get() const { return m_text.c_str(); }

private:
    std::string m_text;
};
