#include <ProgramStart/GuardedCall.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <unistd.h>
#include <functional>
#include <stdexcept>
#include <string>

namespace
{
using ProgramStart::GuardedResult;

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
             for (;;)
                 pause();
         },
         GuardedResult::TimedOut},
    };
    for (const GuardedCase& c : cases)
        EXPECT_EQ(ProgramStart::RunGuarded(c.call, 0.2), c.expected) << c.name;
}

TEST(GuardedCall, TheChildsChangesStayInTheChild)
{
    int value = 1;
    ASSERT_EQ(ProgramStart::RunGuarded(
                  [&value] {
                      value = 2;
                      return true;
                  },
                  10),
              GuardedResult::Succeeded);
    EXPECT_EQ(value, 1);
}
} // namespace
