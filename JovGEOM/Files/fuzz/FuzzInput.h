#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

// What the harnesses of the file readers share: a failed property aborts, and a part of the input
// is a little-endian uint32 length and that many bytes (a length past the end takes what remains).
namespace fuzzinput
{
// The caller's line goes to the log, so that a finding names the property it broke.
inline void Check(bool condition, int line = __builtin_LINE())
{
    if (!condition)
    {
        std::fprintf(stderr, "check failed at line %d\n", line);
        std::abort();
    }
}

inline std::string Take(const uint8_t*& data, size_t& size)
{
    uint32_t length = 0;
    for (int i = 0; i < 4 && size > 0; ++i, ++data, --size)
        length |= static_cast<uint32_t>(*data) << (8 * i);
    const size_t taken = std::min<size_t>(length, size);
    std::string bytes(reinterpret_cast<const char*>(data), taken);
    data += taken;
    size -= taken;
    return bytes;
}

// The work files (the import buffer's) and the settings in a folder of this run's own, so that no
// settings file is found; in memory where the system has it, for the buffer is written and
// committed at every input. Made once and removed at exit; answers the folder.
inline const std::string& PrivateWorkFolders()
{
    // Never destroyed: the exit handler that removes the folder runs after static destructors of
    // objects made before it was registered.
    static const std::string* folder = [] {
        std::error_code ec;
        const std::filesystem::path memory("/dev/shm");
        const std::filesystem::path root = std::filesystem::is_directory(memory, ec) && ::access("/dev/shm", W_OK) == 0
                                               ? memory
                                               : std::filesystem::temp_directory_path();
        std::string name = (root / "jovfuzzXXXXXX").string();
        Check(::mkdtemp(name.data()) != nullptr);
        ::setenv("XDG_CACHE_HOME", name.c_str(), 1);
        ::setenv("JOVGEOM_INSTALL_ROOT", name.c_str(), 1);
        return new std::string(name);
    }();
    static const bool cleanup = [] {
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(*folder, ignored);
        });
        return true;
    }();
    (void)cleanup;
    return *folder;
}
} // namespace fuzzinput
