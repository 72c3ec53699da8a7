#include <JovBasics/eSide.h>

#include <boost/algorithm/string/predicate.hpp>

namespace JovBasics
{
namespace
{
const char* const kSideNames[] = {"INTERIOR", "EXTERIOR", "EDGE", "ALL"};
}

std::string SideToString(const CGAL::eSide& side)
{
    const int value = static_cast<int>(side);
    if (value < 0 || value > 3)
        return "UNKNOWN";
    return kSideNames[value];
}

CGAL::eSide StringToESide(const std::string& text)
{
    // Case folding follows the global locale, which the programs set to "C".
    for (int value = 0; value <= 3; ++value)
        if (boost::algorithm::iequals(text, kSideNames[value]))
            return static_cast<CGAL::eSide>(value);
    return static_cast<CGAL::eSide>(-1);
}
} // namespace JovBasics
