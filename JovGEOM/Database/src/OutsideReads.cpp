#include <Database/OutsideReads.h>

namespace
{
int64_t count = 0;
} // namespace

void outsidereads::Note() { ++count; }

int64_t outsidereads::Count() { return count; }
