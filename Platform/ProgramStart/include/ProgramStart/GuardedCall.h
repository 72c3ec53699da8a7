#pragma once

#include <cstddef>
#include <functional>

namespace ProgramStart
{
enum class GuardedResult
{
    Succeeded, // the call returned true
    Failed,    // the call returned false or threw
    Crashed,   // the child ended by a signal
    TimedOut,  // the child ran past the time given and was killed
    TooLarge,  // the child needed more memory than it was given
    NotRun     // no child could be made
};

// Runs call in a child process, a copy of this one made by fork() without exec, and waits for it
// at most seconds; a child still running then is killed. For an outside library's reader that
// may crash or never return on bad input: the caller reads the input again itself only once the
// child came back. The child ends with _exit, so it runs no exit handler or destructor of the
// parent's and writes no buffered output twice; call must not rely on the parent's other threads.
// With memoryBytes, the child may take that much memory beyond what it held when it was made: its
// address space may grow that far (RLIMIT_AS), and an allocation past it ends the child as
// TooLarge. Under the sanitizers, whose shadow and reserved heap make address space no measure,
// the heap the child holds is counted instead, and a sanitizer's report ends the child as a crash
// (or TooLarge, for the allocator's own out-of-memory).
GuardedResult RunGuarded(const std::function<bool()>& call, double seconds, std::size_t memoryBytes = 0);
} // namespace ProgramStart
