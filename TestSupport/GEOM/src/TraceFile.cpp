/*
 * Opens the trace log in a temporary folder and reads back its lines.
 */
#include <TestSupport/TraceFile.h>

#include <Services/TraceLog.h>

#include <fstream>
#include <stdexcept>

namespace TestSupport
{
TraceFile::TraceFile() : m_path(m_dir.Path() / "trace.txt")
{
    // A throwing constructor skips the destructor, so CloseTraceLog is not called for a log that
    // did not open.
    if (!OpenTraceLog(m_path))
        throw std::runtime_error("cannot open the trace file " + m_path.string());
}

TraceFile::~TraceFile() { CloseTraceLog(); }

std::vector<std::string> TraceFile::Lines() const
{
    std::ifstream in(m_path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}
} // namespace TestSupport
