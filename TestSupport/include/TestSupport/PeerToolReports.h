#pragma once

#include <map>
#include <string>

namespace TestSupport
{
// The "name : value" lines of a peer tool's report (admesh, assimp info), keyed by the trimmed
// name; a later line of the same name wins.
std::map<std::string, std::string> ReportFields(const std::string& report);
// The first whole number of a report field, -1 when the field is missing.
long long ReportNumber(const std::map<std::string, std::string>& fields, const std::string& name);
} // namespace TestSupport
