/*
 * Runs the coordinate entry dialog modally and checks its fields, locks, relative mode and
 * keyboard moves, then drives the prompt provider that wraps such dialogs. Each test sets the
 * dialog up first, passes WhenModal a script that acts as the user, and only then starts the modal
 * call, because that call blocks until the script closes the dialog. What the script sees is kept
 * in captured locals and compared after the dialog has closed.
 */
#include <DialogWidgets/ManualEntryDialog.h>
#include <DialogWidgets/QtValuePromptProvider.h>

#include <Input/CSAISIE.h>
#include <Database/ValuePrompts.h>
#include <Services/MessageBox.h>
#include <TestSupport/MessageRecorder.h>

#include "DialogTestSupport.h"

#include <QCheckBox>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Builds the check the provider runs on a typed coordinate. The base is captured by value, so the
// check stays valid after this function returns. The parsed number is dropped, since only
// acceptance matters, and RefuseNotANumber runs only when parsing fails, its result then being the
// answer.
PromptAnswerCheck CoordinateCheck(float base)
{
    return [base](const std::string& text) {
        float value = 0.0f;
        return TryParseCoordinate(text, base, value) || RefuseNotANumber();
    };
}
} // namespace

TEST(CSaisie2DManuelle, RelativeEntryOpensOnTheLetterAndAddsTheBase)
{
    WidgetApplication();
    CSaisie2DManuelle dialog(nullptr);
    dialog.SetTexts(3.0f, 4.0f);
    dialog.SetBase(100.0f, 50.0f);
    // With relative mode on, the field opens on "R" alone and the 3 given to SetTexts is not
    // shown.
    dialog.SetRelative(1);
    std::string openedX;
    int selectionStart = -1;
    WhenModal([&](QWidget* top) {
        auto* x = Control<QLineEdit>(top, "1007");
        openedX = x->text().toStdString();
        selectionStart = x->selectionStart();
        QTest::keyClicks(x, "10"); // replaces the selection after the R
        // A small r marks a relative value too: the base 50 with -5 gives 45 for Y, as 100 with 10
        // gives 110 for X.
        Control<QLineEdit>(top, "1008")->setText("r-5");
        QTest::keyClick(x, Qt::Key_Return);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(openedX, "R");
    EXPECT_EQ(selectionStart, -1); // nothing after the R to select
    EXPECT_EQ(dialog.textX, "R10");
    EXPECT_FLOAT_EQ(dialog.GetX(), 110.0f);
    EXPECT_FLOAT_EQ(dialog.GetY(), 45.0f);
    EXPECT_EQ(dialog.GetRelative(), 1);
}

TEST(CSaisie2DManuelle, ALockedCoordinateShowsOnlyItsField)
{
    WidgetApplication();
    // A single lock leaves just the locked field on show. With both locks or neither, both fields
    // appear.
    const struct
    {
        int32_t lockX, lockY;
        bool xShown, yShown;
    } cases[] = {{1, 0, true, false}, {0, 1, false, true}, {1, 1, true, true}, {0, 0, true, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.lockX) + std::to_string(c.lockY));
        CSaisie2DManuelle dialog(nullptr);
        dialog.SetLocks(c.lockX, c.lockY);
        dialog.SetRelative(0);
        dialog.SetTexts(1.5f, 2.5f);
        bool xShown = false;
        bool yShown = false;
        WhenModal([&](QWidget* top) {
            // isHidden reports the field's own hidden state, whereas isVisible would also depend
            // on whether the parent window is showing.
            xShown = !Control<QLineEdit>(top, "1007")->isHidden();
            yShown = !Control<QLineEdit>(top, "1008")->isHidden();
            Click(top, "1");
        });
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(xShown, c.xShown);
        EXPECT_EQ(yShown, c.yShown);
        // The text comes back with six decimals, 1.5 as "1.500000", even for a field that was
        // hidden.
        EXPECT_EQ(dialog.textX, "1.500000");
        EXPECT_EQ(dialog.GetLockX(), c.lockX);
        EXPECT_EQ(dialog.GetLockY(), c.lockY);
    }
}

TEST(CSaisie2DManuelle, TabAndArrowsMoveBetweenTheFieldsAndRelativeClearsThem)
{
    WidgetApplication();
    CSaisie2DManuelle dialog(nullptr);
    dialog.SetRelative(0);
    dialog.SetTexts(1.0f, 2.0f);
    std::vector<std::string> focus;
    std::string afterToggle;
    WhenModal([&](QWidget* top) {
        auto* x = Control<QLineEdit>(top, "1007");
        auto* y = Control<QLineEdit>(top, "1008");
        // The window's focus field (the offscreen window may not be active).
        auto focused = [&] { focus.push_back(top->focusWidget() == x ? "X" : top->focusWidget() == y ? "Y" : "-"); };
        focused();
        QTest::keyClick(x, Qt::Key_Tab);
        focused();
        QTest::keyClick(y, Qt::Key_Tab); // Tab from Y changes nothing
        focused();
        QTest::keyClick(y, Qt::Key_Backtab);
        focused();
        QTest::keyClick(x, Qt::Key_Down);
        focused();
        QTest::keyClick(y, Qt::Key_Up);
        focused();
        // Relative mode was off, so this click turns it on and both texts, 1 and 2, give way to a
        // bare "R".
        Control<QCheckBox>(top, "1250")->click();
        afterToggle = x->text().toStdString() + "," + y->text().toStdString();
        QTest::keyClick(x, Qt::Key_Escape);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // One entry per focused() call: at opening, Tab from X, Tab from Y, Backtab from Y, Down from
    // X, Up from Y.
    EXPECT_EQ(focus, (std::vector<std::string>{"X", "Y", "Y", "X", "Y", "X"}));
    EXPECT_EQ(afterToggle, "R,R");
}

TEST(QtValuePromptProvider, AskCoordinatesRefusesUnreadableTextAndKeepsTheDialogOpen)
{
    WidgetApplication();
    // Answers the refusal message with IDOK and counts it, so the test does not wait for a user.
    TestSupport::MessageRecorder boxes{IDOK};
    QtValuePromptProvider provider;
    CoordinateEntry entry{"1.000000", "2.000000", 0, 0, 0};
    bool openAfterRefusal = false;
    WhenModal([&](QWidget* top) {
        Control<QLineEdit>(top, "1007")->setText("abc");
        Click(top, "1");
        openAfterRefusal = top->isVisible();
        // An expression passes the check, and the entry receives it as typed, "2*25" and not 50.
        Control<QLineEdit>(top, "1007")->setText("2*25");
        Control<QCheckBox>(top, "1051")->setChecked(true);
        Click(top, "1");
    });
    ASSERT_TRUE(provider.AskCoordinates(nullptr, entry, CoordinateCheck(0.0f), CoordinateCheck(0.0f)));
    EXPECT_TRUE(openAfterRefusal);
    EXPECT_EQ(boxes.Count(), 1);
    EXPECT_EQ(entry.textX, "2*25");
    EXPECT_EQ(entry.lockX, 1);
    EXPECT_EQ(entry.relative, 0);
}

TEST(QtValuePromptProvider, AskConfirmAnswersWithTheConfirmationDialog)
{
    WidgetApplication();
    QtValuePromptProvider provider;
    QPoint at;
    WhenModal([&](QWidget* top) {
        at = top->pos();
        Click(top, "7");
    });
    // The dialog opens 16 pixels right of and below the given point: 40 + 16 = 56 and 60 + 16 =
    // 76. Button "7" carries the value of IDNO, which becomes the answer. The position is read
    // inside the script, while the dialog is still open.
    EXPECT_EQ(provider.AskConfirm(nullptr, 40, 60), IDNO);
    EXPECT_EQ(at, QPoint(56, 76));
}
