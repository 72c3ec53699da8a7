#pragma once

namespace nsCLog
{
// Severities of a log line; the numbers are part of the log's text form.
enum eSeverity
{
    DEBUG = 100,
    INFO = 200,
    WARNING = 300,
    ERROR = 400,
    FATAL = 500
};

// "DEBUG", "INFO", "WARNING", "ERROR", "FATAL"; empty for any other value.
const char* SeverityName(int severity);
} // namespace nsCLog
