#include <Services/ProgramLauncher.h>

#include <TestSupport/MessageRecorder.h>
#include <TestSupport/ScopedTempDir.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>

namespace fs = std::filesystem;

namespace
{
// A stub that writes its niceness and then each argument in brackets, one a line, into the file
// its first argument names (through a rename, so the file appears whole).
const char* const kEchoStub = R"(#!/bin/sh
out="$1"
shift
{
  nice
  for a in "$@"; do printf '[%s]\n' "$a"; done
} > "$out.part"
mv "$out.part" "$out"
)";

class ProgramLauncher : public ::testing::Test
{
protected:
    std::string Script(const std::string& name, const std::string& body)
    {
        const fs::path path = dir.Path() / name;
        fs::create_directories(path.parent_path());
        std::ofstream(path) << body;
        ::chmod(path.c_str(), 0755);
        return path.string();
    }

    static std::string Read(const fs::path& path)
    {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    TestSupport::ScopedTempDir dir;
    TestSupport::MessageRecorder messages;
};

// Blanks and quotes in a path (from a drawing, say) stay inside one argument, and a program path
// with blanks is not split; the child runs at idle priority.
TEST_F(ProgramLauncher, ArgumentsArriveWholeAtIdlePriority)
{
    const std::string stub = Script("folder with blanks/echo \"stub\"", kEchoStub);
    const std::string out = (dir.Path() / "out.txt").string();
    const std::vector<std::string> tricky{"C:\\my files\\a \" -c quit \" b.pdf", "", "-sX=1 2", "'single'"};
    std::vector<std::string> arguments{out};
    arguments.insert(arguments.end(), tricky.begin(), tricky.end());
    const std::string expected = "19\n[C:\\my files\\a \" -c quit \" b.pdf]\n[]\n[-sX=1 2]\n['single']\n";

    LaunchStatus status;
    EXPECT_EQ(LaunchProgramAndWait(stub, arguments, 0, &status), 1);
    EXPECT_TRUE(status.started && status.finished && !status.timedOut);
    EXPECT_EQ(status.exitCode, 0);
    EXPECT_EQ(Read(out), expected);

    // Not waited for: the file appears once the stub has ended.
    fs::remove(out);
    EXPECT_EQ(LaunchProgram(stub, arguments), 1);
    for (int i = 0; i < 400 && !fs::exists(out); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(Read(out), expected);
    EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(ProgramLauncher, MissingProgramsGiveZeroWithTheirMessage)
{
    const std::string missing = (dir.Path() / "no such program").string();
    // A bare name is a path like any other, never searched on PATH.
    for (const std::string& program : {missing, std::string(), std::string("sh")})
    {
        SCOPED_TRACE(program);
        messages.boxes.clear();
        EXPECT_EQ(LaunchProgram(program, {"x"}), 0);
        EXPECT_EQ(LaunchProgramAndWait(program, {"x"}, 1), 0);
        ASSERT_EQ(messages.boxes.size(), 2u);
        for (const MessageBoxRequest& box : messages.boxes)
        {
            EXPECT_EQ(box.text, "The program " + program + " cannot be found.");
            EXPECT_EQ(box.style, MB_OK | MB_ICONSTOP);
        }
    }
}

// What the launcher learns of a child that ran: its exit status, a file that is no program,
// and a child that never ends, stopped at the limit with a message.
TEST_F(ProgramLauncher, WaitsReportHowTheChildEnded)
{
    LaunchStatus status;
    EXPECT_EQ(LaunchProgramAndWait(Script("fails", "#!/bin/sh\nexit 3\n"), {}, 0, &status), 0);
    EXPECT_TRUE(status.finished);
    EXPECT_EQ(status.exitCode, 3);

    const fs::path text = dir.Path() / "text";
    std::ofstream(text) << "not a program";
    EXPECT_EQ(LaunchProgramAndWait(text.string(), {}, 0, &status), 0);
    EXPECT_FALSE(status.started);
    EXPECT_EQ(LaunchProgram(text.string(), {}), 0);
    EXPECT_TRUE(messages.boxes.empty());

    // A child that reads its input sees its end.
    EXPECT_EQ(LaunchProgramAndWait(Script("reads", "#!/bin/sh\ncat > /dev/null\n"), {}, 0, &status), 1);

    EXPECT_EQ(LaunchProgramAndWait(Script("hangs", "#!/bin/sh\nexec sleep 1000\n"), {}, 0, &status, 300), 0);
    EXPECT_TRUE(status.started && status.timedOut && !status.finished);
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_NE(messages.boxes[0].text.find("hangs"), std::string::npos);
}
} // namespace
