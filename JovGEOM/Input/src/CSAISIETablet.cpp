// The tablet variant of the point input: the same object, callbacks and band as the mouse input,
// with the points given by the packets of a tablet context.

#include <Input/CInputView.h>
#include <Input/CSAISIE.h>
#include <Input/SnapSelections.h>
#include <Input/TabletDevice.h>
#include <Input/VirtualKeys.h>

#include <Framework/CDC.h>
#include <Output/CEG.h>
#include <Services/StatusMessage.h>
#include <Services/TraceLog.h>

#include <cerrno>
#include <cstdio>
#include <string>

int32_t CSAISIE::GetPointEx(float& x, float& y, TabletContext* context, float xScale, float yScale)
{
    BeginPointInput();
    m_tablet = context;
    m_tabletScaleX = xScale;
    m_tabletScaleY = yScale;
    TraceLog("Debut " + std::to_string(m_noAnchor));
    if (context != nullptr)
        context->Overlap(true);
    ToggleBandIfShown();
    m_firstPacket = true;

    RunLoop(Loop::Tablet);
    m_tablet = nullptr;

    RestoreCursor();
    EndInputWait();
    m_noAnchor = 0;
    // The keyboard-entry locks stay as they are, whatever the end.
    if (InputCancelRequested)
        return 0;
    if (m_resultWritten)
    {
        x = m_resultX;
        y = m_resultY;
    }
    m_engine->SetLastPoint(x, y);
    ClearInputStatus();
    return 1;
}

bool CSAISIE::OnTabletEvent(const InputMessageData& received)
{
    using namespace InputMessage;
    ShowInputStatus();
    // The message callback's own message is the tablet's button 1 here: the message itself only
    // goes on to the view.
    if (MatchesMessageFilter(received))
        return false;
    // While Esc, R, S or Delete is held, every message of the view acts as that key going down
    // (the last of them held, in this order): held Delete deletes at the cursor at each packet,
    // held Esc stops the input at the next one.
    InputMessageData message = received;
    for (const int32_t key : {VirtualKey::Escape, int32_t{'R'}, int32_t{'S'}, VirtualKey::Delete})
        if (IsKeyHeld(key))
        {
            message.message = KeyDown;
            message.wParam = static_cast<uint32_t>(key);
        }
    if (message.message == KeyDown)
    {
        OnTabletKey(static_cast<int32_t>(message.wParam & 0xFFFF));
        return true;
    }
    if (message.message == TabletPacketMessage && m_tablet != nullptr && message.lParam == m_tablet->Handle())
        OnTabletPacket(message.wParam);
    return false;
}

void CSAISIE::CallRotate(float step1, float step2, float x, float y)
{
    if (!m_rotateOn || m_rotateCallback == nullptr)
        return;
    CDC* dc = BeginXor();
    if (dc != nullptr)
    {
        m_rotateCallback(1, step1, m_anchorX, m_anchorY, x, y, m_engine, dc);
        m_rotateCallback(1, step2, m_anchorX, m_anchorY, x, y, m_engine, dc);
    }
    EndXor(dc);
}

void CSAISIE::OnTabletPacket(uint32_t serial)
{
    TabletPacket packet;
    if (!m_tablet->Packet(serial, packet))
        return;
    const float x = static_cast<float>(packet.x) * m_tabletScaleX;
    const float y = static_cast<float>(packet.y) * m_tabletScaleY;
    m_mouseX = m_engine->WorldToDeviceX(x);
    m_mouseY = m_engine->WorldToDeviceY(y);
    if ((packet.buttons >> 16) == TabletButtonDown)
    {
        switch (packet.buttons & 0xFFFF)
        {
        case 0:
            AcceptPoint(x, y, m_mouseX, m_mouseY);
            break;
        case 1:
            if (m_messageOn && m_messageCallback != nullptr)
            {
                m_messageCallback(x, y);
                AcceptPoint(x, y, m_mouseX, m_mouseY);
            }
            break;
        case 2:
        {
            float ex = 0.0f;
            float ey = 0.0f;
            SnapStatusCode = 0;
            if (GestBddSelExtr(m_view, m_engine, x, y, &ex, &ey))
            {
                MoveCursorTo(ex, ey);
                AcceptPoint(ex, ey, m_engine->WorldToDeviceX(ex), m_engine->WorldToDeviceY(ey));
                CallRotate(0.0f, 91.0f, ex, ey);
            }
            break;
        }
        case 3:
            if (!m_noAnchor)
                CallRotate(0.0f, 5.0f, x, y);
            break;
        default:
            break;
        }
        return;
    }
    // Packets that moved the cursor and changed no button.
    switch (packet.changed)
    {
    case 0x194:
    case 0x114:
    case 0x314:
    case 0x394:
    case 0x94:
    case 0x80:
    case 0x100:
    case 0x180:
        break;
    default:
        return;
    }
    if (m_trackOn && m_noAnchor && m_trackCallback != nullptr)
        m_trackCallback(x, y);
    if (m_previewOn && m_noAnchor && m_mode == 100)
    {
        ErasePreview();
        DrawPreviewAt(m_mouseX, m_mouseY);
        m_bandEndX = m_mouseX;
        m_bandEndY = m_mouseY;
    }
    if (BandShown())
    {
        // The band stands where the entry showed it until the tablet has reported once.
        if (m_firstPacket)
        {
            m_firstPacket = false;
            return;
        }
        if (m_noAnchor)
            m_anchorX = m_anchorY = 0.0f;
        DrawRubberBand(m_mouseX, m_mouseY, BandMove);
        m_bandEndX = m_mouseX;
        m_bandEndY = m_mouseY;
    }
}

void CSAISIE::OnTabletKey(int32_t key)
{
    const InputHooks& hooks = GetInputHooks();
    DrawCross(m_mouseX, m_mouseY, 1);
    switch (key)
    {
    case VirtualKey::Escape:
        TraceLog("Echap");
        StopInput();
        break;
    case VirtualKey::Delete:
        if (hooks.deleteAt)
            hooks.deleteAt(m_view, m_engine, m_mouseX, m_mouseY);
        break;
    case 67:
    case 70:
        if (hooks.setLineTypeAt)
            hooks.setLineTypeAt(m_view, m_engine, m_mouseX, m_mouseY, key == 67 ? 1 : 6);
        break;
    case 82:
        TraceLog("touche R");
        ToggleBandIfShown();
        RedrawView();
        ToggleBandIfShown();
        DrawCross(m_mouseX, m_mouseY, 1);
        break;
    case 83:
        if (SaveTemporaryCopy() < 0)
        {
            char text[64];
            std::snprintf(text, sizeof text, "GetTempPath failed with error %d.\n", ENOENT);
            ShowStatusMessage(text);
            StopInput();
        }
        break;
    case VirtualKey::F9:
        ManualLockX = ManualLockX ? 0 : 1;
        ShowInputStatus();
        break;
    case VirtualKey::F11:
        ManualLockY = ManualLockY ? 0 : 1;
        ShowInputStatus();
        break;
    default:
        break;
    }
}
