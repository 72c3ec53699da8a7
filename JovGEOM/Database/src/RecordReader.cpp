#include <Database/RecordReader.h>

#include <Des99Format/Des99Format.h>
#include <Framework/CFile.h>
#include <TextCodec/Cp1252Codec.h>

#include <cstring>

namespace
{
uint64_t LimitOf(const CFile& file, const uint64_t end)
{
    const uint64_t length = file.GetLength();
    return end != 0 && end < length ? end : length;
}
} // namespace

RecordReader::RecordReader(CFile& file, uint64_t end) : m_file(file), m_limit(LimitOf(file, end)) {}

uint64_t RecordReader::GetPosition() const { return m_file.GetPosition(); }

uint64_t RecordReader::Remaining() const
{
    const uint64_t position = m_file.GetPosition();
    return position < m_limit ? m_limit - position : 0;
}

// Every value of a drawing comes through here: mostly from the bytes the file holds, without a
// call through it.
bool RecordReader::ReadRaw(uint8_t* bytes, uint32_t count)
{
    const uint64_t start = m_file.GetPosition();
    if (count > (start < m_limit ? m_limit - start : 0))
        return false;
    if (m_file.ReadHeld(bytes, count))
        return true;
    if (m_file.Read(bytes, count) != count)
    {
        m_file.Seek(static_cast<int64_t>(start), CFile::begin);
        return false;
    }
    return true;
}

// A value of a fixed width straight from the file's bytes in memory, inside the limit: the
// width known here, the copy is a move of a register.
inline bool RecordReader::ReadHeldWithin(uint8_t* bytes, uint32_t count)
{
    const uint64_t start = m_file.GetPosition();
    return start < m_limit && count <= m_limit - start && m_file.ReadHeld(bytes, count);
}

bool RecordReader::ReadU8(uint8_t& value) { return ReadHeldWithin(&value, 1) || ReadRaw(&value, 1); }

bool RecordReader::ReadU32(uint32_t& value)
{
    uint8_t b[4];
    if (!ReadHeldWithin(b, 4) && !ReadRaw(b, 4))
        return false;
    value = static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 | static_cast<uint32_t>(b[2]) << 16 |
            static_cast<uint32_t>(b[3]) << 24;
    return true;
}

bool RecordReader::ReadI32(int32_t& value)
{
    uint32_t bits = 0;
    if (!ReadU32(bits))
        return false;
    value = static_cast<int32_t>(bits);
    return true;
}

bool RecordReader::ReadF32(float& value)
{
    uint32_t bits = 0;
    if (!ReadU32(bits))
        return false;
    std::memcpy(&value, &bits, sizeof value);
    return true;
}

bool RecordReader::ReadText(std::string& utf8)
{
    const uint64_t start = m_file.GetPosition();
    uint32_t count = 0;
    if (!ReadU32(count))
        return false;
    // Checked before anything is allocated: the count comes from the file.
    if (count > Remaining())
    {
        m_file.Seek(static_cast<int64_t>(start), CFile::begin);
        return false;
    }
    std::string stored(count, '\0');
    if (count != 0 && !ReadRaw(reinterpret_cast<uint8_t*>(stored.data()), count))
    {
        m_file.Seek(static_cast<int64_t>(start), CFile::begin);
        return false;
    }
    utf8 = TextCodec::Cp1252Codec::ToUtf8(stored);
    return true;
}

bool RecordReader::Skip(uint64_t count)
{
    if (count > Remaining())
        return false;
    m_file.Seek(static_cast<int64_t>(count), CFile::current);
    return true;
}

bool RecordReader::SkipPayload(uint8_t tag)
{
    const des99::Payload payload = des99::TagPayload(tag);
    if (payload != des99::Payload::Length)
        return Skip(des99::FixedPayloadSize(payload));
    uint32_t length = 0;
    return ReadU32(length) && Skip(length);
}
