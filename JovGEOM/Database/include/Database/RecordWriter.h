#pragma once

#include <cstdint>
#include <string>

class CFile;

// Writes the tagged values of a record of the native drawing file, little-endian. The file's
// write errors (exceptions) pass to the caller.
class RecordWriter
{
public:
    explicit RecordWriter(CFile& file) : m_file(file) {}

    void WriteU8(uint8_t value);
    void WriteI32(int32_t value);
    void WriteU32(uint32_t value);
    void WriteF32(float value);

    // A tag of the 4-byte class (0-99) with its value.
    void WriteTagI32(uint8_t tag, int32_t value);
    void WriteTagF32(uint8_t tag, float value);
    // A tag of the 1-byte class (150-199) with its value.
    void WriteTagU8(uint8_t tag, uint8_t value);

    // A text item: the tag, a uint32 count and the UTF-8 text as Windows-1252 bytes (a character
    // the code page lacks written as '?'), no terminator.
    void WriteTagText(uint8_t tag, const std::string& utf8);
    // The same without the tag (the names of the group and layer block).
    void WriteText(const std::string& utf8);

private:
    CFile& m_file;
};
