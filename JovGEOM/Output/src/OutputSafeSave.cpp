/*
 * Writes a new version of a file beside the old one and puts it in place only at the end: Begin
 * opens a temporary file, and Finish renames it over the target or removes it.
 */
#include <Output/OutputSafeSave.h>

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace OutputSafeSave
{
bool Begin(const std::filesystem::path& target, PendingFile& file)
{
    std::string name = target.string() + ".XXXXXX";
    const int fd = ::mkstemp(name.data());
    if (fd < 0)
        return false;
    struct stat st{};
    // A new file gets what an ordinary creation would give it.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, ::stat(target.c_str(), &st) == 0 ? (st.st_mode & 07777) : (0666 & ~mask));
    std::FILE* stream = ::fdopen(fd, "wb");
    if (!stream)
    {
        ::close(fd);
        std::remove(name.c_str());
        return false;
    }
    file.stream = stream;
    file.temporary = name;
    file.target = target;
    return true;
}

bool Finish(PendingFile& file, bool keep)
{
    bool ok = false;
    if (file.stream)
    {
        // fclose writes out the last buffered bytes, so its failure also means an incomplete file
        // that must not replace the target.
        const bool closed = std::fclose(file.stream) == 0;
        ok = keep && closed && std::rename(file.temporary.c_str(), file.target.c_str()) == 0;
        if (!ok)
            std::remove(file.temporary.c_str());
    }
    file = PendingFile{};
    return ok;
}
} // namespace OutputSafeSave
