#pragma once

// For benchmark programs only: the label of a row timed at two sizes ten times apart, so that
// scripts/bench prints how the time grows. Each size stands as the row itself (role=base); the
// larger one also declares the growth row against the smaller, met within goal times the time
// (12: what n log n allows for ten times the size, with room for the machine's noise).
#include <cstdint>
#include <string>

namespace TestSupport
{
inline std::string GrowthLabel(const std::string& row, const std::string& unit, int64_t size, int64_t smaller,
                               int64_t larger, const std::string& goal = "12")
{
    std::string label = "row=" + row + ";size=" + std::to_string(size) + " " + unit + ";role=base";
    if (size == larger)
    {
        label += "|row=" + row + ", growth;size=" + std::to_string(larger) + " against " + std::to_string(smaller) +
                 " " + unit + ";role=ours;vs=" + row + ";vssize=" + std::to_string(smaller) + " " + unit +
                 ";goal=" + goal;
    }
    return label;
}
} // namespace TestSupport
