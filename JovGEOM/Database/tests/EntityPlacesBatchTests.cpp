// The count of places under a batch: the raises of the thread within it count as one, made when
// the outermost batch ends or when the thread reads the count; another thread's are not held.
#include <Database/EntityPlaces.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <thread>

TEST(EntityPlacesBatch, RaisesWithinCountOnceWhenTheBatchEndsOrTheCountIsRead)
{
    const struct
    {
        const char* name;
        int raisesBefore;  // in the batch, before the count is read (-1: not read)
        int raisesAfter;   // then, in a nested batch
        uint64_t readRise; // what the read within sees
        uint64_t endRise;  // what the count has risen by once the batch ended
    } cases[] = {
        {"nothing raised", 0, 0, 0, 0},
        {"three raised, nested", -1, 3, 0, 1},
        {"read in between", 2, 2, 1, 2},
        {"read after all", 4, 0, 1, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const uint64_t start = EntityPlacesRevision();
        {
            const EntityPlacesBatch batch;
            for (int k = 0; k < c.raisesBefore; ++k)
                RaiseEntityPlacesRevision();
            if (c.raisesBefore >= 0)
            {
                EXPECT_EQ(EntityPlacesRevision() - start, c.readRise);
            }
            const EntityPlacesBatch nested;
            for (int k = 0; k < c.raisesAfter; ++k)
                RaiseEntityPlacesRevision();
        }
        EXPECT_EQ(EntityPlacesRevision() - start, c.endRise);
    }
}

TEST(EntityPlacesBatch, AnotherThreadsRaisesAreNotHeld)
{
    const uint64_t start = EntityPlacesRevision();
    const EntityPlacesBatch batch;
    std::thread([] {
        RaiseEntityPlacesRevision();
        RaiseEntityPlacesRevision();
    }).join();
    EXPECT_EQ(EntityPlacesRevision() - start, 2u);
}
