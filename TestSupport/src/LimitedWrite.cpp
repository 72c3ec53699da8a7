#include <TestSupport/LimitedWrite.h>

#include <TestSupport/ScopedTempDir.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/capability.h>
#include <linux/securebits.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <fstream>
#include <set>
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

namespace
{
// True when a file can be made in folder (it is then removed again). access(2) would not say:
// for the superuser it looks at the permitted capabilities, not the effective ones.
bool CanCreateIn(const std::filesystem::path& folder)
{
    const std::filesystem::path probe = folder / ".probe";
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}
} // namespace

int RunInReadOnlyFolder(const std::filesystem::path& folder, const std::function<bool()>& work)
{
    struct stat st
    {
    };
    if (::stat(folder.c_str(), &st) != 0 || ::chmod(folder.c_str(), 0555) != 0)
        return -1;
    // Capabilities are a thread's own: only this thread loses them, and it may take them back
    // since they stay permitted.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct kept[2]{};
    bool dropped = false;
    if (::syscall(SYS_capget, &header, kept) == 0)
    {
        __user_cap_data_struct reduced[2] = {kept[0], kept[1]};
        for (const int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
            reduced[cap / 32].effective &= ~(1u << (cap % 32));
        dropped = ::syscall(SYS_capset, &header, reduced) == 0;
    }
    // The programs this thread starts meet the folder as a user as well: a program the superuser
    // starts would otherwise get every capability back.
    const int securebits = ::prctl(PR_GET_SECUREBITS);
    const bool noRoot = securebits >= 0 && ::prctl(PR_SET_SECUREBITS, securebits | SECBIT_NOROOT) == 0;
    int result = -1;
    if (!CanCreateIn(folder))
    {
        bool ok = false;
        try
        {
            ok = work();
        }
        catch (...)
        {
            // A writer that throws has reported its failure too.
        }
        result = ok ? 1 : 0;
    }
    if (dropped && ::syscall(SYS_capset, &header, kept) != 0)
        result = -1;
    if (noRoot && ::prctl(PR_SET_SECUREBITS, securebits) != 0)
        result = -1;
    if (::chmod(folder.c_str(), st.st_mode & 07777) != 0)
        result = -1;
    return result;
}

std::string FolderListing(const std::filesystem::path& folder)
{
    std::set<std::string> lines;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        lines.insert(std::filesystem::relative(entry.path(), folder).string() + " " +
                     (entry.is_regular_file() ? FileBytes(entry.path()) : std::string("<folder>")));
    std::string all;
    for (const std::string& line : lines)
        all += line + "\n";
    return all;
}
int RunUnderWriteFault(WriteFault fault, std::size_t fullDiskBytes, const std::filesystem::path& folder,
                       const std::function<bool()>& work)
{
    switch (fault)
    {
    case WriteFault::FullDisk:
        return RunWithFileSizeLimitInProcess(fullDiskBytes, work);
    case WriteFault::ReadOnlyFolder:
        return RunInReadOnlyFolder(folder, work);
    case WriteFault::HeldByAnotherProgram:
        break;
    }
    return work() ? 1 : 0;
}
} // namespace TestSupport
