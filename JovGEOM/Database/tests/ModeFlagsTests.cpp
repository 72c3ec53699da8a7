/*
 * Checks the table of mode flags and the current mode kept beside it. Both are program-wide, so
 * the fixture resets the flags before each test, while the current mode carries over.
 */
#include <Database/ModeFlags.h>

#include <gtest/gtest.h>

namespace
{
class ModeFlags : public testing::Test
{
protected:
    void SetUp() override { ResetModeFlags(); }
};

TEST_F(ModeFlags, ResetActivatesOnlyEntryZero)
{
    SetModeFlag(40);
    ResetModeFlags();
    EXPECT_EQ(IsModeFlagClear(0), 0);
    for (int32_t n = 1; n < ModeFlagCount; ++n)
        EXPECT_EQ(IsModeFlagClear(n), 1) << n;
    EXPECT_EQ(GetCurrentMode(), 40) << "reset keeps the current mode";
}

TEST_F(ModeFlags, CurrentModeIsTheLastOneSet)
{
    EXPECT_EQ(SetModeFlag(12), 12);
    EXPECT_EQ(SetModeFlag(30), 30);
    // Clearing does not fall back to the mode set before: 30 stays current although its entry is
    // clear.
    EXPECT_EQ(ClearModeFlag(30), 30);
    EXPECT_EQ(GetCurrentMode(), 30);
    EXPECT_EQ(IsModeFlagClear(12), 0);
    EXPECT_EQ(IsModeFlagClear(30), 1);

    SetModeFlag(12);
    EXPECT_EQ(IsModeFlagClear(12), 0);
    ClearModeFlag(12);
    ClearModeFlag(12);
    EXPECT_EQ(IsModeFlagClear(12), 1);

    EXPECT_EQ(SetModeFlag(254), 254);
    EXPECT_EQ(IsModeFlagClear(254), 0);
}

TEST_F(ModeFlags, IndexesOutsideTheTableAreRefused)
{
    SetModeFlag(7);
    for (int32_t n : {-1, 255, 256, -2147483647 - 1, 2147483647})
    {
        EXPECT_EQ(SetModeFlag(n), InvalidModeFlag) << n;
        EXPECT_EQ(ClearModeFlag(n), InvalidModeFlag) << n;
        // A refused index answers 0, the same as an active entry, so this result alone does not
        // tell them apart.
        EXPECT_EQ(IsModeFlagClear(n), 0) << n;
    }
    EXPECT_EQ(GetCurrentMode(), 7);
    EXPECT_EQ(IsModeFlagClear(7), 0);
    for (int32_t n = 1; n < ModeFlagCount; ++n)
    {
        EXPECT_EQ(IsModeFlagClear(n), n == 7 ? 0 : 1) << n;
    }
}
} // namespace
