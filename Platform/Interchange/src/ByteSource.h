#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace deslib
{
// Bounded little-endian reader over a file held in memory: every read checks that its bytes lie
// before the end of the window and fails (returns false) otherwise, without moving.
class ByteSource
{
public:
    ByteSource(const uint8_t* data, std::size_t size) : m_data(data), m_pos(0), m_end(size) {}

    // A reader over [begin, end) of the same data; the window is clamped to this one.
    ByteSource Window(std::size_t begin, std::size_t end) const
    {
        ByteSource w(*this);
        w.m_end = end < m_end ? end : m_end;
        w.m_pos = begin < w.m_end ? begin : w.m_end;
        return w;
    }

    std::size_t Pos() const { return m_pos; }
    std::size_t End() const { return m_end; }
    std::size_t Remaining() const { return m_end - m_pos; }
    bool AtEnd() const { return m_pos >= m_end; }
    bool Seek(std::size_t pos)
    {
        if (pos > m_end)
            return false;
        m_pos = pos;
        return true;
    }
    bool Skip(std::size_t n)
    {
        if (n > Remaining())
            return false;
        m_pos += n;
        return true;
    }

    bool U8(uint8_t& v) { return Raw(&v, 1); }
    bool I16(int16_t& v) { return Raw(&v, 2); }
    bool I32(int32_t& v) { return Raw(&v, 4); }
    bool U32(uint32_t& v) { return Raw(&v, 4); }
    bool F32(float& v) { return Raw(&v, 4); }
    bool F64(double& v) { return Raw(&v, 8); }
    bool Bytes(std::string& out, std::size_t n)
    {
        if (n > Remaining())
            return false;
        out.assign(reinterpret_cast<const char*>(m_data + m_pos), n);
        m_pos += n;
        return true;
    }
    // n bytes to out; false (without moving) when fewer are left.
    bool Copy(void* out, std::size_t n) { return Raw(out, n); }
    const uint8_t* Here() const { return m_data + m_pos; }

private:
    // The machines we build for are little-endian, as the file is.
    bool Raw(void* out, std::size_t n)
    {
        if (n > Remaining())
            return false;
        std::memcpy(out, m_data + m_pos, n);
        m_pos += n;
        return true;
    }

    const uint8_t* m_data;
    std::size_t m_pos;
    std::size_t m_end;
};
} // namespace deslib
