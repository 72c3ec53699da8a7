#pragma once

#include <JovMFCUtilities/CPath.h>

#include <string>
#include <vector>

class CRedirector;

namespace Jov3DExporter
{
// How a direct run of the job runner went.
struct ExporterRunResult
{
    enum class Outcome
    {
        NotFound,   // the runner or the job file is missing: nothing was started
        NotStarted, // the old results could not be removed, or the runner would not start
        TimedOut,   // still running after kRunExporterWaitMs: it was ended
        Crashed,    // ended by a signal
        Exited,     // ended on its own with exitCode
    };
    Outcome outcome = Outcome::NotFound;
    int exitCode = -1;

    // The runner exits 0 only when every task of the job succeeded.
    bool Succeeded() const { return outcome == Outcome::Exited && exitCode == 0; }
};

// The longest a direct run may take before the runner is ended (each task of the runner has its
// own limit as well).
constexpr int kRunExporterWaitMs = 2 * 60 * 60 * 1000;
// Results and job files larger than this are not read.
constexpr long long kMaxResultsBytes = 16LL * 1024 * 1024;

// The job runner in the running program's own folder.
std::string GetExporterPath();
// "<job without extension>.results.xml", the file the runner writes beside the job.
std::string GetResultsPath(const nsPath::CPath& jobPath);
// "<job without extension>.sh", the script WriteBatchFile writes.
std::string GetBatchPath(const nsPath::CPath& jobPath);
// The runner's arguments for the job: "-t" and the job's absolute path.
std::vector<std::string> GetExporterArguments(const nsPath::CPath& jobPath);

// What a job's results file says.
struct JobResults
{
    // The file holds one TaskResult for each task of the job, every one (and every other element
    // of Results that has a status) with status "SUCCESS" or "WARNING". A missing, oversized or
    // malformed file, or a job that cannot be read, gives false.
    bool succeeded = false;
    // The messages of the "WARNING" results, in order: steps that failed while what the job
    // wrote stands.
    std::vector<std::string> warnings;
};
JobResults ReadResults(const nsPath::CPath& jobPath);
// ReadResults(jobPath).succeeded.
bool CheckResults(const nsPath::CPath& jobPath);

// Removes the results of an earlier run, so that only this run's results can be read, and starts
// the runner on the job through the redirector. False when the old results stay or the runner
// does not start (the redirector then tells why).
bool OpenExporter(CRedirector& redirector, const nsPath::CPath& jobPath);
} // namespace Jov3DExporter
