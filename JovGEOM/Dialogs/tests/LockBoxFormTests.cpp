// The lock dialog's rules: the no-lock box against the eight lock boxes.
#include <Dialogs/LockBoxForm.h>

#include <gtest/gtest.h>

TEST(LockBoxFormTest, TheNoLockBoxStandsForEveryLockClear)
{
    struct Case
    {
        std::array<int32_t, 8> states;
        int32_t clearAll;
    };
    const Case cases[] = {
        {{0, 0, 0, 0, 0, 0, 0, 0}, 1},
        {{2, 0, 0, 0, 0, 0, 0, 0}, 0},
        {{0, 0, 0, 0, 0, 0, 0, 1}, 0},
    };
    for (const Case& c : cases)
    {
        LockBoxes boxes;
        boxes.states = c.states;
        boxes.clearAll = 1 - c.clearAll;
        LockBoxForm::Open(boxes);
        EXPECT_EQ(boxes.clearAll, c.clearAll);
    }
}

TEST(LockBoxFormTest, ClicksKeepTheNoLockBoxAndTheLocksApart)
{
    LockBoxes boxes;
    boxes.states = {2, 1, 0, 0, 0, 0, 2, 0};
    boxes.clearAll = 1;
    LockBoxForm::ClickClearAll(boxes);
    EXPECT_EQ(boxes.states, (std::array<int32_t, 8>{}));

    // A lock turned off leaves the no-lock box; on or mixed, it clears it.
    LockBoxForm::ClickLock(boxes, 6);
    EXPECT_EQ(boxes.clearAll, 1);
    for (int32_t state : {1, 2})
    {
        boxes.clearAll = 1;
        boxes.states[6] = state;
        LockBoxForm::ClickLock(boxes, 6);
        EXPECT_EQ(boxes.clearAll, 0) << state;
    }
    // The no-lock box turned off clears nothing.
    LockBoxForm::ClickClearAll(boxes);
    EXPECT_EQ(boxes.states[6], 2);
}
