/*
 * Holds a list of indices, up to kInline of them inside the object and longer ones in a heap block
 * of its own. _count alone tells which form _store has, so the two must change together.
 */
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

JovAssetFace::JovAssetFace(const JovAssetFace& other) { Assign(other._count, other.GetIndices()); }

JovAssetFace::JovAssetFace(JovAssetFace&& other) noexcept : _count(other._count), _store(other._store)
{
    // The source is emptied so that just one of the two faces owns the block.
    other._count = 0;
    other._store = Store();
}

JovAssetFace& JovAssetFace::operator=(const JovAssetFace& other)
{
    // Assign takes the count by reference and reads it again after Release has zeroed the face's
    // own, so self-assignment would lose the content.
    if (this != &other)
        Assign(other._count, other.GetIndices());
    return *this;
}

JovAssetFace& JovAssetFace::operator=(JovAssetFace&& other) noexcept
{
    if (this != &other)
    {
        Release();
        _count = std::exchange(other._count, 0);
        _store = std::exchange(other._store, Store());
    }
    return *this;
}

void JovAssetFace::Release()
{
    // Decided by the old count, hence before it is reset.
    if (_count > kInline)
        delete[] _store.more;
    _count = 0;
    _store = Store();
}

void JovAssetFace::Assign(const uint32_t& count, const uint32_t* indices)
{
    if (count == 0 || indices == nullptr)
    {
        Release();
        return;
    }
    if (count <= kInline)
    {
        // Copied first: the source may be this face's own block.
        Store inlined;
        std::copy(indices, indices + count, inlined.inline_);
        Release();
        _store = inlined;
    }
    else
    {
        // Built before anything changes: the source may be this face's own block.
        std::unique_ptr<uint32_t[]> more(new uint32_t[count]);
        std::copy(indices, indices + count, more.get());
        Release();
        _store.more = more.release();
    }
    _count = count;
}

// Compares the indices in order, so 1,2,3 differs from 2,3,1. Two separate empty faces are
// unequal, though an empty face equals itself.
bool JovAssetFace::operator==(const JovAssetFace& other) const
{
    if (this == &other)
        return true;
    if (_count == 0 || _count != other._count)
        return false;
    return std::equal(GetIndices(), GetIndices() + _count, other.GetIndices());
}
} // namespace JovEntities
