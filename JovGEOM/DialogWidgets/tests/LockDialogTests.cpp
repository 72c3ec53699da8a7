// The lock dialog driven through its boxes.
#include <DialogWidgets/LockDialog.h>

#include "DialogTestSupport.h"

#include <Services/MessageBox.h>

#include <QCheckBox>

#include <gtest/gtest.h>

#include <string>

namespace
{
// The boxes by lock bit (0x01 first), then the no-lock box: "0" off, "1" on, "2" mixed.
const char* const kBoxes[9] = {"1263", "1264", "1136", "1266", "1267", "1268", "1269", "1270", "1271"};

// Gives the whole dialog as nine characters in kBoxes order, so one string compare checks the lock
// boxes and the no-lock box together. It needs the dialog's widgets alive, so the tests call it
// from inside the modal script.
std::string Shown(QWidget* dialog)
{
    std::string shown;
    for (const char* id : kBoxes)
    {
        const Qt::CheckState state = Control<QCheckBox>(dialog, id)->checkState();
        shown += state == Qt::Checked ? '1' : state == Qt::PartiallyChecked ? '2' : '0';
    }
    return shown;
}

class LockDialog : public ::testing::Test
{
protected:
    LockDialog() { WidgetApplication(); }
};
} // namespace

TEST_F(LockDialog, OpensOnTheLocksAndLeavesAMixedLockMixed)
{
    struct Case
    {
        std::array<int32_t, 8> states;
        const char* shown;
    };
    // The digits of states and of the shown string agree: 2 in states[0] shows as a leading '2', a
    // mixed box. The ninth character is '1' only in the row where all eight states are 0.
    const Case cases[] = {
        {{0, 0, 0, 0, 0, 0, 0, 0}, "000000001"},
        {{2, 1, 0, 0, 0, 0, 0, 0}, "210000000"},
        {{0, 0, 1, 1, 0, 0, 0, 2}, "001100020"},
    };
    for (const Case& c : cases)
    {
        CVerEnt dialog(nullptr);
        dialog.boxes.states = c.states;
        std::string shown;
        // The script is handed over before DoModal, which returns only once the dialog has closed.
        // Clicking "1" is what ends it with IDOK.
        WhenModal([&](QWidget* top) {
            shown = Shown(top);
            Click(top, "1");
        });
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(dialog.boxes.states, c.states);
    }
}

TEST_F(LockDialog, TheNoLockBoxAndTheLockBoxesClearEachOther)
{
    CVerEnt dialog(nullptr);
    dialog.boxes.states = {2, 0, 0, 0, 1, 0, 0, 0};
    std::string noLockTicked, lockTicked;
    WhenModal([&](QWidget* top) {
        // Opens as "200010000". Ticking 1271 clears the mixed box as well as the ticked one;
        // ticking 1269, the seventh box, then clears 1271.
        Control<QCheckBox>(top, "1271")->click();
        noLockTicked = Shown(top);
        Control<QCheckBox>(top, "1269")->click();
        lockTicked = Shown(top);
        Click(top, "1");
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(noLockTicked, "000000001");
    EXPECT_EQ(lockTicked, "000000100");
    EXPECT_EQ(dialog.boxes.states, (std::array<int32_t, 8>{0, 0, 0, 0, 0, 0, 1, 0}));
    EXPECT_EQ(dialog.boxes.clearAll, 0);
}
