#pragma once

#include <string>
#include <vector>

namespace TestSupport
{
struct ProgramResult
{
    int exitCode = -1; // -1 when the program could not be started or did not exit normally
    std::string output; // what it wrote to standard output
};

// Runs argv[0] (looked up on PATH) with the other elements as its arguments, without a shell,
// and waits for it. Peer tools (python3 oracles, file checkers) are run this way.
ProgramResult RunProgram(const std::vector<std::string>& argv);
} // namespace TestSupport
