#include <TestSupport/LimitedWrite.h>

#include <TestSupport/ScopedTempDir.h>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <fstream>
#include <sstream>

namespace TestSupport
{
std::string FileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

int RunWithFileSizeLimit(std::size_t limitBytes, const std::function<bool()>& work)
{
    const pid_t pid = ::fork();
    if (pid < 0)
        return -1;
    if (pid == 0)
    {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{static_cast<rlim_t>(limitBytes), static_cast<rlim_t>(limitBytes)};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            ::_exit(3);
        bool ok = false;
        try
        {
            ok = work();
        }
        catch (...)
        {
            // A writer that throws has reported its failure too.
        }
        ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR)
            return -1;
    if (!WIFEXITED(status) || WEXITSTATUS(status) > 1)
        return -1;
    return WEXITSTATUS(status) == 0 ? 1 : 0;
}

int RunWithFileSizeLimitInProcess(std::size_t limitBytes, const std::function<bool()>& work)
{
    rlimit saved{};
    if (::getrlimit(RLIMIT_FSIZE, &saved) != 0)
        return -1;
    // Only the soft limit drops, so that the old one can be given back.
    rlimit limit = saved;
    limit.rlim_cur = static_cast<rlim_t>(limitBytes);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
    {
        std::signal(SIGXFSZ, previousHandler);
        return -1;
    }
    bool ok = false;
    try
    {
        ok = work();
    }
    catch (...)
    {
        // A writer that throws has reported its failure too.
    }
    const bool restored = ::setrlimit(RLIMIT_FSIZE, &saved) == 0;
    std::signal(SIGXFSZ, previousHandler);
    return restored ? (ok ? 1 : 0) : -1;
}

namespace
{
void ExpectFailedWrite(const std::string& fileName, const std::function<bool(const std::string&)>& write,
                       int (*run)(std::size_t, const std::function<bool()>&))
{
    constexpr std::size_t kLimit = 8 * 1024;
    const std::string old = "the file as it was before the failed write\n";
    ScopedTempDir dir;
    const std::filesystem::path path = dir.Path() / fileName;
    {
        std::ofstream out(path, std::ios::binary);
        out << old;
    }
    EXPECT_EQ(run(kLimit, [&] { return write(path.string()); }), 0) << fileName;
    EXPECT_EQ(FileBytes(path), old) << fileName;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        EXPECT_EQ(entry.path(), path) << "left behind";
}
} // namespace

void ExpectFailedWriteKeepsOldFile(const std::string& fileName, const std::function<bool(const std::string&)>& write)
{
    ExpectFailedWrite(fileName, write, RunWithFileSizeLimit);
}

void ExpectFailedWriteKeepsOldFileInProcess(const std::string& fileName,
                                            const std::function<bool(const std::string&)>& write)
{
    ExpectFailedWrite(fileName, write, RunWithFileSizeLimitInProcess);
}
} // namespace TestSupport
