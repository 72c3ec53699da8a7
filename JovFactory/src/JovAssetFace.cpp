#include <JovFactory/JovAssetFace.h>

#include <algorithm>
#include <utility>

namespace JovEntities
{
JovAssetFace::JovAssetFace(const uint32_t& count, const uint32_t* indices)
{
    if (count > 0 && indices != nullptr)
        Assign(count, indices);
}

JovAssetFace::JovAssetFace(const JovAssetFace& other)
{
    Assign(other._count, other.GetIndices());
}

JovAssetFace::JovAssetFace(JovAssetFace&& other) noexcept
    : _count(std::exchange(other._count, 0)), _more(std::move(other._more))
{
    std::copy(other._inline, other._inline + kInline, _inline);
}

JovAssetFace& JovAssetFace::operator=(const JovAssetFace& other)
{
    if (this != &other)
        Assign(other._count, other.GetIndices());
    return *this;
}

JovAssetFace& JovAssetFace::operator=(JovAssetFace&& other) noexcept
{
    if (this != &other)
    {
        _count = std::exchange(other._count, 0);
        _more = std::move(other._more);
        std::copy(other._inline, other._inline + kInline, _inline);
    }
    return *this;
}

void JovAssetFace::Assign(const uint32_t& count, const uint32_t* indices)
{
    if (count == 0 || indices == nullptr)
    {
        _count = 0;
        _more.reset();
        return;
    }
    if (count <= kInline)
    {
        std::copy(indices, indices + count, _inline);
        _more.reset();
    }
    else
    {
        // Built before anything changes: the source may be this face's own block.
        std::unique_ptr<uint32_t[]> more(new uint32_t[count]);
        std::copy(indices, indices + count, more.get());
        _more = std::move(more);
    }
    _count = count;
}

bool JovAssetFace::operator==(const JovAssetFace& other) const
{
    if (this == &other)
        return true;
    if (_count == 0 || _count != other._count)
        return false;
    return std::equal(GetIndices(), GetIndices() + _count, other.GetIndices());
}
} // namespace JovEntities
