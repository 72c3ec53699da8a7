#pragma once

#include <cstdint>
#include <memory>

namespace JovEntities
{
// One polygon of an asset mesh: the indices of its vertices, in order. Meshes hold millions of
// triangles, so up to four indices live in the face itself; longer polygons take one block.
class JovAssetFace
{
public:
    JovAssetFace() = default;
    JovAssetFace(const uint32_t& count, const uint32_t* indices);
    JovAssetFace(const JovAssetFace& other);
    JovAssetFace(JovAssetFace&& other) noexcept;
    JovAssetFace& operator=(const JovAssetFace& other);
    JovAssetFace& operator=(JovAssetFace&& other) noexcept;
    ~JovAssetFace() { Release(); }

    // The very same face, or faces with equal index lists; a face without indices equals only
    // itself.
    bool operator==(const JovAssetFace& other) const;
    bool operator!=(const JovAssetFace& other) const { return !(*this == other); }

    uint32_t GetCount() const { return _count; }
    // Null when the face has no index.
    const uint32_t* GetIndices() const
    {
        if (_count == 0)
            return nullptr;
        return _count <= kInline ? _store.inline_ : _store.more;
    }
    const uint32_t& GetIndex(const uint32_t& i) const { return GetIndices()[i]; }

private:
    static constexpr uint32_t kInline = 4;
    void Assign(const uint32_t& count, const uint32_t* indices);
    void Release();

    // The indices themselves, or the block of a face of more than kInline: with no virtual table
    // and no separate pointer a face takes 24 bytes, which a mesh of millions of faces feels.
    union Store
    {
        uint32_t inline_[kInline] = {};
        uint32_t* more;
    };
    uint32_t _count = 0;
    Store _store = Store();
};
} // namespace JovEntities
