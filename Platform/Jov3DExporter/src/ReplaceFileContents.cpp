// The results file's save: a temporary file beside the target, renamed over it when complete.
#include "RunnerParts.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Jov3DExporter
{
// The target changes in the rename alone, so any failure before it leaves the old content in
// place, with problem telling the first step that failed.
bool ReplaceFileContents(const std::filesystem::path& target, const std::string& bytes, std::string& problem)
{
    // Beside the target, so the rename stays within one file system; mkstemp fills in the six X's
    // in place.
    std::string temp = target.string() + ".XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0)
    {
        problem = "cannot create a temporary file beside " + target.string() + ": " + std::strerror(errno);
        return false;
    }
    std::size_t done = 0;
    bool ok = true;
    // write may take fewer bytes than asked, so each round goes on from done. Empty bytes skip the
    // loop and give an empty file.
    while (ok && done < bytes.size())
    {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        ok = n > 0;
        done += ok ? static_cast<std::size_t>(n) : 0;
    }
    if (!ok)
        problem = std::string("cannot write ") + temp + ": " + std::strerror(errno);
    // Flushed before the rename, so that the new name does not reach the disk ahead of its data.
    if (ok && fsync(fd) != 0)
    {
        ok = false;
        problem = std::string("cannot flush ") + temp + ": " + std::strerror(errno);
    }
    // mkstemp makes the file owner-only; results are as readable as the job's other files.
    if (ok)
    {
        // The mask can be read only by setting it, hence the second call to put it back. A mask of
        // 022 gives mode 0644.
        const mode_t mask = umask(0);
        umask(mask);
        fchmod(fd, 0666 & ~mask);
    }
    // Closed after a failure too; testing ok last keeps the earlier problem text.
    if (close(fd) != 0 && ok)
    {
        ok = false;
        problem = std::string("cannot close ") + temp + ": " + std::strerror(errno);
    }
    if (ok && std::rename(temp.c_str(), target.c_str()) != 0)
    {
        ok = false;
        problem = "cannot rename " + temp + " to " + target.string() + ": " + std::strerror(errno);
    }
    if (!ok)
        unlink(temp.c_str());
    return ok;
}
} // namespace Jov3DExporter
