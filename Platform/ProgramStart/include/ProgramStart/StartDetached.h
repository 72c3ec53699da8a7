#pragma once

#include <string>
#include <vector>

namespace ProgramStart
{
struct DetachedOptions
{
    // Standard input from /dev/null rather than ours.
    bool inputFromNull = false;
};

// Starts program (its path as given, never searched on PATH) with arguments, each one argv
// element, no shell in between, and returns without waiting. The program runs at idle priority
// in a session of its own, as a grandchild, so that it never becomes our zombie. True once it
// runs; false when it could not be started (missing, not executable, no process).
bool StartDetached(const std::string& program, const std::vector<std::string>& arguments,
                   const DetachedOptions& options = {});
} // namespace ProgramStart
