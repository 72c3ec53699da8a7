// Started programs: posix_spawn with an argument vector, a bounded wait, the process group ended
// on time-out.
#include "RunnerParts.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <thread>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace Jov3DExporter
{
// Outcomes are told apart by the fields: started stays false when nothing could be launched,
// timedOut is set after a forced stop, and problem stays untouched on a normal exit, even one with
// a non-zero status.
ProgramRun RunProgram(const std::string& program, bool searchPath, const std::vector<std::string>& arguments,
                      int seconds)
{
    ProgramRun run;
    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // The pointers lead into the strings of words, so words must be complete before this loop and
    // stay unchanged until the spawn call.
    for (std::string& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);

    // What we printed comes before what the program prints.
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // Its own process group, so that a time-out ends whatever it started too.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t pid = 0;
    // Both calls return the error number themselves, so the message is built from error and not
    // from errno.
    const int error = searchPath ? posix_spawnp(&pid, program.c_str(), nullptr, &attributes, argv.data(), environ)
                                 : posix_spawn(&pid, program.c_str(), nullptr, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    if (error != 0)
    {
        run.problem = "cannot start " + program + ": " + std::strerror(error);
        return run;
    }
    run.started = true;

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    int status = 0;
    for (;;)
    {
        // WNOHANG returns 0 while the program still runs, which lets the loop check the deadline
        // between polls.
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid)
            break;
        if (done < 0 && errno != EINTR)
        {
            run.problem = "lost track of " + program + ": " + std::strerror(errno);
            return run;
        }
        if (std::chrono::steady_clock::now() >= deadline)
        {
            // The program leads its own group, so the negative pid reaches every process still in
            // that group.
            kill(-pid, SIGKILL);
            kill(pid, SIGKILL);
            // SIGKILL does not remove the process entry; this wait collects it, so no zombie
            // remains.
            while (waitpid(pid, &status, 0) < 0 && errno == EINTR)
            {
            }
            run.timedOut = true;
            run.problem = program + " did not end within " + std::to_string(seconds) + " s and was stopped";
            return run;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (WIFEXITED(status))
        run.status = WEXITSTATUS(status);
    else
        run.problem = program + " was ended by signal " + std::to_string(WTERMSIG(status));
    return run;
}
} // namespace Jov3DExporter
