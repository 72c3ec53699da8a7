#pragma once

#include <QEvent>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

class QObject;

// The digitiser tablet as the input loops see it: a context opened on a window delivers the
// tablet's packets, each announced by a TabletPacketEvent posted to that window and read with
// TabletContext::Packet. The tablet is a serial device; its bytes are decoded by TabletDecoder.

// Fields of a packet, as bits of its change mask and of a context's packet data.
namespace TabletField
{
constexpr uint32_t Time = 0x0004;
constexpr uint32_t Changed = 0x0008;
constexpr uint32_t SerialNumber = 0x0010;
constexpr uint32_t Cursor = 0x0020;
constexpr uint32_t Buttons = 0x0040;
constexpr uint32_t X = 0x0080;
constexpr uint32_t Y = 0x0100;
} // namespace TabletField

// A context option: the packets are announced as events of the context's window.
constexpr uint32_t TabletMessagesOption = 0x0004;
// The high word of a relative button report.
constexpr uint32_t TabletButtonUp = 1;
constexpr uint32_t TabletButtonDown = 2;

struct TabletPacket
{
    uint32_t changed = 0; // the fields that changed since the packet before
    uint32_t cursor = 0;
    uint32_t buttons = 0; // high word TabletButtonDown or TabletButtonUp, low word the button
    int32_t x = 0;        // tablet counts
    int32_t y = 0;
};

struct TabletContextInfo
{
    std::string name;
    uint32_t options = 0;
    uint32_t packetData = 0;
    uint32_t packetMode = 0;
    uint32_t moveMask = 0;
    uint32_t buttonDownMask = 0;
    uint32_t buttonUpMask = 0;
    int32_t outOriginX = 0;
    int32_t outOriginY = 0;
    int32_t outExtentX = 0;
    int32_t outExtentY = 0;
};

// The tablet's serial format. Frames of 7 bytes: the first byte has its top bit set and no other
// byte has, so a lost byte costs one frame and the next first byte starts afresh (a frame cut
// short is dropped; bytes outside a frame are skipped).
//   byte 0: bit 6 clear, a cursor report: bits 0 to 3 the buttons held (button n is bit n);
//           bit 6 set, the tablet's size: x and y are its extents in counts.
//   bytes 1 to 3: x, 7 bits each, the lowest first (0 to 2^21 - 1); bytes 4 to 6: y.
// A cursor report becomes one packet per button that went down or up (lowest first), or one
// move packet when none did; the change mask names the time, the serial number, and x, y and the
// buttons when they changed. Work and memory are bounded: a byte costs constant work, a frame
// gives at most eight packets.
class TabletDecoder
{
public:
    static constexpr size_t FrameSize = 7;
    using PacketSink = std::function<void(const TabletPacket&)>;

    void Feed(const uint8_t* bytes, size_t size, const PacketSink& sink);
    // The last size report, false before any.
    bool Extent(int32_t& width, int32_t& height) const;

private:
    void Decode(const PacketSink& sink);

    uint8_t m_frame[FrameSize] = {};
    size_t m_length = 0;
    uint32_t m_held = 0;
    int32_t m_x = 0;
    int32_t m_y = 0;
    bool m_first = true;
    bool m_hasExtent = false;
    int32_t m_extentX = 0;
    int32_t m_extentY = 0;
};

// Announces the packet of serial number serial of the context whose handle is handle.
class TabletPacketEvent : public QEvent
{
public:
    TabletPacketEvent(uint32_t serial, uint32_t handle) : QEvent(EventType()), m_serial(serial), m_handle(handle) {}
    QEvent* clone() const override { return new TabletPacketEvent(*this); }
    static QEvent::Type EventType();
    uint32_t Serial() const { return m_serial; }
    uint32_t Handle() const { return m_handle; }

private:
    TabletPacketEvent(const TabletPacketEvent&) = default;
    uint32_t m_serial;
    uint32_t m_handle;
};

// An open context: decoded packets are queued (the oldest dropped beyond QueueSize) and, while
// the context is enabled and has a window, announced to it.
class TabletContext
{
public:
    static constexpr size_t QueueSize = 128;

    TabletContext(const TabletContextInfo& info, QObject* window);
    virtual ~TabletContext() = default;
    TabletContext(const TabletContext&) = delete;
    TabletContext& operator=(const TabletContext&) = delete;

    uint32_t Handle() const { return m_handle; }
    const TabletContextInfo& Info() const { return m_info; }
    bool Enable(bool on);
    bool IsEnabled() const { return m_enabled; }
    // Brings the context to the top (or the bottom) of the contexts sharing the tablet.
    bool Overlap(bool toTop);
    bool IsOnTop() const { return m_onTop; }

    // The tablet's bytes.
    void Feed(const uint8_t* bytes, size_t size);
    // One decoded packet, as from the device.
    void Deliver(const TabletPacket& packet);
    // True with the packet of that serial number, which leaves the queue with every one before
    // it; false when it is not (or no longer) queued.
    bool Packet(uint32_t serial, TabletPacket& out);
    const TabletDecoder& Decoder() const { return m_decoder; }

private:
    TabletContextInfo m_info;
    QObject* m_window;
    uint32_t m_handle;
    bool m_enabled = false;
    bool m_onTop = false;
    uint32_t m_nextSerial = 1;
    std::deque<std::pair<uint32_t, TabletPacket>> m_queue;
    TabletDecoder m_decoder;
};

// What drives the tablet.
class TabletDriver
{
public:
    virtual ~TabletDriver() = default;
    // The tablet's default context; false when the tablet does not answer.
    virtual bool DefaultContext(TabletContextInfo& info) = 0;
    // A context on window (the object the packet events go to), enabled when asked; null when
    // the tablet cannot be opened.
    virtual std::unique_ptr<TabletContext> Open(QObject* window, const TabletContextInfo& info, bool enable) = 0;
};

// The tablet on the serial device at path: opened as an input port (a character device only),
// read as it sends, at most ReadSize bytes at a time.
class SerialTabletDriver : public TabletDriver
{
public:
    static constexpr size_t ReadSize = 512;
    explicit SerialTabletDriver(std::string path) : m_path(std::move(path)) {}
    // The device opens; its extents are those of the last size report it sent (0 before any).
    bool DefaultContext(TabletContextInfo& info) override;
    std::unique_ptr<TabletContext> Open(QObject* window, const TabletContextInfo& info, bool enable) override;

private:
    std::string m_path;
    TabletDecoder m_probe;
};

// Installs the driver (not owned; null removes it).
void SetTabletDriver(TabletDriver* driver);
// The installed driver; without one, the serial tablet named by "TABLE"/"port" when that is set;
// else null (no tablet: every tablet call answers 0).
TabletDriver* GetTabletDriver();

// The default context of the tablet; false without a tablet.
bool TabletDefaultContext(TabletContextInfo& info);
// The default context's output extent (extent less origin) in x and y: 1, or 0 when the default
// context cannot be read.
int32_t GetTabletExtent(int32_t* width, int32_t* height);
