/*
 * Compares names byte by byte with only A to Z folded, so case handling doesn't depend on the
 * locale, whereas the blanks that Trim removes do.
 */
#include "NameRules.h"

#include <boost/algorithm/string/trim.hpp>

namespace JovEntities
{
namespace NameRules
{
namespace
{
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
} // namespace

std::string Trim(const std::string& name)
{
    std::string trimmed = boost::algorithm::trim_copy(name);
    boost::algorithm::trim_if(trimmed, [](char c) { return c == '\t'; });
    return trimmed;
}

std::string Fold(std::string name)
{
    for (char& c : name)
        c = Lower(c);
    return name;
}

bool StartsWith(const std::string& name, const std::string& stem)
{
    if (name.size() < stem.size())
        return false;
    for (size_t i = 0; i < stem.size(); ++i)
        if (Lower(name[i]) != Lower(stem[i]))
            return false;
    return true;
}

// Equal sizes turn the prefix test into equality: Box_1 clashes with BOX_1 but not with Box_10.
// Neither name is trimmed here.
bool Clash(const std::string& a, const std::string& b) { return a.size() == b.size() && StartsWith(a, b); }
} // namespace NameRules
} // namespace JovEntities
