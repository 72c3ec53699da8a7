// The runner started on a saved job: directly, and later by the user through the job's script.
#include "CartonJob.h"

#include <Jov3DExporterJob/ExporterRun.h>

#include <TestSupport/RunProcess.h>

#include <sys/stat.h>

using Jov3DExporter::ExporterRunResult;

namespace
{
// Names both tasks of the carton job as successful. The tests plant it before a run, so a results
// file that still equals it afterwards was not rewritten.
const char kEarlierSuccess[] = "<JobResults><Results><TaskResult taskID=\"TID-1\" status=\"SUCCESS\"/>"
                               "<TaskResult taskID=\"TID-2\" status=\"SUCCESS\"/></Results></JobResults>";
}

TEST_F(CartonJob, RunExporterRunsTheJobAndItsResultsDecide)
{
    // The flag makes the STL task fail. That must show both in the exit code and in the results
    // file, which are checked separately.
    const struct
    {
        const char* name;
        bool failingStl;
        int exitCode;
        bool checked;
    } cases[] = {
        {"both tasks succeed", false, 0, true},
        {"the STL task fails", true, 1, false},
    };
    for (const auto& c : cases)
    {
        // An earlier run's success must not stand for this run.
        const Jov3DExporter::ExporterJobGenerator& job = SaveJob(c.failingStl);
        WriteAll(ResultsPath(), kEarlierSuccess);
        const ExporterRunResult run = job.RunExporter();
        // A failed task still counts as a run that started and ended: the outcome is Exited in
        // both cases, and the exit code tells them apart.
        EXPECT_EQ(run.outcome, ExporterRunResult::Outcome::Exited) << c.name;
        EXPECT_EQ(run.exitCode, c.exitCode) << c.name;
        EXPECT_EQ(run.Succeeded(), c.exitCode == 0) << c.name;
        EXPECT_EQ(Jov3DExporter::CheckResults(Job()), c.checked) << c.name << "\n" << ReadAll(ResultsPath());
        EXPECT_NE(ReadAll(ResultsPath()), kEarlierSuccess) << c.name;
    }
    // A missing file would make file_size throw, so this line asserts that the OBJ exists as well
    // as that it has content.
    EXPECT_GT(fs::file_size(Folder() / "carton.obj"), 0u);
}

TEST_F(CartonJob, RunExporterStartsNothingWithoutAJob)
{
    const Jov3DExporter::ExporterJobGenerator& job = SaveJob();
    // The generator object lives on after its file is gone, so RunExporter has to notice the
    // missing file itself. The absent carton.obj then shows that no task ran.
    fs::remove(JobPath());
    WriteAll(ResultsPath(), kEarlierSuccess);
    EXPECT_EQ(job.RunExporter().outcome, ExporterRunResult::Outcome::NotFound);
    EXPECT_FALSE(fs::exists(Folder() / "carton.obj"));
}

TEST_F(CartonJob, RunExporterOnAJobTheRunnerRefusesLeavesNoEarlierSuccess)
{
    const Jov3DExporter::ExporterJobGenerator& job = SaveJob();
    WriteAll(ResultsPath(), kEarlierSuccess);
    // Replaces the saved job after the generator has written it, so the file exists and the runner
    // does start, unlike in the test above.
    WriteAll(JobPath(), "no job at all");
    const ExporterRunResult run = job.RunExporter();
    EXPECT_FALSE(run.Succeeded());
    EXPECT_FALSE(Jov3DExporter::CheckResults(Job()));
    EXPECT_NE(ReadAll(ResultsPath()), kEarlierSuccess);
}

TEST_F(CartonJob, TheJobsScriptIsValidShellAndRunsTheJob)
{
    const Jov3DExporter::ExporterJobGenerator& job = SaveJob();
    ASSERT_TRUE(job.WriteBatchFile());
    const fs::path script = Jov3DExporter::GetBatchPath(Job());
    EXPECT_EQ(script, Folder() / "tempDES3.sh");
    struct stat status;
    ASSERT_EQ(::stat(script.c_str(), &status), 0);
    // The mask strips the file type bits from st_mode. What remains must let the owner write and
    // everybody read and execute.
    EXPECT_EQ(status.st_mode & 0777, 0755u);
    const std::string text = ReadAll(script);
    // With a start position of 0, rfind can match at the very beginning or not at all, so this is
    // a prefix test.
    EXPECT_EQ(text.rfind("#!/bin/sh\n", 0), 0u) << text;
    // Receives the output of both commands below. In the second, sh -c takes the script's path as
    // $0, so the path needs no quoting of its own inside the command text.
    std::string output;
    // The -n option makes the shell parse the script without executing it, so a syntax error is
    // found before anything is run.
    ASSERT_EQ(TestSupport::RunProcess({"sh", "-n", script.string()}, output), 0) << output << text;
    // Started as the user would, from the job's own folder, answering the wait with Enter.
    ASSERT_EQ(
        TestSupport::RunProcess({"sh", "-c", "cd \"$(dirname \"$0\")\" && echo | \"$0\"", script.string()}, output), 0)
        << output << text;
    EXPECT_NE(output.find("Press Enter"), std::string::npos) << output;
    EXPECT_TRUE(Jov3DExporter::CheckResults(Job())) << output << ReadAll(ResultsPath());
}
