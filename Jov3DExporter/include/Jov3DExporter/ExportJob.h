#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// An export job as the job runner reads it: the path table and the tasks, in document order.
// Reading never fails as a whole for a fault of one task: that task carries its problem and the
// runner reports it FAILED; only a document that cannot be trusted at all (too large, not XML, a
// document type declaration, no Job/Tasks) is refused whole.
namespace Jov3DExporter
{
// Jobs are small; anything larger is refused before it is read.
inline constexpr std::size_t kMaxJobBytes = 16u * 1024u * 1024u;

struct JobPath
{
    std::string id;
    std::string text; // as stored: Windows grammar, taken literally
    bool isFile = true;
};

struct JobPathRef
{
    const JobPath* path = nullptr;
    std::string role;
    bool deleteAfterUsing = false;
};

struct JobTask
{
    std::string id;
    std::string type;
    // The Task element's own attributes, xsi:type and id included.
    std::map<std::string, std::string> attributes;
    // Attributes of the parameter elements, keyed by their element path: "TextureParameters.textureSize",
    // "Parameters.Textures.size".
    std::map<std::string, std::string> parameters;
    // Ids of the tasks that must have succeeded first.
    std::vector<std::string> dependencies;
    std::vector<JobPathRef> inputs;
    std::vector<JobPathRef> outputs;
    // Why this task cannot run; empty when it is sound.
    std::string problem;

    const std::string* Attribute(const std::string& name) const;
    const std::string* Parameter(const std::string& name) const;
};

struct ExportJob
{
    // Stable addresses: references point into it.
    std::vector<std::unique_ptr<JobPath>> paths;
    std::vector<JobTask> tasks;
    // Why the whole document was refused; empty when it was read.
    std::string problem;
};

// Reads a job from its bytes. Bounded by the input size; never throws for bad input.
ExportJob ReadJob(const char* data, std::size_t size);
// Reads the job file; a file that is missing, not regular or larger than kMaxJobBytes is refused.
ExportJob ReadJobFile(const std::filesystem::path& file);
} // namespace Jov3DExporter
