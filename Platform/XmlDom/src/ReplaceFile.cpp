/*
 * Replaces a file in one step: the bytes go to a temporary file, and only a complete and closed
 * one takes the target's name.
 */
#include "ReplaceFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace XmlDom
{
bool ReplaceFile(const std::filesystem::path& target, const std::string& bytes, bool ownerOnly)
{
    if (target.empty())
        return false;
    // Beside the target, so that the final rename stays on one file system.
    std::string name = target.string() + ".XXXXXX";
    const int fd = ::mkstemp(name.data());
    if (fd < 0)
        return false;
    struct stat st{};
    const mode_t mode = ownerOnly ? 0600 : (::stat(target.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644);
    bool ok = ::fchmod(fd, mode) == 0;
    std::size_t done = 0;
    while (ok && done < bytes.size())
    {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        // An interrupted write is repeated; a partial one goes on from done.
        if (n < 0 && errno == EINTR)
            continue;
        ok = n > 0;
        done += ok ? static_cast<std::size_t>(n) : 0;
    }
    // close stands left of && so that the descriptor is released after a failed write too.
    ok = ::close(fd) == 0 && ok;
    if (ok && std::rename(name.c_str(), target.c_str()) == 0)
        return true;
    std::remove(name.c_str());
    return false;
}
} // namespace XmlDom
