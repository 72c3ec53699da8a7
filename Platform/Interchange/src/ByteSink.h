#pragma once

#include <SafeSave/SafeSaveFile.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

namespace deslib
{
// Little-endian output of a file being written. The bytes go through a buffer to the file it
// drains into. The buffer starts small and doubles as bytes come, up to a megabyte, from where it
// drains whenever it is full: a small design costs a small buffer, a large one is never held whole
// in memory, and no page is touched for the first time after the first megabyte. Long blocks go
// straight to the file. Positions (Size, PatchU32) count from the start of the file; a patch of
// bytes already drained is written in place. A failed write of the file throws std::runtime_error
// with the file's reason. Without a file the sink only grows in memory.
class ByteSink
{
public:
    static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the file is little-endian, as this machine");

    ByteSink() = default;
    explicit ByteSink(SafeSave::SafeSaveFile* drain) : m_drain(drain) {}
    ByteSink(const ByteSink&) = delete;
    ByteSink& operator=(const ByteSink&) = delete;

    void U8(uint8_t v)
    {
        Ensure(1);
        m_bytes[m_size++] = v;
    }
    void I16(int16_t v) { Raw(v); }
    void I32(int32_t v) { Raw(v); }
    void U32(uint32_t v) { Raw(v); }
    void F32(float v) { Raw(v); }
    void F64(double v) { Raw(v); }
    void Bytes(const void* data, std::size_t size)
    {
        if (size == 0)
            return;
        if (m_drain != nullptr && size >= kDirect)
        {
            // Straight from the caller's memory to the file.
            Drain();
            Write(data, size);
            m_drained += size;
            return;
        }
        Ensure(size);
        std::memcpy(m_bytes.get() + m_size, data, size);
        m_size += size;
    }
    void PatchU32(std::size_t at, uint32_t v)
    {
        if (at >= m_drained)
        {
            std::memcpy(m_bytes.get() + (at - m_drained), &v, 4);
            return;
        }
        if (!m_drain->WriteAt(at, &v, 4))
            throw std::runtime_error(m_drain->GetError());
    }
    std::size_t Size() const { return m_drained + m_size; }
    // Room for more bytes ahead of a long list; a sink that drains needs none.
    void Reserve(std::size_t more)
    {
        if (m_drain == nullptr)
            Ensure(more);
    }
    // Forgets the bytes after size that are still in the buffer (a record that failed half-way;
    // its file is thrown away in any case).
    void Truncate(std::size_t size)
    {
        if (size < m_drained)
            size = m_drained;
        if (size < Size())
            m_size = size - m_drained;
    }
    // Writes what the buffer holds to the file.
    void Drain()
    {
        if (m_drain == nullptr || m_size == 0)
            return;
        Write(m_bytes.get(), m_size);
        m_drained += m_size;
        m_size = 0;
    }

private:
    // First buffer size, largest buffer of a sink that drains, and the length from which a block
    // bypasses that buffer.
    static constexpr std::size_t kFirst = std::size_t(4) << 10;
    static constexpr std::size_t kBuffer = std::size_t(1) << 20;
    static constexpr std::size_t kDirect = std::size_t(64) << 10;

    void Write(const void* data, std::size_t size)
    {
        if (!m_drain->Write(data, size))
            throw std::runtime_error(m_drain->GetError());
    }
    // The room ahead is left uninitialised: every byte in use is written before it is read.
    void Ensure(std::size_t more)
    {
        if (m_size + more <= m_capacity)
            return;
        if (m_drain != nullptr && m_capacity >= kBuffer)
        {
            Drain();
            if (more <= m_capacity)
                return;
        }
        std::size_t capacity = std::max(2 * m_capacity, kFirst);
        if (m_drain != nullptr)
            capacity = std::min(capacity, kBuffer);
        capacity = std::max(capacity, m_size + more);
        std::unique_ptr<uint8_t[]> grown(new uint8_t[capacity]);
        if (m_size > 0)
            std::memcpy(grown.get(), m_bytes.get(), m_size);
        m_bytes = std::move(grown);
        m_capacity = capacity;
    }
    template <class T>
    void Raw(T v)
    {
        Ensure(sizeof(T));
        std::memcpy(m_bytes.get() + m_size, &v, sizeof(T));
        m_size += sizeof(T);
    }

    SafeSave::SafeSaveFile* m_drain = nullptr;
    std::unique_ptr<uint8_t[]> m_bytes;
    std::size_t m_capacity = 0;
    std::size_t m_size = 0;    // bytes in the buffer
    std::size_t m_drained = 0; // bytes already in the file
};
} // namespace deslib
