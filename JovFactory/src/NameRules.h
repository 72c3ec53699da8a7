#pragma once

#include <string>

namespace JovEntities
{
namespace NameRules
{
// A name as it is compared: leading and trailing blanks of the global locale removed, then
// leading and trailing tabs.
std::string Trim(const std::string& name);
// ASCII letters in lower case, every other byte unchanged: names that fold to the same text clash.
std::string FoldCase(const std::string& name);
bool Clash(const std::string& a, const std::string& b);
} // namespace NameRules
} // namespace JovEntities
