#include <Database/CBddArc.h>
#include <Database/CBddPoint.h>
#include <Database/CBddSeg.h>
#include <Database/CBddText.h>
#include <Database/CSuperBase.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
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
