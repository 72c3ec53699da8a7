#include <Database/CBddArc.h>
#include <Database/CBddPoint.h>
#include <Database/CBddSeg.h>
#include <Database/CBddText.h>
#include <Database/CSuperBase.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Entities and list nodes reuse the blocks of freed ones: blocks of different sizes must never
// be handed out twice or overlap, whichever thread frees them and whenever.
namespace
{
using Maker = std::function<CBdd*()>;

const std::vector<Maker>& Makers()
{
    static const std::vector<Maker> makers = {
        [] { return new CBddPoint; },
        [] { return new CBddSeg; },
        [] { return new CBddArc; },
        [] {
            auto* text = new CBddText;
            text->SetText(std::string(40, 'w')); // beyond the string's own buffer
            return text;
        },
    };
    return makers;
}

// Each entity's x and attribute hold its index: an overlap with another entity changes them.
void Mark(CBdd& entity, int32_t index)
{
    entity.SetX(static_cast<float>(index));
    entity.SetAttribute1(index);
    entity.SetAttribute2(-index);
}

void ExpectMarks(const std::vector<std::unique_ptr<CBdd>>& entities)
{
    for (std::size_t i = 0; i < entities.size(); ++i)
    {
        if (!entities[i])
            continue;
        const auto index = static_cast<int32_t>(i);
        ASSERT_EQ(entities[i]->GetX(), static_cast<float>(index)) << i;
        ASSERT_EQ(entities[i]->GetAttribute1(), index) << i;
        ASSERT_EQ(entities[i]->GetAttribute2(), -index) << i;
    }
}
} // namespace

TEST(EntityPool, FreedBlocksComeBackWithoutOverlap)
{
    constexpr int32_t kCount = 4000;
    std::vector<std::unique_ptr<CBdd>> entities(kCount);
    for (int32_t i = 0; i < kCount; ++i)
    {
        entities[i].reset(Makers()[i % Makers().size()]());
        Mark(*entities[i], i);
    }
    // Every third freed, then remade with another class (another size) in its place.
    for (int32_t i = 0; i < kCount; i += 3)
        entities[i].reset();
    ExpectMarks(entities);
    for (int32_t i = 0; i < kCount; i += 3)
    {
        entities[i].reset(Makers()[(i + 1) % Makers().size()]());
        Mark(*entities[i], i);
    }
    ExpectMarks(entities);
}

TEST(EntityPool, DatabasesOnThreadsShareTheBlocks)
{
    // A database filled on a thread and emptied on another, and one filled again after the first
    // thread ended (its freed blocks go to the threads that run out).
    CSuperBase moved;
    std::thread filler([&moved] {
        for (int32_t i = 0; i < 3000; ++i)
        {
            CBdd* e = Makers()[i % Makers().size()]();
            Mark(*e, i);
            moved.AddEntity(e);
        }
    });
    filler.join();
    ASSERT_EQ(moved.GetCount(), 3000);
    for (int32_t key = 1; key <= moved.GetCount(); ++key)
        ASSERT_EQ(moved.GetEntityAt(key)->GetAttribute1(), key - 1);
    std::thread emptier([&moved] { moved.RemoveAll(); });
    emptier.join();

    CSuperBase again;
    for (int32_t i = 0; i < 3000; ++i)
    {
        CBdd* e = Makers()[i % Makers().size()]();
        Mark(*e, i);
        again.AddEntity(e);
    }
    for (int32_t key = 1; key <= again.GetCount(); ++key)
        ASSERT_EQ(again.GetEntityAt(key)->GetAttribute1(), key - 1);
}

TEST(EntityPool, EntitiesFreedAsTheirThreadEnds)
{
    // Freed by a thread-local object destroyed after the pool's own end of thread (it was made
    // before the thread's first entity): the blocks must still be taken back.
    struct Holder
    {
        std::vector<CBdd*> entities;
        ~Holder()
        {
            for (CBdd* e : entities)
                delete e;
        }
    };
    std::thread worker([] {
        static thread_local Holder holder;
        for (int32_t i = 0; i < 500; ++i)
            holder.entities.push_back(Makers()[i % Makers().size()]());
    });
    worker.join();
    std::vector<std::unique_ptr<CBdd>> entities(2000);
    for (int32_t i = 0; i < 2000; ++i)
    {
        entities[i].reset(Makers()[i % Makers().size()]());
        Mark(*entities[i], i);
    }
    ExpectMarks(entities);
}

// A size no entity has, so that the blocks other tests left in the pool stay out of the way.
constexpr std::size_t kOddBlockSize = 1000;

// Entities deleted on a worker thread (a whole sheet's working copies) give their memory back
// to the pool when the worker ends, though it never took any: the next thread that runs out
// takes them, and a command run again and again does not grow the pool.
TEST(EntityPool, BlocksFreedOnAThreadThatTookNoneAreTakenAgainOnceItEnds)
{
#if defined(JOV_ADDRESS_SANITIZER)
    GTEST_SKIP() << "the sanitizer build gives every block to the general allocator";
#else
    std::vector<void*> blocks;
    std::mutex guard;
    std::condition_variable changed;
    bool freed = false;
    bool taken = false;
    // The taker stays alive until the end, so that its own spare blocks stay out of the shared
    // lists.
    std::thread taker([&] {
        for (int k = 0; k < 50; ++k)
            blocks.push_back(CBdd::operator new(kOddBlockSize));
        std::unique_lock<std::mutex> lock(guard);
        taken = true;
        changed.notify_all();
        changed.wait(lock, [&] { return freed; });
    });
    {
        std::unique_lock<std::mutex> lock(guard);
        changed.wait(lock, [&] { return taken; });
    }
    std::thread([&] {
        for (void* block : blocks)
            CBdd::operator delete(block, kOddBlockSize);
    }).join();
    void* again = nullptr;
    std::thread([&] {
        again = CBdd::operator new(kOddBlockSize);
        CBdd::operator delete(again, kOddBlockSize);
    }).join();
    {
        const std::lock_guard<std::mutex> lock(guard);
        freed = true;
    }
    changed.notify_all();
    taker.join();
    EXPECT_NE(std::find(blocks.begin(), blocks.end(), again), blocks.end())
        << "a block the ended thread freed was not taken again";
#endif
}

// A reservation hands out blocks that overlap nothing taken before, and one that the free blocks
// already cover maps nothing new: a command that reserves its copies each time it runs must not
// grow the pool.
TEST(EntityPool, ReservedBlocksAreTakenAgainByTheNextReservation)
{
#if defined(JOV_ADDRESS_SANITIZER)
    GTEST_SKIP() << "the sanitizer build gives every block to the general allocator";
#else
    // On a thread of its own, so that no other test's blocks come in.
    constexpr std::size_t kSize = 1024; // the largest size pooled, which no entity has
    constexpr std::size_t kCount = 20000;
    std::thread([&] {
        std::vector<char*> before;
        for (int k = 0; k < 10; ++k)
            before.push_back(static_cast<char*>(CBdd::operator new(kSize)));
        for (char* block : before)
            CBdd::operator delete(block, kSize);
        const auto takeAll = [&] {
            CBdd::ReserveBlocks(kSize, kCount);
            std::vector<char*> blocks;
            for (std::size_t k = 0; k < kCount; ++k)
            {
                blocks.push_back(static_cast<char*>(CBdd::operator new(kSize)));
                std::fill_n(blocks.back(), kSize, static_cast<char>(k));
            }
            std::size_t overwritten = 0;
            for (std::size_t k = 0; k < kCount; ++k)
                overwritten += std::count(blocks[k], blocks[k] + kSize, static_cast<char>(k)) !=
                               static_cast<std::ptrdiff_t>(kSize);
            EXPECT_EQ(overwritten, 0u) << "blocks handed out twice";
            std::sort(blocks.begin(), blocks.end());
            std::size_t overlapping = 0;
            for (std::size_t k = 1; k < kCount; ++k)
                overlapping += blocks[k] - blocks[k - 1] < static_cast<std::ptrdiff_t>(kSize);
            EXPECT_EQ(overlapping, 0u);
            return blocks;
        };
        const std::vector<char*> first = takeAll();
        for (char* block : first)
            CBdd::operator delete(block, kSize);
        const std::vector<char*> second = takeAll();
        EXPECT_EQ(second, first) << "the second reservation took new memory";
        for (char* block : second)
            CBdd::operator delete(block, kSize);
    }).join();
#endif
}
