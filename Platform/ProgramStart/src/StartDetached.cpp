/*
 * Starts a program through two forks and learns over a pipe whether its exec worked. The middle
 * process opens a new session, forks the program and exits at once, so the caller has only that
 * short-lived child to reap. The caller then reads the pipe: end of file means success, an errno
 * means failure.
 */
#include <ProgramStart/StartDetached.h>

#include "IdlePriority.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ProgramStart
{
bool StartDetached(const std::string& program, const std::vector<std::string>& arguments,
                   const DetachedOptions& options)
{
    // Built before the fork, because allocating in the child could wait on a lock that another
    // thread held.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    // The pipe closes on exec without a word, or carries the errno of what failed.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0)
        return false;
    const pid_t middle = ::fork();
    if (middle < 0)
    {
        ::close(report[0]);
        ::close(report[1]);
        return false;
    }
    if (middle == 0)
    {
        // Only async-signal-safe calls from here on: the parent may have threads.
        ::close(report[0]);
        ::setsid();
        const pid_t child = ::fork();
        if (child == 0)
        {
            ::setpriority(PRIO_PROCESS, 0, kIdlePriority);
            if (options.inputFromNull)
                if (const int input = ::open("/dev/null", O_RDONLY); input >= 0)
                    ::dup2(input, STDIN_FILENO);
            ::execv(program.c_str(), argv.data());
            const int error = errno;
            (void)!::write(report[1], &error, sizeof error);
            ::_exit(127);
        }
        if (child < 0)
        {
            const int error = errno;
            (void)!::write(report[1], &error, sizeof error);
        }
        ::_exit(0);
    }
    ::close(report[1]);
    int status = 0;
    while (::waitpid(middle, &status, 0) < 0 && errno == EINTR)
    {
    }
    int error = 0;
    ssize_t got = 0;
    // Ends only once no write end is open, which is why the parent closes its own first and a
    // successful exec closes the program's.
    while ((got = ::read(report[0], &error, sizeof error)) < 0 && errno == EINTR)
    {
    }
    ::close(report[0]);
    return got == 0;
}
} // namespace ProgramStart
