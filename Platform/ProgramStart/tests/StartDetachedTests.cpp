#include <ProgramStart/StartDetached.h>

#include <TestSupport/LimitedWrite.h>
#include <TestSupport/ScopedTempDir.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace
{
// A stub in a folder with blanks that reports its arguments one a line, its scheduling priority
// and where its input comes from; the report appears whole or not at all.
class DetachedStub
{
public:
    DetachedStub()
    {
        std::filesystem::create_directories(m_dir.Path() / "stub folder");
        std::ofstream(m_program) << "#!/bin/sh\n"
                                    "out='"
                                 << Report().string()
                                 << "'\n"
                                    "{ echo \"$#\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; "
                                    "ps -o ni= -p $$ | tr -d ' '; readlink /proc/$$/fd/0; } > \"$out.part\"\n"
                                    "mv \"$out.part\" \"$out\"\n";
        std::filesystem::permissions(m_program, std::filesystem::perms::owner_all);
    }
    std::string Program() const { return m_program.string(); }
    std::filesystem::path Report() const { return m_dir.Path() / "report.txt"; }
    // The stub runs detached: its report is awaited, not its end.
    std::string AwaitReport() const
    {
        for (int i = 0; i < 300 && !std::filesystem::exists(Report()); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return TestSupport::FileBytes(Report());
    }
    const std::filesystem::path& Folder() const { return m_dir.Path(); }

private:
    TestSupport::ScopedTempDir m_dir;
    std::filesystem::path m_program = m_dir.Path() / "stub folder" / "stub tool";
};
} // namespace

// Every argument arrives as one, untouched by any shell; the program runs at idle priority.
TEST(StartDetached, ArgumentsArriveUnchangedAtIdlePriority)
{
    const struct
    {
        const char* name;
        std::vector<std::string> arguments;
        bool inputFromNull;
        std::string expected;
    } cases[] = {
        {"none", {}, false, "0\n"},
        {"shell characters",
         {"say \"hi\" $(x) 'q' `id` ; rm -rf nothing"},
         false,
         "1\nsay \"hi\" $(x) 'q' `id` ; rm -rf nothing\n"},
        {"several, one empty", {"a b", "", "*"}, true, "3\na b\n\n*\n"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        DetachedStub stub;
        ASSERT_TRUE(ProgramStart::StartDetached(stub.Program(), c.arguments, {c.inputFromNull}));
        const std::string report = stub.AwaitReport();
        EXPECT_EQ(report.rfind(c.expected + "19\n", 0), 0u) << report;
        if (c.inputFromNull)
        {
            EXPECT_NE(report.find("\n/dev/null\n"), std::string::npos) << report;
        }
    }
}

// What cannot run gives false at once: nothing is left to wait for.
TEST(StartDetached, WhatCannotRunIsRefused)
{
    TestSupport::ScopedTempDir dir;
    const std::filesystem::path plain = dir.Path() / "plain.txt";
    std::ofstream(plain) << "not a program\n";
    const struct
    {
        const char* name;
        std::string program;
    } cases[] = {{"missing", (dir.Path() / "no such program").string()},
                 {"not executable", plain.string()},
                 {"a folder", dir.Path().string()},
                 {"empty path", ""}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(ProgramStart::StartDetached(c.program, {"x"}));
    }
}
