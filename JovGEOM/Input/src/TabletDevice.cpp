/*
 * Turns the byte stream of a serial tablet into queued packets and announces them through Qt
 * events. Bytes from the port go to TabletDecoder::Feed, which cuts them into frames; each decoded
 * packet reaches TabletContext::Deliver, which numbers and queues it and posts an event holding
 * just the serial number and the context handle. The receiver then fetches the data with Packet,
 * in rising serial order. On the driver side, DefaultContext opens the port briefly to look for
 * the tablet's size, while Open keeps it for the life of the context.
 */
#include <Input/TabletDevice.h>

#include <Framework/PortDevice.h>
#include <Services/ProgramProfile.h>
#include <Profile/CProfile.h>

#include <QCoreApplication>
#include <QObject>
#include <QSocketNotifier>

#include <cerrno>
#include <unistd.h>

// ----- decoder -----

void TabletDecoder::Feed(const uint8_t* bytes, size_t size, const PacketSink& sink)
{
    // A frame may be split over several calls, as m_frame and m_length survive between them. Only
    // a header has its top bit set, so a header met in mid-frame drops the incomplete frame and
    // starts a new one, and data bytes before the first header are skipped.
    for (size_t i = 0; i < size; ++i)
    {
        const uint8_t byte = bytes[i];
        if (byte & 0x80)
        {
            m_frame[0] = byte;
            m_length = 1;
        }
        else if (m_length > 0)
        {
            m_frame[m_length++] = byte;
            if (m_length == FrameSize)
            {
                Decode(sink);
                m_length = 0;
            }
        }
    }
}

// Leaves width and height untouched until a size frame has been decoded.
bool TabletDecoder::Extent(int32_t& width, int32_t& height) const
{
    if (!m_hasExtent)
        return false;
    width = m_extentX;
    height = m_extentY;
    return true;
}

void TabletDecoder::Decode(const PacketSink& sink)
{
    // Three groups of 7 bits, lowest first, give 0 to 2097151: the bytes 5, 1, 0 make 5 + 128 =
    // 133.
    auto value = [this](size_t first) {
        return static_cast<int32_t>(m_frame[first] | (m_frame[first + 1] << 7) | (m_frame[first + 2] << 14));
    };
    const int32_t x = value(1);
    const int32_t y = value(4);
    // Bit 0x40 marks a frame carrying the tablet's size instead of a position; it sends no packet
    // and leaves the button state alone.
    if (m_frame[0] & 0x40)
    {
        m_hasExtent = true;
        m_extentX = x;
        m_extentY = y;
        return;
    }
    // The first position counts as moved on both axes, since there is nothing to compare it with.
    uint32_t moved = TabletField::Time | TabletField::SerialNumber;
    if (m_first || x != m_x)
        moved |= TabletField::X;
    if (m_first || y != m_y)
        moved |= TabletField::Y;
    m_first = false;
    m_x = x;
    m_y = y;
    // One bit per button; the XOR with the previous state leaves those that changed. Going from 0
    // to 5 sends two packets, the press of button 0 and then that of button 2.
    const uint32_t held = m_frame[0] & 0x0F;
    const uint32_t changes = held ^ m_held;
    m_held = held;
    TabletPacket packet;
    packet.x = x;
    packet.y = y;
    if (changes == 0)
    {
        packet.changed = moved;
        if (sink)
            sink(packet);
        return;
    }
    for (uint32_t button = 0; button < 4; ++button)
    {
        if (!(changes & (1u << button)))
            continue;
        packet.changed = moved | TabletField::Buttons;
        // The high 16 bits tell press from release, the low 16 hold the button number.
        packet.buttons = ((held & (1u << button)) ? TabletButtonDown : TabletButtonUp) << 16 | button;
        if (sink)
            sink(packet);
        // The position changed with the first packet only.
        moved &= ~(TabletField::X | TabletField::Y);
    }
}

// ----- packet event -----

QEvent::Type TabletPacketEvent::EventType()
{
    // Registered on the first call and kept, so that senders and receivers compare the same type.
    static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

// ----- context -----

namespace
{
uint32_t NextContextHandle()
{
    static uint32_t handle = 0;
    return ++handle;
}
} // namespace

TabletContext::TabletContext(const TabletContextInfo& info, QObject* window)
    : m_info(info), m_window(window), m_handle(NextContextHandle())
{
}

// Only records the flag, which Deliver reads; the port itself goes on being read.
bool TabletContext::Enable(bool on)
{
    m_enabled = on;
    return true;
}

bool TabletContext::Overlap(bool toTop)
{
    m_onTop = toTop;
    return true;
}

void TabletContext::Feed(const uint8_t* bytes, size_t size)
{
    m_decoder.Feed(bytes, size, [this](const TabletPacket& packet) { Deliver(packet); });
}

void TabletContext::Deliver(const TabletPacket& packet)
{
    // Packets decoded while disabled are lost and use up no serial number, but the decoder still
    // follows the buttons.
    if (!m_enabled)
        return;
    const uint32_t serial = m_nextSerial++;
    m_queue.emplace_back(serial, packet);
    // A slow reader loses the oldest packets first; Packet returns false for their events.
    if (m_queue.size() > QueueSize)
        m_queue.pop_front();
    // Once posted, the event belongs to Qt, which deletes it.
    if (m_window != nullptr && (m_info.options & TabletMessagesOption))
        QCoreApplication::postEvent(m_window, new TabletPacketEvent(serial, m_handle));
}

// Fetching a packet discards the older ones: with 7, 8 and 9 queued, asking for 8 drops 7, returns
// 8 and leaves 9. Asking for 7 after that fails and keeps 9.
bool TabletContext::Packet(uint32_t serial, TabletPacket& out)
{
    while (!m_queue.empty() && m_queue.front().first != serial)
    {
        // Serial numbers only grow: one past the asked one means it is gone.
        if (m_queue.front().first > serial)
            return false;
        m_queue.pop_front();
    }
    if (m_queue.empty())
        return false;
    out = m_queue.front().second;
    m_queue.pop_front();
    return true;
}

// ----- serial tablet -----

namespace
{
// A context reading its bytes from a port as they come; the port closes with it.
class SerialTabletContext : public TabletContext
{
public:
    SerialTabletContext(const TabletContextInfo& info, QObject* window, int fd)
        : TabletContext(info, window), m_fd(fd), m_notifier(fd, QSocketNotifier::Read)
    {
        QObject::connect(&m_notifier, &QSocketNotifier::activated, &m_notifier, [this] { ReadAvailable(); });
    }
    ~SerialTabletContext() override
    {
        // The notifier must stop watching before the descriptor is closed, because the system may
        // give the same number to another file.
        m_notifier.setEnabled(false);
        ::close(m_fd);
    }

private:
    void ReadAvailable()
    {
        uint8_t buffer[SerialTabletDriver::ReadSize];
        // One read per activation is enough: the notifier fires again while bytes remain.
        const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
        if (n > 0)
            Feed(buffer, static_cast<size_t>(n));
        else if (n == 0 || (errno != EAGAIN && errno != EINTR))
            m_notifier.setEnabled(false); // the device went away: no reading in a loop on it
    }

    int m_fd;
    QSocketNotifier m_notifier;
};

TabletDriver* g_driver = nullptr;
} // namespace

// Fails only when the port can't be opened. m_probe lives as long as the driver, so a size seen
// once is remembered by later calls; until then the extents keep the values of a fresh
// TabletContextInfo.
bool SerialTabletDriver::DefaultContext(TabletContextInfo& info)
{
    const int fd = OpenPortDevice(m_path, PortDirection::Input);
    if (fd < 0)
        return false;
    // What the tablet has sent meanwhile may hold its size; a bounded look only.
    uint8_t buffer[ReadSize];
    for (int i = 0; i < 8; ++i)
    {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0)
            break;
        // Without a sink the positions are decoded and dropped; only a size frame matters here.
        m_probe.Feed(buffer, static_cast<size_t>(n), nullptr);
    }
    ::close(fd);
    info = TabletContextInfo();
    info.packetData =
        TabletField::Changed | TabletField::Cursor | TabletField::Buttons | TabletField::X | TabletField::Y;
    info.moveMask = info.packetData;
    m_probe.Extent(info.outExtentX, info.outExtentY);
    return true;
}

std::unique_ptr<TabletContext> SerialTabletDriver::Open(QObject* window, const TabletContextInfo& info, bool enable)
{
    const int fd = OpenPortDevice(m_path, PortDirection::Input);
    if (fd < 0)
        return nullptr;
    auto context = std::make_unique<SerialTabletContext>(info, window, fd);
    context->Enable(enable);
    return context;
}

void SetTabletDriver(TabletDriver* driver) { g_driver = driver; }

TabletDriver* GetTabletDriver()
{
    // A driver given to SetTabletDriver wins over the configured port and is not deleted here.
    if (g_driver != nullptr)
        return g_driver;
    static std::string path;
    static std::unique_ptr<SerialTabletDriver> serial;
    const std::string configured = GetProgramProfile().GetProfileString("TABLE", "port", "");
    if (configured.empty())
        return nullptr;
    // Rebuilding destroys the former driver, so a pointer obtained earlier holds only while the
    // port setting stays the same.
    if (!serial || configured != path)
    {
        path = configured;
        serial = std::make_unique<SerialTabletDriver>(path);
    }
    return serial.get();
}

bool TabletDefaultContext(TabletContextInfo& info)
{
    TabletDriver* driver = GetTabletDriver();
    return driver != nullptr && driver->DefaultContext(info);
}

// Either pointer may be null when that dimension is not wanted; on failure both targets stay
// unchanged.
int32_t GetTabletExtent(int32_t* width, int32_t* height)
{
    TabletContextInfo info;
    if (!TabletDefaultContext(info))
        return 0;
    if (width != nullptr)
        *width = info.outExtentX - info.outOriginX;
    if (height != nullptr)
        *height = info.outExtentY - info.outOriginY;
    return 1;
}
