#pragma once

#include <Jov3DExporter/ExportJob.h>

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace Jov3DExporter
{
struct TaskOutcome
{
    std::string taskId;
    bool success = false;
    std::string message;
    // The task's step failed, but what the job wrote stands (success stays true): the file that
    // could not be opened afterwards.
    bool warning = false;
};

struct RunnerSettings
{
    // Where the converters and the material replacer are looked for.
    std::filesystem::path programFolder;
    // The program that opens a file, given its path as its only argument (searched on PATH).
    std::string opener = "xdg-open";
    // The longest any one started program may run before it is ended.
    int taskSeconds = 3600;
};

// Runs the tasks of a read job in document order and tells how each ended. A task runs only when
// it is sound, its paths have a meaning here and the tasks it depends on succeeded. Progress (each
// task's start and end, and the started programs' own output) goes to out.
std::vector<TaskOutcome> RunJob(const ExportJob& job, const RunnerSettings& settings, std::ostream& out);

// The results file of a job: "<job>.results.xml" (the job's extension replaced by "results.xml").
std::filesystem::path ResultsPathOf(const std::filesystem::path& job);
// The results document: one TaskResult per outcome, in order.
std::string ResultsDocument(const std::vector<TaskOutcome>& outcomes);
} // namespace Jov3DExporter
