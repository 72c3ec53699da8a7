#pragma once

#include <string>

namespace JovEntities
{
namespace NameRules
{
// A name as it is compared: leading and trailing blanks of the global locale removed, then
// leading and trailing tabs.
std::string Trim(const std::string& name);
// The name with its ASCII letters in lower case: names clash when their folded forms are equal.
std::string Fold(std::string name);
// Equal when ASCII letters are compared in lower case, every other byte as it is.
bool Clash(const std::string& a, const std::string& b);
// name starts with stem under the same comparison.
bool StartsWith(const std::string& name, const std::string& stem);
} // namespace NameRules
} // namespace JovEntities
