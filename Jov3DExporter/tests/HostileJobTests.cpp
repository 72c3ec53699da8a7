// Jobs the runner must refuse or fail task by task, never crashing and never running what a
// broken job asks for.
#include "RunnerFixture.h"

namespace
{
// Pastes both fragments in as raw text, unescaped, so a row can carry character references or
// broken bytes through to the runner.
std::string Job(const std::string& pathes, const std::string& tasks)
{
    // The XML declaration and its newline are exactly 39 characters. The external entity row cuts
    // them off with substr(39) to put a declaration and DOCTYPE of its own in front, so a change
    // to this line must change that number too.
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
           "<Job xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
           "xmlns=\"http://jovsuite.example/Jov3DExporter\">"
           "<Pathes>" +
           pathes + "</Pathes><Tasks>" + tasks + "</Tasks></Job>";
}

// Builds one open task. The dependency is the bare id of another task; left out, it gives an empty
// Dependencies element. Nothing here checks the ids, so rows can repeat one or name a task that
// comes later.
std::string Open(const std::string& id, const std::string& path, const std::string& dependency = "")
{
    // The role "input file" is the one the runner accepts for this task type; the wrong role row
    // writes its task out by hand to give another.
    return "<Task xsi:type=\"Task_OPEN_SHELLEXECUTE\" id=\"" + id + "\"><Dependencies>" + dependency +
           "</Dependencies><Inputs><PathRef pathID=\"" + path + "\" role=\"input file\"/></Inputs></Task>";
}

// One broken job and what the runner must make of it.
struct Row
{
    const char* what;
    // The whole job file, byte for byte. Most rows build it with Job, while the rows that are not
    // XML or hold no job give it directly.
    std::string text;
    // The expected status of each task, and a text the first failure's message holds.
    std::vector<std::string> statuses;
    // A fragment, not the full message, so the wording around it may change.
    const char* message;
};
} // namespace

// Runs every row through the same steps in one temporary folder: write the job, run the runner,
// then check the exit code, the results file, the log and what was left on disk.
TEST_F(RunnerFixture, HostileJobsGiveFailedResultsAndRunNothingTheyShouldNot)
{
    // Run puts the fake opener's folder first on PATH, so a call to xdg-open lands in the script,
    // and opened.txt is the proof that something was opened.
    InstallOpener();
    const fs::path file = dir.Path() / "file.txt";
    WriteAll(file, "x");
    // The path entry that most rows share. Rows that need an output append a FID-2, and the
    // duplicate id row passes the entry twice.
    const std::string item = "<PathItem pathID=\"FID-1\" path=\"" + file.string() + "\" type=\"FILE\"/>";
    // A copy of the runner in a folder of its own: no material replacer stands beside it.
    const fs::path runner = PrivateRunner();
    // A job that cannot be read as a job still expects one FAILED entry. In the control character
    // row, character 1 and byte FF must each come out as a question mark; the expected text is
    // split between the two because two question marks and a quote form a trigraph in C++ before
    // C++17, which would turn them into another character.
    const std::vector<Row> rows = {
        {"unknown task type",
         Job(item, "<Task xsi:type=\"Task_FORMAT_DISK\" id=\"TID-1\"><Dependencies/><Inputs><PathRef pathID=\"FID-1\" "
                   "role=\"input file\"/></Inputs></Task>"),
         {"FAILED"},
         "unknown task type"},
        {"control character and a byte that is no UTF-8 in the type",
         Job(item, "<Task xsi:type=\"Task&#1;\xFF\" id=\"TID-&#27;1\"><Dependencies/><Inputs><PathRef pathID=\"FID-1\" "
                   "role=\"input file\"/></Inputs></Task>"),
         {"FAILED"},
         "unknown task type 'Task?"
         "?'"},
        {"dangling path reference", Job(item, Open("TID-1", "FID-2")), {"FAILED"}, "names no path"},
        {"a path id given twice", Job(item + item, Open("TID-1", "FID-1")), {"FAILED"}, "names two paths"},
        {"wrong role",
         Job(item, "<Task xsi:type=\"Task_OPEN_SHELLEXECUTE\" id=\"TID-1\"><Dependencies/><Inputs><PathRef "
                   "pathID=\"FID-1\" role=\"input pdf\"/></Inputs></Task>"),
         {"FAILED"},
         "role"},
        {"dependency on a later task",
         Job(item, Open("TID-1", "FID-1", "TID-2") + Open("TID-2", "FID-1")),
         {"FAILED", "SUCCESS"},
         "no earlier task"},
        {"task id used twice",
         Job(item, Open("TID-1", "FID-1") + Open("TID-1", "FID-1")),
         {"SUCCESS", "FAILED"},
         "used twice"},
        {"drive letter path",
         Job("<PathItem pathID=\"FID-1\" path=\"C:\\x\\file.txt\" type=\"FILE\"/>", Open("TID-1", "FID-1")),
         {"FAILED"},
         "no meaning"},
        {"share path",
         Job("<PathItem pathID=\"FID-1\" path=\"\\\\server\\share\\f.txt\" type=\"FILE\"/>", Open("TID-1", "FID-1")),
         {"FAILED"},
         "no meaning"},
        {"external entity",
         "<?xml version=\"1.0\"?><!DOCTYPE Job [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>" +
             Job(item, Open("TID-1", "FID-1")).substr(39),
         {"FAILED"},
         "document type"},
        {"not XML", "<Job><Tasks>", {"FAILED"}, "not well-formed"},
        {"no job", "<Results/>", {"FAILED"}, "no export job"},
        {"upload, credential kept out of everything",
         Job(item,
             "<Task xsi:type=\"Task_ZIP_TO_KLEE3D\" id=\"TID-1\"><Dependencies/><Inputs><PathRef pathID=\"FID-1\" "
             "role=\"input zip\" deleteAfterUsing=\"true\"/></Inputs><Klee3dParameters login=\"me\" "
             "password=\"hunter2-secret\"/></Task>"),
         {"FAILED"},
         "no network code"},
        {"U3D task, malformed duration",
         Job(item + "<PathItem pathID=\"FID-2\" path=\"" + file.string() + ".u3d\" type=\"FILE\"/>",
             "<Task xsi:type=\"Task_DES3_TO_U3D\" id=\"TID-1\" assemblyId=\"0\" duration=\"15; "
             "rm\"><Dependencies/><Inputs>"
             "<PathRef pathID=\"FID-1\" role=\"input des3\" deleteAfterUsing=\"false\"/></Inputs><Outputs><PathRef "
             "pathID=\"FID-2\" role=\"output u3d\"/></Outputs><Parameters><Textures "
             "size=\"512\"/></Parameters></Task>"),
         {"FAILED"},
         "duration is malformed"},
        {"material replacer absent",
         Job(item + "<PathItem pathID=\"FID-2\" path=\"" + file.string() + ".xml\" type=\"FILE\"/>",
             "<Task xsi:type=\"Task_DES3_EXTRACTTEXTURES\" id=\"TID-1\" imageFormat=\"png\"><Dependencies/><Inputs>"
             "<PathRef pathID=\"FID-1\" role=\"input des3\" deleteAfterUsing=\"true\"/></Inputs><Outputs><PathRef "
             "pathID=\"FID-2\" role=\"output xml\"/></Outputs></Task>"),
         {"FAILED"},
         "JovMaterialReplacer is not available"},
        {"bad number",
         Job(item + "<PathItem pathID=\"FID-2\" path=\"" + file.string() + ".stl\" type=\"FILE\"/>",
             "<Task xsi:type=\"Task_DES3_TO_STL\" id=\"TID-1\" assemblyId=\"0; rm -rf /\" "
             "defaultTime=\"1\"><Dependencies/>"
             "<Inputs><PathRef pathID=\"FID-1\" role=\"input des3\" "
             "deleteAfterUsing=\"true\"/></Inputs><Outputs><PathRef "
             "pathID=\"FID-2\" role=\"output stl\"/></Outputs></Task>"),
         {"FAILED"},
         "assemblyId is malformed"},
    };
    for (const Row& row : rows)
    {
        // All rows share the assertions below, so a failure needs the row's name to be traceable.
        SCOPED_TRACE(row.what);
        // The opener appends, and the last check asks whether the file exists. Without this, the
        // success in the row with a task id used twice would leave the file behind and fail the
        // drive letter row after it. Removing a file that is absent is no error.
        fs::remove(dir.Path() / "opened.txt");
        WriteAll(JobPath(), row.text);
        std::string log;
        // One failed task is enough for exit code 1, even where another task of the job succeeded,
        // as in the row with a dependency on a later task.
        EXPECT_EQ(Run(runner, log), 1) << log;
        std::string lint;
        // A control character or a byte that is no UTF-8, copied from the job into a message,
        // would make the results file itself malformed; xmllint would then return non-zero.
        EXPECT_EQ(TestSupport::RunProcess({"xmllint", "--noout", ResultsPath().string()}, lint), 0) << lint;
        // Compares the whole list, so a missing or surplus result fails as well as a wrong status.
        EXPECT_EQ(Statuses(), row.statuses) << ReadAll(ResultsPath());
        const std::vector<std::string> messages = Column("message");
        std::string failure;
        // Finds the message of the first task expected to fail: index 0 in most rows, index 1
        // where the task id is used twice. The loop is bound by both lists because the check above
        // does not stop the test when their lengths differ.
        for (std::size_t i = 0; i < messages.size() && i < row.statuses.size(); ++i)
            if (row.statuses[i] == "FAILED" && failure.empty())
                failure = messages[i];
        // If no message was found, failure is empty and the search fails too, so a missing message
        // cannot pass.
        EXPECT_NE(failure.find(row.message), std::string::npos) << failure;
        // The start of the password in the upload row; neither the log nor the results may repeat
        // it.
        EXPECT_EQ(log.find("hunter2"), std::string::npos) << log;
        EXPECT_EQ(ReadAll(ResultsPath()).find("hunter2"), std::string::npos);
        // The usual start of the passwd file that the external entity points to.
        EXPECT_EQ(ReadAll(ResultsPath()).find("root:"), std::string::npos);
        // Nothing was deleted, whatever the job marked.
        EXPECT_TRUE(fs::exists(file));
        // Only sound open tasks reached the opener.
        const auto successes = std::count(row.statuses.begin(), row.statuses.end(), "SUCCESS");
        // For FAILED and SUCCESS the file must exist; for FAILED alone it must not, which shows
        // that a refused open task never reached the opener.
        EXPECT_EQ(fs::exists(dir.Path() / "opened.txt"), successes > 0);
    }
}

// Separates a job that fails, which gives exit code 1 and a FAILED result, from a wrong command
// line, which gives exit code 2.
TEST_F(RunnerFixture, AHugeOrMissingJobIsRefusedWithAFailedResult)
{
    // 100 MB, sparse: refused by its size before anything is read.
    {
        // The inner block closes the stream, so the file has its full size on disk before the
        // runner looks at it.
        std::ofstream big(JobPath(), std::ios::binary);
        // Seeking to 104857599 and writing one byte gives a file of exactly 104857600 bytes,
        // without writing the gap before it.
        big.seekp(100 * 1024 * 1024 - 1);
        big.put('x');
    }
    std::string log;
    EXPECT_EQ(Run(JOV_EXPORTER_PROGRAM, log), 1) << log;
    EXPECT_EQ(Statuses(), std::vector<std::string>{"FAILED"});
    EXPECT_NE(Column("message")[0].find("larger than"), std::string::npos);

    fs::remove(JobPath());
    // Here the command line is sound and only the file it names is absent, so this counts as a
    // failed job and not as a usage error.
    EXPECT_EQ(Run(JOV_EXPORTER_PROGRAM, log), 1) << log;
    EXPECT_EQ(Statuses(), std::vector<std::string>{"FAILED"});
    // A command line without a job is a usage error, with no results file to write.
    EXPECT_EQ(TestSupport::RunProcess({JOV_EXPORTER_PROGRAM}, log), 2) << log;
}
