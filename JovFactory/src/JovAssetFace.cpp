#include <JovFactory/JovAssetFace.h>

namespace JovEntities
{
JovAssetFace::JovAssetFace(const uint32_t& count, const uint32_t* indices)
{
    if (count > 0 && indices != nullptr)
        _indices.assign(indices, indices + count);
}

bool JovAssetFace::operator==(const JovAssetFace& other) const
{
    if (this == &other)
        return true;
    if (_indices.empty())
        return false;
    return _indices == other._indices;
}
} // namespace JovEntities
