#include <Jov3DShell/LaunchProgram.h>

#include <Jov3D/Jov3DStrings.h>

#include <Jov3D/Jov3DMessages.h>
#include <Journal/CGlobalLog.h>

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
constexpr int kFileNotFound = 162;
constexpr int kIdlePriority = 19; // the lowest scheduling priority a process can be given

// Starts program in a process of its own session that nobody waits for (a grandchild, so that
// it never becomes our zombie), at idle priority, standard input from /dev/null. True once it
// runs: the pipe closes on exec without a word, or carries the errno of what failed.
bool StartDetachedIdle(const std::string& program, std::vector<std::string> words)
{
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0)
        return false;
    const pid_t child = ::fork();
    if (child < 0)
    {
        ::close(report[0]);
        ::close(report[1]);
        return false;
    }
    if (child == 0)
    {
        // Only async-signal-safe calls from here on: the parent has threads.
        ::close(report[0]);
        const pid_t grandchild = ::fork();
        if (grandchild != 0)
        {
            if (grandchild < 0)
            {
                const int error = errno;
                (void)!::write(report[1], &error, sizeof error);
            }
            ::_exit(grandchild < 0 ? 1 : 0);
        }
        ::setsid();
        ::setpriority(PRIO_PROCESS, 0, kIdlePriority);
        if (const int input = ::open("/dev/null", O_RDONLY); input >= 0)
            ::dup2(input, STDIN_FILENO);
        ::execv(program.c_str(), argv.data());
        const int error = errno;
        (void)!::write(report[1], &error, sizeof error);
        ::_exit(127);
    }
    ::close(report[1]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR)
    {
    }
    int error = 0;
    ssize_t got = 0;
    while ((got = ::read(report[0], &error, sizeof error)) < 0 && errno == EINTR)
    {
    }
    ::close(report[0]);
    return got == 0;
}
} // namespace

bool LaunchProgram(const std::string& program, const std::string& argument)
{
    std::error_code error;
    if (program.empty() || !std::filesystem::is_regular_file(program, error))
    {
        CJov3DMessages::Get().ShowMessage(FormatJov3DString(kFileNotFound, program), CJov3DMessages::Buttons::Ok);
        return false;
    }
    std::vector<std::string> words{program};
    if (!argument.empty())
        words.push_back(argument);
    const bool started = StartDetachedIdle(program, std::move(words));
    if (!started)
        JOV_LOG(nsCLog::ERROR, "LaunchProgram", "Could not start " + program);
    return started;
}
