/*
 * Places a group of files by rename, with one entry per staged file recording how far its
 * replacement has got. Stage and MakeFolder add to two lists, Commit walks the entries in the
 * order staged, and Undo walks both lists backwards. An entry's committed flag tells Undo whether
 * the target was touched or only the staged file exists. Keep and Undo both empty the lists, so
 * the destructor has nothing left to reverse after either.
 */
#include <SafeSave/StagedFiles.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace SafeSave
{
namespace
{
// The trailing slash stays so that a name can be appended directly: "out/box.mtl" gives "out/",
// and "box.mtl" gives an empty string, meaning the current folder.
std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string NameOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A unique hidden name beside path, made exclusively; suffix ends it. Empty when none could be.
std::string UniqueBeside(const std::string& path, const std::string& tag, const std::string& suffix, int& error)
{
    // For "out/box.mtl" staged with extension ".mtl" this is "out/.box.mtl.staged-XXXXXX.mtl";
    // mkostemps needs the suffix length to find the six X's before it.
    std::string pattern = FolderOf(path) + "." + NameOf(path) + tag + "XXXXXX" + suffix;
    const int fd = ::mkostemps(pattern.data(), static_cast<int>(suffix.size()), O_CLOEXEC);
    if (fd < 0)
    {
        error = errno;
        return {};
    }
    ::close(fd);
    return pattern;
}

std::string Reason(const std::string& step, const std::string& path, int error)
{
    return step + " " + path + ": " + std::strerror(error);
}
} // namespace

StagedFiles::~StagedFiles()
{
    if (!m_kept)
        Undo();
}

std::string StagedFiles::Stage(const std::string& target)
{
    const std::string name = NameOf(target);
    const std::size_t dot = name.find_last_of('.');
    // A leading dot starts a hidden name, not an extension: ".profile" has none, while "a.tar.gz"
    // gives ".gz".
    const std::string extension = dot == std::string::npos || dot == 0 ? std::string() : name.substr(dot);
    int error = 0;
    const std::string staged = UniqueBeside(target, ".staged-", extension, error);
    if (staged.empty())
    {
        Fail(Reason("cannot stage", target, error));
        return {};
    }
    // A file that takes the target's place has its permissions, or those a new file gets.
    struct stat st
    {
    };
    ::chmod(staged.c_str(), ::stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? (st.st_mode & 07777) : 0644);
    m_entries.push_back({target, staged, {}, false, false});
    // Staging again after Keep makes the destructor responsible once more.
    m_kept = false;
    return staged;
}

bool StagedFiles::MakeFolder(const std::string& folder)
{
    std::string path = folder;
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    struct stat st
    {
    };
    if (::stat(path.c_str(), &st) == 0)
        return S_ISDIR(st.st_mode) || Fail(Reason("cannot make the folder", path, ENOTDIR));
    if (::mkdir(path.c_str(), 0777) != 0)
        return Fail(Reason("cannot make the folder", path, errno));
    // Only a folder created by this call is recorded, so Undo never tries to remove one that was
    // already there.
    m_madeFolders.push_back(path);
    m_kept = false;
    return true;
}

bool StagedFiles::Commit()
{
    for (Entry& entry : m_entries)
    {
        if (entry.committed)
            continue;
        struct stat st
        {
        };
        // lstat looks at the name itself, so a symbolic link at the target, even a dangling one,
        // is set aside as a link.
        const bool written = ::lstat(entry.staged.c_str(), &st) == 0;
        const bool earlier = ::lstat(entry.target.c_str(), &st) == 0;
        if (earlier && S_ISDIR(st.st_mode))
            return Fail(Reason("cannot replace", entry.target, EISDIR)), Undo(), false;
        // The earlier file stays reachable under a name of its own until Keep.
        if (earlier)
        {
            int error = 0;
            // This reserves the name with an empty file, which the rename then overwrites.
            entry.replaced = UniqueBeside(entry.target, ".replaced-", "", error);
            if (entry.replaced.empty() || std::rename(entry.target.c_str(), entry.replaced.c_str()) != 0)
            {
                Fail(Reason("cannot set aside", entry.target, entry.replaced.empty() ? error : errno));
                if (!entry.replaced.empty())
                    std::remove(entry.replaced.c_str());
                entry.replaced.clear();
                Undo();
                return false;
            }
        }
        if (written && std::rename(entry.staged.c_str(), entry.target.c_str()) != 0)
        {
            // The reason is built before Undo, whose system calls may change errno.
            Fail(Reason("cannot replace", entry.target, errno));
            entry.committed = true; // the target is set aside: Undo puts it back
            Undo();
            return false;
        }
        entry.removed = !written;
        entry.committed = true;
    }
    return true;
}

void StagedFiles::Keep()
{
    for (Entry& entry : m_entries)
        if (entry.committed && !entry.replaced.empty())
            std::remove(entry.replaced.c_str());
    m_entries.clear();
    m_madeFolders.clear();
    m_kept = true;
}

void StagedFiles::Undo()
{
    // Backwards matters when one target was staged twice: the second entry set aside the first
    // one's new file, so it must be reversed first for the original to end up in place.
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it)
    {
        if (!it->committed)
        {
            std::remove(it->staged.c_str());
            continue;
        }
        // Still present when Commit failed at the final rename.
        std::remove(it->staged.c_str());
        if (!it->removed)
            std::remove(it->target.c_str());
        if (!it->replaced.empty())
            std::rename(it->replaced.c_str(), it->target.c_str());
    }
    m_entries.clear();
    // Later folders may lie inside earlier ones, so they go first.
    for (auto it = m_madeFolders.rbegin(); it != m_madeFolders.rend(); ++it)
        ::rmdir(it->c_str()); // only when empty: nothing but ours goes
    m_madeFolders.clear();
}

bool StagedFiles::Fail(const std::string& why)
{
    // The first reason is kept, since later failures may only follow from it.
    if (m_error.empty())
        m_error = why;
    return false;
}
} // namespace SafeSave
