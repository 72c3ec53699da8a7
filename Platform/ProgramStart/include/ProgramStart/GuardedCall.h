#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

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
// parent's and writes no buffered output twice.
// Sound only in a process with one thread (a fuzz target's read server): the child starts with
// every lock another thread held at the fork still held (the sanitizers' allocator, a library's
// mutex) and may wait on it until it is killed. A threaded program runs a helper program instead
// (RunGuardedProgram).
// With memoryBytes, the child may take that much memory beyond what it held when it was made: its
// address space may grow that far (RLIMIT_AS), and an allocation past it ends the child as
// TooLarge. Under the sanitizers, whose shadow and reserved heap make address space no measure,
// the heap the child holds is counted instead, and a sanitizer's report ends the child as a crash
// (or TooLarge, for the allocator's own out-of-memory).
GuardedResult RunGuarded(const std::function<bool()>& call, double seconds, std::size_t memoryBytes = 0);

// The exit status of a guarded child or helper program that ran out of the memory it was given.
constexpr int kTooLargeStatus = 86;

// The same guard for a helper program: a fresh process, safe from a threaded one. program is a
// path (no search, no shell) run with arguments after its name; input is its standard input, its
// standard output goes to /dev/null and its standard error is ours. Exit status 0 is Succeeded,
// kTooLargeStatus TooLarge, 127 (the child's when exec fails, as a shell's) NotRun, any other
// Failed; a signal Crashed, past seconds TimedOut (killed); no child NotRun. The program limits
// its own memory (GuardThisProcess).
GuardedResult RunGuardedProgram(const std::string& program, const std::vector<std::string>& arguments,
                                std::string_view input, double seconds);

// What a guarded child does to itself before the call, for a helper program to call at its start:
// a fault ends the process by its signal, and from now on it may take memoryBytes more memory (0:
// no limit), the limit as RunGuarded's above; past it, an allocation ends the process with
// kTooLargeStatus.
void GuardThisProcess(std::size_t memoryBytes);

// The memory limit a helper program was given as an argument (its caller writes it with
// std::to_string): false when text is no such count.
bool ReadMemoryArgument(const char* text, std::size_t& memoryBytes);
} // namespace ProgramStart
