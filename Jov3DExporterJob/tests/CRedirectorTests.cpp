// A console program run through the redirector: what its owner receives, and when.
#include "CartonJob.h"

#include <Jov3DExporterJob/CRedirector.h>
#include <Jov3DExporterJob/CRedirectorListener.h>
#include <Jov3DExporterJob/ExporterRun.h>

#include <cerrno>
#include <csignal>
#include <vector>

namespace
{
QCoreApplication& Application()
{
    static int argc = 1;
    static char name[] = "Jov3DExporterJobTests";
    static char* argv[] = {name, nullptr};
    // Lives until the process ends: destroying it among the exit handlers crashes.
    static QCoreApplication* application = new QCoreApplication(argc, argv);
    return *application;
}

// Keeps every chunk, every error text and every end it hears of.
class RecordingRedirector : public CRedirector, public CRedirectorListener
{
public:
    RecordingRedirector()
    {
        Application();
        SetListener(this);
    }
    ~RecordingRedirector() override { Close(); }
    void WriteStdOut(const std::string& text) override { chunks.push_back(text); }
    void WriteStdErr(const std::string& text) override { errors += text; }
    void OnProgramEnded() override { ++ends; }

    std::string Output() const
    {
        std::string all;
        for (const std::string& chunk : chunks)
            all += chunk;
        return all;
    }
    // Runs the event loop until the program has ended; false when it hung.
    bool WaitForEnd()
    {
        return RunEventsUntil([this] { return ends > 0; });
    }

    std::vector<std::string> chunks;
    std::string errors;
    int ends = 0;
};

class Redirector : public ::testing::Test
{
protected:
    fs::path Script(const std::string& body)
    {
        const fs::path path = dir.Path() / ("program " + std::to_string(++scripts));
        WriteScript(path, body);
        return path;
    }

    TestSupport::ScopedTempDir dir;
    int scripts = 0;
};
} // namespace

TEST_F(Redirector, ASilentProgramEndsTheRunOnce)
{
    RecordingRedirector redirector;
    ASSERT_TRUE(redirector.Open(Script("exit 0\n").string(), {}));
    ASSERT_TRUE(redirector.WaitForEnd());
    // Events still pending after the end bring no second one.
    QCoreApplication::processEvents();
    EXPECT_EQ(redirector.ends, 1);
    EXPECT_TRUE(redirector.chunks.empty());
    EXPECT_EQ(redirector.errors, "");
    EXPECT_FALSE(redirector.IsRunning());
}

TEST_F(Redirector, OutputArrivesInChunksOfAtMost255BytesWithCharactersWhole)
{
    const std::string letter = "\xc3\xa9"; // e acute, two bytes
    const struct
    {
        const char* name;
        std::string printed;
        std::vector<std::string> chunks;
    } cases[] = {
        {"256 bytes", std::string(256, 'a'), {std::string(255, 'a'), "a"}},
        // The letter's first byte ends the first chunk: it waits for its second.
        {"a letter across chunks", std::string(254, 'a') + letter, {std::string(254, 'a'), letter}},
        {"error output", std::string(3, 'e'), {"eee"}},
    };
    for (const auto& c : cases)
    {
        const std::string stream = std::string(c.name) == "error output" ? " >&2" : "";
        RecordingRedirector redirector;
        ASSERT_TRUE(redirector.Open(Script("printf '%s' '" + c.printed + "'" + stream + "\n").string(), {})) << c.name;
        ASSERT_TRUE(redirector.WaitForEnd()) << c.name;
        EXPECT_EQ(redirector.chunks, c.chunks) << c.name;
        EXPECT_EQ(redirector.ends, 1) << c.name;
    }
}

TEST_F(Redirector, EachArgumentArrivesWhole)
{
    const std::vector<std::string> arguments{"-t", "/tmp/a b/it's $HOME `id` \"q\".xml", ""};
    RecordingRedirector redirector;
    ASSERT_TRUE(redirector.Open(
        Script("printf '%s\\n' \"$#\"; for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done\n").string(), arguments));
    ASSERT_TRUE(redirector.WaitForEnd());
    EXPECT_EQ(redirector.Output(), "3\n[-t]\n[/tmp/a b/it's $HOME `id` \"q\".xml]\n[]\n");
}

TEST_F(Redirector, AProgramThatCannotRunIsReportedWithTheSystemsCode)
{
    const fs::path notExecutable = dir.Path() / "plain file";
    WriteAll(notExecutable, "exit 0\n");
    const struct
    {
        const char* name;
        std::string program;
        const char* text;
        int code;
    } cases[] = {
        {"missing path", (dir.Path() / "no such program").string(), "Redirect console error: 2\r\n", ENOENT},
        {"missing name", "no-such-program-of-ours", "Redirect console error: 2\r\n", ENOENT},
        {"not executable", notExecutable.string(), "Redirect console error: d\r\n", EACCES},
        {"a folder", dir.Path().string(), "Redirect console error: d\r\n", EACCES},
    };
    for (const auto& c : cases)
    {
        RecordingRedirector redirector;
        errno = 0;
        EXPECT_FALSE(redirector.Open(c.program, {"-t", "job.xml"})) << c.name;
        EXPECT_EQ(errno, c.code) << c.name;
        EXPECT_EQ(redirector.errors, c.text) << c.name;
        QCoreApplication::processEvents();
        EXPECT_EQ(redirector.ends, 0) << c.name;
        EXPECT_FALSE(redirector.IsRunning()) << c.name;
    }
}

TEST_F(Redirector, ClosingOrOpeningAgainEndsTheRunningProgram)
{
    for (const bool reopen : {false, true})
    {
        RecordingRedirector redirector;
        ASSERT_TRUE(redirector.Open(Script("echo $$\nexec sleep 600\n").string(), {}));
        ASSERT_TRUE(RunEventsUntil([&] { return redirector.Output().find('\n') != std::string::npos; }));
        const pid_t child = static_cast<pid_t>(std::stol(redirector.Output()));
        ASSERT_EQ(::kill(child, 0), 0);
        if (reopen)
        {
            ASSERT_TRUE(redirector.Open(Script("exit 0\n").string(), {}));
        }
        else
        {
            redirector.Close();
        }
        // Ended and reaped: no such process any more.
        EXPECT_EQ(::kill(child, 0), -1) << reopen;
        EXPECT_EQ(errno, ESRCH) << reopen;
        EXPECT_EQ(redirector.errors, CRedirector::kStoppedText) << reopen;
        if (reopen)
        {
            ASSERT_TRUE(redirector.WaitForEnd());
        }
        // Only a program that ended on its own ends a run.
        EXPECT_EQ(redirector.ends, reopen ? 1 : 0) << reopen;
    }
}

TEST_F(Redirector, AListenerMayOpenAgainWhenTheProgramHasEnded)
{
    struct Chain : RecordingRedirector
    {
        void OnProgramEnded() override
        {
            RecordingRedirector::OnProgramEnded();
            if (ends == 1)
            {
                EXPECT_TRUE(Open(second, {}));
            }
        }
        std::string second;
    } redirector;
    redirector.second = Script("echo second\n").string();
    ASSERT_TRUE(redirector.Open(Script("echo first\n").string(), {}));
    ASSERT_TRUE(RunEventsUntil([&] { return redirector.ends == 2; }));
    EXPECT_EQ(redirector.Output(), "first\nsecond\n");
    EXPECT_EQ(redirector.errors, "");
}

TEST_F(CartonJob, AJobRunThroughTheRedirectorReplacesEarlierResults)
{
    const struct
    {
        const char* name;
        bool failingStl;
        bool checked;
    } cases[] = {{"both tasks succeed", false, true}, {"the STL task fails", true, false}};
    for (const auto& c : cases)
    {
        SaveJob(c.failingStl);
        WriteAll(ResultsPath(), "<JobResults><Results><TaskResult taskID=\"TID-1\" status=\"SUCCESS\"/>"
                                "<TaskResult taskID=\"TID-2\" status=\"SUCCESS\"/></Results></JobResults>");
        RecordingRedirector redirector;
        ASSERT_TRUE(Jov3DExporter::OpenExporter(redirector, Job())) << redirector.errors;
        ASSERT_TRUE(redirector.WaitForEnd()) << c.name;
        EXPECT_NE(redirector.Output().find("Task TID-2 (Task_DES3_TO_STL): start"), std::string::npos)
            << redirector.Output();
        EXPECT_EQ(Jov3DExporter::CheckResults(Job()), c.checked) << c.name << "\n" << redirector.Output();
    }
}
