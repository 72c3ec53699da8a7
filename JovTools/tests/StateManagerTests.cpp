/*
 * Drives a state manager through its event calls and checks which state receives them, which calls
 * it makes and what the listeners hear. The recording states append to a log owned by the test
 * manager, so a whole exchange, destruction included, can be compared as one sequence. States are
 * created with new and handed to ChangeState; the tests never delete them, and the "destroyed"
 * entries show when the manager does. Because the states refer to that log up to their destructor,
 * the manager has to let go of its state before its own members vanish.
 */
#include <JovTools/JovState.h>
#include <JovTools/JovStateManager.h>
#include <JovTools/JovStateManagerListener.h>

#include <JovFactory/JovFactoryBase.h>
#include <JovFactory/JovSegment.h>
#include <JovFactory/JovFilter.h>

#include <JovBasics/JovContactPoint.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace
{
using JovTools::JovState;
using JovTools::JovStateManager;

// Writes every call a state receives as "<id>:<call>", so a table compares whole sequences.
class RecordingState : public JovState
{
public:
    // The log is held by reference and written to even from the destructor, so it must outlive the
    // state.
    RecordingState(int id, std::vector<std::string>& log) : JovState(id), log(log) {}
    ~RecordingState() override { log.push_back(Tag("destroyed")); }

    void Initialize(JovStateManager*) override
    {
        // Logged before the throw, so a failing start still leaves its entry.
        log.push_back(Tag("Initialize"));
        if (throwOnInitialize)
            throw std::runtime_error("cannot start");
    }
    void OnMouseMove(JovStateManager* m, unsigned int f, unsigned int x, unsigned int y) override
    {
        log.push_back(Tag("OnMouseMove(" + std::to_string(x) + "," + std::to_string(y) + ")"));
        JovState::OnMouseMove(m, f, x, y);
    }
    void OnKeyDown(JovStateManager* m, unsigned int key, unsigned int r, unsigned int f) override
    {
        log.push_back(Tag("OnKeyDown(" + std::to_string(key) + ")"));
        JovState::OnKeyDown(m, key, r, f);
    }
    void OnKeyUp(JovStateManager*, unsigned int key, unsigned int, unsigned int) override
    {
        log.push_back(Tag("OnKeyUp(" + std::to_string(key) + ")"));
    }
    void OnNoPick(JovStateManager*, unsigned int x, unsigned int y) override
    {
        log.push_back(Tag("OnNoPick(" + std::to_string(x) + "," + std::to_string(y) + ")"));
    }
    void TryAndPick(JovStateManager*, unsigned int& x, unsigned int& y) override
    {
        log.push_back(Tag("TryAndPick"));
        // The coordinates are references, so the shift reaches the caller: with snap 2, a click at
        // (10, 20) comes back as (12, 22).
        x += snap;
        y += snap;
    }
    void TryAndHighlight(JovStateManager*, unsigned int&, unsigned int&) override
    {
        log.push_back(Tag("TryAndHighlight"));
    }
    void TryAndPickHybrid(JovStateManager* m, unsigned int& x, unsigned int& y) override
    {
        log.push_back(Tag("TryAndPickHybrid"));
        // A pick that installs another state from inside the handler.
        if (replacement != nullptr)
            ChangeState(m, replacement);
        // Reads a member after ChangeState may have replaced this state, which is valid only while
        // the manager keeps the old state alive until the handler has returned.
        x += snap;
        y += snap;
    }
    // The id in front shows which state supplied the text; "4:" is state 4 with an empty message.
    std::string GetStatusText() const override { return std::to_string(GetStateID()) + ":" + _statusMessage; }

    unsigned int LeftX() const { return _leftX; }
    unsigned int LeftY() const { return _leftY; }
    unsigned int RightX() const { return _rightX; }
    unsigned int CursorX() const { return _cursorX; }
    unsigned int CursorY() const { return _cursorY; }
    using JovState::ChangeState;

    std::vector<std::string>& log;
    bool throwOnInitialize = false;
    unsigned int snap = 0;
    // Handed to ChangeState by the hybrid pick handler; null leaves the current state in place.
    JovState* replacement = nullptr;

private:
    std::string Tag(const std::string& call) const { return std::to_string(GetStateID()) + ":" + call; }
};

class TestManager : public JovStateManager
{
public:
    // Members are destroyed after this body and the base class after them. The state has to go
    // here, since its destructor still writes to the log.
    ~TestManager() override { ClearState(); }
    void RefreshView() override { ++refreshes; }
    // Id 1 is kept for this state, so "1:" entries in a log mean that the manager fell back on its
    // default.
    JovState* CreateDefaultState() override { return new RecordingState(1, log); }
    RecordingState* Current() const { return dynamic_cast<RecordingState*>(GetCurrentState()); }

    std::vector<std::string> log;
    int refreshes = 0;
};

class TextListener : public JovTools::JovStateManagerListener
{
public:
    void UpdateStatusText(const std::string& text) override { texts.push_back(text); }
    std::vector<std::string> texts;
};

TEST(StateManager, EscapeDefersTheQuitUntilTheNextEventWhichGoesToTheDefaultState)
{
    TestManager manager;
    manager.ChangeState(new RecordingState(7, manager.log));
    // Escape only raises the flag. State 7 stays current, so its own handler can finish.
    manager.OnKeyDown(JovState::KEY_ESCAPE, 1, 0);
    EXPECT_TRUE(manager.QuitRequired());
    EXPECT_EQ(manager.GetCurrentStateID(), 7);

    // The pending quit is carried out first, then the move is delivered, so state 7 never sees it.
    manager.OnMouseMove(0, 5, 6);
    EXPECT_FALSE(manager.QuitRequired());
    EXPECT_EQ(manager.GetCurrentStateID(), 1);
    const std::vector<std::string> expected = {"7:Initialize", "7:OnKeyDown(27)", "7:destroyed", "1:Initialize",
                                               "1:OnMouseMove(5,6)"};
    EXPECT_EQ(manager.log, expected);
}

TEST(StateManager, OtherKeysDoNotQuitAndKeyUpReachesTheState)
{
    TestManager manager;
    manager.ChangeState(new RecordingState(7, manager.log));
    manager.OnKeyDown('A', 1, 0);
    // Only the press of Escape asks to quit; its release is passed on like that of another key.
    manager.OnKeyUp(JovState::KEY_ESCAPE, 1, 0);
    EXPECT_FALSE(manager.QuitRequired());
    EXPECT_EQ(manager.log.back(), "7:OnKeyUp(27)");
}

TEST(StateManager, EventsWithoutStateAreDropped)
{
    TestManager manager;
    TextListener a, b;
    manager.AddListener(&a);
    manager.AddListener(&b);
    // Without a state and without a pending quit no default state is created: the id is still 0 at
    // the end.
    manager.OnMouseMove(0, 1, 1);
    EXPECT_FALSE(manager.OnMouseWheel(0, 120, 1, 1));
    manager.NotifyListeners();
    EXPECT_TRUE(a.texts.empty());
    EXPECT_TRUE(b.texts.empty());
    EXPECT_EQ(manager.GetCurrentStateID(), 0);
}

// Picking switches, plane tracking -> what a double click at (10, 20) calls; every row records
// the (possibly moved) position and notifies once.
TEST(StateManager, DoubleClickDispatchTable)
{
    struct Row
    {
        bool picking, hybrid, plane;
        // Empty when no callback is expected.
        std::string call;
    };
    const std::vector<Row> rows = {
        {false, false, false, ""},
        {false, false, true, "9:OnNoPick(10,20)"},
        {true, false, false, "9:TryAndPick"},
        {true, true, false, "9:TryAndPickHybrid"},
        {true, false, true, "9:TryAndPick"},
        {false, true, false, ""},
    };
    for (const Row& row : rows)
    {
        TestManager manager;
        TextListener listener;
        manager.AddListener(&listener);
        // The manager owns the state, but the pointer stays usable until the manager is destroyed
        // at the end of the iteration.
        auto* state = new RecordingState(9, manager.log);
        state->snap = 2;
        if (row.picking)
            state->StartPicking(true, false);
        state->SetHybridPicking(row.hybrid);
        if (row.plane)
            state->StartPlaneIntersectionTracking(Point_3(0, 0, 0), Vector_3(0, 0, 1));
        manager.ChangeState(state);
        // Drops the "9:Initialize" entry, so that only the double click is compared.
        manager.log.clear();
        manager.OnLButtonDblClk(0, 10, 20);
        const std::vector<std::string> expected =
            row.call.empty() ? std::vector<std::string>{} : std::vector<std::string>{row.call};
        EXPECT_EQ(manager.log, expected) << row.picking << row.hybrid << row.plane;
        // Only the picking callbacks get the position by reference. OnNoPick takes copies, so the
        // plane-only row keeps (10, 20), while a picking row records (12, 22).
        const unsigned int moved = row.picking ? 2 : 0;
        EXPECT_EQ(state->LeftX(), 10 + moved);
        EXPECT_EQ(state->LeftY(), 20 + moved);
        EXPECT_EQ(state->CursorX(), 10 + moved);
        // One notification is due even in the rows where no callback runs.
        EXPECT_EQ(listener.texts.size(), 1u);
    }
}

TEST(StateManager, AStateReplacedFromItsOwnHandlerLivesUntilTheDispatchReturns)
{
    TestManager manager;
    TextListener listener;
    manager.AddListener(&listener);
    auto* picker = new RecordingState(9, manager.log);
    picker->StartPicking(true, true);
    picker->SetHybridPicking(true);
    picker->replacement = new RecordingState(4, manager.log);
    manager.ChangeState(picker);
    manager.log.clear();

    // The base handler goes on writing the picker's fields after the change (ASan watches).
    manager.OnLButtonDblClk(0, 3, 4);
    // The new state is initialized while the old one still exists, and the old one goes last,
    // after its handler has returned.
    const std::vector<std::string> expected = {"9:TryAndPickHybrid", "4:Initialize", "9:destroyed"};
    EXPECT_EQ(manager.log, expected);
    EXPECT_EQ(manager.GetCurrentStateID(), 4);
    // The listeners hear the new state.
    ASSERT_EQ(listener.texts.size(), 1u);
    EXPECT_EQ(listener.texts[0], "4:");
}

TEST(StateManager, ButtonsRecordAndReleaseTheirPressPoints)
{
    TestManager manager;
    auto* state = new RecordingState(2, manager.log);
    manager.ChangeState(state);
    manager.OnLButtonDown(0, 11, 12);
    EXPECT_EQ(state->LeftX(), 11u);
    manager.OnMouseMove(0, 30, 31);
    manager.OnLButtonUp(0, 30, 31);
    // Releasing the button resets the press point to zero, while the cursor keeps the last move.
    EXPECT_EQ(state->LeftX(), 0u);
    EXPECT_EQ(state->LeftY(), 0u);
    EXPECT_EQ(state->CursorX(), 30u);
    EXPECT_EQ(state->CursorY(), 31u);
    manager.OnRButtonDown(0, 40, 41);
    EXPECT_EQ(state->RightX(), 40u);
    EXPECT_EQ(state->CursorX(), 40u);
    manager.OnRButtonUp(0, 42, 43);
    EXPECT_EQ(state->RightX(), 0u);
    // The release at (42, 43) does not move the cursor, which stays at the press point.
    EXPECT_EQ(state->CursorX(), 40u);
    EXPECT_TRUE(manager.OnMouseWheel(0, -120, 1, 1));
}

TEST(StateManager, StatusListenersSeeTheNewTextOnceAndClearingIsSilent)
{
    TestManager manager;
    TextListener listener;
    manager.AddListener(&listener);
    // A second registration of the same listener must not count; otherwise the first message would
    // arrive twice.
    manager.AddListener(&listener);
    auto* state = new RecordingState(3, manager.log);
    manager.ChangeState(state);
    state->SetStatusMessage(&manager, "Pick a face");
    // Setting an equal text again notifies nobody.
    state->SetStatusMessage(&manager, "Pick a face");
    ASSERT_EQ(listener.texts.size(), 1u);
    EXPECT_EQ(listener.texts[0], "3:Pick a face");
    // Same length and only the last letter differs, so the comparison has to cover the whole text.
    state->SetStatusMessage(&manager, "Pick a facf");
    EXPECT_EQ(listener.texts.back(), "3:Pick a facf");
    state->ClearStatusMessage();
    // Still two texts: clearing empties the message without telling the listeners.
    EXPECT_EQ(listener.texts.size(), 2u);
    EXPECT_EQ(state->GetStatusText(), "3:");

    // One removal is enough although the listener was added twice.
    manager.RemoveListener(&listener);
    state->SetStatusMessage(&manager, "gone");
    EXPECT_EQ(listener.texts.size(), 2u);
}

TEST(StateManager, InitializeFailuresAreDroppedAndTheStateStays)
{
    TestManager manager;
    auto* state = new RecordingState(5, manager.log);
    state->throwOnInitialize = true;
    // Raised beforehand to show that ChangeState resets the flag even when Initialize throws.
    manager.RequireQuit();
    EXPECT_NO_THROW(manager.ChangeState(state));
    EXPECT_EQ(manager.GetCurrentState(), state);
    EXPECT_FALSE(manager.QuitRequired());
    manager.RequireQuit();
    // Deletes the state, so the local pointer must not be used from here on.
    manager.ClearState();
    EXPECT_FALSE(manager.QuitRequired());
    EXPECT_EQ(manager.GetCurrentState(), nullptr);
    EXPECT_EQ(manager.log.back(), "5:destroyed");
}

TEST(StateManager, ViewFilterIsCopiedAndRefreshesTheView)
{
    TestManager manager;
    auto* state = new RecordingState(6, manager.log);
    manager.ChangeState(state);
    JovEntities::JovFactoryBase design;
    const JovEntities::JovSegment* segment =
        design.CreateNewSegment(1, design.GetGroupById(0), Point_2(0, 0), Point_2(1, 0));
    EXPECT_TRUE(manager.GetJovFilter().Accept(segment));
    // The negated filter is a temporary that dies with this statement, so the later Accept works
    // only on a copy kept by the manager.
    state->SetViewFilter(&manager, !JovEntities::JovFilter::Filter2D);
    EXPECT_EQ(manager.refreshes, 1);
    EXPECT_FALSE(manager.GetJovFilter().Accept(segment));
    // Refreshes without touching the filter, which brings the count from 1 to 2.
    state->UpdateView(&manager);
    EXPECT_EQ(manager.refreshes, 2);
    state->StartPlaneIntersectionTracking(Point_3(1, 2, 3), Vector_3(0, 0, 1));
    EXPECT_TRUE(state->IsPlaneIntersectionTrackingEnabled());
    state->StopPlaneIntersectionTracking();
    EXPECT_FALSE(state->IsPlaneIntersectionTrackingEnabled());
    state->StartPicking(true, false);
    state->StopPicking();
    EXPECT_FALSE(state->IsPickingEnabled());
}
} // namespace
