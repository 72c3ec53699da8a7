#pragma once

#include <charconv>
#include <cstdint>
#include <string_view>

// The leading decimal number of a text, as the C library reads it in the "C" locale (blanks and
// a sign allowed first): false, value 0, when the text does not start with a number.
inline bool ReadLeadingNumber(std::string_view text, double& value)
{
    value = 0.0;
    std::size_t i = text.find_first_not_of(" \t");
    if (i == std::string_view::npos)
        return false;
    text.remove_prefix(i);
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-'))
    {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (result.ec != std::errc())
    {
        value = 0.0;
        return false;
    }
    if (negative)
        value = -value;
    return true;
}

// The same, 0 when the text does not start with a number.
inline double LeadingNumber(std::string_view text)
{
    double value = 0.0;
    ReadLeadingNumber(text, value);
    return value;
}

// The leading whole number of a text: blanks skipped, an optional sign, the digits up to the
// first other character; 0 without digits, and the nearest 32-bit value beyond that range.
inline int32_t LeadingInteger(std::string_view text)
{
    std::size_t i = text.find_first_not_of(" \t\r\n\v\f");
    if (i == std::string_view::npos)
        return 0;
    bool negative = false;
    if (text[i] == '+' || text[i] == '-')
        negative = text[i++] == '-';
    int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        if (value <= INT32_MAX)
            value = value * 10 + (text[i] - '0');
    if (negative)
        value = -value;
    if (value > INT32_MAX)
        return INT32_MAX;
    if (value < INT32_MIN)
        return INT32_MIN;
    return static_cast<int32_t>(value);
}
