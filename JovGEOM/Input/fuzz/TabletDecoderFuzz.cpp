// Fuzz harness: the tablet's serial bytes, arbitrary, go through the decoder and an open context
// in chunks of the sizes the first byte picks. Every packet must hold coordinates the format can
// carry and a relative button report; a frame gives at most eight packets; the context's queue
// stays bounded and its packets read back by serial number.

#include <Input/TabletDevice.h>

#include <cstdint>
#include <cstdlib>

namespace
{
void Check(bool condition)
{
    if (!condition)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const size_t chunk = 1 + data[0] % 16;
    ++data;
    --size;
    TabletDecoder decoder;
    size_t packets = 0;
    auto check = [&](const TabletPacket& p) {
        ++packets;
        Check(p.x >= 0 && p.x < (1 << 21) && p.y >= 0 && p.y < (1 << 21));
        const uint32_t kind = p.buttons >> 16;
        Check(kind <= TabletButtonDown && (p.buttons & 0xFFFF) < 4);
        Check((kind != 0) == ((p.changed & TabletField::Buttons) != 0));
        Check((p.changed & ~(TabletField::Time | TabletField::SerialNumber | TabletField::Buttons | TabletField::X |
                             TabletField::Y)) == 0);
    };
    TabletContextInfo info;
    TabletContext context(info, nullptr);
    context.Enable(true);
    for (size_t at = 0; at < size; at += chunk)
    {
        const size_t n = at + chunk <= size ? chunk : size - at;
        decoder.Feed(data + at, n, check);
        context.Feed(data + at, n);
    }
    Check(packets <= 8 * (size / TabletDecoder::FrameSize));
    // The queue holds the newest packets only, each read once in order.
    TabletPacket packet;
    size_t read = 0;
    for (uint32_t serial = 1; serial <= packets; ++serial)
        if (context.Packet(serial, packet))
            ++read;
    Check(read <= TabletContext::QueueSize &&
          read == (packets < TabletContext::QueueSize ? packets : TabletContext::QueueSize));
    int32_t w = 0, h = 0;
    if (decoder.Extent(w, h))
        Check(w >= 0 && w < (1 << 21) && h >= 0 && h < (1 << 21));
    return 0;
}
