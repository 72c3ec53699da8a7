/*
 * Keeps log entries in memory for later queries: the object is registered with the global log from
 * construction to destruction, and Append and the readers share one list under one mutex.
 */
#include <TestSupport/CapturingAppender.h>

namespace TestSupport
{
CapturingAppender::CapturingAppender() { Journal::CGlobalLog::AddLogAppender(this); }

CapturingAppender::~CapturingAppender() { Journal::CGlobalLog::RemoveLogAppender(this); }

bool CapturingAppender::Append(nsCLog::eSeverity severity, const std::string& file, long line,
                               const std::string& function, const std::string& message)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_lines.push_back({severity, file, line, function, message});
    return true;
}

std::vector<LogLine> CapturingAppender::Lines() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The copy is made before the lock is released, so later appends don't change the caller's
    // list.
    return m_lines;
}

void CapturingAppender::Clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_lines.clear();
}

bool CapturingAppender::Contains(nsCLog::eSeverity severity, const std::string& function, const std::string& text) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // One entry must match on all three: severity and function exactly, text anywhere in the
    // message, so an empty text fits any message.
    for (const LogLine& l : m_lines)
        if (l.severity == severity && l.function == function && l.message.find(text) != std::string::npos)
            return true;
    return false;
}

size_t CapturingAppender::Count() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_lines.size();
}
} // namespace TestSupport
