/*
 * Translates Qt key, mouse, wheel and tablet events into numbered messages with wParam and lParam,
 * and records which keys are down. The message path and the key record use the same key
 * translation, so their codes agree. The record is fed by an event filter on the application.
 * WatchHeldKeys must run once the application object exists; until then IsKeyHeld answers false.
 */
#include <Input/VirtualKeys.h>

#include <Input/TabletDevice.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <set>

// Returns 0 for a key that has no code here. The modifiers serve only to tell keypad keys from the
// main keyboard: Key_3 gives 48 + 3 = 51, but Numpad0 + 3 with the keypad modifier.
int32_t VirtualKeyFromQt(int qtKey, int modifiers)
{
    const bool keypad = (modifiers & Qt::KeypadModifier) != 0;
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return (keypad ? VirtualKey::Numpad0 : 48) + (qtKey - Qt::Key_0);
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return 65 + (qtKey - Qt::Key_A);
    // The offset works because Qt numbers these keys consecutively: F5 gives F1 + 4.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
        return VirtualKey::F1 + (qtKey - Qt::Key_F1);
    switch (qtKey)
    {
    case Qt::Key_Backspace:
        return VirtualKey::Backspace;
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as Backtab, so both must map to the same key.
    case Qt::Key_Backtab:
        return VirtualKey::Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VirtualKey::Enter;
    case Qt::Key_Shift:
        return VirtualKey::Shift;
    case Qt::Key_Control:
        return VirtualKey::Control;
    case Qt::Key_Escape:
        return VirtualKey::Escape;
    case Qt::Key_PageUp:
        return VirtualKey::PageUp;
    case Qt::Key_PageDown:
        return VirtualKey::PageDown;
    case Qt::Key_End:
        return VirtualKey::End;
    case Qt::Key_Home:
        return VirtualKey::Home;
    case Qt::Key_Left:
        return VirtualKey::Left;
    case Qt::Key_Up:
        return VirtualKey::Up;
    case Qt::Key_Right:
        return VirtualKey::Right;
    case Qt::Key_Down:
        return VirtualKey::Down;
    case Qt::Key_Delete:
        return VirtualKey::Delete;
    case Qt::Key_Asterisk:
        return keypad ? VirtualKey::Multiply : 0;
    case Qt::Key_Plus:
        return keypad ? VirtualKey::Add : VirtualKey::PlusKey;
    // Equals shares its code with the main keyboard's plus, so a key carrying both signs keeps one
    // code with or without Shift.
    case Qt::Key_Equal:
        return VirtualKey::PlusKey;
    case Qt::Key_Minus:
        return keypad ? VirtualKey::Subtract : 189;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl:
        return VirtualKey::QuoteKey;
    default:
        return 0;
    }
}

uint32_t MouseKeyState(int buttons, int modifiers)
{
    uint32_t state = 0;
    if (buttons & Qt::LeftButton)
        state |= InputMessage::LeftButtonBit;
    if (buttons & Qt::RightButton)
        state |= InputMessage::RightButtonBit;
    if (buttons & Qt::MiddleButton)
        state |= InputMessage::MiddleButtonBit;
    if (modifiers & Qt::ShiftModifier)
        state |= InputMessage::ShiftBit;
    if (modifiers & Qt::ControlModifier)
        state |= InputMessage::ControlBit;
    return state;
}

namespace
{
// Picks the message for the button that changed. Another button gives 0, which MessageFromEvent
// turns into a false result.
uint32_t ButtonMessage(Qt::MouseButton button, uint32_t left, uint32_t right, uint32_t middle)
{
    switch (button)
    {
    case Qt::LeftButton:
        return left;
    case Qt::RightButton:
        return right;
    case Qt::MiddleButton:
        return middle;
    default:
        return 0;
    }
}
} // namespace

// Returns true when the event has a message. Use out only then: for an extra mouse button, the
// position and key state are already written when the result is false.
bool MessageFromEvent(const QEvent* event, InputMessageData& out)
{
    using namespace InputMessage;
    if (event->type() == TabletPacketEvent::EventType())
    {
        const auto* packet = static_cast<const TabletPacketEvent*>(event);
        out.message = TabletPacketMessage;
        out.wParam = packet->Serial();
        out.lParam = packet->Handle();
        return true;
    }
    switch (event->type())
    {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    {
        const auto* key = static_cast<const QKeyEvent*>(event);
        out.message = event->type() == QEvent::KeyPress ? KeyDown : KeyUp;
        // A key without a code still produces a message, with wParam 0.
        out.wParam = static_cast<uint32_t>(VirtualKeyFromQt(key->key(), key->modifiers()));
        out.lParam = 0;
        return true;
    }
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    {
        const auto* mouse = static_cast<const QMouseEvent*>(event);
        const QPoint at = mouse->position().toPoint();
        out.lParam = PackPosition(at.x(), at.y());
        // These are the buttons down after the event, so a release no longer includes its own
        // button. The message is therefore chosen from button() instead.
        out.wParam = MouseKeyState(mouse->buttons(), mouse->modifiers());
        if (event->type() == QEvent::MouseMove)
            out.message = MouseMove;
        else if (event->type() == QEvent::MouseButtonPress)
            out.message = ButtonMessage(mouse->button(), LeftButtonDown, RightButtonDown, MiddleButtonDown);
        else if (event->type() == QEvent::MouseButtonRelease)
            out.message = ButtonMessage(mouse->button(), LeftButtonUp, RightButtonUp, MiddleButtonUp);
        else
            out.message =
                ButtonMessage(mouse->button(), LeftButtonDoubleClick, RightButtonDoubleClick, MiddleButtonDoubleClick);
        return out.message != 0;
    }
    case QEvent::Wheel:
    {
        const auto* wheel = static_cast<const QWheelEvent*>(event);
        const QPoint at = wheel->position().toPoint();
        const int step = wheel->angleDelta().y();
        out.message = MouseWheel;
        // The signed step goes in the high 16 bits and the button and modifier flags in the low
        // 16. A step of -120 becomes 0xFF88 in the high half, so a reader must take that half as
        // signed.
        out.wParam = (static_cast<uint32_t>(static_cast<int16_t>(step)) << 16) |
                     (MouseKeyState(wheel->buttons(), wheel->modifiers()) & 0xFFFF);
        out.lParam = PackPosition(at.x(), at.y());
        return true;
    }
    default:
        return false;
    }
}

namespace
{
class HeldKeyWatch : public QObject
{
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type())
        {
        case QEvent::KeyPress:
        case QEvent::ShortcutOverride:
        case QEvent::KeyRelease:
        {
            // A key event travels up the widgets until one takes it: each pass sees it again. A
            // press that runs a shortcut comes only as its override question.
            const auto* key = static_cast<const QKeyEvent*>(event);
            // Auto-repeat can send release and press pairs while the key stays down. Skipping them
            // keeps the key held without gaps.
            if (key->isAutoRepeat())
                break;
            const int32_t code = VirtualKeyFromQt(key->key(), key->modifiers());
            // Keys without a code would otherwise all share the entry 0.
            if (code <= 0)
                break;
            if (event->type() != QEvent::KeyRelease)
                m_held.insert(code);
            else
                m_held.erase(code);
            break;
        }
        // Once another program has the focus, key releases no longer arrive here. Without this
        // clearing, a key let go there would stay held.
        case QEvent::ApplicationDeactivate:
            Forget();
            break;
        default:
            break;
        }
        // The base filter returns false, so the event still reaches its target; this class only
        // observes.
        return QObject::eventFilter(watched, event);
    }
    bool Held(int32_t code) const { return m_held.count(code) != 0; }
    void Forget() { m_held.clear(); }

private:
    // A set makes repeated passes harmless: inserting a code twice keeps one entry, and erasing an
    // absent one does nothing.
    std::set<int32_t> m_held;
};

HeldKeyWatch* g_heldKeys = nullptr;
} // namespace

void WatchHeldKeys()
{
    QCoreApplication* application = QCoreApplication::instance();
    // A second call changes nothing, so there is a single filter at a time.
    if (application == nullptr || g_heldKeys != nullptr)
        return;
    // Owned by the application: it ends with it.
    g_heldKeys = new HeldKeyWatch;
    g_heldKeys->setParent(application);
    // Clears the pointer when the application deletes the watch, so later queries answer false
    // instead of reaching a dead object, and a new application can be given its own watch.
    QObject::connect(g_heldKeys, &QObject::destroyed, [] { g_heldKeys = nullptr; });
    application->installEventFilter(g_heldKeys);
}

bool IsKeyHeld(int32_t virtualKey) { return g_heldKeys != nullptr && g_heldKeys->Held(virtualKey); }

// A key still physically down then counts as up until its next press that is not an auto-repeat.
void ForgetHeldKeys()
{
    if (g_heldKeys != nullptr)
        g_heldKeys->Forget();
}
