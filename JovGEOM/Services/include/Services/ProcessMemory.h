#pragma once

// Keeps the memory this process frees for what it allocates next, instead of handing it back to
// the system at once: a whole-sheet command allocates a few hundred MB of working arrays, and
// each one handed back was faulted in again, page by page, by the next command. Once for the
// process, before its windows open; the memory taken at the largest stays with the program.
// false when the allocator refused the settings (it then works as before).
bool KeepFreedMemory();
