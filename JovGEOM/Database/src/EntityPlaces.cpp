#include <Database/EntityPlaces.h>

#include <atomic>

namespace
{
// Entities are read and cut on worker threads too: the count is shared by all of them.
std::atomic<uint64_t> g_revision{1};

// The batches alive on the thread, and whether a raise came in them.
thread_local int t_batches = 0;
thread_local bool t_raised = false;
} // namespace

uint64_t EntityPlacesRevision()
{
    // A reader within a batch (a listener told of a change) sees the raises made so far.
    if (t_raised)
    {
        t_raised = false;
        g_revision.fetch_add(1, std::memory_order_relaxed);
    }
    return g_revision.load(std::memory_order_relaxed);
}

void RaiseEntityPlacesRevision()
{
    if (t_batches > 0)
        t_raised = true;
    else
        g_revision.fetch_add(1, std::memory_order_relaxed);
}

EntityPlacesBatch::EntityPlacesBatch() { ++t_batches; }

EntityPlacesBatch::~EntityPlacesBatch()
{
    if (--t_batches == 0 && t_raised)
    {
        t_raised = false;
        g_revision.fetch_add(1, std::memory_order_relaxed);
    }
}
