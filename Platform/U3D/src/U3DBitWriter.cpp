/*
 * Packs values into a growing byte vector, least significant bit first, with an arithmetic coder
 * behind the typed writes. Plain values go byte by byte through WriteU8 as equally likely symbols,
 * compressed ones through WriteCompressed with a static or a learning context; both end in
 * WriteSymbol and Encode, so they mix freely in one stream. The interval from m_low to m_high and
 * the pending bits carry over between writes, so a reader has to read in the same order. Finish
 * comes last, and once, as it gives the bytes away.
 */
#include <U3D/U3DBitWriter.h>

#include <cstring>
#include <stdexcept>
#include <string>

namespace
{
constexpr uint32_t HALF = 0x8000;
constexpr uint32_t QUARTER = 0x4000;
// A dynamic context halves its counts before its total would reach this, so that products in
// the coder stay within 32 bits and old symbols fade.
constexpr uint32_t MAX_TOTAL = 0x1FFF;

// WriteBit fills a byte from its low end, while Encode settles the high bits of a symbol first;
// the swap cancels this. With the interval at 0 to 0xFFFF, 0x01 turns into 0x80, is coded as part
// 128 of 256 and comes out as the byte 0x01 again.
uint8_t SwapBits8(uint8_t value)
{
    uint8_t swapped = 0;
    for (int i = 0; i < 8; ++i)
        if (value & (1u << i))
            swapped |= static_cast<uint8_t>(0x80u >> i);
    return swapped;
}
} // namespace

void U3DBitWriter::WriteBit(unsigned bit)
{
    const std::size_t byte = static_cast<std::size_t>(m_bitCount >> 3);
    if (byte == m_bytes.size())
        m_bytes.push_back(0);
    if (bit)
        m_bytes[byte] |= static_cast<uint8_t>(1u << (m_bitCount & 7));
    ++m_bitCount;
}

void U3DBitWriter::Encode(uint32_t cumulative, uint32_t frequency, uint32_t total)
{
    const uint64_t range = static_cast<uint64_t>(m_high) + 1 - m_low;
    // m_high goes first because both formulas need the old m_low. For m_low 0 the subtraction
    // wraps, and the cast to 32 bits wraps it back.
    m_high = static_cast<uint32_t>(m_low - 1 + range * (cumulative + frequency) / total);
    m_low = static_cast<uint32_t>(m_low + range * cumulative / total);
    while ((m_low & HALF) == (m_high & HALF))
    {
        const unsigned bit = (m_low & HALF) ? 1 : 0;
        WriteBit(bit);
        for (; m_underflow > 0; --m_underflow)
            WriteBit(bit ^ 1u);
        m_low = (m_low << 1) & 0xFFFF;
        m_high = ((m_high << 1) & 0xFFFF) | 1;
    }
    // The interval is narrow but straddles the middle, so its next bit is still open. It is
    // counted and later written as the opposite of the bit that settles it. 0x5000 to 0x9000
    // becomes 0x2000 to 0xA001 with one more bit pending.
    while ((m_low & QUARTER) && !(m_high & QUARTER))
    {
        ++m_underflow;
        m_low = ((m_low - QUARTER) << 1) & 0xFFFF;
        m_high = (((m_high - QUARTER) << 1) & 0xFFFF) | 1;
    }
}

void U3DBitWriter::AddSymbol(Context& context, uint32_t symbol)
{
    ++context.frequencies[symbol];
    if (++context.total < MAX_TOTAL)
        return;
    context.total = 0;
    // A count of 5 becomes 2; a count of 1 becomes 0 and its symbol is forgotten, so it has to
    // escape the next time.
    for (auto it = context.frequencies.begin(); it != context.frequencies.end();)
    {
        it->second >>= 1;
        if (it->first == 0 && it->second == 0)
            it->second = 1; // the escape stays possible
        if (it->second == 0)
        {
            it = context.frequencies.erase(it);
            continue;
        }
        context.total += it->second;
        ++it;
    }
}

// Returns false if only the escape, symbol 0, was coded: the caller then has to supply the value
// itself. The counts change after Encode, because a reader decodes the symbol with the old ones.
bool U3DBitWriter::WriteSymbol(uint32_t context, uint32_t symbol)
{
    if (context >= STATIC_FULL)
    {
        Encode(symbol - 1, 1, context - STATIC_FULL);
        return true;
    }
    Context& dynamic = m_contexts[context];
    auto found = dynamic.frequencies.find(symbol);
    const bool known = found != dynamic.frequencies.end();
    const uint32_t coded = known ? symbol : 0;
    uint32_t cumulative = 0;
    // Relies on ascending keys: the counts of all smaller symbols add up to the start of this
    // one's share.
    for (const auto& [s, frequency] : dynamic.frequencies)
    {
        if (s >= coded)
            break;
        cumulative += frequency;
    }
    Encode(cumulative, dynamic.frequencies[coded], dynamic.total);
    AddSymbol(dynamic, coded);
    return known;
}

void U3DBitWriter::WriteU8(uint8_t value)
{
    WriteSymbol(STATIC_FULL + 256, static_cast<uint32_t>(SwapBits8(value)) + 1);
}

void U3DBitWriter::WriteU16(uint16_t value)
{
    WriteU8(static_cast<uint8_t>(value & 0xFF));
    WriteU8(static_cast<uint8_t>(value >> 8));
}

void U3DBitWriter::WriteU32(uint32_t value)
{
    WriteU16(static_cast<uint16_t>(value & 0xFFFF));
    WriteU16(static_cast<uint16_t>(value >> 16));
}

void U3DBitWriter::WriteU64(uint64_t value)
{
    WriteU32(static_cast<uint32_t>(value & 0xFFFFFFFFu));
    WriteU32(static_cast<uint32_t>(value >> 32));
}

void U3DBitWriter::WriteF32(float value)
{
    uint32_t bits = 0;
    static_assert(sizeof bits == sizeof value);
    std::memcpy(&bits, &value, sizeof bits);
    WriteU32(bits);
}

void U3DBitWriter::WriteString(const std::string& text)
{
    if (text.size() > 0xFFFF)
        throw std::invalid_argument("U3DBitWriter: a name longer than 65535 bytes");
    WriteU16(static_cast<uint16_t>(text.size()));
    for (char c : text)
        WriteU8(static_cast<uint8_t>(c));
}

// The result 0 makes WriteCompressed write the value plain, so an empty or too large range needs
// no special case at the caller.
uint32_t U3DBitWriter::StaticContext(uint32_t range)
{
    if (range == 0 || range > MAX_RANGE - STATIC_FULL)
        return 0;
    return STATIC_FULL + range;
}

void U3DBitWriter::WriteCompressedU32(uint32_t context, uint32_t value) { WriteCompressed(context, value, 4); }

void U3DBitWriter::WriteCompressedU8(uint32_t context, uint8_t value) { WriteCompressed(context, value, 1); }

void U3DBitWriter::WritePlain(uint32_t value, int bytes)
{
    if (bytes == 1)
        WriteU8(static_cast<uint8_t>(value));
    else
        WriteU32(value);
}

void U3DBitWriter::WriteCompressed(uint32_t context, uint32_t value, int bytes)
{
    m_compressed = true;
    if (context == 0 || context >= MAX_RANGE)
    {
        WritePlain(value, bytes);
        return;
    }
    if (context >= STATIC_FULL)
    {
        // A static context has no escape, so a value beyond its range has no symbol. For a range
        // of 8 the values 0 to 7 become symbols 1 to 8.
        if (value >= context - STATIC_FULL)
            throw std::invalid_argument("U3DBitWriter: value " + std::to_string(value) + " outside its static context");
        WriteSymbol(context, value + 1);
        return;
    }
    const uint32_t symbol = value + 1; // wraps to the escape for the largest value
    if (symbol != 0 && WriteSymbol(context, symbol))
        return;
    if (symbol == 0)
        WriteSymbol(context, 0);
    // Escaped: the plain value follows, and the context learns it.
    WritePlain(value, bytes);
    if (symbol != 0)
        AddSymbol(m_contexts[context], symbol);
}

std::vector<uint8_t> U3DBitWriter::Finish()
{
    // With plain bytes alone, each byte widens the interval to its full size again and nothing
    // stays pending. Otherwise the pending bits and all 16 bits of m_low go out, so that a reader
    // can settle the last symbol.
    if (m_compressed)
    {
        const unsigned first = (m_low & HALF) ? 1 : 0;
        WriteBit(first);
        for (; m_underflow > 0; --m_underflow)
            WriteBit(first ^ 1u);
        for (int i = 14; i >= 0; --i)
            WriteBit((m_low >> i) & 1u);
        m_compressed = false;
    }
    return std::move(m_bytes);
}
