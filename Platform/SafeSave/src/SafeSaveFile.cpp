#include <SafeSave/SafeSaveFile.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace SafeSave
{
namespace
{
// The folder of path as open(2) takes it, for the flush of the rename.
std::string FolderOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

thread_local int lastFailure = 0;

// A temporary file is the target's name, this tag and mkostemp's six letters or digits; nothing
// a user names a file takes this form by chance.
constexpr std::string_view kTemporaryTag = ".saving-";
constexpr std::size_t kUniqueLength = 6;

bool IsOurTemporary(const std::string& entry, const std::string& targetName)
{
    if (entry.size() != targetName.size() + kTemporaryTag.size() + kUniqueLength ||
        entry.compare(0, targetName.size(), targetName) != 0 ||
        entry.compare(targetName.size(), kTemporaryTag.size(), kTemporaryTag) != 0)
        return false;
    for (std::size_t i = entry.size() - kUniqueLength; i < entry.size(); ++i)
    {
        const char c = entry[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Removes path when it is a plain file that no save holds: a save keeps its temporary file locked
// until the rename, so a lock taken here means the save that made it has ended without one.
bool RemoveWhenUnused(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat opened
    {
    };
    struct stat named
    {
    };
    bool removed = false;
    if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        ::lstat(path.c_str(), &named) == 0 && SameFile(opened, named))
        removed = ::unlink(path.c_str()) == 0;
    ::close(fd);
    return removed;
}

} // namespace

int RemoveStaleTemporaries(const std::string& target)
{
    const std::string name = NameOf(target);
    if (name.empty())
        return 0;
    const std::string folder = FolderOf(target);
    DIR* listing = ::opendir(folder.c_str());
    if (listing == nullptr)
        return 0;
    std::vector<std::string> found;
    while (const dirent* entry = ::readdir(listing))
        if (IsOurTemporary(entry->d_name, name))
            found.emplace_back(entry->d_name);
    ::closedir(listing);
    int removed = 0;
    for (const std::string& entry : found)
        removed += RemoveWhenUnused(folder + "/" + entry) ? 1 : 0;
    return removed;
}

int LastFailure() { return lastFailure; }

void ForgetLastFailure() { lastFailure = 0; }

std::string LastFailureReason() { return lastFailure == 0 ? std::string() : std::strerror(lastFailure); }

SafeSaveFile::~SafeSaveFile() { Discard(); }

bool SafeSaveFile::Open(const std::string& target, unsigned int newFileMode, ModePolicy policy)
{
    Discard();
    m_target = target;
    m_error.clear();
    if (target.empty())
    {
        m_error = "open: no file name";
        return false;
    }
    struct stat st
    {
    };
    m_mode = policy == ModePolicy::KeepTarget && ::stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode)
                 ? (st.st_mode & 07777)
                 : newFileMode;
    // What a save killed earlier left beside this target goes first.
    RemoveStaleTemporaries(target);
    // Beside the target, so that the final rename stays on one file system; mkostemp creates
    // the name exclusively (O_EXCL), so an existing file or link is never written through. The
    // lock tells other saves of this target that the file is in use; the name is checked once
    // locked, since another save may have taken the file for a stale one in between.
    for (int attempt = 0; m_fd < 0; ++attempt)
    {
        std::string pattern = target + std::string(kTemporaryTag) + std::string(kUniqueLength, 'X');
        const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
        if (fd < 0)
            return Fail("open", errno);
        struct stat opened
        {
        };
        struct stat named
        {
        };
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &opened) == 0 && ::lstat(pattern.c_str(), &named) == 0 &&
            SameFile(opened, named))
        {
            m_fd = fd;
            m_tempPath = pattern;
        }
        else
        {
            ::close(fd);
            if (attempt == 8)
                return Fail("open", EBUSY);
        }
    }
    m_written = 0;
    m_writebackFrom = 0;
    return true;
}

bool SafeSaveFile::Write(const void* data, std::size_t size)
{
    if (m_fd < 0 || !IsGood())
        return IsGood() ? Fail("write", EBADF) : false;
    const char* p = static_cast<const char*>(data);
    while (size > 0)
    {
        const ssize_t n = ::write(m_fd, p, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return Fail("write", n < 0 ? errno : EIO);
        p += n;
        size -= static_cast<std::size_t>(n);
        m_written += static_cast<std::uint64_t>(n);
    }
    // The disk starts on what was written while the rest is being made, so that the flush of
    // Commit waits only for the tail of a large file. Only a hint: a failure is not one.
    if (!m_scratch && m_written - m_writebackFrom >= kWritebackStep)
    {
        ::sync_file_range(m_fd, static_cast<off_t>(m_writebackFrom), static_cast<off_t>(m_written - m_writebackFrom),
                          SYNC_FILE_RANGE_WRITE);
        m_writebackFrom = m_written;
    }
    return true;
}

bool SafeSaveFile::WriteAt(std::uint64_t offset, const void* data, std::size_t size)
{
    if (m_fd < 0 || !IsGood())
        return IsGood() ? Fail("write", EBADF) : false;
    const char* p = static_cast<const char*>(data);
    while (size > 0)
    {
        const ssize_t n = ::pwrite(m_fd, p, size, static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return Fail("write", n < 0 ? errno : EIO);
        p += n;
        offset += static_cast<std::uint64_t>(n);
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool SafeSaveFile::Commit()
{
    if (m_fd < 0)
    {
        if (IsGood())
            Fail("commit", EBADF);
        Discard();
        return false;
    }
    // File systems without modes refuse fchmod; the file is still the right one.
    if (IsGood())
        ::fchmod(m_fd, static_cast<mode_t>(m_mode));
    if (IsGood() && !m_scratch && ::fsync(m_fd) != 0)
        Fail("flush", errno);
    // The lock stays with a second descriptor until the rename: the file is in use till then.
    const int lock = ::dup(m_fd);
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0 && IsGood())
        Fail("close", errno);
    if (IsGood() && std::rename(m_tempPath.c_str(), m_target.c_str()) != 0)
        Fail("rename", errno);
    if (!IsGood())
    {
        Discard();
        if (lock >= 0)
            ::close(lock);
        return false;
    }
    m_tempPath.clear();
    if (lock >= 0)
        ::close(lock);
    if (m_scratch)
        return true;
    // The rename itself reaches the disk with the folder; a folder that cannot be flushed
    // still holds the new file.
    const int folder = ::open(FolderOf(m_target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0)
    {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

void SafeSaveFile::Discard()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    if (!m_tempPath.empty())
        std::remove(m_tempPath.c_str());
    m_tempPath.clear();
}

bool SafeSaveFile::Fail(const char* step, int error)
{
    if (m_error.empty())
    {
        m_error = std::string(step) + ": " + std::strerror(error);
        m_errno = error;
        lastFailure = error;
    }
    return false;
}

bool SaveFile(const std::string& target, std::string_view bytes, std::string* error, unsigned int newFileMode,
              SafeSaveFile::ModePolicy policy)
{
    SafeSaveFile file;
    const bool ok = file.Open(target, newFileMode, policy) && file.Write(bytes) && file.Commit();
    if (!ok && error != nullptr)
        *error = file.GetError();
    return ok;
}
} // namespace SafeSave
