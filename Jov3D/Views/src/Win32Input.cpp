/*
 * Translates Qt mouse, wheel and key events into the flags, coordinates and virtual key codes of
 * Win32 messages. FromMouse, FromWheel and FromKey each fill one argument struct, using
 * MouseFlags, Coordinate and VirtualKey for the parts. Nothing is kept between calls.
 */
#include <Jov3DViews/Win32Input.h>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace Win32Input
{
namespace
{
// A drag can leave the widget on the left or at the top and give negative positions. They become
// 0, as an unsigned value would turn them into huge ones. Others are rounded: 12.5 gives 13.
unsigned int Coordinate(double value) { return value <= 0.0 ? 0u : static_cast<unsigned int>(std::lround(value)); }
} // namespace

unsigned int MouseFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    unsigned int flags = 0;
    if (buttons & Qt::LeftButton)
        flags |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        flags |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton)
        flags |= MK_MBUTTON;
    if (modifiers & Qt::ShiftModifier)
        flags |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier)
        flags |= MK_CONTROL;
    return flags;
}

unsigned int VirtualKey(int qtKey, bool keypad)
{
    // Has to come before the plain digits: Qt reports Key_5 for both keys, and only the keypad
    // flag tells VK_NUMPAD0 + 5 from the 5 of the main row.
    if (keypad && qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return VK_NUMPAD0 + static_cast<unsigned int>(qtKey - Qt::Key_0);
    // Letters and digits share their codes with Qt's.
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return static_cast<unsigned int>(qtKey);
    // Both ranges run without gaps, so F5 becomes VK_F1 + 4.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return VK_F1 + static_cast<unsigned int>(qtKey - Qt::Key_F1);
    switch (qtKey)
    {
    case Qt::Key_Backspace:
        return VK_BACK;
    case Qt::Key_Tab:
        return VK_TAB;
    // Both Enter keys give the same code.
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Shift:
        return VK_SHIFT;
    case Qt::Key_Control:
        return VK_CONTROL;
    case Qt::Key_Alt:
        return VK_MENU;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Space:
        return VK_SPACE;
    case Qt::Key_PageUp:
        return VK_PRIOR;
    case Qt::Key_PageDown:
        return VK_NEXT;
    case Qt::Key_End:
        return VK_END;
    case Qt::Key_Home:
        return VK_HOME;
    case Qt::Key_Left:
        return VK_LEFT;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Right:
        return VK_RIGHT;
    case Qt::Key_Down:
        return VK_DOWN;
    case Qt::Key_Insert:
        return VK_INSERT;
    case Qt::Key_Delete:
        return VK_DELETE;
    case Qt::Key_Plus:
        return keypad ? VK_ADD : VK_OEM_PLUS;
    case Qt::Key_Minus:
        return keypad ? VK_SUBTRACT : VK_OEM_MINUS;
    default:
        // Keys without a counterpart here give 0.
        return 0;
    }
}

MouseArgs FromMouse(const QMouseEvent& event)
{
    MouseArgs args;
    // Qt's buttons() holds the buttons still down after the event, so a release no longer carries
    // its own button.
    args.flags = MouseFlags(event.buttons(), event.modifiers());
    args.x = Coordinate(event.position().x());
    args.y = Coordinate(event.position().y());
    return args;
}

WheelArgs FromWheel(const QWheelEvent& event)
{
    WheelArgs args;
    args.flags = MouseFlags(event.buttons(), event.modifiers());
    // The vertical turn wins; a purely horizontal one is passed on in its place.
    const int delta = event.angleDelta().y() != 0 ? event.angleDelta().y() : event.angleDelta().x();
    // Clamped before the cast, as 40000 would otherwise wrap to -25536 and turn the wheel the
    // other way.
    args.delta = static_cast<int16_t>(std::clamp(delta, -32768, 32767));
    args.x = Coordinate(event.position().x());
    args.y = Coordinate(event.position().y());
    return args;
}

KeyArgs FromKey(const QKeyEvent& event)
{
    KeyArgs args;
    args.key = VirtualKey(event.key(), (event.modifiers() & Qt::KeypadModifier) != 0);
    // The repeat count is at least 1, even if the event reports less.
    args.repeat = static_cast<unsigned int>(std::max(1, event.count()));
    // The scan code in the low byte, as the key messages carry it.
    args.flags = (event.nativeScanCode() & 0xFFu) | (event.isAutoRepeat() ? KF_REPEAT : 0u);
    return args;
}
} // namespace Win32Input
