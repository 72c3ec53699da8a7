/*
 * Runs a unit of work and reports its course to listeners. Begin announces the start, runs DoWork
 * through RunWork, sends the end event and only then rethrows a failure to the caller. RunWork
 * turns the outcome into an end code and text: the work's own result, an abort or an exception.
 * Any one listener can request the abort.
 */
#include <JovBasics/JovJob.h>
#include <JovBasics/JovJobListener.h>

#include <algorithm>
#include <climits>
#include <stdexcept>

namespace JovBasics
{
namespace
{
const char* const ABORTED_TEXT = "Job aborted";
const char* const UNKNOWN_FAILURE_TEXT = "Unknown exception";
} // namespace

bool JovJob::Begin()
{
    OnInitialize();
    int code = 0;
    std::string text;
    const std::exception_ptr failure = RunWork(code, text);
    // A progress window waits for this to close, so it is sent whatever happened.
    OnEnd(code, text);
    if (failure)
        std::rethrow_exception(failure);
    return true;
}

// Returns null when DoWork returned, even if the job was aborted, and the caught exception
// otherwise. An exception takes precedence over an abort request, which is looked at only after a
// normal return.
std::exception_ptr JovJob::RunWork(int& code, std::string& text)
{
    try
    {
        const unsigned int result = DoWork();
        // Results above INT_MAX are capped, as a plain cast could turn them negative: 4294967295
        // becomes 2147483647.
        code = static_cast<int>(std::min<unsigned int>(result, INT_MAX));
        text.clear();
        // A stopped job ends aborted whether it still finished (0) or gave up (non-zero).
        if (IsAbortRequested())
        {
            code = END_ABORTED;
            text = ABORTED_TEXT;
        }
        return nullptr;
    }
    catch (const std::exception& e)
    {
        code = END_FAILED;
        text = e.what();
        return std::current_exception();
    }
    catch (...)
    {
        code = END_FAILED;
        text = UNKNOWN_FAILURE_TEXT;
        return std::current_exception();
    }
}

void JovJob::AddListener(JovJobListener* listener)
{
    if (std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end())
        m_listeners.push_back(listener);
}

void JovJob::RemoveListener(JovJobListener* listener)
{
    m_listeners.erase(std::remove(m_listeners.begin(), m_listeners.end(), listener), m_listeners.end());
}

void JovJob::OnInitialize()
{
    for (JovJobListener* l : m_listeners)
        l->OnJobInitialize();
}

void JovJob::OnBegin(const int& count, const std::string& text)
{
    for (JovJobListener* l : m_listeners)
        l->OnJobBegin(count, text);
}

void JovJob::OnProgress(const int& value, const std::string& text)
{
    for (JovJobListener* l : m_listeners)
        l->OnJobProgress(value, text);
}

void JovJob::OnEnd(const int& code, const std::string& text)
{
    // Set before the listeners are told, so that one asking EndedSuccessfully from its end event
    // gets this run's answer.
    m_endedSuccessfully = (code == 0);
    for (JovJobListener* l : m_listeners)
        l->OnJobEnd(code, text);
}

bool JovJob::IsAbortRequested() const
{
    return std::any_of(m_listeners.begin(), m_listeners.end(),
                       [](const JovJobListener* l) { return l->IsAbortRequested(); });
}

const bool& JovJob::EndedSuccessfully() const { return m_endedSuccessfully; }
} // namespace JovBasics
