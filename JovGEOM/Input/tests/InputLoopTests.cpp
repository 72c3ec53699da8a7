/*
 * Scripts are played against CSAISIE to check what a user's moves, clicks and keys make of a
 * point, a text or the drawn band. A test usually queues its events on the shared target and then
 * calls GetPoint or GetText, which blocks while it reads them in order and returns 1 with a result
 * or 0 when stopped. The queue therefore has to hold something that ends the input before the call
 * is made. Outcomes are read from the returned values, from globals such as InputLoopRunning and
 * ManualLockX, and from overlay pixels or recorded drawing calls. In the default view of 400 by
 * 300 pixels one pixel is one unit and y runs upwards, so device row 40 is world y 260.
 */
#include "InputLoopFixture.h"

#include <Input/CSAISIE.h>
#include <Input/VirtualKeys.h>

#include <Database/CBddSeg.h>
#include <Database/CSuperBase.h>
#include <Input/TextSettings.h>
#include <Files/GestFic.h>
#include <Services/ProgramProfile.h>
#include <Profile/CProfile.h>
#include <Database/CurrentBase.h>
#include <Services/Pathes.h>
#include <TestSupport/RecordingDC.h>

#include <QEventLoop>
#include <QImage>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

int InputLoopFixture::OverlayPixels() const { return static_cast<int>(OverlayPoints().size()); }

// Scans row by row, so the points come ordered by y and then by x. The mask drops the alpha byte:
// an opaque black pixel counts as empty, and any other colour as drawn.
std::vector<std::pair<int, int>> InputLoopFixture::OverlayPoints() const
{
    std::vector<std::pair<int, int>> points;
    const QImage& overlay = view->Overlay();
    for (int y = 0; y < overlay.height(); ++y)
        for (int x = 0; x < overlay.width(); ++x)
            if ((overlay.pixel(x, y) & 0xFFFFFF) != 0)
                points.emplace_back(x, y);
    return points;
}

namespace
{
// Every TEST_F gets a new fixture, whose constructor puts the input globals back to their start
// values, so locks or a cross position left by one test do not reach the next. Tests needing
// another view size build an InputLoopFixture themselves.
class InputLoop : public ::testing::Test, public InputLoopFixture
{
};
} // namespace

// The modifier is part of the mapping: Key_7 gives 55 from the main keys but 103 with
// KeypadModifier. Plus and Equal on the main keys share 187, and a key with no code, here Eacute,
// gives 0.
TEST(VirtualKeys, QtKeysBecomeTheLoopsKeyCodes)
{
    const struct
    {
        int qtKey;
        Qt::KeyboardModifiers modifiers;
        int32_t code;
    } cases[] = {
        {Qt::Key_0, Qt::NoModifier, 48},           {Qt::Key_7, Qt::NoModifier, 55},
        {Qt::Key_7, Qt::KeypadModifier, 103},      {Qt::Key_Plus, Qt::KeypadModifier, 107},
        {Qt::Key_Plus, Qt::NoModifier, 187},       {Qt::Key_Equal, Qt::NoModifier, 187},
        {Qt::Key_Minus, Qt::KeypadModifier, 109},  {Qt::Key_Asterisk, Qt::KeypadModifier, 106},
        {Qt::Key_Apostrophe, Qt::NoModifier, 222}, {Qt::Key_Tab, Qt::NoModifier, 9},
        {Qt::Key_Escape, Qt::NoModifier, 27},      {Qt::Key_Delete, Qt::NoModifier, 46},
        {Qt::Key_PageUp, Qt::NoModifier, 33},      {Qt::Key_Down, Qt::NoModifier, 40},
        {Qt::Key_M, Qt::NoModifier, 77},           {Qt::Key_F12, Qt::NoModifier, 123},
        {Qt::Key_Control, Qt::NoModifier, 17},     {Qt::Key_Return, Qt::NoModifier, 13},
        {Qt::Key_Backspace, Qt::NoModifier, 8},    {Qt::Key_Eacute, Qt::NoModifier, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VirtualKeyFromQt(c.qtKey, static_cast<int>(c.modifiers)), c.code) << c.qtKey;
    EXPECT_EQ(MouseKeyState(Qt::LeftButton, Qt::NoModifier), 1u);
    EXPECT_EQ(MouseKeyState(Qt::NoButton, Qt::ShiftModifier), 4u);
    // Buttons and modifiers combine as bits in one value: 0x1A has three bits set, for the middle
    // button, the right button and Control.
    EXPECT_EQ(MouseKeyState(Qt::MiddleButton | Qt::RightButton, Qt::ControlModifier), 0x1Au);
}

// A leading R or r adds the base to the value of the rest, so "R 2*3" on base 1 gives 7 and a lone
// "R" gives the base itself. An empty text is readable and means 0, not the base. Trailing
// characters, as in "12x", or an unclosed bracket refuse the whole text.
TEST(ParseCoordinate, RelativeTextsAddTheBaseAndUnreadableTextsAreRefused)
{
    const struct
    {
        const char* text;
        float base;
        bool readable;
        float value;
    } cases[] = {
        {"R10", 100.0f, true, 110.0f}, {"r-5", 50.0f, true, 45.0f}, {"R", 7.0f, true, 7.0f},
        {"", 7.0f, true, 0.0f},        {"2*25", 9.0f, true, 50.0f}, {"(3+4)*2", 9.0f, true, 14.0f},
        {"R 2*3", 1.0f, true, 7.0f},   {"abc", 0.0f, false, 0.0f},  {"12x", 0.0f, false, 0.0f},
        {"R(1", 5.0f, false, 0.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        float value = -1.0f;
        EXPECT_EQ(TryParseCoordinate(c.text, c.base, value), c.readable);
        if (c.readable)
        {
            EXPECT_FLOAT_EQ(value, c.value);
            EXPECT_FLOAT_EQ(ParseCoordinate(c.text, c.base), c.value);
        }
    }
}

// The half goes towards zero on both sides of the origin: 15.0 gives 10 and -15.0 gives -10, while
// 15.1 and -15.1 go outwards to 20 and -20.
TEST(InputLoopGrid, ClicksRoundToTheGridAnExactHalfDown)
{
    // Ten pixels to a unit, the world origin in the middle of the view.
    InputLoopFixture f(800, 600, -40.0f, -30.0f, 10.0f);
    f.engine.SetGrid(1, 10.0f, 10.0f);
    const struct
    {
        float world;
        float rounded;
    } cases[] = {{15.0f, 10.0f}, {15.1f, 20.0f}, {-15.0f, -10.0f}, {-15.1f, -20.0f}, {4.9f, 0.0f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.world);
        CSAISIE input(f.view.get(), &f.engine, 0, 40);
        // World 15.1 is (15.1 + 40) * 10 = column 551. Rounding matters here: should the float
        // product fall just short of 551, truncation would give column 550, which is world 15.0
        // and rounds to 10 instead of 20.
        const int dx = static_cast<int>(std::lround((c.world + 40.0f) * 10.0f));
        // Row 300 is the middle of the 600 pixel view, which is world y 0.
        f.Click(dx, 300);
        // The start values differ from every expected result, so a coordinate GetPoint failed to
        // write would show.
        float x = 99.0f;
        float y = 99.0f;
        ASSERT_EQ(input.GetPoint(x, y), 1);
        EXPECT_FLOAT_EQ(x, c.rounded);
        EXPECT_FLOAT_EQ(y, 0.0f);
    }
}

TEST(InputLoopGrid, AStepOfZeroOrLessLeavesThePointUnrounded)
{
    InputLoopFixture f(800, 600, -40.0f, -30.0f, 10.0f);
    for (const float step : {0.0f, -10.0f})
    {
        f.engine.SetGrid(1, step, step);
        CSAISIE input(f.view.get(), &f.engine, 0, 40);
        f.Click(551, 300 - 151); // (15.1, 15.1)
        float x = 0.0f;
        float y = 0.0f;
        ASSERT_EQ(input.GetPoint(x, y), 1);
        // The tolerance absorbs the float error of the device to world conversion; it is far below
        // the 0.1 unit that one pixel covers.
        EXPECT_NEAR(x, 15.1f, 1e-4f);
        EXPECT_NEAR(y, 15.1f, 1e-4f);
    }
}

// The anchor sits at device (100, 100). A click takes its x when it is at most 4 pixels off in x
// and well away in y: (104, 130) does, (105, 130) is too far sideways, and (104, 120) is too near
// in y, 20 pixels not being enough where 30 are. The same holds for y with the axes exchanged.
TEST_F(InputLoop, ClicksNearTheAnchorsColumnOrRowTakeItsCoordinate)
{
    const float ax = engine.DeviceToWorldX(100.0f);
    const float ay = engine.DeviceToWorldY(100.0f);
    const struct
    {
        int dx, dy;
        bool takesX, takesY;
    } cases[] = {{104, 130, true, false}, {105, 130, false, false}, {104, 120, false, false}, {130, 103, false, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
        CSAISIE input(view.get(), &engine, 0, 10);
        input.SetAnchor(ax, ay);
        Click(c.dx, c.dy);
        float x = 0.0f;
        float y = 0.0f;
        ASSERT_EQ(input.GetPoint(x, y), 1);
        EXPECT_FLOAT_EQ(x, c.takesX ? ax : engine.DeviceToWorldX(static_cast<float>(c.dx)));
        EXPECT_FLOAT_EQ(y, c.takesY ? ay : engine.DeviceToWorldY(static_cast<float>(c.dy)));
        // The band went with the point.
        EXPECT_EQ(OverlayPixels(), 0);
    }
}

// From the cross at (100, 50), "R10" gives 110 and "r-5" gives 45. Texts without R ignore the
// cross, and an empty one gives 0.
TEST_F(InputLoop, DigitKeysOpenTheKeyboardEntryRelativeOrAsExpressions)
{
    CrossPositionX = 100.0f;
    CrossPositionY = 50.0f;
    const struct
    {
        CoordinateEntry typed;
        float x, y;
    } cases[] = {{{"R10", "r-5", 0, 0, 1}, 110.0f, 45.0f},
                 {{"R", "R", 0, 0, 1}, 100.0f, 50.0f},
                 {{"2*25", "(3+4)*2", 0, 0, 0}, 50.0f, 14.0f},
                 {{"", "3", 0, 0, 0}, 0.0f, 3.0f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.typed.textX + " " + c.typed.textY);
        // Set again on each pass, because the accepted point of the previous pass has moved the
        // cross and the expected values assume a base of (100, 50).
        CrossPositionX = 100.0f;
        CrossPositionY = 50.0f;
        // With rounding, the first case would come out as 112 instead of 110.
        engine.SetGrid(1, 7.0f, 7.0f); // keyboard entry is not rounded
        CSAISIE input(view.get(), &engine, 0, 40);
        prompts.coordinates = {c.typed};
        Move(20, 30);
        Key(Qt::Key_7);
        float x = 0.0f;
        float y = 0.0f;
        ASSERT_EQ(input.GetPoint(x, y), 1);
        EXPECT_FLOAT_EQ(x, c.x);
        EXPECT_FLOAT_EQ(y, c.y);
        // The cross moved to the point: the next relative entry starts there.
        EXPECT_FLOAT_EQ(CrossPositionX, c.x);
        EXPECT_FLOAT_EQ(CrossPositionY, c.y);
        EXPECT_EQ(OverlayPixels(), 0);
    }
    // The dialog was preset with the mouse's world position.
    EXPECT_EQ(prompts.shown.back().textX, "20.000000");
    // Row 30 is world y 300 - 30 = 270. The preset is not rounded either: the 7 unit grid, still
    // in force, would make it 273, and the x above 21.
    EXPECT_EQ(prompts.shown.back().textY, "270.000000");
}

// Every digit of the main keys opens the typed entry, 0 and 6 as the others; M stays the middle
// snap.
TEST_F(InputLoop, EveryDigitKeyOpensTheTypedEntry)
{
    CSAISIE input(view.get(), &engine, 0, 40);
    int asked = 0;
    for (Qt::Key key : {Qt::Key_0, Qt::Key_6, Qt::Key_7, Qt::Key_1})
    {
        Key(key); // answered with Cancel: the loop goes on
        // The step runs inside GetPoint, after the key queued before it has been handled, so asked
        // is raised in step with the dialogs. The key is captured by value because the loop
        // variable is gone by then.
        Then([&, key] { EXPECT_EQ(prompts.coordinatesAsked, ++asked) << key; });
    }
    Key(Qt::Key_M);
    Then([&] { EXPECT_EQ(prompts.coordinatesAsked, asked); });
    // Neither the cancelled entries nor M yields a point here, so without this Escape GetPoint
    // would go on waiting.
    Key(Qt::Key_Escape);
    float x = 1.0f;
    float y = 2.0f;
    EXPECT_EQ(input.GetPoint(x, y), 0);
    EXPECT_EQ(prompts.coordinatesAsked, 4);
}

// One dialog gets three answers. "abc" fails the x check, "1+" fails the y check although its x is
// readable, and the third pair passes both. The two refusals come from the checks the loop hands
// to the prompt.
TEST_F(InputLoop, UnreadableCoordinatesKeepTheDialogOpen)
{
    CSAISIE input(view.get(), &engine, 0, 40);
    prompts.coordinates = {{"abc", "1", 0, 0, 0}, {"5", "1+", 0, 0, 0}, {"5", "6", 0, 0, 0}};
    Key(Qt::Key_8);
    float x = 0.0f;
    float y = 0.0f;
    ASSERT_EQ(input.GetPoint(x, y), 1);
    EXPECT_EQ(prompts.refused, 2);
    EXPECT_FLOAT_EQ(x, 5.0f);
    EXPECT_FLOAT_EQ(y, 6.0f);
}

// A click made under a lock is not taken at once but goes through the coordinate dialog first.
TEST_F(InputLoop, LocksOpenTheDialogForClicksAndACancelDropsTheClick)
{
    ManualLockX = 1;
    ManualRelative = 0;
    CSAISIE input(view.get(), &engine, 0, 40);
    // First click: Cancel drops it and clears the lock; the second click is taken as it is.
    prompts.coordinates = {{"<cancel>", "", 0, 0, 0}};
    Click(10, 20);
    // Needed because the cancelled click leaves the loop waiting. The lock is gone by now, so this
    // click opens no dialog and the count of dialogs stays at 1.
    Click(30, 40);
    float x = 0.0f;
    float y = 0.0f;
    ASSERT_EQ(input.GetPoint(x, y), 1);
    EXPECT_EQ(prompts.coordinatesAsked, 1);
    EXPECT_FLOAT_EQ(x, 30.0f);
    EXPECT_FLOAT_EQ(y, 260.0f);
    EXPECT_EQ(ManualLockX, 0);

    // Locked x: the typed x with the click's y, and the lock stays for the next point.
    ManualLockX = 1;
    // The typed y of "0" is there to be ignored: y is not locked, so the result keeps the click's
    // row 20, world y 280.
    prompts.coordinates = {{"77", "0", 1, 0, 0}};
    Click(10, 20);
    ASSERT_EQ(input.GetPoint(x, y), 1);
    EXPECT_FLOAT_EQ(x, 77.0f);
    EXPECT_FLOAT_EQ(y, 280.0f);
    EXPECT_EQ(ManualLockX, 1);
}

// Nothing is posted in this test. If GetPoint waited for an event before asking, it would never
// return.
TEST_F(InputLoop, BothLocksAskBeforeAnyEventAndAFirstPointClearsThem)
{
    ManualLockX = ManualLockY = 1;
    ManualRelative = 0;
    CSAISIE input(view.get(), &engine, 0, 10);
    prompts.coordinates = {{"12", "34", 1, 1, 0}};
    float x = 0.0f;
    float y = 0.0f;
    ASSERT_EQ(input.GetPoint(x, y), 1);
    EXPECT_FLOAT_EQ(x, 12.0f);
    EXPECT_FLOAT_EQ(y, 34.0f);
    EXPECT_EQ(ManualLockX, 0);
    EXPECT_EQ(ManualLockY, 0);
    // The relative setting goes back to 1 together with the locks, although the test started it at
    // 0.
    EXPECT_EQ(ManualRelative, 1);
}

TEST_F(InputLoop, EscapeAndRightButtonStopWithZeroAndLeaveThePoint)
{
    for (const bool escape : {true, false})
    {
        SCOPED_TRACE(escape ? "Escape" : "right button");
        // Set inside the loop because the stop clears it; the second pass needs a lock of its own
        // to see cleared.
        ManualLockX = 1;
        CSAISIE input(view.get(), &engine, 0, 10);
        // The anchor and the move put a band on screen before the stop, otherwise an empty overlay
        // afterwards would prove nothing.
        input.SetAnchor(50.0f, 50.0f);
        Move(120, 80);
        if (escape)
            Key(Qt::Key_Escape);
        else
        {
            Press(120, 80, Qt::RightButton);
            Release(120, 80, Qt::RightButton);
        }
        float x = 1.0f;
        float y = 2.0f;
        EXPECT_EQ(input.GetPoint(x, y), 0);
        EXPECT_FLOAT_EQ(x, 1.0f);
        EXPECT_FLOAT_EQ(y, 2.0f);
        EXPECT_EQ(InputLoopRunning, 0);
        EXPECT_EQ(ManualLockX, 0);
        // The band was hidden with the stop.
        EXPECT_EQ(OverlayPixels(), 0);
        EXPECT_TRUE(input.HasAnchor());
    }
}

// The values passed in are the result, not the mouse position (120, 80). They still go through the
// grid: 33 becomes 30 and 47 becomes 50.
TEST_F(InputLoop, TheEKeyEndsWithTheCallersPoint)
{
    engine.SetGrid(1, 10.0f, 10.0f);
    CSAISIE input(view.get(), &engine, 0, 10);
    input.SetAnchor(50.0f, 50.0f);
    Move(120, 80);
    Key(Qt::Key_E);
    float x = 33.0f;
    float y = 47.0f;
    EXPECT_EQ(input.GetPoint(x, y), 1);
    EXPECT_FLOAT_EQ(x, 30.0f);
    EXPECT_FLOAT_EQ(y, 50.0f);
    EXPECT_EQ(OverlayPixels(), 0);
}

// StartViewCommand, called from inside the waiting loop, asks it to stop and returns before the
// command has run. GetPoint then returns 0, and the command runs from the event queue once the
// input is over.
TEST_F(InputLoop, ACommandStartedWhileALoopWaitsStopsItThenRuns)
{
    std::vector<std::string> order;
    CSAISIE input(view.get(), &engine, 0, 40);
    Then([&] {
        EXPECT_EQ(InputLoopRunning, 1);
        StartViewCommand(&target, [&] {
            order.push_back("command");
            EXPECT_EQ(InputLoopRunning, 0);
        });
        order.push_back("posted");
    });
    float x = 0.0f;
    float y = 0.0f;
    EXPECT_EQ(input.GetPoint(x, y), 0);
    order.push_back("stopped");
    // GetPoint has returned with the command still queued; this delivers it.
    QCoreApplication::processEvents();
    EXPECT_EQ(order, (std::vector<std::string>{"posted", "stopped", "command"}));
}

namespace
{
// A view whose zoom-window command runs its own input, as the program's does.
class ZoomWindowView : public CInputView
{
public:
    using CInputView::CInputView;
    // Runs within the outer GetPoint, on the same view and events, so the nested input consumes
    // the next queued click. The members keep what it saw for the test to read after the outer
    // input has ended.
    void ZoomWindowInteractive() override
    {
        CSAISIE nested(this, GetEngine(), 0, 30);
        float x = 0.0f;
        float y = 0.0f;
        nestedResult = nested.GetPoint(x, y);
        nestedX = x;
        runningAfterNested = InputLoopRunning;
    }
    int32_t nestedResult = -1;
    float nestedX = 0.0f;
    int32_t runningAfterNested = -1;
};

// RecordRunning is a free function and has no object to write to, hence a list at namespace scope
// that the test must clear before use.
std::vector<int32_t> runningWhenTracked;
void RecordRunning(float, float) { runningWhenTracked.push_back(InputLoopRunning); }
} // namespace

TEST_F(InputLoop, TheNestedZoomWindowRestoresTheWaitingState)
{
    ZoomWindowView zoomView(&engine, nullptr, &target, 400, 300);
    CSAISIE input(&zoomView, &engine, 0, 40);
    input.SetTrackCallback(&RecordRunning);
    // One entry is expected, from the move that goes with the second click. The first click's move
    // is read by the nested input, which has no callback.
    runningWhenTracked.clear();
    // The V key comes from the window system while the outer loop waits, as a user's would;
    // what follows it is already queued. (A zero single shot would be a posted call, and posted
    // events are not delivered again inside one.)
    QTimer::singleShot(1, [&] {
        Click(60, 70); // the nested input's point
        Click(90, 100);
        // sendEvent delivers at once, so V is handled ahead of the two clicks already queued. It
        // does not take ownership, which is why this event may live on the stack, whereas posted
        // ones are allocated with new.
        QKeyEvent v(QEvent::KeyPress, Qt::Key_V, Qt::NoModifier);
        QCoreApplication::sendEvent(&target, &v);
    });
    float x = 0.0f;
    float y = 0.0f;
    ASSERT_EQ(input.GetPoint(x, y), 1);
    EXPECT_EQ(zoomView.nestedResult, 1);
    EXPECT_FLOAT_EQ(zoomView.nestedX, 60.0f);
    // The outer input still waits once the nested one has ended: a command started now must
    // stop it before it runs.
    EXPECT_EQ(zoomView.runningAfterNested, 1);
    // The outer loop waited again, and took the second click.
    EXPECT_EQ(runningWhenTracked, std::vector<int32_t>{1});
    EXPECT_FLOAT_EQ(x, 90.0f);
    EXPECT_EQ(GetCurrentMode(), 2);
}

// The first move draws the band to (150, 120) and the second to (200, 100). A band not removed
// properly would leave pixels off row 100.
TEST_F(InputLoop, AMoveInModeTenLeavesOneLineAndTheClickNone)
{
    CSAISIE input(view.get(), &engine, 0, 10);
    input.SetAnchor(engine.DeviceToWorldX(100.0f), engine.DeviceToWorldY(100.0f));
    Move(150, 120);
    Move(200, 100);
    std::vector<std::pair<int, int>> shown;
    // The overlay has to be copied at this point of the script, between the last move and the
    // click, since the click takes the band away.
    Then([&] { shown = OverlayPoints(); });
    Click(200, 100);
    float x = 0.0f;
    float y = 0.0f;
    ASSERT_EQ(input.GetPoint(x, y), 1);
    // One line from the anchor to the cursor, nothing of the band's earlier ends.
    ASSERT_FALSE(shown.empty());
    for (const auto& [px, py] : shown)
    {
        EXPECT_EQ(py, 100);
        EXPECT_GE(px, 100);
        EXPECT_LE(px, 200);
    }
    // Columns 100 to 200 make 101 pixels; the bound leaves room for ends that are not drawn.
    EXPECT_GE(shown.size(), 99u);
    EXPECT_EQ(OverlayPixels(), 0);
}

TEST_F(InputLoop, TogglesAndCrossesGiveTheViewBack)
{
    CSAISIE input(view.get(), &engine, 0, 30);
    input.SetAnchor(engine.DeviceToWorldX(50.0f), engine.DeviceToWorldY(50.0f));
    // Outside the loop the band's end stays where the loop last put it, here (0, 0).
    input.DrawRubberBand(0, 0, CSAISIE::BandToggle);
    EXPECT_GT(OverlayPixels(), 0) << "toggle shows";
    input.DrawRubberBand(0, 0, CSAISIE::BandToggle);
    EXPECT_EQ(OverlayPixels(), 0) << "toggle hides";
    input.DrawRubberBand(0, 0, CSAISIE::BandToggle);
    // The band is showing with its end at (0, 0), and finishing at (200, 200) must remove that one
    // as well as whatever it draws at the new end.
    input.DrawRubberBand(200, 200, CSAISIE::BandFinish);
    EXPECT_EQ(OverlayPixels(), 0) << "finish leaves nothing wherever it ends";

    // Reference for the rest of the test, taken while the overlay is empty. A cross of size 1 and
    // the cursor cross as used here must leave the composed picture identical to it.
    const QImage before = view->Composed();
    input.DrawCross(60, 60, 1);
    input.MoveCursorTo(10.0f, 10.0f);
    input.ShowCursorCross();
    EXPECT_EQ(view->Composed(), before);
    input.DrawCross(60, 60, 10);
    // Two arms of 21 pixels sharing their centre make 41. The lower bound allows for arms drawn
    // without their last pixel, 20 + 20 - 1 = 39.
    EXPECT_GE(OverlayPixels(), 39);
    EXPECT_LE(OverlayPixels(), 41);
    for (const auto& [px, py] : OverlayPoints())
        EXPECT_TRUE((px == 60 && std::abs(py - 60) <= 10) || (py == 60 && std::abs(px - 60) <= 10));
    input.EraseCross(60, 60, 10);
    EXPECT_EQ(view->Composed(), before);
}

TEST_F(InputLoop, TheOverlayInvertsTheDrawingUnderTheBand)
{
    CSuperBase base;
    base.AddEntity(new CBddSeg(200.0f, 150.0f, 0.0f, 200.0f, 0, CListAsso(), 0, 0, 0, 0, 0));
    CInputView drawn(&engine, &base, &target, 400, 300);
    GetProgramProfile().WriteProfileInt("Preferences", "Fond Ecran", 1); // white, the segment black
    drawn.Redraw();
    // Set back as soon as the redraw has used it and before the first ASSERT, so that a failing
    // check cannot leave the white background to later tests.
    GetProgramProfile().WriteProfileInt("Preferences", "Fond Ecran", 0);
    const QImage drawing = drawn.Composed();
    ASSERT_NE(drawing.pixel(100, 150), drawing.pixel(100, 10)) << "the segment is drawn";
    CSAISIE input(&drawn, &engine, 0, 70);
    input.DrawRubberBand(0, 0, CSAISIE::BandToggle); // the vertical band at x = 0
    const QImage shown = drawn.Composed();
    // Over the background the band is white; where it crosses the segment the line's pixel is
    // inverted; elsewhere the drawing is as it was.
    EXPECT_EQ(shown.pixel(0, 10) & 0xFFFFFF, 0xFFFFFFu ^ (drawing.pixel(0, 10) & 0xFFFFFF));
    EXPECT_EQ(shown.pixel(0, 150) & 0xFFFFFF, 0xFFFFFFu ^ (drawing.pixel(0, 150) & 0xFFFFFF));
    EXPECT_EQ(shown.pixel(100, 150), drawing.pixel(100, 150));
    input.DrawRubberBand(0, 0, CSAISIE::BandToggle);
    // Inverting the same pixels twice restores them, so the second toggle needs no redraw of the
    // drawing.
    EXPECT_EQ(drawn.Composed(), drawing);
}

namespace
{
// A view that lends a recording context, to check what the band draws and with what.
class RecordingView : public CInputView
{
public:
    using CInputView::CInputView;
    CDC* GetDC() override { return &dc; }
    // The context is a member of the view and must keep its record after the band has been drawn,
    // so there is nothing to give back.
    void ReleaseDC(CDC*) override {}
    TestSupport::RecordingDC dc;
};

int bandCalls = 0;
void CountingBand(float, float, float, float, CEG*, CDC*) { ++bandCalls; }
} // namespace

// The line count is the lines of one band times the draws of the action: action 1 draws twice,
// action 2 three times and action 3 once. Mode 30 has four lines to a band, hence 8, 12 and 4;
// modes 10, 70 and 80 have one. Mode 40 draws none, nor does mode 100 while it has no callback.
TEST_F(InputLoop, BandsDrawInXorWithTheWhitePenByModeAndAction)
{
    RecordingView recording(&engine, nullptr, &target, 400, 300);
    const struct
    {
        int32_t mode;
        int32_t action;
        size_t lines;
    } cases[] = {{10, 1, 2}, {10, 2, 3}, {10, 3, 1}, {30, 1, 8}, {30, 2, 12}, {30, 3, 4},
                 {40, 1, 0}, {40, 2, 0}, {70, 1, 2}, {80, 2, 3}, {100, 1, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.mode) + " " + std::to_string(c.action));
        CSAISIE input(&recording, &engine, 0, c.mode);
        input.SetAnchor(10.0f, 290.0f);
        // The same context serves all the cases, so lines from an earlier one have to be dropped
        // before counting.
        recording.dc.Clear();
        input.DrawRubberBand(50, 60, c.action);
        ASSERT_EQ(recording.dc.Lines().size(), c.lines);
        for (const auto& line : recording.dc.Lines())
        {
            EXPECT_EQ(line.rasterOp, R2_XORPEN);
            EXPECT_EQ(line.pen.GetColour(), 0xFFFFFF);
        }
        if (c.mode == 70 && !recording.dc.Lines().empty())
        {
            // The band of mode 70 is a vertical line in the cursor's column, reaching down to the
            // view's height of 300.
            EXPECT_EQ(recording.dc.Lines().back().x1, 50);
            EXPECT_EQ(recording.dc.Lines().back().y2, 300);
        }
    }
    // Mode 100: the band callback for the old end and the new, three times to finish.
    CSAISIE input(&recording, &engine, 0, 100);
    input.SetRubberBandCallback(&CountingBand);
    bandCalls = 0;
    input.DrawRubberBand(5, 5, CSAISIE::BandMove);
    EXPECT_EQ(bandCalls, 2);
    input.DrawRubberBand(5, 5, CSAISIE::BandFinish);
    // The count runs on from the move: 2 calls plus 3 for the finish.
    EXPECT_EQ(bandCalls, 5);
}

TEST_F(InputLoop, TypingShowsTheTextAndEnterLeavesTheViewClean)
{
    TextSettings.useWindowsFont = 1;
    TextSettings.faceName = "Sans";
    engine.SetImposedDimension(20.0f);
    RecordingView recording(&engine, nullptr, &target, 400, 300);
    CSAISIE input(&recording, &engine, 0, 40);
    input.SetAnchor(100.0f, 100.0f);
    Key(Qt::Key_A, Qt::NoModifier, "a");
    Key(Qt::Key_S, Qt::NoModifier, "s"); // a letter key of the point loop is a character here
    Key(Qt::Key_Backspace);
    Key(Qt::Key_Backspace);
    Key(Qt::Key_Backspace); // nothing left to remove
    Key(Qt::Key_B, Qt::NoModifier, "b");
    Key(Qt::Key_Return);
    std::string text = "unchanged";
    ASSERT_EQ(input.GetText(text), 1);
    EXPECT_EQ(text, "b");
    // Each text is shown in white and taken away in black with the settings it was shown with.
    std::vector<std::string> colours;
    // "SetTextColor" has 12 letters and one separator follows, so the argument starts at position
    // 13.
    for (const std::string& call : recording.dc.Calls())
        if (call.rfind("SetTextColor", 0) == 0)
            colours.push_back(call.substr(13));
    // The caret is shown once, then each key that changes the text adds one removal and one
    // display. Five keys do so, the third Backspace finding no letter, and Enter adds a last
    // removal: 1 + 5 * 2 + 1 = 12 colours.
    const std::vector<std::string> expected = {
        "0xffffff",             // |
        "0x000000", "0xffffff", // a|
        "0x000000", "0xffffff", // as|
        "0x000000", "0xffffff", // a|
        "0x000000", "0xffffff", // the last letter goes, the caret alone comes back
        "0x000000", "0xffffff", // b|
        "0x000000",             // Enter removes b|
    };
    EXPECT_EQ(colours, expected);
    // TextSettings is global and the fixture's constructor does not reset it, so the font switch
    // is turned off here.
    TextSettings.useWindowsFont = 0;

    Key(Qt::Key_Escape);
    EXPECT_EQ(input.GetText(text), 0);
    // Escape leaves the caller's string alone, so it still holds the text of the first call.
    EXPECT_EQ(text, "b");
}

// Saving does not end the input; the Escape queued after S does, which is why GetPoint returns 0.
TEST_F(InputLoop, TheSKeySavesADrawingTheReaderReopens)
{
    CSuperBase base;
    base.AddEntity(new CBddSeg(100.0f, 50.0f, 30.0f, 40.0f, 0, CListAsso(), 1, 0, 0, 0, 0));
    GestBddAttachBase(&base);
    CSAISIE input(view.get(), &engine, 0, 40);
    Key(Qt::Key_S);
    Key(Qt::Key_Escape);
    float x = 0.0f;
    float y = 0.0f;
    EXPECT_EQ(input.GetPoint(x, y), 0);
    EXPECT_EQ(TempCopySaved, 1);
    const std::string path = TemporarySavePath();
    EXPECT_EQ(path, Pathes::GetTempDirectory() + "$tempo.des");
    ASSERT_TRUE(std::filesystem::exists(path));

    CSuperBase reopened;
    // The reader fills whichever base is attached, so the saved one has to make way for the empty
    // one before the file is read.
    GestBddDetachBase();
    GestBddAttachBase(&reopened);
    CEG readEngine;
    ASSERT_EQ(GestFicRead(path, &readEngine), 1);
    ASSERT_EQ(reopened.GetCount(), 1);
    // The attached base is a local of this test and must be detached before it goes out of scope.
    GestBddDetachBase();
}

TEST(InputLoopQuit, AQuitWhileTheLoopWaitsEndsItWithZeroAndIsPostedAgain)
{
    // In this style the child process starts the test program afresh instead of carrying on from a
    // fork, which suits a process that may already have run a Qt application.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The script ends in std::exit, so it runs in a child process whose exit code is the verdict:
    // 0 when GetPoint returned 0, InputLoopRunning was cleared and exactly one Quit event passed
    // the filter. The processEvents call after GetPoint delivers the quit that was posted again.
    EXPECT_EXIT(
        {
            InputLoopFixture f;
            int quits = 0;
            struct QuitCounter : QObject
            {
                explicit QuitCounter(int& count) : count(count) {}
                bool eventFilter(QObject*, QEvent* event) override
                {
                    if (event->type() == QEvent::Quit)
                        ++count;
                    // False lets the event travel on; the filter just counts.
                    return false;
                }
                int& count;
            } counter(quits);
            QCoreApplication::instance()->installEventFilter(&counter);
            CSAISIE input(f.view.get(), &f.engine, 0, 40);
            f.Then([] { QCoreApplication::exit(0); });
            float x = 0.0f;
            float y = 0.0f;
            const int32_t result = input.GetPoint(x, y);
            QCoreApplication::processEvents();
            std::exit(result == 0 && InputLoopRunning == 0 && quits == 1 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// The two answers are used in order as length and direction. From the anchor (50, 50), 20 units at
// 90 degrees lead to (50, 70), and the 7 unit grid makes that (49, 70). The mouse at (120, 80) has
// no part in it.
TEST_F(InputLoop, TheDKeyPlacesThePointAtTheImposedLengthAndDirection)
{
    engine.SetGrid(1, 7.0f, 7.0f); // rounded like a click
    CSAISIE input(view.get(), &engine, 0, 10);
    input.SetAnchor(50.0f, 50.0f);
    prompts.values = {"2*10", "90"};
    Move(120, 80);
    Key(Qt::Key_D);
    float x = 0.0f;
    float y = 0.0f;
    ASSERT_EQ(input.GetPoint(x, y), 1);
    EXPECT_FLOAT_EQ(engine.GetImposedDimension(), 20.0f);
    EXPECT_FLOAT_EQ(engine.GetImposedDirection(), 90.0f);
    EXPECT_FLOAT_EQ(x, 49.0f);
    EXPECT_FLOAT_EQ(y, 70.0f);
    EXPECT_EQ(OverlayPixels(), 0);
}

// With this mode flag the digit key goes to the value prompt, not the coordinate dialog. The
// answer is kept as text, and the point returned is the mouse position, column 30 and row 40,
// world (30, 260).
TEST_F(InputLoop, UnderTheParallelCopyADigitKeyAsksForAText)
{
    SetModeFlag(204);
    CSAISIE input(view.get(), &engine, 0, 40);
    prompts.values = {"12.5"};
    Move(30, 40);
    Key(Qt::Key_3);
    float x = 0.0f;
    float y = 0.0f;
    ASSERT_EQ(input.GetPoint(x, y), 1);
    EXPECT_EQ(input.GetTypedText(), "12.5");
    EXPECT_EQ(prompts.coordinatesAsked, 0);
    EXPECT_FLOAT_EQ(x, 30.0f);
    EXPECT_FLOAT_EQ(y, 260.0f);
}

TEST_F(InputLoop, TheBandHidesWhileTheCursorIsOutsideTheView)
{
    CSAISIE input(view.get(), &engine, 0, 10);
    input.SetAnchor(engine.DeviceToWorldX(100.0f), engine.DeviceToWorldY(100.0f));
    std::vector<int> shown;
    // Queued after each event, so every entry shows the overlay as that event left it.
    auto count = [&] { shown.push_back(OverlayPixels()); };
    Move(200, 150);
    Then(count);
    Post(new QEvent(QEvent::Leave));
    Then(count);
    Post(new QEvent(QEvent::Enter));
    Then(count);
    Key(Qt::Key_Escape);
    float x = 0.0f;
    float y = 0.0f;
    EXPECT_EQ(input.GetPoint(x, y), 0);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_GT(shown[0], 0);
    EXPECT_EQ(shown[1], 0);
    // Coming back redraws the band to the same end without waiting for a new move.
    EXPECT_EQ(shown[2], shown[0]);
}
