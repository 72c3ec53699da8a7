#pragma once

#include <cstddef>
#include <new>
#include <vector>

namespace _3DTree
{
// Blocks of one size for objects made and freed in great numbers (the tree's items, rows and
// index entries): a freed block goes back to the pool's list, not to the heap, and every block
// goes back to the heap with the pool. Each block starts with its pool, so that a class's
// operator delete finds it. Not thread-safe.
class BlockPool
{
public:
    explicit BlockPool(std::size_t objectSize) : m_blockSize(Rounded(objectSize + kHeader)) {}
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;
    ~BlockPool()
    {
        for (void* chunk : m_chunks)
            ::operator delete(chunk);
    }

    // A larger object than the pool's blocks comes from the heap (and goes back there).
    void* Allocate(std::size_t size)
    {
        BlockPool** header;
        if (size + kHeader > m_blockSize)
        {
            header = static_cast<BlockPool**>(::operator new(size + kHeader));
            *header = nullptr;
        }
        else
        {
            if (m_free == nullptr)
                Grow();
            header = reinterpret_cast<BlockPool**>(m_free);
            m_free = m_free->next;
            *header = this;
        }
        return reinterpret_cast<char*>(header) + kHeader;
    }
    static void Free(void* object) noexcept
    {
        if (object == nullptr)
            return;
        auto** header = reinterpret_cast<BlockPool**>(static_cast<char*>(object) - kHeader);
        if (*header == nullptr)
        {
            ::operator delete(header);
            return;
        }
        // The block's first word is its pool until it is linked into the free list: the pool is
        // read before the link overwrites it.
        BlockPool* pool = *header;
        auto* block = reinterpret_cast<FreeBlock*>(header);
        block->next = pool->m_free;
        pool->m_free = block;
    }

private:
    static constexpr std::size_t kHeader = alignof(std::max_align_t);
    static constexpr std::size_t kMostBlocksPerChunk = 1024;
    struct FreeBlock
    {
        FreeBlock* next;
    };

    static std::size_t Rounded(std::size_t size) { return (size + kHeader - 1) / kHeader * kHeader; }
    void Grow()
    {
        char* chunk = static_cast<char*>(::operator new(m_blockSize* m_chunkBlocks));
        m_chunks.push_back(chunk);
        for (std::size_t i = m_chunkBlocks; i-- > 0;)
        {
            auto* block = reinterpret_cast<FreeBlock*>(chunk + i * m_blockSize);
            block->next = m_free;
            m_free = block;
        }
        if (m_chunkBlocks < kMostBlocksPerChunk)
            m_chunkBlocks *= 2;
    }

    std::size_t m_blockSize;
    std::size_t m_chunkBlocks = 32;
    FreeBlock* m_free = nullptr;
    std::vector<void*> m_chunks;
};

// An allocator of single objects from a pool (arrays from the heap), for a container's nodes.
template <class T>
class PoolAllocator
{
public:
    using value_type = T;

    explicit PoolAllocator(BlockPool& pool) noexcept : m_pool(&pool) {}
    template <class U>
    PoolAllocator(const PoolAllocator<U>& other) noexcept : m_pool(other.m_pool)
    {
    }

    T* allocate(std::size_t n)
    {
        return static_cast<T*>(n == 1 ? m_pool->Allocate(sizeof(T)) : ::operator new(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept
    {
        if (n == 1)
            BlockPool::Free(p);
        else
            ::operator delete(p);
    }
    template <class U>
    bool operator==(const PoolAllocator<U>& other) const noexcept
    {
        return m_pool == other.m_pool;
    }

    BlockPool* m_pool;
};
} // namespace _3DTree
