#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

// For harnesses whose reader takes a path: a folder of this run's own, made at the first call and
// removed at exit, so that runs side by side never share a file. In memory where the system has
// it: a file system that syncs what is written and removed costs more than most readers.
namespace jovfuzz
{
inline const std::filesystem::path& PrivateFolder()
{
    // Never destroyed: the exit handler runs after the static destructors of objects made before
    // it was registered.
    static const std::filesystem::path* folder = [] {
        std::error_code ec;
        const std::filesystem::path memory("/dev/shm");
        const std::filesystem::path root = std::filesystem::is_directory(memory, ec) && ::access("/dev/shm", W_OK) == 0
                                               ? memory
                                               : std::filesystem::temp_directory_path();
        std::string name = (root / "jovfuzzXXXXXX").string();
        if (::mkdtemp(name.data()) == nullptr)
            std::abort();
        auto* made = new std::filesystem::path(name);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(*folder, ignored);
        });
        return made;
    }();
    return *folder;
}
} // namespace jovfuzz
