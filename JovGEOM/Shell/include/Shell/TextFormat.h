#pragma once

#include <string>

// Numbers in the ready texts of the status bar, the trace and the messages, the same in every
// locale (a point before the decimals).

// value with precision decimals, right-aligned in at least width characters (printf's
// "%<width>.<precision>f").
std::string FixedText(double value, int width, int precision);
