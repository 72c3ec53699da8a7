#pragma once

#include <cstdint>
#include <map>
#include <string>

// Applies a material task file to the design it names: loads the design, loads the task's
// pictures from its texture folder, gives the shapes named in it the colours and textures
// described for their sides and writes the design to the task's output path. Paths read from
// the task are taken literally. Progress goes to standard output, refusals to standard error.
class JovMaterialReplaceTool
{
public:
    JovMaterialReplaceTool() = default;
    virtual ~JovMaterialReplaceTool() = default;

    // True when the output design was written. False, with nothing written, for a task that
    // does not parse, has no ReplaceTask with its three paths, names an output equal to its
    // input or a design that does not load. A non-empty output is written in place of the
    // task's outputFile (a job names where its design goes).
    bool ProcessTask(const std::string& taskPath, const std::string& output = std::string());

    // The task's image ids and the keys their pictures were loaded under in the design's store.
    const std::map<uint32_t, std::string>& GetImageTable() const { return _imageIds; }

private:
    std::map<uint32_t, std::string> _imageIds;
};
