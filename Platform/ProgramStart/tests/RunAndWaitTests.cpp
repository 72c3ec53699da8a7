#include <ProgramStart/RunAndWait.h>

#include <TestSupport/ScopedTempDir.h>

#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include <signal.h>
#include <unistd.h>

namespace
{
using ProgramStart::RunResult;
namespace fs = std::filesystem;

fs::path Script(const fs::path& path, const std::string& body)
{
    std::ofstream(path) << "#!/bin/sh\n" << body;
    fs::permissions(path, fs::perms::owner_all);
    return path;
}
} // namespace

TEST(RunAndWait, EndsExitsFailsAndTimesOutAsTheProgramDoes)
{
    // An application whose events are kept running while it waits, or not.
    int argc = 1;
    char name[] = "RunAndWaitTests";
    char* argv[] = {name, nullptr};
    QCoreApplication application(argc, argv);
    TestSupport::ScopedTempDir dir;
    fs::create_directories(dir.Path() / "a folder");
    const fs::path plain = dir.Path() / "plain.txt";
    std::ofstream(plain) << "not a program\n";
    const struct
    {
        const char* name;
        std::string body; // empty: program is run as given
        std::string program;
        std::vector<std::string> arguments;
        int timeoutMs;
        RunResult::Outcome outcome;
        int exitCode;
        int startError;
        std::string output;
        std::string errors;
        std::string problem; // the start of it
        bool keepEventsRunning = false;
        bool idlePriority = false;
    } cases[] = {
        {"exit 0, both outputs apart",
         "printf out; printf err >&2\n",
         "",
         {},
         5000,
         RunResult::Outcome::Exited,
         0,
         0,
         "out",
         "err",
         ""},
        {"arguments arrive whole",
         "for a in \"$@\"; do printf '[%s]' \"$a\"; done\n",
         "",
         {"a b", "", "$HOME `id`"},
         5000,
         RunResult::Outcome::Exited,
         0,
         0,
         "[a b][][$HOME `id`]",
         "",
         ""},
        {"exit 3 is a failure",
         "echo partial; exit 3\n",
         "",
         {},
         5000,
         RunResult::Outcome::Exited,
         3,
         0,
         "partial\n",
         "",
         ""},
        {"missing program",
         "",
         (dir.Path() / "no such program").string(),
         {},
         5000,
         RunResult::Outcome::NotStarted,
         -1,
         ENOENT,
         "",
         "",
         "cannot start "},
        {"missing name on PATH",
         "",
         "no-such-program-of-ours",
         {},
         5000,
         RunResult::Outcome::NotStarted,
         -1,
         ENOENT,
         "",
         "",
         "cannot start "},
        {"not executable",
         "",
         plain.string(),
         {},
         5000,
         RunResult::Outcome::NotStarted,
         -1,
         EACCES,
         "",
         "",
         "cannot start "},
        {"a folder",
         "",
         (dir.Path() / "a folder").string(),
         {},
         5000,
         RunResult::Outcome::NotStarted,
         -1,
         EACCES,
         "",
         "",
         "cannot start "},
        {"its input is empty", "cat; echo read\n", "", {}, 5000, RunResult::Outcome::Exited, 0, 0, "read\n", "", ""},
        {"killed by a signal", "kill -9 $$\n", "", {}, 5000, RunResult::Outcome::Crashed, -1, 0, "", "", ""},
        // What it printed before the timeout is kept (a time a loaded machine's shell echoes in).
        {"timeout",
         "echo waiting; exec sleep 600\n",
         "",
         {},
         2000,
         RunResult::Outcome::TimedOut,
         -1,
         0,
         "waiting\n",
         "",
         ""},
        // A window of ours keeps painting while a converter runs, to its end or to the timeout.
        {"events run while it waits",
         "sleep 0.3; echo done\n",
         "",
         {},
         5000,
         RunResult::Outcome::Exited,
         0,
         0,
         "done\n",
         "",
         "",
         true},
        {"events run up to the timeout",
         "exec sleep 600\n",
         "",
         {},
         2000,
         RunResult::Outcome::TimedOut,
         -1,
         0,
         "",
         "",
         "",
         true},
        {"at idle priority", "nice\n", "", {}, 5000, RunResult::Outcome::Exited, 0, 0, "19\n", "", "", false, true},
    };
    int scripts = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string program =
            c.body.empty() ? c.program : Script(dir.Path() / ("program " + std::to_string(++scripts)), c.body).string();
        ProgramStart::RunOptions options;
        options.searchPath = true;
        options.timeoutMs = c.timeoutMs;
        options.output = ProgramStart::Output::Captured;
        options.keepEventsRunning = c.keepEventsRunning;
        options.idlePriority = c.idlePriority;
        int ticks = 0;
        QTimer ticker;
        QObject::connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
        ticker.start(20);
        const auto started = std::chrono::steady_clock::now();
        const RunResult run = ProgramStart::RunAndWait(program, c.arguments, options);
        const auto took = std::chrono::steady_clock::now() - started;
        // Ended by the program or the timeout, not by anything the machine's load delays.
        EXPECT_LT(took, std::chrono::milliseconds(c.timeoutMs) + std::chrono::seconds(60));
        // Without the option the wait blocks: no event of ours runs meanwhile.
        EXPECT_EQ(ticks > 0, c.keepEventsRunning) << ticks;
        if (c.outcome == RunResult::Outcome::TimedOut)
        {
            EXPECT_GE(took, std::chrono::milliseconds(c.timeoutMs));
        }
        EXPECT_EQ(run.outcome, c.outcome);
        EXPECT_EQ(run.Succeeded(), c.outcome == RunResult::Outcome::Exited && c.exitCode == 0);
        EXPECT_EQ(run.startError, c.startError);
        EXPECT_EQ(run.standardOutput, c.output);
        EXPECT_EQ(run.standardError, c.errors);
        if (c.outcome == RunResult::Outcome::Exited)
        {
            EXPECT_EQ(run.exitCode, c.exitCode);
            EXPECT_EQ(run.problem, "");
        }
        else
        {
            EXPECT_NE(run.problem, "");
            EXPECT_EQ(run.problem.rfind(c.problem, 0), 0u) << run.problem;
        }
    }
}

// Without the PATH search a bare name runs the working folder's file of that name, the one that
// was checked, not the program of that name on PATH.
TEST(RunAndWait, ABareNameWithoutTheSearchIsTheWorkingFoldersFile)
{
    TestSupport::ScopedTempDir dir;
    Script(dir.Path() / "true", "echo ours\n");
    const fs::path before = fs::current_path();
    fs::current_path(dir.Path());
    ProgramStart::RunOptions options;
    options.output = ProgramStart::Output::Captured;
    const RunResult run = ProgramStart::RunAndWait("true", {}, options);
    fs::current_path(before);
    EXPECT_TRUE(run.Succeeded()) << run.problem;
    EXPECT_EQ(run.standardOutput, "ours\n");
}

// A timeout ends what the program started as well: nothing of the run is left behind.
TEST(RunAndWait, ATimeoutEndsTheProgramsWholeGroup)
{
    TestSupport::ScopedTempDir dir;
    const fs::path program = Script(dir.Path() / "starter", "sleep 600 &\necho $!\nwait\n");
    ProgramStart::RunOptions options;
    options.timeoutMs = 500;
    options.output = ProgramStart::Output::Captured;
    const RunResult run = ProgramStart::RunAndWait(program.string(), {}, options);
    ASSERT_EQ(run.outcome, RunResult::Outcome::TimedOut);
    EXPECT_EQ(run.problem, program.string() + " did not end within 1 s and was stopped");
    const pid_t grandchild = static_cast<pid_t>(std::stol(run.standardOutput));
    // The grandchild is not ours to reap: wait until init has, at most a few seconds.
    bool gone = false;
    for (int i = 0; i < 250 && !gone; ++i)
    {
        gone = ::kill(grandchild, 0) != 0 && errno == ESRCH;
        if (!gone)
            ::usleep(20 * 1000);
    }
    EXPECT_TRUE(gone) << grandchild;
}
