#pragma once

#include <functional>

namespace ProgramStart
{
enum class GuardedResult
{
    Succeeded, // the call returned true
    Failed,    // the call returned false or threw
    Crashed,   // the child ended by a signal
    TimedOut,  // the child ran past the time given and was killed
    NotRun     // no child could be made
};

// Runs call in a child process, a copy of this one made by fork() without exec, and waits for it
// at most seconds; a child still running then is killed. For an outside library's reader that
// may crash or never return on bad input: the caller reads the input again itself only once the
// child came back. The child ends with _exit, so it runs no exit handler or destructor of the
// parent's and writes no buffered output twice; call must not rely on the parent's other threads.
GuardedResult RunGuarded(const std::function<bool()>& call, double seconds);
} // namespace ProgramStart
