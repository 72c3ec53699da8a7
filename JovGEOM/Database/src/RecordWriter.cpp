#include <Database/RecordWriter.h>

#include <Framework/CFile.h>
#include <TextCodec/Cp1252Codec.h>

#include <cstring>

void RecordWriter::WriteU8(uint8_t value) { m_file.Write(&value, 1); }

void RecordWriter::WriteU32(uint32_t value)
{
    const uint8_t b[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                          static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
    m_file.Write(b, 4);
}

void RecordWriter::WriteI32(int32_t value) { WriteU32(static_cast<uint32_t>(value)); }

void RecordWriter::WriteF32(float value)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    WriteU32(bits);
}

void RecordWriter::WriteTagI32(uint8_t tag, int32_t value)
{
    WriteU8(tag);
    WriteI32(value);
}

void RecordWriter::WriteTagF32(uint8_t tag, float value)
{
    WriteU8(tag);
    WriteF32(value);
}

void RecordWriter::WriteTagU8(uint8_t tag, uint8_t value)
{
    WriteU8(tag);
    WriteU8(value);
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
        m_file.Write(stored.data(), static_cast<uint32_t>(stored.size()));
}
