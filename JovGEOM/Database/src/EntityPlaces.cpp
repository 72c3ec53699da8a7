#include <Database/EntityPlaces.h>

#include <atomic>

namespace
{
// Entities are read and cut on worker threads too: the count is shared by all of them.
std::atomic<uint64_t> g_revision{1};
} // namespace

uint64_t EntityPlacesRevision() { return g_revision.load(std::memory_order_relaxed); }

void RaiseEntityPlacesRevision() { g_revision.fetch_add(1, std::memory_order_relaxed); }
