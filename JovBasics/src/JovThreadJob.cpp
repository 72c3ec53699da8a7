#include <JovBasics/JovThreadJob.h>

#include <system_error>

namespace JovBasics
{
JovThreadJob::JovThreadJob(const JovThreadJob& other) : JovJob(other) {}

JovThreadJob& JovThreadJob::operator=(const JovThreadJob& other)
{
    if (this != &other)
    {
        Join();
        JovJob::operator=(other);
    }
    return *this;
}

JovThreadJob::~JovThreadJob() { Join(); }

bool JovThreadJob::Begin()
{
    Join();
    OnInitialize();
    try
    {
        m_thread = std::thread(&JovThreadJob::ThreadFunc, static_cast<void*>(this));
    }
    catch (const std::system_error& e)
    {
        OnEnd(END_FAILED, e.what());
        return false;
    }
    return true;
}

void JovThreadJob::Join()
{
    if (!m_thread.joinable())
        return;
    // Called from the worker itself (a listener ending the job from its end notification):
    // it cannot wait for itself, and the thread ends right after.
    if (m_thread.get_id() == std::this_thread::get_id())
        m_thread.detach();
    else
        m_thread.join();
}

void JovThreadJob::ThreadFunc(void* job)
{
    JovThreadJob* self = static_cast<JovThreadJob*>(job);
    int code = 0;
    std::string text;
    // Nobody on this thread can take the exception: the end code and text carry it.
    self->RunWork(code, text);
    try
    {
        self->OnEnd(code, text);
    }
    catch (...)
    {
        // A listener that throws from its end notification must not terminate the process.
    }
}
} // namespace JovBasics
