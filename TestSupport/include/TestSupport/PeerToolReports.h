#pragma once

#include <map>
#include <string>
#include <vector>

namespace TestSupport
{
// The "name : value" lines of a peer tool's report (admesh, assimp info), keyed by the trimmed
// name; a later line of the same name wins.
std::map<std::string, std::string> ReportFields(const std::string& report);
// The first whole number of a report field, -1 when the field is missing.
long long ReportNumber(const std::map<std::string, std::string>& fields, const std::string& name);

// What `assimp info` says of a model file: its summary counts and its extent.
struct AssimpInfo
{
    // assimp's exit status, -1 when it could not be started.
    int status = -1;
    // Everything it printed (or why it could not run), for failure messages.
    std::string report;
    long long vertices = -1, faces = -1, meshes = -1, materials = -1;
    bool hasBox = false;
    double minimum[3] = {0, 0, 0}, maximum[3] = {0, 0, 0};
    // assimp read the file and gave its counts.
    bool Read() const { return status == 0 && vertices >= 0 && faces >= 0; }
};
// Runs `assimp info path options...`, no shell in between. A missing assimp is reported in
// report with the package scripts/setup installs, never taken for an empty file.
AssimpInfo RunAssimpInfo(const std::string& path, const std::vector<std::string>& options = {});
} // namespace TestSupport
