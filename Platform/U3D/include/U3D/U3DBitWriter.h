#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The bit stream of one U3D block: every value goes through a 16-bit arithmetic coder. Plain
// values use a static context of 256 equally likely symbols with the bits of each byte swapped,
// so that a block without compressed values reads as plain little-endian bytes. Compressed
// values name a context: a dynamic one (1 to 0x3FF) learns symbol frequencies and escapes to a
// plain value for a symbol it has not seen; a static one (STATIC_FULL + range) codes a value
// below range uniformly. Bits fill each byte from its least significant bit.
class U3DBitWriter
{
public:
    static constexpr uint32_t STATIC_FULL = 0x400;
    static constexpr uint32_t MAX_RANGE = STATIC_FULL + 0x3FFF;

    void WriteU8(uint8_t value);
    void WriteU16(uint16_t value);
    void WriteU32(uint32_t value);
    void WriteU64(uint64_t value);
    void WriteI32(int32_t value) { WriteU32(static_cast<uint32_t>(value)); }
    void WriteF32(float value);
    // U16 byte count, then the bytes (UTF-8 names); throws std::invalid_argument past 65535 bytes.
    void WriteString(const std::string& text);
    // Throws std::invalid_argument for a value outside its static context.
    void WriteCompressedU32(uint32_t context, uint32_t value);
    // As WriteCompressedU32, but an escaped value follows as a plain U8.
    void WriteCompressedU8(uint32_t context, uint8_t value);
    // A static context for values below range, or 0 (a plain value) when range does not fit one.
    static uint32_t StaticContext(uint32_t range);

    // The coded bytes; ends the coder first (once anything compressed was written, its low
    // bound follows, so a reader's 16-bit window ends inside the block).
    std::vector<uint8_t> Finish();

private:
    struct Context
    {
        std::map<uint32_t, uint32_t> frequencies{{0, 1}};
        uint32_t total = 1;
    };
    // symbol counts from 1; 0 is the escape.
    bool WriteSymbol(uint32_t context, uint32_t symbol);
    void Encode(uint32_t cumulative, uint32_t frequency, uint32_t total);
    void AddSymbol(Context& context, uint32_t symbol);
    void WriteCompressed(uint32_t context, uint32_t value, int bytes);
    void WritePlain(uint32_t value, int bytes);
    void WriteBit(unsigned bit);

    std::vector<uint8_t> m_bytes;
    uint64_t m_bitCount = 0;
    uint32_t m_low = 0;
    uint32_t m_high = 0xFFFF;
    uint32_t m_underflow = 0;
    bool m_compressed = false;
    std::map<uint32_t, Context> m_contexts;
};
