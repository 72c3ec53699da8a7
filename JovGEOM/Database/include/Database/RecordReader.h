#pragma once

#include <cstdint>
#include <string>

class CFile;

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
    uint64_t GetPosition() const;
    // Bytes left before the record's end (or the file's, whichever comes first).
    uint64_t Remaining() const;
    bool AtEnd() const { return Remaining() == 0; }
    // The offset where reading stops: the record's end, or the file's when it comes first.
    uint64_t GetLimit() const { return m_limit; }

    bool ReadU8(uint8_t& value);
    bool ReadI32(int32_t& value);
    bool ReadU32(uint32_t& value);
    bool ReadF32(float& value);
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
    bool ReadHeldWithin(uint8_t* bytes, uint32_t count);

    CFile& m_file;
    uint64_t m_limit;
};
