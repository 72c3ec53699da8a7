/*
 * Runs a message box that counts down and answers itself, once up to the timeout and once until
 * the user clicks. DoModal blocks, so each test queues its checks beforehand with a zero timer;
 * they then run inside the modal loop, where the box exists. Time passes by changing now and
 * calling OnTimer.
 */
#include "WidgetTestApp.h"

#include <Jov3DWidgets/DlgTimedMessageBox.h>

#include <QAbstractButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdint>

using namespace Jov3DWidgetsTest;

namespace
{
// The box's ticks are driven by hand on a clock the test sets; nothing waits for real time.
struct TimedBox : testing::Test
{
    void SetUp() override { EnsureApplication(); }
    uint32_t now = 4000000000u; // the 32-bit clock wraps during the box's life
};
} // namespace

TEST_F(TimedBox, ClosesThroughItsDefaultButtonOnceTheTimeIsOver)
{
    CDlgTimedMessageBox box("Sending to clipboard", "\nin the next %lu sec !", "Sending to clipboard...",
                            QMessageBox::Warning, QMessageBox::Ok, QMessageBox::Ok, 999);
    box.SetClock([this] { return now; });
    bool checked = false;
    QTimer::singleShot(0, [&] {
        // The assertion leaves just this lambda, which is why checked is tested after DoModal.
        ASSERT_NE(box.Box(), nullptr);
        EXPECT_EQ(box.Box()->text(), "Sending to clipboard\nin the next 1 sec !");
        EXPECT_EQ(box.Box()->windowTitle(), "Sending to clipboard...");
        EXPECT_TRUE(box.Timer().isActive());
        EXPECT_EQ(box.Timer().interval(), 1000);
        // Leaves 1 ms of the 999, shown as 0 seconds although the full 999 ms were shown as 1.
        now += 998;
        box.OnTimer();
        EXPECT_EQ(box.Box()->text(), "Sending to clipboard\nin the next 0 sec !");
        // The clock wraps to 105033702. Unsigned subtraction of the start still gives 400000998 ms
        // elapsed, well over the limit.
        now += 400000000u; // past the wrap
        box.OnTimer();
        checked = true;
    });
    bool closedByUser = true;
    EXPECT_EQ(box.DoModal(&closedByUser), QMessageBox::Ok);
    EXPECT_TRUE(checked);
    EXPECT_FALSE(closedByUser);
    EXPECT_TRUE(box.TimedOut());
    EXPECT_FALSE(box.Timer().isActive());
    EXPECT_EQ(box.Box(), nullptr);
    box.OnTimer(); // a late tick finds no box
}

TEST_F(TimedBox, CountsTheSecondsDownUntilTheUserAnswers)
{
    CDlgTimedMessageBox box("Closing", " (%lu s)", "Wait", QMessageBox::Question, QMessageBox::Ok | QMessageBox::Cancel,
                            QMessageBox::Ok, 5000);
    box.SetClock([this] { return now; });
    QTimer::singleShot(0, [&] {
        ASSERT_NE(box.Box(), nullptr);
        EXPECT_EQ(box.CurrentText(), "Closing (5 s)");
        struct Step
        {
            uint32_t advance;
            const char* text;
        };
        // The steps add up to 4950 ms, so 50 ms remain: the text already says 0, but the box is
        // still open for the click.
        for (const Step& step : {Step{1000, "Closing (4 s)"}, Step{1000, "Closing (3 s)"}, Step{2950, "Closing (0 s)"}})
        {
            now += step.advance;
            box.OnTimer();
            EXPECT_EQ(box.Box()->text(), step.text);
        }
        // Cancel is not the default button, so this result can only come from the click.
        box.Box()->button(QMessageBox::Cancel)->click();
    });
    bool closedByUser = false;
    EXPECT_EQ(box.DoModal(&closedByUser), QMessageBox::Cancel);
    EXPECT_TRUE(closedByUser);
    EXPECT_FALSE(box.TimedOut());
    EXPECT_FALSE(box.Timer().isActive());
}
