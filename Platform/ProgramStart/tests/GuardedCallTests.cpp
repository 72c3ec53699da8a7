/*
 * Checks RunGuarded and RunGuardedProgram against real child processes, one expected GuardedResult
 * for each way a child can end. The first tests walk tables of cases, whose names label a failed
 * expectation. The last two look at side effects: memory the child changes, and a child that the
 * system reaps before the guard can.
 */
#include <ProgramStart/GuardedCall.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <unistd.h>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
using ProgramStart::GuardedResult;

// Where a block goes so that the compiler cannot leave its allocation out.
char* volatile kept = nullptr;

struct GuardedCase
{
    std::string name;
    std::function<bool()> call;
    GuardedResult expected;
};

TEST(GuardedCall, ReportsHowTheChildEnded)
{
    const GuardedCase cases[] = {
        {"returns true", [] { return true; }, GuardedResult::Succeeded},
        {"returns false", [] { return false; }, GuardedResult::Failed},
        {"throws", []() -> bool { throw std::runtime_error("bad input"); }, GuardedResult::Failed},
        {"crashes", [] { return std::raise(SIGSEGV) == 0; }, GuardedResult::Crashed},
        {"aborts", []() -> bool { std::abort(); }, GuardedResult::Crashed},
        {"never returns",
         []() -> bool {
             // pause returns after a handled signal, so the loop is what keeps this child from
             // ever ending by itself.
             for (;;)
                 pause();
         },
         GuardedResult::TimedOut},
    };
    // Only the case that never returns uses up the 0.2 seconds; the others must end well within
    // them.
    for (const GuardedCase& c : cases)
        EXPECT_EQ(ProgramStart::RunGuarded(c.call, 0.2), c.expected) << c.name;
}

TEST(GuardedCall, AChildPastItsMemoryEndsAsTooLarge)
{
    // 64 MiB, or 67108864 bytes, counted on top of what the child holds when it is forked.
    constexpr std::size_t kLimit = 64u << 20;
    const GuardedCase cases[] = {
        {"one block past the limit",
         [] {
             // A single request of 256 MiB cannot fit in the growth allowed, so the child exits
             // with kTooLargeStatus before call can return.
             const std::unique_ptr<char[]> block(new char[4 * kLimit]);
             kept = block.get();
             return kept != nullptr;
         },
         GuardedResult::TooLarge},
        {"small blocks past the limit",
         [] {
             std::vector<std::unique_ptr<char[]>> blocks;
             // Reaches the limit in small steps: 262144 blocks of 1024 bytes if nothing stopped
             // it. Keeping the blocks in the vector matters, since freed ones would be reused and
             // the total would not grow.
             for (std::size_t held = 0; held < 4 * kLimit; held += 1024)
                 kept = blocks.emplace_back(new char[1024]).get();
             return !blocks.empty();
         },
         GuardedResult::TooLarge},
        {"within the limit",
         [] {
             std::vector<std::unique_ptr<char[]>> blocks;
             // 16384 blocks, 16 MiB in all, which leaves room for the allocator's overhead and the
             // vector's own growth.
             for (std::size_t held = 0; held < kLimit / 4; held += 1024)
                 kept = blocks.emplace_back(new char[1024]).get();
             return !blocks.empty();
         },
         GuardedResult::Succeeded},
    };
    for (const GuardedCase& c : cases)
        EXPECT_EQ(ProgramStart::RunGuarded(c.call, 60, kLimit), c.expected) << c.name;
}

// The helper program form, through Debian's own programs: how each ended, and the input reaching
// its standard input.
TEST(GuardedCall, ReportsHowTheProgramEnded)
{
    // A file of ours left open across exec, which the program must not hold.
    int ends[2] = {-1, -1};
    // pipe sets no close-on-exec flag, so these ends would survive exec if the child did not close
    // everything from descriptor 3 up.
    ASSERT_EQ(pipe(ends), 0);
    // With ends[1] at 4 the shell runs "test ! -e /proc/self/fd/4", which exits 0 only when that
    // descriptor is closed.
    const std::string notHeld = "test ! -e /proc/self/fd/" + std::to_string(ends[1]);
    const struct
    {
        const char* name;
        std::string program;
        std::vector<std::string> arguments;
        std::string input;
        // Also picks the time limit below: 0.2 seconds where a timeout is expected, 60 elsewhere
        // so that a slow machine does not fail the case. The exit 86 case takes no memory; it
        // shows only that kTooLargeStatus is read as TooLarge.
        GuardedResult expected;
    } cases[] = {
        {"exits 0", "/bin/true", {}, "", GuardedResult::Succeeded},
        {"exits 1", "/bin/false", {}, "", GuardedResult::Failed},
        {"killed by a signal", "/bin/sh", {"-c", "kill -KILL $$"}, "", GuardedResult::Crashed},
        {"out of its memory", "/bin/sh", {"-c", "exit 86"}, "", GuardedResult::TooLarge},
        {"never ends", "/bin/sleep", {"30"}, "", GuardedResult::TimedOut},
        {"reads its input", "/bin/sh", {"-c", "test \"$(cat)\" = hello"}, "hello", GuardedResult::Succeeded},
        {"reads other input", "/bin/sh", {"-c", "test \"$(cat)\" = hello"}, "hello there", GuardedResult::Failed},
        {"a large input whole",
         "/bin/sh",
         {"-c", "test \"$(wc -c)\" = 3000000"},
         std::string(3'000'000, 'x'),
         GuardedResult::Succeeded},
        {"its output to /dev/null",
         "/bin/sh",
         {"-c", "test /proc/self/fd/1 -ef /dev/null"},
         "",
         GuardedResult::Succeeded},
        {"none of our files", "/bin/sh", {"-c", notHeld}, "", GuardedResult::Succeeded},
        {"no such program", "/nonexistent/program", {}, "", GuardedResult::NotRun},
        {"not a program", "/etc/passwd", {}, "", GuardedResult::NotRun},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProgramStart::RunGuardedProgram(c.program, c.arguments, c.input,
                                                  c.expected == GuardedResult::TimedOut ? 0.2 : 60),
                  c.expected)
            << c.name;
    close(ends[0]);
    close(ends[1]);
}

TEST(GuardedCall, TheChildsChangesStayInTheChild)
{
    int value = 1;
    ASSERT_EQ(ProgramStart::RunGuarded(
                  [&value] {
                      // Writes to the child's copy of the page, although the reference has the
                      // same address in both processes.
                      value = 2;
                      return true;
                  },
                  10),
              GuardedResult::Succeeded);
    EXPECT_EQ(value, 1);
}
// With SIGCHLD ignored the system reaps the child itself, and every wait for it fails with ECHILD:
// the call still ends, the killed child as timed out.
TEST(GuardedCall, AChildTheSystemReapsStillEndsTheCall)
{
    struct sigaction ignore
    {
    };
    struct sigaction previous
    {
    };
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ASSERT_EQ(sigaction(SIGCHLD, &ignore, &previous), 0);
    // The child still runs at the deadline, so it is killed; the blocking wait then fails with
    // ECHILD, which ends the wait loop, and the result stays TimedOut.
    const GuardedResult result = ProgramStart::RunGuarded(
        []() -> bool {
            for (;;)
                pause();
        },
        0.2);
    // Restored before the check, since the setting belongs to the whole process and would cost
    // later tests their children's exit statuses.
    sigaction(SIGCHLD, &previous, nullptr);
    EXPECT_EQ(result, GuardedResult::TimedOut);
}
} // namespace
