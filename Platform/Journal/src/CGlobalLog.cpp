/*
 * Keeps one log state for the whole process and sends each line to the open file and to the
 * registered appenders. The functions that change or use the file and the appender list hold one
 * mutex, so lines from several threads do not mix. IsWriting is the exception: it reads an atomic
 * flag without the lock, and whatever changes the file or the list refreshes that flag before
 * unlocking.
 */
#include <Journal/CGlobalLog.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <vector>

namespace nsCLog
{
const char* SeverityName(int severity)
{
    switch (severity)
    {
    case DEBUG:
        return "DEBUG";
    case INFO:
        return "INFO";
    case WARNING:
        return "WARNING";
    case ERROR:
        return "ERROR";
    case FATAL:
        return "FATAL";
    default:
        // Not null, so writeLog can test the first character and print the number instead, such as
        // 250.
        return "";
    }
}
} // namespace nsCLog

namespace Journal
{
namespace
{
struct LogState
{
    std::mutex mutex;
    std::ofstream file;
    std::string path;
    // Not owned: an appender must be removed before it is destroyed.
    std::vector<CLogAppender*> appenders;
    // A file is open or an appender registered; changed under the mutex.
    std::atomic<bool> writing{false};

    // Call with the mutex held. Relaxed order is enough because the flag is a hint; writeLog looks
    // at the file and the list again under the lock.
    void UpdateWriting() { writing.store(file.is_open() || !appenders.empty(), std::memory_order_relaxed); }
};

LogState& State()
{
    // Built on first use, so logging also works from static constructors elsewhere.
    static LogState state;
    return state;
}

std::string TimeStamp()
{
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm tm{};
    // Fills a local tm, unlike localtime, which shares one buffer between threads.
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return buf;
}
} // namespace

bool CGlobalLog::Initialize(const std::string& fileName)
{
    std::filesystem::path p(fileName);
    // "a.log" goes to the temporary folder, while "./a.log" has a parent and stays as given. If
    // the folder cannot be found, the bare name is opened in the current directory.
    if (!p.has_parent_path())
    {
        std::error_code ec;
        const auto tmp = std::filesystem::temp_directory_path(ec);
        if (!ec)
            p = tmp / p;
    }
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    // The old file is closed before the new one is tried, so a failed call leaves no file open.
    if (s.file.is_open())
        s.file.close();
    s.file.clear();
    s.file.open(p, std::ios::out | std::ios::app | std::ios::binary);
    if (!s.file)
    {
        s.path.clear();
        s.UpdateWriting();
        return false;
    }
    s.path = p.string();
    s.UpdateWriting();
    return true;
}

void CGlobalLog::Close()
{
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.file.is_open())
        s.file.close();
    s.path.clear();
    s.UpdateWriting();
}

std::string CGlobalLog::GetLogFilePath()
{
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.path;
}

bool CGlobalLog::IsWriting() { return State().writing.load(std::memory_order_relaxed); }

bool CGlobalLog::writeLog(const std::string& file, const long& line, const std::string& function,
                          nsCLog::eSeverity severity, const std::string& text)
{
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.file.is_open())
    {
        const char* name = nsCLog::SeverityName(severity);
        // The temporary string from to_string lives until the end of this whole statement, so its
        // pointer stays valid while it is printed.
        s.file << TimeStamp() << ' ' << (*name ? name : std::to_string(int(severity)).c_str()) << ' ' << function
               << " (" << std::filesystem::path(file).filename().string() << ':' << line << "): " << text << '\n';
        // Hands the line to the system at once, so it is not lost if the process ends abruptly.
        s.file.flush();
    }
    for (CLogAppender* a : s.appenders)
        a->Append(severity, file, line, function, text);
    return true;
}

void CGlobalLog::AddLogAppender(CLogAppender* appender)
{
    if (!appender)
        return;
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    // A second registration is ignored; otherwise the appender would get each line twice.
    if (std::find(s.appenders.begin(), s.appenders.end(), appender) == s.appenders.end())
        s.appenders.push_back(appender);
    s.UpdateWriting();
}

void CGlobalLog::RemoveLogAppender(CLogAppender* appender)
{
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Waiting for the lock means no Append is still running on this appender afterwards. One that
    // was never added is ignored.
    s.appenders.erase(std::remove(s.appenders.begin(), s.appenders.end(), appender), s.appenders.end());
    s.UpdateWriting();
}
} // namespace Journal
