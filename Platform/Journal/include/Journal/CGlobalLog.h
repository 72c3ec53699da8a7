#pragma once

#include <Journal/CLogAppender.h>
#include <Journal/Severity.h>

#include <string>

namespace Journal
{
// The process-wide log: one optional file plus any number of appenders. Thread-safe.
class CGlobalLog
{
public:
    // Opens (appending) the file named fileName in the temporary folder; a path with a
    // directory part is used as given. Returns false when the file cannot be opened.
    static bool Initialize(const std::string& fileName);
    // Closes the file; appenders stay registered.
    static void Close();
    // Path of the open log file, empty when none.
    static std::string GetLogFilePath();

    // One line: "<date time> <SEVERITY> <function> (<file>:<line>): <text>".
    // Always returns true; a line that cannot be written to the file still reaches the appenders.
    static bool writeLog(const std::string& file, const long& line, const std::string& function,
                         nsCLog::eSeverity severity, const std::string& text);

    // Whether a line would reach a file or an appender now: a caller that builds a costly line
    // for every one of many events asks first.
    static bool IsWriting();

    static void AddLogAppender(CLogAppender* appender);
    static void RemoveLogAppender(CLogAppender* appender);
};
} // namespace Journal

// Writes a line with the current source file and line.
#define JOV_LOG(severity, function, text)                                                                              \
    ::Journal::CGlobalLog::writeLog(__FILE__, __LINE__, (function), (severity), (text))
