#pragma once

#include <exception>
#include <string>
#include <vector>

namespace JovBasics
{
class JovJobListener;

// A long operation that reports to its listeners (not owned) while it runs.
// DoWork returns 0 when the work was done (an empty result is a done job) and non-zero when it
// could not be done. End codes: END_FAILED when DoWork threw; else END_ABORTED when a listener
// asked to stop; else DoWork's result (0 success).
class JovJob
{
public:
    static constexpr int END_ABORTED = -1;
    static constexpr int END_FAILED = -2;

    JovJob() = default;
    JovJob(const JovJob& other) = default;
    JovJob& operator=(const JovJob& other) = default;
    virtual ~JovJob() = default;

    // Runs the job on the calling thread: initialisation, DoWork, then always the end
    // notification. An exception of DoWork is reported with END_FAILED and rethrown.
    virtual bool Begin();

    void AddListener(JovJobListener* listener);
    void RemoveListener(JovJobListener* listener);

    void OnInitialize();
    void OnBegin(const int& count, const std::string& text);
    void OnProgress(const int& value, const std::string& text);
    void OnEnd(const int& code, const std::string& text);

    bool IsAbortRequested() const;
    const bool& EndedSuccessfully() const;

protected:
    virtual unsigned int DoWork() = 0;

    // Runs DoWork and turns its outcome into an end code and text (no notification).
    // Returns the exception DoWork threw, if any, so the caller decides whether to rethrow.
    std::exception_ptr RunWork(int& code, std::string& text);

private:
    std::vector<JovJobListener*> m_listeners;
    bool m_endedSuccessfully = false;
};
} // namespace JovBasics
