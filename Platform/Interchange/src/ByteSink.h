#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <memory>

namespace deslib
{
// Little-endian output buffer of a file being written. The buffer is grown in large steps
// ahead of the bytes in use, so that each value is a few stores rather than a growth of the
// vector.
class ByteSink
{
public:
    void U8(uint8_t v)
    {
        Ensure(1);
        m_bytes[m_size++] = v;
    }
    void I16(int16_t v) { Raw(static_cast<uint16_t>(v), 2); }
    void I32(int32_t v) { Raw(static_cast<uint32_t>(v), 4); }
    void U32(uint32_t v) { Raw(v, 4); }
    void F32(float v)
    {
        uint32_t bits;
        std::memcpy(&bits, &v, 4);
        Raw(bits, 4);
    }
    void F64(double v)
    {
        uint64_t bits;
        std::memcpy(&bits, &v, 8);
        Raw(bits, 8);
    }
    void Bytes(const void* data, std::size_t size)
    {
        if (size == 0)
            return;
        Ensure(size);
        std::memcpy(m_bytes.get() + m_size, data, size);
        m_size += size;
    }
    void PatchU32(std::size_t at, uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            m_bytes[at + i] = static_cast<uint8_t>(v >> (8 * i));
    }
    std::size_t Size() const { return m_size; }
    // Room for more bytes ahead of a long list.
    void Reserve(std::size_t more) { Ensure(more); }
    // The bytes in use: Size() of them.
    const uint8_t* Data() const { return m_bytes.get(); }
    void Truncate(std::size_t size)
    {
        if (size > m_size)
        {
            Ensure(size - m_size);
            std::memset(m_bytes.get() + m_size, 0, size - m_size);
        }
        m_size = size;
    }
    void Append(const ByteSink& other) { Bytes(other.m_bytes.get(), other.m_size); }

private:
    // The room ahead is left uninitialised: every byte in use is written before it is read, and
    // zeroing the room of a large mesh cost as much as encoding it.
    void Ensure(std::size_t more)
    {
        if (m_size + more <= m_capacity)
            return;
        const std::size_t capacity = std::max({m_size + more, 2 * m_capacity, std::size_t(4096)});
        std::unique_ptr<uint8_t[]> grown(new uint8_t[capacity]);
        if (m_size > 0)
            std::memcpy(grown.get(), m_bytes.get(), m_size);
        m_bytes = std::move(grown);
        m_capacity = capacity;
    }
    void Raw(uint64_t v, int n)
    {
        Ensure(static_cast<std::size_t>(n));
        uint8_t* out = m_bytes.get() + m_size;
        for (int i = 0; i < n; ++i)
            out[i] = static_cast<uint8_t>(v >> (8 * i));
        m_size += static_cast<std::size_t>(n);
    }

    std::unique_ptr<uint8_t[]> m_bytes;
    std::size_t m_capacity = 0;
    std::size_t m_size = 0;
};
} // namespace deslib
