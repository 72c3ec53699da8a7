#pragma once

#include <JovBasics/JovJob.h>

#include <thread>

namespace JovBasics
{
// A job whose work and notifications (begin, progress, end) run on a worker thread of its
// own. The job and its listeners must outlive the worker: Join() before destroying a
// derived job (the base destructor joins too, but by then the derived part is gone).
class JovThreadJob : public JovJob
{
public:
    JovThreadJob() = default;
    // A copy shares the listeners but not the worker thread.
    JovThreadJob(const JovThreadJob& other);
    JovThreadJob& operator=(const JovThreadJob& other);
    ~JovThreadJob() override;

    // Notifies initialisation on the caller's thread and starts the worker; false when the
    // thread could not be started (the end is then notified with END_FAILED). A job still
    // running from an earlier Begin is joined first.
    bool Begin() override;

    // Waits for the worker to end; does nothing when none runs.
    void Join();

    static void ThreadFunc(void* job);

private:
    std::thread m_thread;
};
} // namespace JovBasics
