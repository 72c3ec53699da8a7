/*
 * Converts numbers to text and back without regard to the process locale, so that a decimal comma
 * set by the user cannot change what is read or written. Reading is lenient: it takes the number
 * at the start, ignores what follows, and gives 0 for text without a number.
 */
#include <JovMFCUtilities/CConv.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <locale.h>

namespace
{
size_t SkipBlanks(const std::string& text)
{
    const size_t pos = text.find_first_not_of(" \t\n\v\f\r");
    return pos == std::string::npos ? text.size() : pos;
}
} // namespace

int CConv::CString2Int(const std::string& text)
{
    size_t pos = SkipBlanks(text);
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
        negative = text[pos++] == '-';
    // Held in 64 bits and capped at 2147483648, one above INT_MAX, because INT_MIN needs that
    // magnitude: "-2147483648" survives exactly, while "99999999999" ends as 2147483647 after the
    // clamp.
    long long value = 0;
    for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos)
        value = std::min<long long>(value * 10 + (text[pos] - '0'), static_cast<long long>(INT_MAX) + 1);
    if (negative)
        value = -value;
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

std::string CConv::Int2CString(const int& value) { return std::to_string(value); }

double CConv::CString2Double(const std::string& text)
{
    // strtod's grammar (blanks, sign, exponent, hexadecimal, inf) with the C locale's decimal point.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    return strtod_l(text.c_str(), nullptr, cLocale);
}

std::string CConv::Double2CString(const double& value)
{
    // The longest fixed form of a double with six decimals has about 320 characters.
    std::array<char, 400> buffer;
    const std::to_chars_result r =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, 6);
    // to_chars writes no terminating zero; r.ptr marks the end of the text.
    return std::string(buffer.data(), r.ptr);
}
