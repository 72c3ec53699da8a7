/*
 * Keeps a file's bytes in a vector, with reads, writes and seeks working from m_position.
 * HoldBytes is called after each change of the vector, because copying or growing can move its
 * storage.
 */
#include <Framework/CMemFile.h>

#include <cstring>
#include <stdexcept>
#include <utility>

CMemFile::CMemFile(std::vector<uint8_t> contents) : m_bytes(std::move(contents)) { HoldBytes(); }

CMemFile::CMemFile(const uint8_t* data, std::size_t size) : m_bytes(data, data + size) { HoldBytes(); }

CMemFile::CMemFile(const CMemFile& other) : CFile(other), m_bytes(other.m_bytes) { HoldBytes(); }

CMemFile& CMemFile::operator=(const CMemFile& other)
{
    CFile::operator=(other);
    m_bytes = other.m_bytes;
    HoldBytes();
    return *this;
}

uint32_t CMemFile::Read(void* buffer, uint32_t count)
{
    if (m_position >= m_bytes.size())
        return 0;
    const uint64_t available = m_bytes.size() - m_position;
    const uint32_t n = available < count ? static_cast<uint32_t>(available) : count;
    if (n > 0)
        std::memcpy(buffer, m_bytes.data() + m_position, n);
    m_position += n;
    return n;
}

void CMemFile::Write(const void* buffer, uint32_t count)
{
    if (count == 0)
        return;
    // A seek may have gone past the end; the gap is then filled with zeros. With 4 bytes held, 2
    // written at position 10 give 12 bytes, of which 4 to 9 are zero.
    if (m_position + count > m_bytes.size())
        m_bytes.resize(m_position + count);
    std::memcpy(m_bytes.data() + m_position, buffer, count);
    m_position += count;
    HoldBytes();
}

uint64_t CMemFile::Seek(int64_t offset, SeekPosition from)
{
    int64_t base = 0;
    if (from == current)
        base = static_cast<int64_t>(m_position);
    else if (from == end)
        base = static_cast<int64_t>(m_bytes.size());
    // The second test is arranged so that the sum cannot overflow. Positions past the end are
    // accepted, and Read returns 0 there.
    if ((offset < 0 && base + offset < 0) || (offset > 0 && base > INT64_MAX - offset))
        throw std::runtime_error("Bad seek in a memory file");
    m_position = static_cast<uint64_t>(base + offset);
    return m_position;
}
