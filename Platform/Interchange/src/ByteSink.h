#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace deslib
{
// Little-endian output buffer of a file being written.
class ByteSink
{
public:
    void U8(uint8_t v) { m_bytes.push_back(v); }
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
        const auto* p = static_cast<const uint8_t*>(data);
        m_bytes.insert(m_bytes.end(), p, p + size);
    }
    void PatchU32(std::size_t at, uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            m_bytes[at + i] = static_cast<uint8_t>(v >> (8 * i));
    }
    std::size_t Size() const { return m_bytes.size(); }
    const std::vector<uint8_t>& Data() const { return m_bytes; }
    void Truncate(std::size_t size) { m_bytes.resize(size); }
    void Append(const ByteSink& other) { m_bytes.insert(m_bytes.end(), other.m_bytes.begin(), other.m_bytes.end()); }

private:
    // One growth of the buffer per value, not one per byte.
    void Raw(uint64_t v, int n)
    {
        uint8_t b[8];
        for (int i = 0; i < n; ++i)
            b[i] = static_cast<uint8_t>(v >> (8 * i));
        m_bytes.insert(m_bytes.end(), b, b + n);
    }

    std::vector<uint8_t> m_bytes;
};
} // namespace deslib
