#pragma once

#include <Interchange/DES_CreationAdapter.h>

#include <string>

namespace deslib
{
// Reads a CF2 file into the adapter: the main drawing as group 0, model n as group n named after
// the model; segments, counter-clockwise arcs and texts with the line type as pen code. Later
// calls of a model arrive as placed copies of its segments and arcs. Adapter order as for
// DES_FileReader: onBegin, the records, Finish only after a full read, onEnd always.
// Never throws: false, with the reason in GetLastError (also logged), when the file cannot be
// opened or a callback threw; records delivered before stay delivered.
class CF2_FileReader
{
public:
    // Most copies a file's later calls may make; beyond them the calls are dropped (logged), so
    // that a small file of many calls of a large model cannot take unbounded time.
    static constexpr std::size_t kMaxCopies = std::size_t(1) << 22;

    bool ReadFile(const std::string& path, DES_CreationAdapter* adapter);
    const std::string& GetLastError() const { return m_lastError; }

private:
    std::string m_lastError;
};
} // namespace deslib
