#pragma once

#include <QtCore/qnamespace.h>

#include <cstdint>

class QKeyEvent;
class QMouseEvent;
class QWheelEvent;

// The one place where the views turn Qt input into the Win32-style arguments of the interaction
// states: key-state flags, virtual-key codes, key flags and the signed wheel amount. Positions
// are client pixels, y growing downwards.
namespace Win32Input
{
enum : unsigned int
{
    MK_LBUTTON = 0x0001,
    MK_RBUTTON = 0x0002,
    MK_SHIFT = 0x0004,
    MK_CONTROL = 0x0008,
    MK_MBUTTON = 0x0010
};

enum : unsigned int
{
    VK_BACK = 0x08,
    VK_TAB = 0x09,
    VK_RETURN = 0x0D,
    VK_SHIFT = 0x10,
    VK_CONTROL = 0x11,
    VK_MENU = 0x12,
    VK_ESCAPE = 0x1B,
    VK_SPACE = 0x20,
    VK_PRIOR = 0x21,
    VK_NEXT = 0x22,
    VK_END = 0x23,
    VK_HOME = 0x24,
    VK_LEFT = 0x25,
    VK_UP = 0x26,
    VK_RIGHT = 0x27,
    VK_DOWN = 0x28,
    VK_INSERT = 0x2D,
    VK_DELETE = 0x2E,
    VK_NUMPAD0 = 0x60,
    VK_ADD = 0x6B,
    VK_SUBTRACT = 0x6D,
    VK_F1 = 0x70,
    VK_OEM_PLUS = 0xBB,
    VK_OEM_MINUS = 0xBD
};

// Bit 14 of the key flags: the key was already down (auto-repeat).
constexpr unsigned int KF_REPEAT = 0x4000;

struct MouseArgs
{
    unsigned int flags = 0;
    unsigned int x = 0;
    unsigned int y = 0;
};

struct WheelArgs
{
    unsigned int flags = 0;
    int16_t delta = 0;
    unsigned int x = 0;
    unsigned int y = 0;
};

struct KeyArgs
{
    unsigned int key = 0;
    unsigned int repeat = 1;
    unsigned int flags = 0;
};

// The buttons held and the Shift and Control modifiers as key-state flags. As in Win32, the
// button a release is about is no longer among the held ones.
unsigned int MouseFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
// The virtual-key code of a Qt key, 0 for a key without one; keypad digits give their own codes.
unsigned int VirtualKey(int qtKey, bool keypad = false);
// Negative positions (a drag outside the window) are clamped to 0.
MouseArgs FromMouse(const QMouseEvent& event);
// One notch is 120 away from the user, negative towards; clamped to 16 bits.
WheelArgs FromWheel(const QWheelEvent& event);
KeyArgs FromKey(const QKeyEvent& event);
} // namespace Win32Input
