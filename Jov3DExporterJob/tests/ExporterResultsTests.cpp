// Whether a job's results file says that the job succeeded.
#include "CartonJob.h"

#include <Jov3DExporterJob/ExporterRun.h>

namespace
{
// Adds the two outer elements and leaves the inner text as given, so a case can pass results that
// contradict the saved job.
std::string Results(const std::string& inside) { return "<JobResults><Results>" + inside + "</Results></JobResults>"; }

// The ids TID-1 and TID-2 are those of the two tasks in the saved job, which is why kOne and kTwo
// together confirm it and kOne alone does not.
const std::string kOne = "<TaskResult taskID=\"TID-1\" status=\"SUCCESS\" message=\"\"/>";
const std::string kTwo = "<TaskResult taskID=\"TID-2\" status=\"SUCCESS\" message=\"\"/>";

// One results document and the verdict CheckResults must give on it.
struct ResultsCase
{
    const char* name;
    std::string text; // empty: no results file
    bool expected;
};
} // namespace

TEST_F(CartonJob, ResultsSayTheJobSucceededOnlyWithOneSuccessPerTask)
{
    SaveJob();
    // Success needs exactly one result per task of the job, each SUCCESS or WARNING in that
    // spelling. The failing cases mostly break one of these conditions each. The last one holds
    // two good results followed by an XML comment of kMaxResultsBytes characters, so it is refused
    // for its size alone.
    const ResultsCase cases[] = {
        {"no results file", "", false},
        {"not well-formed", "<JobResults><Results>" + kOne + kTwo, false},
        {"every task SUCCESS", Results(kOne + kTwo), true},
        {"another root name", "<Anything><Results>" + kOne + kTwo + "</Results></Anything>", true},
        {"one FAILED", Results(kOne + "<TaskResult taskID=\"TID-2\" status=\"FAILED\"/>"), false},
        {"one WARNING", Results(kOne + "<TaskResult taskID=\"TID-2\" status=\"WARNING\" message=\"not opened\"/>"),
         true},
        {"a WARNING beside a FAILED",
         Results("<TaskResult taskID=\"TID-1\" status=\"WARNING\"/><TaskResult taskID=\"TID-2\" status=\"FAILED\"/>"),
         false},
        {"lower-case success", Results(kOne + "<TaskResult taskID=\"TID-2\" status=\"success\"/>"), false},
        {"failing sibling of another name", Results(kOne + "<Summary status=\"FAILED\"/>" + kTwo), false},
        {"no Results", "<JobResults/>", false},
        {"empty Results", Results(""), false},
        {"fewer results than tasks", Results(kOne), false},
        {"a task twice, another never", Results(kOne + kOne), false},
        {"a task the job lacks", Results(kOne + kTwo + "<TaskResult taskID=\"TID-3\" status=\"SUCCESS\"/>"), false},
        {"a result without status", Results(kOne + "<TaskResult taskID=\"TID-2\"/>"), false},
        {"a refused job", Results("<TaskResult taskID=\"\" status=\"FAILED\"/>"), false},
        {"larger than the bound",
         Results(kOne + kTwo) + "<!--" + std::string(Jov3DExporter::kMaxResultsBytes, 'x') + "-->", false},
    };
    for (const ResultsCase& c : cases)
    {
        // Without the removal, the case with empty text would read the document of the case before
        // it.
        fs::remove(ResultsPath());
        if (!c.text.empty())
            WriteAll(ResultsPath(), c.text);
        EXPECT_EQ(Jov3DExporter::CheckResults(Job()), c.expected) << c.name;
        const Jov3DExporter::JobResults read = Jov3DExporter::ReadResults(Job());
        // The expected warnings hang on the case's name, so renaming "one WARNING" means changing
        // it here too. The WARNING beside a FAILED has no message and adds nothing to the list.
        EXPECT_EQ(read.warnings, std::string(c.name) == "one WARNING" ? std::vector<std::string>{"not opened"}
                                                                      : std::vector<std::string>{})
            << c.name;
    }
}

TEST_F(CartonJob, ResultsOfAJobThatCannotBeReadConfirmNothing)
{
    SaveJob();
    WriteAll(ResultsPath(), Results(kOne + kTwo));
    // Shows that the results confirm the job while it is readable. The refusals below then come
    // from the job file, since the results file stays as it is.
    ASSERT_TRUE(Jov3DExporter::CheckResults(Job()));
    const struct
    {
        const char* name;
        std::string job;
    } jobs[] = {
        {"not well-formed", "<Job><Tasks>"},
        {"no task", "<Job><Pathes/><Tasks/></Job>"},
    };
    for (const auto& c : jobs)
    {
        WriteAll(JobPath(), c.job);
        EXPECT_FALSE(Jov3DExporter::CheckResults(Job())) << c.name;
    }
    fs::remove(JobPath());
    EXPECT_FALSE(Jov3DExporter::CheckResults(Job())) << "no job";
}

TEST(ExporterPaths, ResultsAndScriptSitBesideTheJob)
{
    // The folder name holds a space, which must come through unchanged. The extension is replaced,
    // not appended to: tempDES3.xml gives tempDES3.results.xml and tempDES3.sh.
    const nsPath::CPath job = nsPath::CPath::FromNative("/data/my jobs/tempDES3.xml");
    EXPECT_EQ(Jov3DExporter::GetResultsPath(job), "/data/my jobs/tempDES3.results.xml");
    EXPECT_EQ(Jov3DExporter::GetBatchPath(job), "/data/my jobs/tempDES3.sh");
    EXPECT_EQ(Jov3DExporter::GetExporterArguments(job), (std::vector<std::string>{"-t", "/data/my jobs/tempDES3.xml"}));
    // The runner sits beside the running program.
    EXPECT_EQ(fs::path(Jov3DExporter::GetExporterPath()),
              fs::read_symlink("/proc/self/exe").parent_path() / "Jov3DExporter");
}
