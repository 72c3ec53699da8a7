/*
 * Exercises the status bar in two setups. TestFrame puts it in a main window and drives it through
 * the global status functions, which reach a bar after SetStatusBarTarget has installed it.
 * History calls the bar directly and checks the message list, its current entry and the three
 * buttons that walk it. That target is shared by the whole process, so TestFrame clears it again
 * when a test ends.
 */
#include <ShellWidgets/CEnhStatusBar.h>

#include <Services/LanguageLibrary.h>
#include <Services/StatusMessage.h>

#include "WidgetApplication.h"

#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// A main frame as the program builds it: eight panes, the progress control over pane 1, the
// bar installed for the status functions.
class TestFrame : public ::testing::Test
{
protected:
    TestFrame()
    {
        bar = new CEnhStatusBar(&frame);
        frame.setStatusBar(bar);
        // The second argument is the pane for the progress control and the third the pane for the
        // buttons; -1 stands for a control that was not asked for.
        EXPECT_TRUE(bar->Create(CEnhStatusBar::kProgress, 1, -1));
        bar->SetIndicators(8);
        // Widths of panes 1 to 7, hence the index pane - 1. Pane 0 gets none and takes what these
        // 360 pixels leave of the frame.
        const int widths[] = {150, 40, 40, 40, 50, 20, 20};
        for (int pane = 1; pane <= 7; ++pane)
            bar->SetPaneWidth(pane, widths[pane - 1]);
        frame.resize(900, 400);
        frame.show();
        // Lets the pending show and layout events run, because the tests read visibility and pane
        // geometry.
        QApplication::processEvents();
        // Not installed yet: the bar hears nothing.
        ShowStatusMessage("before the frame");
        ShowStatusProgress(0, 10);
        EXPECT_EQ(bar->GetPaneText(0), "");
        EXPECT_FALSE(bar->GetProgressControl()->isVisible());
        SetStatusBarTarget(bar);
    }
    // Runs before the members are destroyed, so the status functions lose their target while the
    // bar still exists.
    ~TestFrame() override { SetStatusBarTarget(nullptr); }

    // Declared before the frame because members are built in this order and Qt needs an
    // application object before the first widget.
    QApplication& application = WidgetApplication();
    QMainWindow frame;
    CEnhStatusBar* bar = nullptr; // owned by the frame
};
} // namespace

TEST_F(TestFrame, TheStatusFunctionsFillThePanes)
{
    ShowStatusMessage("Entrez le premier point");
    ShowStatusPaneMessage(1, "Pt");
    // The ampersand must come back unchanged, neither dropped nor doubled as label shortcut
    // handling might do.
    ShowStatusPaneMessage(2, "X&Y");
    ShowStatusPaneResource(5, 292);
    // Valid panes are 0 to 7. The numbers on both sides of that range must be ignored without
    // touching another pane.
    ShowStatusPaneMessage(8, "no such pane");
    ShowStatusPaneMessage(-1, "nor this one");
    const std::vector<std::string> expected = {"Entrez le premier point",     "Pt", "X&Y", "", "",
                                               LanguageLibrary::GetText(292), "",   ""};
    // Fatal on purpose: the loops below index eight panes and eight expected texts.
    ASSERT_EQ(bar->GetPaneCount(), 8);
    for (int pane = 0; pane < 8; ++pane)
        EXPECT_EQ(bar->GetPaneText(pane), expected[static_cast<std::size_t>(pane)]) << pane;
    EXPECT_EQ(bar->GetItemRect(1).width(), 150);
    EXPECT_GT(bar->GetItemRect(0).width(), 150); // the rest of the width
    for (int pane = 1; pane < 8; ++pane)
        EXPECT_LT(bar->GetItemRect(pane - 1).x(), bar->GetItemRect(pane).x()) << pane;
    // A passing prompt of the frame covers pane 0 only.
    const auto visiblePanes = [this] {
        int visible = 0;
        for (const QLabel* pane : bar->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            visible += pane->isVisible() ? 1 : 0;
        return visible;
    };
    // Qt hides the ordinary widgets of a status bar during a temporary message and leaves the
    // permanent ones, so the count drops from 8 to 7 until the message is cleared.
    bar->showMessage("Ouvre un dessin");
    EXPECT_EQ(visiblePanes(), 7);
    bar->clearMessage();
    EXPECT_EQ(visiblePanes(), 8);
}

TEST_F(TestFrame, TheProgressControlCoversPaneOneWhileShown)
{
    QProgressBar* progress = bar->GetProgressControl();
    ASSERT_NE(progress, nullptr);
    EXPECT_FALSE(progress->isVisible());
    struct Step
    {
        int position;
        int range;
        bool visible;
        int value;
        int maximum;
    };
    // The steps run in order on one control, so every row starts from the state the row before
    // left. A negative position hides the control and leaves its value and maximum alone, even
    // with a range of 100 beside it. A range of 0 or -1 keeps the earlier maximum of 70000.
    const Step steps[] = {
        {0, 70000, true, 0, 70000}, // more than 16 bits
        {5, -1, true, 5, 70000},    // advances, keeps the range
        {-1, 100, false, 5, 70000}, // only hides
        {3, 0, true, 3, 70000},     {-1, -1, false, 3, 70000},
    };
    for (const Step& s : steps)
    {
        ShowStatusProgress(s.position, s.range);
        EXPECT_EQ(progress->isVisible(), s.visible) << s.position << "," << s.range;
        EXPECT_EQ(progress->value(), s.value) << s.position << "," << s.range;
        EXPECT_EQ(progress->maximum(), s.maximum) << s.position << "," << s.range;
    }
    // The last step left the control hidden, so it is shown again before its place is compared
    // with pane 1.
    ShowStatusProgress(0, 10);
    QApplication::processEvents();
    EXPECT_EQ(progress->geometry(), bar->GetItemRect(1));
}

TEST(CEnhStatusBar, WithoutTheProgressFeatureProgressDoesNothing)
{
    WidgetApplication();
    CEnhStatusBar bar;
    ASSERT_TRUE(bar.Create(0));
    bar.SetIndicators(2);
    bar.SetProgress(0, 10);
    EXPECT_EQ(bar.GetProgressControl(), nullptr);
    // Nor does the history show anything without its buttons.
    bar.SetPaneText("kept", 0);
    // The same arguments make a message current in a bar that has the buttons; here pane 0 must
    // keep its text.
    bar.AddMessage("first", true, true);
    EXPECT_FALSE(bar.ShowCurrentMessage(false));
    EXPECT_EQ(bar.GetPaneText(0), "kept");
}

namespace
{
// Records the messages reported by the action button, so a test can tell both which message was
// reported and how often. The pointers are borrowed and not freed here.
class HistoryBar : public CEnhStatusBar
{
public:
    void OnMessageAction(CStatusBarMessage* message) override { actions.push_back(message); }
    std::vector<CStatusBarMessage*> actions;
};

// A bar with the history and its three buttons in pane 1.
class History : public ::testing::Test
{
protected:
    History()
    {
        EXPECT_TRUE(bar.Create(CEnhStatusBar::kNavigationButtons | CEnhStatusBar::kActionButton, -1, 1));
        bar.SetIndicators(2);
        bar.SetPaneWidth(1, 100);
        bar.resize(400, 22);
        bar.show();
        QApplication::processEvents();
    }

    // Pane 0 and the enabled buttons: previous, next, action.
    std::string Shown() const
    {
        // A dash stands for a disabled button: "two PNA" is the text "two" with all three enabled,
        // "one --A" has only the action button enabled. The button pointers are used unchecked, so
        // this needs a bar created with both button features.
        return bar.GetPaneText(0) + " " + (bar.GetPreviousButton()->isEnabled() ? "P" : "-") +
               (bar.GetNextButton()->isEnabled() ? "N" : "-") + (bar.GetActionButton()->isEnabled() ? "A" : "-");
    }

    QApplication& application = WidgetApplication();
    HistoryBar bar;
};
} // namespace

TEST_F(History, ButtonsSitAtTheRightEndOfTheirPane)
{
    const QRect pane = bar.GetItemRect(1);
    // The last pixel column of the pane. Counting back from it, the 14 pixel wide buttons with
    // gaps of 2 start at right - 14, right - 30 and right - 46.
    const int right = pane.x() + pane.width() - 1;
    // Centres the 13 pixel high buttons, rounding down: a pane 22 high leaves 9 pixels, of which 4
    // go above.
    const int top = pane.top() + (pane.height() - 13) / 2;
    EXPECT_EQ(bar.GetActionButton()->geometry(), QRect(right - 14, top, 14, 13));
    EXPECT_EQ(bar.GetNextButton()->geometry(), QRect(right - 14 - 2 - 14, top, 14, 13));
    EXPECT_EQ(bar.GetPreviousButton()->geometry(), QRect(right - 2 * (14 + 2) - 14, top, 14, 13));
}

TEST_F(History, WalksItsMessagesAndStopsPastEitherEnd)
{
    EXPECT_TRUE(bar.ShowCurrentMessage(false));
    EXPECT_EQ(Shown(), "Ready ---");
    bar.AddMessage("one", true, false);
    EXPECT_EQ(Shown(), "one --A"); // the first becomes current
    // With false as the last argument the message joins the list behind the current one, and just
    // the next button changes. With true, as for "three" below, it becomes current at once.
    bar.AddMessage("two", true, false);
    EXPECT_EQ(Shown(), "one -NA");
    bar.AddMessage("three", true, true);
    EXPECT_EQ(Shown(), "three P-A");
    bar.GetPreviousButton()->click();
    EXPECT_EQ(Shown(), "two PNA");
    bar.GetActionButton()->click();
    ASSERT_EQ(bar.actions.size(), 1u);
    EXPECT_EQ(bar.actions[0]->GetText(), "two");
    // The first call goes back to "one". The second steps off the start, which brings back the
    // idle text and leaves no message current.
    bar.ShowPreviousMessage();
    bar.ShowPreviousMessage();
    EXPECT_EQ(Shown(), "Ready ---");
    EXPECT_FALSE(bar.HasCurrentMessage());
    bar.GetActionButton()->click(); // disabled, and nothing current
    EXPECT_EQ(bar.actions.size(), 1u);
    bar.ShowNextMessage(); // stays without a current message
    EXPECT_FALSE(bar.HasCurrentMessage());

    bar.AddMessage("four", false, true);
    bar.ShowNextMessage();
    EXPECT_EQ(Shown(), "Ready ---");
    bar.AddMessage("five", true, true);
    // Passing true shows the idle text although "five" was just added, and the call still reports
    // success.
    EXPECT_TRUE(bar.ShowCurrentMessage(true));
    EXPECT_EQ(Shown(), "Ready ---");
    bar.RemoveAllMessages(true);
    EXPECT_EQ(Shown(), "Ready ---");
    EXPECT_FALSE(bar.HasCurrentMessage());
}

TEST_F(History, RemovingTheCurrentMessageMakesTheFirstCurrent)
{
    auto* first = new CStatusBarMessage("first");
    auto* second = new CStatusBarMessage("second");
    bar.AddMessageObject(first, false, false);
    bar.AddMessageObject(second, true, true);
    ASSERT_EQ(bar.GetCurrentMessage(), second);

    // RemoveMessage takes the object out of the list without deleting it, so the caller has to own
    // it from here. It also has to outlive the second removal below.
    std::unique_ptr<CStatusBarMessage> taken(second);
    EXPECT_TRUE(bar.RemoveMessage(second, true));
    EXPECT_EQ(bar.GetCurrentMessage(), first);
    EXPECT_EQ(Shown(), "first --A");

    // Never added and on the stack: removing it must return true, change nothing and not delete
    // it.
    CStatusBarMessage stranger("stranger");
    EXPECT_TRUE(bar.RemoveMessage(&stranger, true));
    EXPECT_EQ(bar.GetCurrentMessage(), first);
    EXPECT_TRUE(bar.RemoveMessage(second, true)); // already out
    EXPECT_EQ(Shown(), "first --A");

    std::unique_ptr<CStatusBarMessage> last(first);
    EXPECT_TRUE(bar.RemoveMessage(first, true));
    EXPECT_EQ(Shown(), "Ready ---");
}

TEST_F(History, CreatingAgainDropsTheHistoryAndTheControls)
{
    bar.AddMessage("old", true, true);
    // The second Create asks for progress alone, so the button getters return null afterwards.
    // Shown() must not be called from here on, since it dereferences them.
    ASSERT_TRUE(bar.Create(CEnhStatusBar::kProgress, 0, -1));
    EXPECT_FALSE(bar.HasCurrentMessage());
    EXPECT_EQ(bar.GetPreviousButton(), nullptr);
    EXPECT_EQ(bar.GetActionButton(), nullptr);
    ASSERT_NE(bar.GetProgressControl(), nullptr);
    EXPECT_FALSE(bar.GetProgressControl()->isVisible());
}
