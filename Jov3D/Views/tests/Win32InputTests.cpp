/*
 * Checks the translation of Qt input into the values that Win32 messages carry. The first two
 * tests run tables through the plain functions for key state flags and virtual key codes. The last
 * builds real Qt mouse, wheel and key events and checks that the converted arguments combine those
 * codes with a position, a wheel amount or a repeat count.
 */
#include <Jov3DViews/Win32Input.h>

#include <QInputDevice>
#include <QKeyEvent>
#include <QPointingDevice>
#include <QMouseEvent>
#include <QWheelEvent>

#include <gtest/gtest.h>

using namespace Win32Input;

TEST(Win32Input, ButtonsAndModifiersBecomeKeyStateFlags)
{
    // The flags are bits that add up: left 1, right 2, shift 4, control 8, middle 0x10. Left and
    // right with shift make 7. Alt has no bit here, so the last row is 2 + 4 + 8 = 0xE.
    const struct
    {
        Qt::MouseButtons buttons;
        Qt::KeyboardModifiers modifiers;
        unsigned int flags;
    } cases[] = {
        {Qt::NoButton, Qt::NoModifier, 0},
        {Qt::LeftButton, Qt::NoModifier, 0x1},
        {Qt::RightButton, Qt::NoModifier, 0x2},
        {Qt::MiddleButton, Qt::NoModifier, 0x10},
        {Qt::LeftButton | Qt::RightButton, Qt::ShiftModifier, 0x7},
        {Qt::NoButton, Qt::ControlModifier, 0x8},
        {Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier, 0xE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MouseFlags(c.buttons, c.modifiers), c.flags) << c.flags;
}

TEST(Win32Input, KeysBecomeVirtualKeyCodes)
{
    // The keypad flag separates keys that share a Qt code: 5 is '5' in the main row and 0x65 on
    // the pad, plus is 0xBB or 0x6B. Return and Enter both give 0x0D. A key without a code gives
    // 0.
    const struct
    {
        int key;
        bool keypad;
        unsigned int code;
    } cases[] = {
        {Qt::Key_Escape, false, 27},   {Qt::Key_Left, false, 0x25},     {Qt::Key_Up, false, 0x26},
        {Qt::Key_Right, false, 0x27},  {Qt::Key_Down, false, 0x28},     {Qt::Key_Delete, false, 0x2E},
        {Qt::Key_Return, false, 0x0D}, {Qt::Key_Enter, true, 0x0D},     {Qt::Key_Space, false, 0x20},
        {Qt::Key_A, false, 'A'},       {Qt::Key_Z, false, 'Z'},         {Qt::Key_5, false, '5'},
        {Qt::Key_5, true, 0x65},       {Qt::Key_F1, false, 0x70},       {Qt::Key_F12, false, 0x7B},
        {Qt::Key_Home, false, 0x24},   {Qt::Key_PageDown, false, 0x22}, {Qt::Key_Plus, true, 0x6B},
        {Qt::Key_Plus, false, 0xBB},   {Qt::Key_unknown, false, 0},     {Qt::Key_Eacute, false, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VirtualKey(c.key, c.keypad), c.code) << std::hex << c.key;
}

TEST(Win32Input, EventsGiveTheirPositionFlagsAndAmounts)
{
    // Devices of the test's own: without an application Qt would make process-wide ones.
    const QPointingDevice mouse("mouse", 1, QInputDevice::DeviceType::Mouse, QPointingDevice::PointerType::Generic,
                                QInputDevice::Capability::Position | QInputDevice::Capability::Scroll, 1, 3);
    const QInputDevice keyboard("keyboard", 2, QInputDevice::DeviceType::Keyboard);
    // A release no longer counts the released button, as WM_LBUTTONUP has it.
    const QMouseEvent release(QEvent::MouseButtonRelease, QPointF(12.4, 7.6), QPointF(12.4, 7.6), Qt::LeftButton,
                              Qt::RightButton, Qt::ShiftModifier, &mouse);
    // The event names the button that changed, left, and then the buttons still held, right. The
    // flags come from the held ones.
    const MouseArgs m = FromMouse(release);
    EXPECT_EQ(m.flags, MK_RBUTTON | MK_SHIFT);
    // Positions are rounded to the nearest pixel, not cut off: 12.4 gives 12 and 7.6 gives 8.
    EXPECT_EQ(m.x, 12u);
    EXPECT_EQ(m.y, 8u);
    const QMouseEvent outside(QEvent::MouseMove, QPointF(-5, 3), QPointF(-5, 3), Qt::NoButton, Qt::LeftButton,
                              Qt::NoModifier, &mouse);
    // The coordinate is unsigned, so a position left of the widget is held at 0; a plain
    // conversion of -5 would wrap to a huge value.
    EXPECT_EQ(FromMouse(outside).x, 0u);
    EXPECT_EQ(FromMouse(outside).flags, MK_LBUTTON);
    const QMouseEvent dblClick(QEvent::MouseButtonDblClick, QPointF(30, 40), QPointF(30, 40), Qt::LeftButton,
                               Qt::LeftButton, Qt::ControlModifier, &mouse);
    EXPECT_EQ(FromMouse(dblClick).flags, MK_LBUTTON | MK_CONTROL);

    // Ordinary amounts pass unchanged in both directions. Larger ones are held within a signed
    // 16-bit number, -32768 to 32767, so they cannot wrap and reverse the direction.
    for (const auto& [delta, expected] :
         {std::pair<int, int>{120, 120}, {-240, -240}, {100000, 32767}, {-100000, -32768}})
    {
        const QWheelEvent wheel(QPointF(3, 4), QPointF(3, 4), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                                Qt::NoScrollPhase, false, Qt::MouseEventNotSynthesized, &mouse);
        const WheelArgs w = FromWheel(wheel);
        EXPECT_EQ(w.delta, expected) << delta;
        EXPECT_EQ(w.x, 3u);
        EXPECT_EQ(w.y, 4u);
    }

    // The 9 is the native scan code and the 3 the repeat count. The native virtual key is 0, so
    // the 27 expected below can only come from the Qt key.
    const QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, 9, 0, 0, QString(), true, 3, &keyboard);
    const KeyArgs k = FromKey(escape);
    EXPECT_EQ(k.key, 27u);
    EXPECT_EQ(k.repeat, 3u);
    // The scan code sits in the low bits, and the auto-repeat of the event adds KF_REPEAT.
    EXPECT_EQ(k.flags, 9u | KF_REPEAT);
    const QKeyEvent keypad(QEvent::KeyPress, Qt::Key_8, Qt::KeypadModifier, 0, 0, 0, QString(), false, 1, &keyboard);
    // The keypad modifier of the event selects the pad code, 0x68, where the main row would give
    // '8'.
    EXPECT_EQ(FromKey(keypad).key, 0x68u);
    EXPECT_EQ(FromKey(keypad).repeat, 1u);
}
