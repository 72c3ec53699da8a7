/*
 * Forks and executes a program, gathers its standard output through a pipe until end of file, then
 * reaps it. Standard error is not redirected. Failures before the child runs return the default
 * result.
 */
#include <TestSupport/RunProgram.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace TestSupport
{
ProgramResult RunProgram(const std::vector<std::string>& argv)
{
    ProgramResult result;
    if (argv.empty())
        return result;
    int fds[2];
    if (pipe(fds) != 0)
        return result;
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const pid_t pid = fork();
    if (pid < 0)
    {
        close(fds[0]);
        close(fds[1]);
        return result;
    }
    if (pid == 0)
    {
        // Standard output now refers to the pipe, so both original descriptors can go.
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        close(fds[1]);
        execvp(args[0], args.data());
        // An exec failure reaches the caller as exit code 127, like a shell's "command not found".
        _exit(127);
    }
    close(fds[1]);
    char buffer[4096];
    for (;;)
    {
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n > 0)
            result.output.append(buffer, static_cast<size_t>(n));
        else if (n == 0 || errno != EINTR)
            break;
    }
    close(fds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR)
    {
    }
    // After death by a signal, the output read so far is still returned.
    if (WIFEXITED(status))
        result.exitCode = WEXITSTATUS(status);
    return result;
}
} // namespace TestSupport
