#pragma once

#include <cstdint>
#include <vector>

namespace JovEntities
{
// One polygon of an asset mesh: the indices of its vertices, in order.
class JovAssetFace
{
public:
    JovAssetFace() = default;
    JovAssetFace(const uint32_t& count, const uint32_t* indices);
    virtual ~JovAssetFace() = default;

    // The very same face, or faces with equal index lists; a face without indices equals only
    // itself.
    bool operator==(const JovAssetFace& other) const;
    bool operator!=(const JovAssetFace& other) const { return !(*this == other); }

    uint32_t GetCount() const { return static_cast<uint32_t>(_indices.size()); }
    // Null when the face has no index.
    const uint32_t* GetIndices() const { return _indices.empty() ? nullptr : _indices.data(); }
    const uint32_t& GetIndex(const uint32_t& i) const { return _indices[i]; }

private:
    std::vector<uint32_t> _indices;
};
} // namespace JovEntities
