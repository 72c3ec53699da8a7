#include <Database/RecordWriter.h>

#include <Framework/CFile.h>
#include <TextCodec/Cp1252Codec.h>

#include <cstring>

namespace
{
void PutU32(uint8_t* at, uint32_t value)
{
    at[0] = static_cast<uint8_t>(value);
    at[1] = static_cast<uint8_t>(value >> 8);
    at[2] = static_cast<uint8_t>(value >> 16);
    at[3] = static_cast<uint8_t>(value >> 24);
}

// Into the room the file has in memory when it has some, else through the file.
void Put(CFile& file, const void* bytes, uint32_t count)
{
    if (!file.WriteHeld(bytes, count))
        file.Write(bytes, count);
}

uint32_t FloatBits(float value)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}
} // namespace

void RecordWriter::WriteU8(uint8_t value) { Put(m_file, &value, 1); }

void RecordWriter::WriteU32(uint32_t value)
{
    uint8_t b[4];
    PutU32(b, value);
    Put(m_file, b, 4);
}

void RecordWriter::WriteI32(int32_t value) { WriteU32(static_cast<uint32_t>(value)); }

void RecordWriter::WriteF32(float value) { WriteU32(FloatBits(value)); }

// A tag goes to the file with its value in one write: the records are made of such pairs.
void RecordWriter::WriteTagI32(uint8_t tag, int32_t value)
{
    uint8_t b[5] = {tag};
    PutU32(b + 1, static_cast<uint32_t>(value));
    Put(m_file, b, 5);
}

void RecordWriter::WriteTagF32(uint8_t tag, float value) { WriteTagI32(tag, static_cast<int32_t>(FloatBits(value))); }

void RecordWriter::WriteTagU8(uint8_t tag, uint8_t value)
{
    const uint8_t b[2] = {tag, value};
    Put(m_file, b, 2);
}

void RecordWriter::WriteTagText(uint8_t tag, const std::string& utf8)
{
    WriteU8(tag);
    WriteText(utf8);
}

void RecordWriter::WriteText(const std::string& utf8)
{
    const std::string stored = TextCodec::Cp1252Codec::FromUtf8(utf8);
    WriteU32(static_cast<uint32_t>(stored.size()));
    if (!stored.empty())
        Put(m_file, stored.data(), static_cast<uint32_t>(stored.size()));
}
