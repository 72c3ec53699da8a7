#include <ProgramStart/GuardedCall.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <ctime>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ProgramStart
{
namespace
{
void Pause(long nanoseconds)
{
    timespec wait{0, nanoseconds};
    while (nanosleep(&wait, &wait) != 0)
    {
    }
}

GuardedResult Outcome(int status)
{
    if (WIFSIGNALED(status))
        return GuardedResult::Crashed;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? GuardedResult::Succeeded : GuardedResult::Failed;
}
} // namespace

GuardedResult RunGuarded(const std::function<bool()>& call, double seconds)
{
    const pid_t child = fork();
    if (child < 0)
        return GuardedResult::NotRun;
    if (child == 0)
    {
        // A fault ends the child by its signal, even where a sanitizer's handler would turn it
        // into a report and an exit status.
        for (const int fault : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
            std::signal(fault, SIG_DFL);
        bool ok = false;
        try
        {
            ok = call();
        }
        catch (...)
        {
        }
        _exit(ok ? 0 : 1);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(std::max(0.0, seconds));
    // Short waits first: most reads end within a few milliseconds.
    long wait = 50'000;
    for (;;)
    {
        int status = 0;
        const pid_t ended = waitpid(child, &status, WNOHANG);
        if (ended == child)
            return Outcome(status);
        if (ended < 0)
            return GuardedResult::Failed;
        if (std::chrono::steady_clock::now() >= deadline)
            break;
        Pause(wait);
        wait = std::min(wait * 2, 20'000'000L);
    }
    kill(child, SIGKILL);
    int status = 0;
    while (waitpid(child, &status, 0) < 0)
    {
    }
    return GuardedResult::TimedOut;
}
} // namespace ProgramStart
