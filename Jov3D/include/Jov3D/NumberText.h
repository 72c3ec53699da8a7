#pragma once

#include <QString>

#include <charconv>
#include <string>

namespace NumberText
{
// One number as scanf's "%lf" reads it, but in the C locale whatever the program's locale:
// leading blanks skipped, then the number. The end of the number, or null (value unchanged)
// when no number leads.
template <class Number>
inline const char* ScanNumber(const char* first, const char* last, Number& value)
{
    while (first != last && (*first == ' ' || (*first >= '\t' && *first <= '\r')))
        ++first;
    if (first != last && *first == '+')
        ++first;
    Number read = 0;
    const auto result = std::from_chars(first, last, read);
    if (result.ec != std::errc())
        return nullptr;
    value = read;
    return result.ptr;
}

// The number at the start of a text, as atof reads it but in the C locale: 0.0 when no number
// leads.
inline double LeadingNumber(const std::string& narrow)
{
    double value = 0.0;
    ScanNumber(narrow.data(), narrow.data() + narrow.size(), value);
    return value;
}
inline double LeadingNumber(const QString& text) { return LeadingNumber(text.toStdString()); }

// The shortest text that reads back as the same value, in the C locale.
inline QString RoundTrip(double value)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QString::fromLatin1(buffer, static_cast<int>(result.ptr - buffer));
}

// "%.1lf" in the C locale.
inline QString OneDecimal(double value) { return QString::number(value, 'f', 1); }
} // namespace NumberText
