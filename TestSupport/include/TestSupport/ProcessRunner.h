#pragma once

#include <string>
#include <vector>

namespace TestSupport
{
struct ProcessResult
{
    int exitCode = -1; // -1 when the program could not be started or did not exit normally
    std::string output; // standard output and standard error together
};

// Runs a peer tool (found on PATH) with an argument vector, never through a shell, and waits for it.
class ProcessRunner
{
public:
    static ProcessResult Run(const std::vector<std::string>& argv);
};
} // namespace TestSupport
