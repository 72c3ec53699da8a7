#pragma once

#include <Framework/CFile.h>

#include <cstdint>
#include <cstring>
#include <string>

// Reads the values of one record of the native drawing file (little-endian) from a file, never
// past the record's end position nor past the end of the file. A value that does not fit before
// either end is not read: the call answers false, the position stays, and the record is damaged.
class RecordReader
{
public:
    // The record ends at end (an absolute offset); 0 leaves only the file's end as the limit. The
    // file's end is taken here: reading does not move it.
    RecordReader(CFile& file, uint64_t end);

    CFile& GetFile() const { return m_file; }
    uint64_t GetPosition() const { return m_file.GetPosition(); }
    // Bytes left before the record's end (or the file's, whichever comes first).
    uint64_t Remaining() const;
    bool AtEnd() const { return Remaining() == 0; }
    // The offset where reading stops: the record's end, or the file's when it comes first.
    uint64_t GetLimit() const { return m_limit; }

    // Inline: a record is a few values of a few bytes each, mostly taken from the bytes the file
    // holds in memory.
    bool ReadU8(uint8_t& value) { return ReadHeldWithin(&value, 1) || ReadRaw(&value, 1); }
    bool ReadU32(uint32_t& value)
    {
        uint8_t b[4];
        if (!ReadHeldWithin(b, 4) && !ReadRaw(b, 4))
            return false;
        value = static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 | static_cast<uint32_t>(b[2]) << 16 |
                static_cast<uint32_t>(b[3]) << 24;
        return true;
    }
    bool ReadI32(int32_t& value)
    {
        uint32_t bits = 0;
        if (!ReadU32(bits))
            return false;
        value = static_cast<int32_t>(bits);
        return true;
    }
    bool ReadF32(float& value)
    {
        uint32_t bits = 0;
        if (!ReadU32(bits))
            return false;
        std::memcpy(&value, &bits, sizeof value);
        return true;
    }
    // A text item's value: a uint32 count, then that many Windows-1252 bytes, given back as UTF-8
    // (a zero byte ends the text). A count reaching past the record is damage.
    bool ReadText(std::string& utf8);
    bool Skip(uint64_t count);
    // Passes over the value of a tag by its width class: 4 bytes for tags 0-99, 2 for 100-149,
    // 1 for 150-199, a uint32 length and that many bytes for 200-255. A length that reaches past
    // the record is damage.
    bool SkipPayload(uint8_t tag);

private:
    bool ReadRaw(uint8_t* bytes, uint32_t count);
    // A value of a fixed width straight from the file's bytes in memory, inside the limit.
    bool ReadHeldWithin(uint8_t* bytes, uint32_t count)
    {
        const uint64_t start = m_file.GetPosition();
        return start < m_limit && count <= m_limit - start && m_file.ReadHeld(bytes, count);
    }

    CFile& m_file;
    uint64_t m_limit;
};
