#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

namespace deslib
{
// The vertex indexes of a face. Nearly every face is a triangle or a quad, so up to four are kept
// in the record itself: a mesh of a million faces then loads without a million allocations. Only
// longer faces take a block of their own.
class DES_FaceIndexes
{
public:
    static constexpr std::size_t kInline = 4;

    DES_FaceIndexes() = default;
    DES_FaceIndexes(const uint32_t* first, const uint32_t* last) { assign(first, last); }
    DES_FaceIndexes(const DES_FaceIndexes& other) { AssignBytes(other.data(), other.m_count); }
    DES_FaceIndexes(DES_FaceIndexes&& other) noexcept : m_count(other.m_count), m_store(other.m_store)
    {
        other.m_count = 0;
    }
    DES_FaceIndexes& operator=(const DES_FaceIndexes& other)
    {
        if (this != &other)
            AssignBytes(other.data(), other.m_count);
        return *this;
    }
    DES_FaceIndexes& operator=(DES_FaceIndexes&& other) noexcept
    {
        if (this != &other)
        {
            Release();
            m_count = other.m_count;
            m_store = other.m_store;
            other.m_count = 0;
        }
        return *this;
    }
    ~DES_FaceIndexes() { Release(); }

    void assign(const uint32_t* first, const uint32_t* last)
    {
        AssignBytes(first, static_cast<std::size_t>(last - first));
    }
    // n indexes from bytes laid out as the file has them (little-endian, any alignment).
    void AssignBytes(const void* bytes, std::size_t n)
    {
        if (n <= kInline)
        {
            // Copied first: the bytes may be this face's own block.
            uint32_t copy[kInline] = {};
            if (n > 0)
                std::memcpy(copy, bytes, n * sizeof(uint32_t));
            Release();
            std::memcpy(m_store.inline_, copy, sizeof(copy));
        }
        else
        {
            std::unique_ptr<uint32_t[]> more(new uint32_t[n]);
            std::memcpy(more.get(), bytes, n * sizeof(uint32_t));
            Release();
            m_store.more = more.release();
        }
        m_count = static_cast<uint32_t>(n);
    }
    // New indexes are zero.
    void resize(std::size_t n)
    {
        Release();
        if (n > kInline)
            m_store.more = new uint32_t[n]();
        else
            m_store = Store();
        m_count = static_cast<uint32_t>(n);
    }

    std::size_t size() const { return m_count; }
    bool empty() const { return m_count == 0; }
    uint32_t* data() { return m_count > kInline ? m_store.more : m_store.inline_; }
    const uint32_t* data() const { return m_count > kInline ? m_store.more : m_store.inline_; }
    uint32_t* begin() { return data(); }
    uint32_t* end() { return data() + m_count; }
    const uint32_t* begin() const { return data(); }
    const uint32_t* end() const { return data() + m_count; }
    uint32_t& operator[](std::size_t i) { return data()[i]; }
    const uint32_t& operator[](std::size_t i) const { return data()[i]; }

    friend bool operator==(const DES_FaceIndexes& a, const DES_FaceIndexes& b)
    {
        if (a.m_count != b.m_count)
            return false;
        for (std::size_t i = 0; i < a.m_count; ++i)
            if (a[i] != b[i])
                return false;
        return true;
    }
    friend bool operator!=(const DES_FaceIndexes& a, const DES_FaceIndexes& b) { return !(a == b); }

private:
    void Release()
    {
        if (m_count > kInline)
            delete[] m_store.more;
        m_count = 0;
        m_store = Store();
    }

    // The indexes themselves, or the block of a longer face: 24 bytes a face in all.
    union Store
    {
        uint32_t inline_[kInline] = {};
        uint32_t* more;
    };
    uint32_t m_count = 0;
    Store m_store = Store();
};

struct DES_Face3D
{
    DES_FaceIndexes indexes;

    DES_Face3D() = default;
    DES_Face3D(uint32_t indexCount, const uint32_t* indexes_) : indexes(indexes_, indexes_ + indexCount) {}
};
} // namespace deslib
