#pragma once

#include <cstdint>

class QEvent;

// The input loops read the view's events as the classic window messages they were written for:
// a message number, a wParam (the virtual-key code of a key, the button and modifier state of a
// mouse event, the signed wheel step in its high word) and an lParam (the client position of a
// mouse event, x in the low and y in the high 16 bits). This is the one mapping from Qt's keys,
// buttons and events to them.
namespace InputMessage
{
constexpr uint32_t KeyDown = 0x0100;
constexpr uint32_t KeyUp = 0x0101;
constexpr uint32_t Char = 0x0102;
constexpr uint32_t MouseMove = 0x0200;
constexpr uint32_t LeftButtonDown = 0x0201;
constexpr uint32_t LeftButtonUp = 0x0202;
constexpr uint32_t LeftButtonDoubleClick = 0x0203;
constexpr uint32_t RightButtonDown = 0x0204;
constexpr uint32_t RightButtonUp = 0x0205;
constexpr uint32_t RightButtonDoubleClick = 0x0206;
constexpr uint32_t MiddleButtonDown = 0x0207;
constexpr uint32_t MiddleButtonUp = 0x0208;
constexpr uint32_t MiddleButtonDoubleClick = 0x0209;
constexpr uint32_t MouseWheel = 0x020A;
// A tablet packet is waiting: wParam its serial number, lParam the context's handle.
constexpr uint32_t TabletPacketMessage = 0x7FF0;

// Button and modifier bits of a mouse message's wParam.
constexpr uint32_t LeftButtonBit = 0x0001;
constexpr uint32_t RightButtonBit = 0x0002;
constexpr uint32_t ShiftBit = 0x0004;
constexpr uint32_t ControlBit = 0x0008;
constexpr uint32_t MiddleButtonBit = 0x0010;
} // namespace InputMessage

// Virtual-key codes the loops name.
namespace VirtualKey
{
constexpr int32_t Backspace = 8;
constexpr int32_t Tab = 9;
constexpr int32_t Enter = 13;
constexpr int32_t Shift = 16;
constexpr int32_t Control = 17;
constexpr int32_t Escape = 27;
constexpr int32_t PageUp = 33;
constexpr int32_t PageDown = 34;
constexpr int32_t End = 35;
constexpr int32_t Home = 36;
constexpr int32_t Left = 37;
constexpr int32_t Up = 38;
constexpr int32_t Right = 39;
constexpr int32_t Down = 40;
constexpr int32_t Delete = 46;
constexpr int32_t Numpad0 = 96;
constexpr int32_t Multiply = 106;
constexpr int32_t Add = 107;
constexpr int32_t Subtract = 109;
constexpr int32_t F1 = 112;
constexpr int32_t F9 = 120;
constexpr int32_t F11 = 122;
constexpr int32_t F12 = 123;
constexpr int32_t PlusKey = 187;  // the +/= key of the main block
constexpr int32_t QuoteKey = 222; // the quote key of the main block
} // namespace VirtualKey

struct InputMessageData
{
    uint32_t message = 0;
    uint32_t wParam = 0;
    uint32_t lParam = 0;
    // The typed text of a key press (UTF-8), for the text input.
    const char* text = nullptr;
};

// The virtual-key code of a Qt key (Qt::Key) with its modifiers (Qt::KeyboardModifiers as an
// int): the keypad's digits and operators get their own codes; 0 for a key without one.
int32_t VirtualKeyFromQt(int qtKey, int modifiers);
// The button and modifier bits of a mouse message from Qt's buttons and modifiers.
uint32_t MouseKeyState(int buttons, int modifiers);
inline uint32_t PackPosition(int32_t x, int32_t y)
{
    return (static_cast<uint32_t>(y & 0xFFFF) << 16) | static_cast<uint32_t>(x & 0xFFFF);
}
// The low and high 16 bits of lParam, taken as unsigned numbers.
inline int32_t PositionX(uint32_t lParam) { return static_cast<int32_t>(lParam & 0xFFFF); }
inline int32_t PositionY(uint32_t lParam) { return static_cast<int32_t>(lParam >> 16); }

// The message an event of the view stands for; false for events that are none (paints, timers,
// enter and leave).
bool MessageFromEvent(const QEvent* event, InputMessageData& out);

// Which keys are held now, as the application's own key presses and releases tell (the first
// call of WatchHeldKeys starts the watch, for the rest of the run). A key counts as held from its
// press, whichever widget has the keyboard, until its release; repeats of a held key change
// nothing, and a key whose release went to another program (the application lost the
// keyboard) counts as released.
void WatchHeldKeys();
bool IsKeyHeld(int32_t virtualKey);
// Every key counts as released (a test's dropped events leave no key held for the next one).
void ForgetHeldKeys();
