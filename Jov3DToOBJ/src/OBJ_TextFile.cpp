/*
 * Collects text in memory and passes it in blocks to a SafeSaveFile, which replaces the target on
 * Commit. The first failure is kept, and after it Flush and Commit return false.
 */
#include <Jov3DToOBJ/OBJ_TextFile.h>

namespace OBJ
{
namespace
{
constexpr std::size_t kFlushBytes = 1 << 20;
}

bool OBJ_TextFile::Open(const std::string& target, const std::string& shown)
{
    m_target = shown.empty() ? target : shown;
    m_buffer.clear();
    m_error.clear();
    if (!m_file.Open(target))
    {
        Fail(m_file.GetError());
        return false;
    }
    // The extra 4096 bytes hold text that runs past the limit before the next FlushIfLarge,
    // without a new allocation.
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
    // Text that can no longer be written is dropped, so it does not pile up in memory.
    if (!m_file.IsOpen() || !IsGood())
    {
        m_buffer.clear();
        return false;
    }
    if (!m_file.Write(m_buffer))
        Fail(m_file.GetError());
    m_buffer.clear();
    return IsGood();
}

bool OBJ_TextFile::Commit()
{
    if (!m_file.IsOpen())
    {
        // A failed Open has left its own, more telling error.
        if (IsGood())
            Fail("the file is not open");
        return false;
    }
    if (!Flush())
    {
        m_file.Discard();
        return false;
    }
    if (!m_file.Commit())
    {
        Fail(m_file.GetError());
        return false;
    }
    return true;
}

void OBJ_TextFile::Discard()
{
    m_buffer.clear();
    m_file.Discard();
}

void OBJ_TextFile::Fail(const std::string& why)
{
    if (m_error.empty())
        m_error = "Cannot write " + m_target + ": " + why;
}
} // namespace OBJ
