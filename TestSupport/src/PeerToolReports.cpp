/*
 * Turns the text reports of command-line tools into values a test can compare. One pair of
 * functions handles any report of "name: value" lines, first as a map and then as numbers looked
 * up in it. The other path runs assimp and scans its summary directly, because there the first
 * line of a name counts, whereas the map keeps the last.
 */
#include <TestSupport/PeerToolReports.h>

#include <TestSupport/RunProcess.h>

#include <cstdlib>
#include <locale>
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

// Splits at the first colon, so "Time: 10:30" gives "Time" and "10:30". Lines without a colon are
// dropped.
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

// Reads the first number inside the value, so "about 12 kB" gives 12. A missing field or a value
// without digits gives -1, which a real -1 cannot be told from.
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

AssimpInfo RunAssimpInfo(const std::string& path, const std::vector<std::string>& options)
{
    AssimpInfo info;
    std::vector<std::string> argv{"assimp", "info", path};
    argv.insert(argv.end(), options.begin(), options.end());
    info.status = RunProcess(argv, info.report);
    if (info.status < 0)
    {
        info.report = "assimp could not be started: scripts/setup installs assimp-utils\n" + info.report;
        return info;
    }
    // The summary comes first; later lines of the same name ("Meshes:  (name) ...") are lists.
    bool haveMin = false, haveMax = false;
    std::istringstream lines(info.report);
    std::string line;
    while (std::getline(lines, line))
    {
        const auto number = [&](const char* key, long long& value) {
            // A value that is no longer negative is settled, which keeps later list lines from
            // replacing the summary.
            if (value < 0 && line.rfind(key, 0) == 0)
            {
                std::istringstream text(line.substr(std::string(key).size()));
                text >> value;
                // A failed extraction stores 0, which would pass for a real count and block later
                // lines.
                if (!text)
                    value = -1;
            }
        };
        number("Vertices:", info.vertices);
        number("Faces:", info.faces);
        number("Meshes:", info.meshes);
        number("Materials:", info.materials);
        const auto point = [&](const char* key, double* v, bool& found) {
            const auto open = line.find('(');
            if (found || line.rfind(key, 0) != 0 || open == std::string::npos)
                return;
            std::istringstream text(line.substr(open + 1));
            // The classic locale keeps "." as the decimal point whatever the global locale is.
            text.imbue(std::locale::classic());
            found = static_cast<bool>(text >> v[0] >> v[1] >> v[2]);
        };
        point("Minimum point", info.minimum, haveMin);
        point("Maximum point", info.maximum, haveMax);
    }
    // One corner alone does not make a box.
    info.hasBox = haveMin && haveMax;
    return info;
}
} // namespace TestSupport
