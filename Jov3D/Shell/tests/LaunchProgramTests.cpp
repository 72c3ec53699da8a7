#include "ShellTestApp.h"

#include <Jov3DShell/LaunchProgram.h>

#include <QTest>

using namespace Jov3DShellTest;

namespace
{
class LaunchProgramTest : public ShellTest
{
protected:
    // A stub that writes its argument count, its arguments one a line and its scheduling
    // priority to report, complete or not at all.
    std::filesystem::path WriteStub()
    {
        const std::filesystem::path folder = home.Path() / "stub programs" / "with blanks";
        std::filesystem::create_directories(folder);
        const std::filesystem::path stub = folder / "stub tool";
        WriteProgram(stub, "#!/bin/sh\n"
                           "out='" +
                               Report().string() +
                               "'\n"
                               "{ echo \"$#\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; "
                               "ps -o ni= -p $$ | tr -d ' '; } > \"$out.part\"\n"
                               "mv \"$out.part\" \"$out\"\n");
        return stub;
    }
    std::filesystem::path Report() const { return home.Path() / "report.txt"; }

    // The stub runs detached: its report is awaited, not its end.
    std::string AwaitReport() const
    {
        for (int i = 0; i < 600 && !std::filesystem::exists(Report()); ++i)
            QTest::qWait(100);
        return ReadFile(Report());
    }
};
} // namespace

TEST_F(LaunchProgramTest, TheArgumentArrivesAsOneArgumentAtIdlePriority)
{
    const std::string argument = "say \"hi\" $(x) 'q' `id` ; rm -rf nothing";
    ASSERT_TRUE(LaunchProgram(WriteStub().string(), argument));
    EXPECT_EQ(AwaitReport(), "1\n" + argument + "\n19\n");
    EXPECT_TRUE(Shown().empty());
}

TEST_F(LaunchProgramTest, AnEmptyArgumentGivesNone)
{
    ASSERT_TRUE(LaunchProgram(WriteStub().string(), ""));
    EXPECT_EQ(AwaitReport(), "0\n19\n");
}

TEST_F(LaunchProgramTest, AMissingProgramIsNamed)
{
    const std::string missing = (home.Path() / "no such" / "program").string();
    EXPECT_FALSE(LaunchProgram(missing, "x"));
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0], "File " + missing + " could not be found. Please, make sure it is available.");
    // A folder is no program either.
    EXPECT_FALSE(LaunchProgram(home.Path().string(), "x"));
    EXPECT_EQ(Shown().size(), 2u);
}
