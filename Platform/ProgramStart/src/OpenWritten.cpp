/*
 * Runs the opener through RunAndWait and turns any end but exit status 0 into a warning that names
 * the file.
 */
#include <ProgramStart/OpenWritten.h>

#include <ProgramStart/RunAndWait.h>

namespace ProgramStart
{
std::string OpenWrittenFile(const std::string& opener, const std::string& file, int timeoutMs)
{
    RunOptions options;
    options.searchPath = true;
    options.timeoutMs = timeoutMs;
    const RunResult run = RunAndWait(opener, {file}, options);
    if (run.Succeeded())
        return {};
    // An empty problem means the opener exited by itself, so exitCode is its own.
    const std::string why =
        !run.problem.empty() ? run.problem : opener + " ended with status " + std::to_string(run.exitCode);
    return file + " was written but could not be opened: " + why;
}
} // namespace ProgramStart
