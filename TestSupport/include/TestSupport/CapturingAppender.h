#pragma once

#include <Journal/CGlobalLog.h>

#include <mutex>
#include <string>
#include <vector>

namespace TestSupport
{
struct LogLine
{
    nsCLog::eSeverity severity;
    std::string file;
    long line;
    std::string function;
    std::string message;
};

// Registers itself with the global log for its lifetime and keeps every line it sees.
class CapturingAppender : public Journal::CLogAppender
{
public:
    CapturingAppender();
    ~CapturingAppender() override;
    CapturingAppender(const CapturingAppender&) = delete;
    CapturingAppender& operator=(const CapturingAppender&) = delete;

    bool Append(nsCLog::eSeverity severity, const std::string& file, long line, const std::string& function,
                const std::string& message) override;

    std::vector<LogLine> Lines() const;
    void Clear();
    // True when some line has this severity and function and a message containing text.
    bool Contains(nsCLog::eSeverity severity, const std::string& function, const std::string& text = "") const;
    size_t Count() const;

private:
    mutable std::mutex m_mutex;
    std::vector<LogLine> m_lines;
};
} // namespace TestSupport
