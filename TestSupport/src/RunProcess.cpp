/*
 * Starts programs with posix_spawnp and waits for them, with one overload that leaves the child's
 * output on the caller's streams and one that captures it. Both return the exit status, or -1 when
 * the program could not be started or did not exit normally. The Python helpers build on them: the
 * import check uses the capturing form, the script run the other.
 */
#include <TestSupport/RunProcess.h>

#include <spawn.h>
#include <sys/wait.h>

#include <unistd.h>

#include <cerrno>
#include <iostream>

extern char** environ;

namespace TestSupport
{
namespace
{
// argv as the spawn calls take it, null-terminated; the strings stay argv's.
std::vector<char*> Arguments(const std::vector<std::string>& argv)
{
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    return args;
}
} // namespace

int RunProcess(const std::vector<std::string>& argv)
{
    if (argv.empty())
        return -1;
    std::vector<char*> args = Arguments(argv);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0)
        return -1;
    int status = 0;
    // A signal handler can interrupt the wait, which is then simply repeated; other errors give
    // up.
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR)
            return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Standard output and standard error share one pipe, so an error message reaches the caller in
// output. Text from an earlier call is cleared even when nothing is started.
int RunProcess(const std::vector<std::string>& argv, std::string& output)
{
    output.clear();
    if (argv.empty())
        return -1;
    std::vector<char*> args = Arguments(argv);
    int fds[2];
    if (pipe(fds) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (spawned != 0)
    {
        close(fds[0]);
        return -1;
    }
    char buffer[4096];
    // Reads to end of file before waiting: a child blocked on a full pipe would never exit.
    for (;;)
    {
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n > 0)
            output.append(buffer, static_cast<std::size_t>(n));
        else if (n == 0 || errno != EINTR)
            break;
    }
    close(fds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR)
            return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Python3() { return JOV_PYTHON3; }

// Returns -1 when shapely is unavailable, otherwise the script's own status.
int RunShapely(const std::string& script, const std::vector<std::string>& arguments)
{
    // Tried once per process and remembered, so later calls skip the extra Python start.
    static const bool available = [] {
        std::string output;
        return RunProcess({Python3(), "-c", "import shapely"}, output) == 0;
    }();
    if (!available)
    {
        std::cerr << "shapely cannot be imported by " << Python3() << ": scripts/setup installs python3-shapely\n";
        return -1;
    }
    std::vector<std::string> argv{Python3(), script};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return RunProcess(argv);
}
} // namespace TestSupport
