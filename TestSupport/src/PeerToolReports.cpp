#include <TestSupport/PeerToolReports.h>

#include <cstdlib>
#include <sstream>

namespace TestSupport
{
namespace
{
std::string Trim(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return "";
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}
} // namespace

std::map<std::string, std::string> ReportFields(const std::string& report)
{
    std::map<std::string, std::string> fields;
    std::istringstream lines(report);
    std::string line;
    while (std::getline(lines, line))
    {
        const auto colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        fields[Trim(line.substr(0, colon))] = Trim(line.substr(colon + 1));
    }
    return fields;
}

long long ReportNumber(const std::map<std::string, std::string>& fields, const std::string& name)
{
    const auto it = fields.find(name);
    if (it == fields.end())
        return -1;
    const auto digit = it->second.find_first_of("-0123456789");
    if (digit == std::string::npos)
        return -1;
    return std::strtoll(it->second.c_str() + digit, nullptr, 10);
}
} // namespace TestSupport
