#pragma once

#include <TestSupport/ScopedTempDir.h>

#include <filesystem>
#include <string>
#include <vector>

namespace TestSupport
{
// The 2D program's trace file, open in a private folder for the life of this object (closed
// again at its end).
class TraceFile
{
public:
    TraceFile();
    ~TraceFile();
    TraceFile(const TraceFile&) = delete;
    TraceFile& operator=(const TraceFile&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    // The file's lines as written so far, without their line ends.
    std::vector<std::string> Lines() const;

private:
    ScopedTempDir m_dir;
    std::filesystem::path m_path;
};
} // namespace TestSupport
