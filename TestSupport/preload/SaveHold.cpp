// Loaded into the real program by the tests that end it in the middle of a save (LD_PRELOAD): the
// rename that puts a finished file in place of JOV_SAFE_SAVE_HOLD_TARGET first makes the file
// named by JOV_SAFE_SAVE_HOLD and waits for the signal that ends the process. Every other rename
// goes through untouched, so the program's other files (its settings, its registration, the
// saves of other files) are written as ever.
#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstring>
#include <string>

namespace
{
using Rename = int (*)(const char*, const char*);

// The path with its folder resolved (links, "..", a relative start), the name itself as given:
// the program and the test may spell one file differently.
std::string Resolved(const char* path)
{
    const std::string text(path);
    const auto slash = text.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : text.substr(0, slash);
    char resolved[PATH_MAX];
    if (::realpath(folder.c_str(), resolved) == nullptr)
        return text;
    return std::string(resolved) + "/" + (slash == std::string::npos ? text : text.substr(slash + 1));
}

bool IsHeld(const char* target)
{
    const char* marker = std::getenv("JOV_SAFE_SAVE_HOLD");
    const char* held = std::getenv("JOV_SAFE_SAVE_HOLD_TARGET");
    if (marker == nullptr || *marker == '\0' || held == nullptr || *held == '\0' || target == nullptr)
        return false;
    return std::strcmp(target, held) == 0 || Resolved(target) == Resolved(held);
}
} // namespace

extern "C" __attribute__((visibility("default"))) int rename(const char* from, const char* to)
{
    if (IsHeld(to))
    {
        const int fd = ::open(std::getenv("JOV_SAFE_SAVE_HOLD"), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        if (fd >= 0)
            ::close(fd);
        for (;;)
            ::pause();
    }
    static const auto next = reinterpret_cast<Rename>(::dlsym(RTLD_NEXT, "rename"));
    return next(from, to);
}
