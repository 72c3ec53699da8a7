#pragma once

#include <QString>

#include <charconv>
#include <string>

namespace NumberText
{
// The number at the start of a text, as atof reads it but in the C locale whatever the
// program's locale: leading blanks skipped, 0.0 when no number leads.
inline double LeadingNumber(const QString& text)
{
    const std::string narrow = text.toStdString();
    const char* first = narrow.data();
    const char* last = first + narrow.size();
    while (first != last && (*first == ' ' || (*first >= '\t' && *first <= '\r')))
        ++first;
    if (first != last && *first == '+')
        ++first;
    double value = 0.0;
    if (std::from_chars(first, last, value).ec != std::errc())
        return 0.0;
    return value;
}

// "%.1lf" in the C locale.
inline QString OneDecimal(double value) { return QString::number(value, 'f', 1); }
} // namespace NumberText
