#pragma once

#include <atomic>
#include <string>

namespace JovBasics
{
// Observer of a job (a progress window, typically). The job may call it from a worker thread.
class JovJobListener
{
public:
    JovJobListener() = default;
    JovJobListener(const JovJobListener& other);
    JovJobListener& operator=(const JovJobListener& other);
    virtual ~JovJobListener() = default;

    virtual void OnJobInitialize() = 0;
    virtual void OnJobBegin(const int& count, const std::string& text) = 0;
    virtual void OnJobProgress(const int& value, const std::string& text) = 0;
    virtual void OnJobEnd(const int& code, const std::string& text) = 0;

    // Asks every job this listener observes to stop; never cleared.
    void AbortJob();
    bool IsAbortRequested() const;

private:
    // Written by the observer's thread, read by the job's.
    std::atomic<bool> m_abort{false};
};
} // namespace JovBasics
