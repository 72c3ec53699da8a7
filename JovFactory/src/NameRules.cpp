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

std::string FoldCase(const std::string& name)
{
    std::string folded = name;
    for (char& c : folded)
        c = Lower(c);
    return folded;
}

bool Clash(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i]))
            return false;
    return true;
}
} // namespace NameRules
} // namespace JovEntities
