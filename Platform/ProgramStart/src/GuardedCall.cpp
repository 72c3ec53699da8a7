#include <ProgramStart/GuardedCall.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <new>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define JOV_GUARD_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define JOV_GUARD_ASAN 1
#endif
#endif
#ifdef JOV_GUARD_ASAN
#include <sanitizer/allocator_interface.h>
#include <sanitizer/asan_interface.h>
#include <sanitizer/common_interface_defs.h>
#endif

namespace ProgramStart
{
namespace
{
void Pause(long nanoseconds)
{
    timespec wait{0, nanoseconds};
    while (nanosleep(&wait, &wait) != 0 && errno == EINTR)
    {
    }
}

// The status of a child whose exec failed; a call's own are 0 and 1.
constexpr int kNotStartedStatus = 127;

GuardedResult Outcome(int status)
{
    if (WIFSIGNALED(status))
        return GuardedResult::Crashed;
    if (!WIFEXITED(status))
        return GuardedResult::Failed;
    switch (WEXITSTATUS(status))
    {
    case 0:
        return GuardedResult::Succeeded;
    case kTooLargeStatus:
        return GuardedResult::TooLarge;
    case kNotStartedStatus:
        return GuardedResult::NotRun;
    default:
        return GuardedResult::Failed;
    }
}

[[noreturn]] void OutOfMemory() { _exit(kTooLargeStatus); }

// The address space this process holds now (the first field of /proc/self/statm, in pages), or 0.
std::size_t AddressSpaceBytes()
{
    const int file = open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return 0;
    char text[64] = {};
    const ssize_t got = read(file, text, sizeof text - 1);
    close(file);
    if (got <= 0)
        return 0;
    return static_cast<std::size_t>(std::strtoull(text, nullptr, 10)) * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

#ifdef JOV_GUARD_ASAN
// The heap the child took since it was made, against its limit: set in the child only.
std::size_t heapLimit = 0;
std::size_t heapHeld = 0;

void CountAllocation(const volatile void*, std::size_t size)
{
    heapHeld += size;
    if (heapHeld > heapLimit)
        OutOfMemory();
}

void CountRelease(const volatile void* pointer)
{
    if (pointer)
        heapHeld -= std::min(heapHeld, __sanitizer_get_allocated_size(const_cast<const void*>(pointer)));
}

// In place of the parent's handler (a fuzzer's would save the input as its own finding): the
// allocator's out-of-memory is the limit, any other report a crash.
void ChildDied()
{
    const char* what = __asan_get_report_description();
    if (what && (std::strcmp(what, "out-of-memory") == 0 || std::strcmp(what, "allocation-size-too-big") == 0))
        OutOfMemory();
    std::signal(SIGABRT, SIG_DFL);
    std::raise(SIGABRT);
}
#endif

#ifdef JOV_GUARD_ASAN
// Under the sanitizers the heap count below is the limit; the address space keeps room beyond it
// for the sanitizer's own mappings, which its report of a failed allocation needs: without them
// the report failed in turn and the process hung until it was killed.
constexpr rlim_t kSanitizerRoom = rlim_t(256) << 20;
#else
constexpr rlim_t kSanitizerRoom = 0;
#endif

void LimitMemory(std::size_t bytes)
{
#ifdef JOV_GUARD_ASAN
    __sanitizer_set_death_callback(ChildDied);
#endif
    if (bytes == 0)
        return;
    std::set_new_handler(OutOfMemory);
    // Growth, not the total: the child starts with all the parent holds (and, under the
    // sanitizers, their shadow and reserved ranges).
    if (const std::size_t held = AddressSpaceBytes(); held > 0)
    {
        rlimit limit{};
        if (getrlimit(RLIMIT_AS, &limit) == 0)
        {
            const rlim_t wanted = static_cast<rlim_t>(held) + static_cast<rlim_t>(bytes) + kSanitizerRoom;
            if (limit.rlim_cur == RLIM_INFINITY || wanted < limit.rlim_cur)
                limit.rlim_cur = limit.rlim_max == RLIM_INFINITY ? wanted : std::min(wanted, limit.rlim_max);
            setrlimit(RLIMIT_AS, &limit);
        }
    }
#ifdef JOV_GUARD_ASAN
    // Small blocks come from ranges reserved at start, which no address-space limit sees.
    heapLimit = bytes;
    heapHeld = 0;
    __sanitizer_install_malloc_and_free_hooks(CountAllocation, CountRelease);
#endif
}

// Waits for the guarded child at most seconds, then kills it.
GuardedResult WaitFor(pid_t child, double seconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(std::max(0.0, seconds));
    // Short waits first: most reads end within a few milliseconds.
    long wait = 50'000;
    for (;;)
    {
        int status = 0;
        const pid_t ended = waitpid(child, &status, WNOHANG);
        if (ended == child)
            return Outcome(status);
        // No such child (another waiter or an ignored SIGCHLD reaped it): how it ended is lost.
        if (ended < 0 && errno != EINTR)
            return GuardedResult::Failed;
        if (std::chrono::steady_clock::now() >= deadline)
            break;
        Pause(wait);
        wait = std::min(wait * 2, 20'000'000L);
    }
    kill(child, SIGKILL);
    int status = 0;
    // Only an interrupted wait is waited again: any other failure means the child is gone.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR)
    {
    }
    return GuardedResult::TimedOut;
}

// A file of its own (no name anywhere) holding bytes, read from its start; -1 when it cannot be
// made or written whole.
int InputFile(std::string_view bytes)
{
    const int file = memfd_create("guarded-input", MFD_CLOEXEC);
    if (file < 0)
        return -1;
    for (std::size_t done = 0; done < bytes.size();)
    {
        const ssize_t wrote = write(file, bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
        {
            close(file);
            return -1;
        }
        done += static_cast<std::size_t>(wrote);
    }
    if (lseek(file, 0, SEEK_SET) != 0)
    {
        close(file);
        return -1;
    }
    return file;
}
} // namespace

void GuardThisProcess(std::size_t memoryBytes)
{
    // A fault ends the process by its signal, even where a sanitizer's handler would turn it into
    // a report and an exit status.
    for (const int fault : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
        std::signal(fault, SIG_DFL);
    LimitMemory(memoryBytes);
}

bool ReadMemoryArgument(const char* text, std::size_t& memoryBytes)
{
    const char* end = text + std::strlen(text);
    const auto parsed = std::from_chars(text, end, memoryBytes);
    return parsed.ec == std::errc() && parsed.ptr == end && parsed.ptr != text;
}

GuardedResult RunGuarded(const std::function<bool()>& call, double seconds, std::size_t memoryBytes)
{
    const pid_t child = fork();
    if (child < 0)
        return GuardedResult::NotRun;
    if (child == 0)
    {
        GuardThisProcess(memoryBytes);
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
    return WaitFor(child, seconds);
}

GuardedResult RunGuardedProgram(const std::string& program, const std::vector<std::string>& arguments,
                                std::string_view input, double seconds)
{
    // Everything the child needs is made here: between fork and exec only async-signal-safe calls,
    // since another thread may have held any lock (the allocator's too) at the fork.
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 2);
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const int in = InputFile(input);
    if (in < 0)
        return GuardedResult::NotRun;
    const int out = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (out < 0)
    {
        close(in);
        return GuardedResult::NotRun;
    }
    const pid_t child = fork();
    if (child == 0)
    {
        // The program starts with no signal blocked, whichever thread made it.
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        if (dup2(in, STDIN_FILENO) < 0 || dup2(out, STDOUT_FILENO) < 0)
            _exit(kNotStartedStatus);
        // None of the parent's files without close-on-exec stay open in the program (a pipe's
        // end held there would keep its reader waiting).
        close_range(3, ~0u, 0);
        execv(program.c_str(), argv.data());
        _exit(kNotStartedStatus);
    }
    close(in);
    close(out);
    if (child < 0)
        return GuardedResult::NotRun;
    return WaitFor(child, seconds);
}
} // namespace ProgramStart
