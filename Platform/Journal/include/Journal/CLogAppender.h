#pragma once

#include <Journal/Severity.h>

#include <string>

namespace Journal
{
// Receives every line written through CGlobalLog::writeLog while it is registered.
// Called on the writing thread, under the log's lock: an appender must not log.
class CLogAppender
{
public:
    virtual ~CLogAppender() = default;

    // Returns true when the line was taken.
    virtual bool Append(nsCLog::eSeverity severity, const std::string& file, long line, const std::string& function,
                        const std::string& message) = 0;
};
} // namespace Journal
