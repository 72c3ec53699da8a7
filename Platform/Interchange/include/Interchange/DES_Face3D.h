#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace deslib
{
// The vertex indexes of a face. Nearly every face is a triangle or a quad, so up to four are kept
// in the record itself: a mesh of a million faces then loads without a million allocations. Only
// longer faces use the overflow vector.
class DES_FaceIndexes
{
public:
    static constexpr std::size_t kInline = 4;

    DES_FaceIndexes() = default;
    DES_FaceIndexes(const uint32_t* first, const uint32_t* last) { assign(first, last); }

    void assign(const uint32_t* first, const uint32_t* last)
    {
        resize(static_cast<std::size_t>(last - first));
        uint32_t* out = data();
        for (const uint32_t* p = first; p != last; ++p)
            *out++ = *p;
    }
    // New indexes are zero.
    void resize(std::size_t n)
    {
        m_more.clear();
        if (n > kInline)
            m_more.resize(n);
        for (uint32_t& v : m_inline)
            v = 0;
        m_count = static_cast<uint32_t>(n);
    }

    std::size_t size() const { return m_count; }
    bool empty() const { return m_count == 0; }
    uint32_t* data() { return m_count > kInline ? m_more.data() : m_inline; }
    const uint32_t* data() const { return m_count > kInline ? m_more.data() : m_inline; }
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
    uint32_t m_count = 0;
    uint32_t m_inline[kInline] = {};
    std::vector<uint32_t> m_more;
};

struct DES_Face3D
{
    DES_FaceIndexes indexes;

    DES_Face3D() = default;
    DES_Face3D(uint32_t indexCount, const uint32_t* indexes_) : indexes(indexes_, indexes_ + indexCount) {}
};
} // namespace deslib
