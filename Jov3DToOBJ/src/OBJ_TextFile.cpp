#include <Jov3DToOBJ/OBJ_TextFile.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace OBJ
{
namespace
{
constexpr std::size_t kFlushBytes = 1 << 20;
}

OBJ_TextFile::~OBJ_TextFile() { Discard(); }

bool OBJ_TextFile::Open(const std::string& target)
{
    Discard();
    m_target = target;
    m_buffer.clear();
    m_error.clear();
    if (target.empty())
    {
        Fail("no file name");
        return false;
    }
    // Beside the target, so that the final rename stays on one file system.
    std::string pattern = target + ".XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    m_fd = ::mkstemp(name.data());
    if (m_fd < 0)
    {
        Fail(std::strerror(errno));
        return false;
    }
    m_tempPath = name.data();
    struct stat st{};
    ::fchmod(m_fd, ::stat(target.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644);
    m_buffer.reserve(kFlushBytes + 4096);
    return true;
}

void OBJ_TextFile::FlushIfLarge()
{
    if (m_buffer.size() >= kFlushBytes)
        Flush();
}

bool OBJ_TextFile::Flush()
{
    if (m_fd < 0 || !IsGood())
    {
        m_buffer.clear();
        return false;
    }
    std::size_t done = 0;
    while (done < m_buffer.size())
    {
        const ssize_t n = ::write(m_fd, m_buffer.data() + done, m_buffer.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
        {
            Fail(std::strerror(errno));
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    m_buffer.clear();
    return IsGood();
}

bool OBJ_TextFile::Commit()
{
    if (m_fd < 0)
    {
        if (IsGood())
            Fail("the file is not open");
        return false;
    }
    if (!Flush())
    {
        Discard();
        return false;
    }
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0 || std::rename(m_tempPath.c_str(), m_target.c_str()) != 0)
    {
        Fail(std::strerror(errno));
        Discard();
        return false;
    }
    m_tempPath.clear();
    return true;
}

void OBJ_TextFile::Fail(const std::string& why)
{
    if (m_error.empty())
        m_error = "Cannot write " + m_target + ": " + why;
}

void OBJ_TextFile::Discard()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    if (!m_tempPath.empty())
        std::remove(m_tempPath.c_str());
    m_tempPath.clear();
}
} // namespace OBJ
