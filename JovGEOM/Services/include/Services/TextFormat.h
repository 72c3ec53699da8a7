#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// Numbers in the ready texts of the status bar, the trace and the messages, the same in every
// locale (a point before the decimals).

// value with precision decimals, right-aligned in at least width characters (printf's
// "%<width>.<precision>f").
std::string FixedText(double value, int width, int precision);

// A printf-style format of real conversions ("%f", "%.1f", "%-7.2g"; "%%" for a percent sign)
// filled with values in order, '.' before the decimals whatever the locale. False, with text left
// as it was, when the format holds any other conversion (or a '*' width) or more conversions than
// values: a text a language file supplies must never reach printf unchecked.
bool FormatReals(std::string_view format, std::initializer_list<double> values, std::string& text);
// The numbered text, filled by FormatReals; the built-in text when the loaded language's cannot
// take the values, and the empty string when neither can.
std::string GetRealsText(int number, std::initializer_list<double> values);

// text with each "%1" .. "%9" replaced by the argument of that number, in one pass (an argument
// is never read for markers); a marker without an argument stays. When text holds no marker at
// all the arguments follow it, each after a blank, so that a language file's text that lost its
// marker still names what it is about.
std::string FillTextArguments(std::string_view text, std::initializer_list<std::string_view> arguments);
