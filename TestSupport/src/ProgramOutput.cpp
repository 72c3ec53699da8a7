/*
 * Runs a program by fork and exec, capturing its standard output while standard error stays the
 * caller's. True means the child exited by itself, whatever its status.
 */
#include <TestSupport/ProgramOutput.h>

#include <cerrno>
#include <sys/wait.h>
#include <unistd.h>

namespace TestSupport
{
bool RunProgram(const std::vector<std::string>& argv, std::string& output, int& exitStatus)
{
    output.clear();
    exitStatus = -1;
    if (argv.empty())
        return false;
    int fds[2];
    if (pipe(fds) != 0)
        return false;

    // Built before the fork, so the child need not allocate memory.
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    const pid_t pid = fork();
    if (pid < 0)
    {
        close(fds[0]);
        close(fds[1]);
        return false;
    }
    if (pid == 0)
    {
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        close(fds[1]);
        execvp(args[0], args.data());
        // A program that cannot be executed thus shows up as status 127 with a true return. _exit
        // skips the exit handlers and stdio buffers copied from the parent.
        _exit(127);
    }
    close(fds[1]);
    char buffer[65536];
    for (;;)
    {
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n > 0)
            output.append(buffer, static_cast<size_t>(n));
        else if (n == 0 || errno != EINTR)
            break;
    }
    close(fds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
    {
        if (errno != EINTR)
            return false;
    }
    if (!WIFEXITED(status))
        return false;
    exitStatus = WEXITSTATUS(status);
    return true;
}

// The result may be a bare name, which execvp resolves through PATH.
std::string PythonInterpreter()
{
    if (access("/usr/bin/python3", X_OK) == 0)
        return "/usr/bin/python3";
    return "python3";
}
}  // namespace TestSupport
