#include <Services/ProcessMemory.h>

#include <malloc.h>

namespace
{
// Blocks below this come from the heap and go back to it; larger ones are mapped on their own.
constexpr int kMappedFrom = 512 << 20;
// The free memory at the top of the heap kept before any is handed back.
constexpr int kKeptAtTop = 1 << 30;
} // namespace

bool KeepFreedMemory()
{
    // Both fixed: left to itself the allocator raises the first only as far as 32 MB, past which
    // a sheet's arrays are mapped and unmapped every time.
    const bool mapped = mallopt(M_MMAP_THRESHOLD, kMappedFrom) != 0;
    const bool kept = mallopt(M_TRIM_THRESHOLD, kKeptAtTop) != 0;
    return mapped && kept;
}
