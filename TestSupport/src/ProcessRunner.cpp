/*
 * Runs a program without a shell and collects its standard output and standard error, interleaved,
 * through one pipe. The exit code is set once the pipe is drained and the child reaped; before
 * that the result keeps its defaults.
 */
#include <TestSupport/ProcessRunner.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace TestSupport
{
ProcessResult ProcessRunner::Run(const std::vector<std::string>& argv)
{
    ProcessResult result;
    if (argv.empty())
        return result;
    int fds[2];
    if (pipe(fds) != 0)
        return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    // Looks the program up on PATH and returns an error number instead of setting errno.
    const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While the parent holds a write end, the read below would never see end of file.
    close(fds[1]);
    if (rc == 0)
    {
        char buffer[4096];
        ssize_t n;
        while ((n = read(fds[0], buffer, sizeof buffer)) != 0)
        {
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                break;
            result.output.append(buffer, static_cast<size_t>(n));
        }
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR)
        {
        }
        // A child ended by a signal leaves exitCode at its default.
        if (WIFEXITED(status))
            result.exitCode = WEXITSTATUS(status);
    }
    close(fds[0]);
    return result;
}
} // namespace TestSupport
