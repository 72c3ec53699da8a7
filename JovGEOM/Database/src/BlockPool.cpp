#include "BlockPool.h"

#include <algorithm>
#include <cstdint>
#include <array>
#include <mutex>
#include <new>

#include <Services/WorkerThreads.h>

#include <sys/mman.h>

namespace
{
constexpr std::size_t kGranule = 16;
constexpr std::size_t kClasses = BlockPool::Largest / kGranule;
// A size's chunks double from the first to the largest: a drawing of a few entities keeps little,
// a copy of a million takes its memory in a few hundred mappings.
constexpr std::size_t kFirstChunkBytes = 64 * 1024;
constexpr std::size_t kLargestChunkBytes = 4 * 1024 * 1024;

struct FreeBlock
{
    FreeBlock* next;
};

// Trivially destructible, so that it can still be used after the thread's destructors ran
// (entities deleted by static destructors at exit): ended sends the thread to the shared lists.
struct ThreadLists
{
    std::array<FreeBlock*, kClasses> heads;
    // The blocks in each list.
    std::array<std::size_t, kClasses> counts;
    bool ended;
};
thread_local ThreadLists t_lists{};

// The blocks left by threads that ended, taken by any thread that runs out.
struct SharedLists
{
    std::mutex mutex;
    std::array<FreeBlock*, kClasses> heads{};
    std::array<std::size_t, kClasses> counts{};
};

SharedLists& Shared()
{
    // Never destroyed: entities may be freed by static destructors after it would be.
    static auto* shared = new SharedLists;
    return *shared;
}

// The next chunk's size for each size of block, on this thread.
thread_local std::array<std::size_t, kClasses> t_chunkBytes{};

// A chunk mapped with its pages already in: a million entities copied at once faulted them in
// one by one, a third of the copy on a fresh drawing. Never unmapped (the pool keeps its blocks).
char* NewChunk(std::size_t c)
{
    std::size_t& bytes = t_chunkBytes[c];
    bytes = bytes == 0 ? kFirstChunkBytes : std::min(bytes * 2, kLargestChunkBytes);
    void* chunk = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (chunk == MAP_FAILED)
        throw std::bad_alloc();
    return static_cast<char*>(chunk);
}

// Moves the thread's lists to the shared ones when the thread ends.
struct ThreadExit
{
    ~ThreadExit()
    {
        SharedLists& shared = Shared();
        const std::lock_guard<std::mutex> lock(shared.mutex);
        for (std::size_t c = 0; c < kClasses; ++c)
        {
            while (FreeBlock* block = t_lists.heads[c])
            {
                t_lists.heads[c] = block->next;
                block->next = shared.heads[c];
                shared.heads[c] = block;
            }
            shared.counts[c] += t_lists.counts[c];
            t_lists.counts[c] = 0;
        }
        t_lists.ended = true;
    }
};

// Once on each thread that holds blocks: they go to the shared lists when it ends.
void HandOnAtExit()
{
    static thread_local ThreadExit exit;
    (void)exit;
}

constexpr std::size_t kPage = 4096;
// A thread's share of a reservation is worth its start from this many bytes on.
constexpr std::size_t kBytesPerThread = std::size_t{4} << 20;

bool Pooled(std::size_t size)
{
#if defined(JOV_ADDRESS_SANITIZER)
    (void)size;
    return false;
#else
    return size - 1 < BlockPool::Largest; // 0 wraps round
#endif
}

// A block of class c when the thread's list is empty: from the shared lists, else a new chunk
// cut into blocks (all but the first go to the thread's list, or to the shared one once the
// thread's lists have ended).
void* Refill(std::size_t c)
{
    HandOnAtExit();
    SharedLists& shared = Shared();
    const std::lock_guard<std::mutex> lock(shared.mutex);
    if (FreeBlock* block = shared.heads[c])
    {
        shared.heads[c] = block->next;
        --shared.counts[c];
        if (!t_lists.ended)
        {
            // The rest of the shared list of that size comes along.
            t_lists.heads[c] = shared.heads[c];
            t_lists.counts[c] = shared.counts[c];
            shared.heads[c] = nullptr;
            shared.counts[c] = 0;
        }
        return block;
    }
    const std::size_t blockBytes = (c + 1) * kGranule;
    char* chunk = NewChunk(c);
    const std::size_t chunkBytes = t_chunkBytes[c];
    FreeBlock*& head = t_lists.ended ? shared.heads[c] : t_lists.heads[c];
    std::size_t& count = t_lists.ended ? shared.counts[c] : t_lists.counts[c];
    for (std::size_t offset = chunkBytes / blockBytes * blockBytes - blockBytes; offset > 0; offset -= blockBytes)
    {
        auto* block = reinterpret_cast<FreeBlock*>(chunk + offset);
        block->next = head;
        head = block;
        ++count;
    }
    return chunk;
}
} // namespace

void* BlockPool::Allocate(std::size_t size)
{
    if (!Pooled(size))
        return ::operator new(size);
    const std::size_t c = (size - 1) / kGranule;
    ThreadLists& lists = t_lists;
    if (FreeBlock* block = lists.heads[c])
    {
        FreeBlock* next = block->next;
        lists.heads[c] = next;
        --lists.counts[c];
        // The next block of the size is most often taken soon (a copy makes one entity after the
        // other) and has left the cache since it was freed: its lines are fetched now, so that
        // neither the next pop nor the new entity's writes wait for memory.
        if (next)
        {
            const auto* lines = reinterpret_cast<const char*>(next);
            __builtin_prefetch(lines, 1);
            if (size > 64)
            {
                __builtin_prefetch(lines + 64, 1);
                __builtin_prefetch(lines + 128, 1);
                __builtin_prefetch(lines + 192, 1);
            }
        }
        return block;
    }
    return Refill(c);
}

void BlockPool::Release(void* block, std::size_t size) noexcept
{
    if (!block)
        return;
    if (!Pooled(size))
    {
        ::operator delete(block);
        return;
    }
    const std::size_t c = (size - 1) / kGranule;
    auto* freed = static_cast<FreeBlock*>(block);
    ThreadLists& lists = t_lists;
    if (lists.ended)
    {
        SharedLists& shared = Shared();
        const std::lock_guard<std::mutex> lock(shared.mutex);
        freed->next = shared.heads[c];
        shared.heads[c] = freed;
        ++shared.counts[c];
        return;
    }
    // A thread that frees blocks it never took (entities deleted on a worker) hands them on when it
    // ends, as one that took some does.
    if (!lists.heads[c])
        HandOnAtExit();
    freed->next = lists.heads[c];
    lists.heads[c] = freed;
    ++lists.counts[c];
}

void BlockPool::Reserve(std::size_t size, std::size_t count)
{
    if (!Pooled(size) || t_lists.ended)
        return;
    const std::size_t c = (size - 1) / kGranule;
    HandOnAtExit();
    std::size_t held = t_lists.counts[c];
    {
        // The shared blocks of that size come to this thread once its own run out.
        SharedLists& shared = Shared();
        const std::lock_guard<std::mutex> lock(shared.mutex);
        held += shared.counts[c];
    }
    if (held >= count)
        return;
    const std::size_t blockBytes = (c + 1) * kGranule;
    const std::size_t blocks = count - held;
    if (blocks > (SIZE_MAX - kPage) / blockBytes)
        throw std::bad_alloc();
    const std::size_t bytes = (blocks * blockBytes + kPage - 1) / kPage * kPage;
    void* mapped = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    // The blocks are linked in the order of their addresses, ahead of those the list holds, each
    // thread its share: writing the links faults the pages in on every thread at once, where
    // mapping them with their pages did it on this one, a page after the other.
    char* first = static_cast<char*>(mapped);
    FreeBlock* const rest = t_lists.heads[c];
    const std::size_t threads = std::min(WorkerThreads(8), std::max<std::size_t>(bytes / kBytesPerThread, 1));
    RunOnThreads(threads, [&](std::size_t t) {
        for (std::size_t k = blocks * t / threads; k < blocks * (t + 1) / threads; ++k)
            reinterpret_cast<FreeBlock*>(first + k * blockBytes)->next =
                k + 1 < blocks ? reinterpret_cast<FreeBlock*>(first + (k + 1) * blockBytes) : rest;
    });
    t_lists.heads[c] = reinterpret_cast<FreeBlock*>(first);
    t_lists.counts[c] += blocks;
}
