#pragma once

#include <string>

namespace CGAL
{
// The side of a board surface or of a picked point; stored as a signed int, -1 meaning none.
// Scoped because CGAL's own enumerations already put INTERIOR and EXTERIOR in this namespace.
enum class eSide : int
{
    INTERIOR = 0,
    EXTERIOR = 1,
    EDGE = 2,
    ALL = 3
};
} // namespace CGAL

namespace JovBasics
{
// "INTERIOR", "EXTERIOR", "EDGE", "ALL"; "UNKNOWN" for any other value.
std::string SideToString(const CGAL::eSide& side);
// The side named by text, ignoring case (nothing trimmed); -1 for any other text.
CGAL::eSide StringToESide(const std::string& text);
} // namespace JovBasics
