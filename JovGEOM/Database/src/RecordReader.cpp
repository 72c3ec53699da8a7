/*
 * Reads values and texts from a file, and skips payloads, without crossing a limit fixed at
 * construction. ReadRaw and ReadText put the file position back when they fail; SkipPayload can
 * fail with the position already past the length it read.
 */
#include <Database/RecordReader.h>

#include <Des99Format/Des99Format.h>
#include <Framework/CFile.h>
#include <TextCodec/Cp1252Codec.h>

#include <cstring>

namespace
{
// An end of 0 stands for no end: in a file of 100 bytes, 40 gives 40, while 0 and 250 both give
// 100.
uint64_t LimitOf(const CFile& file, const uint64_t end)
{
    const uint64_t length = file.GetLength();
    return end != 0 && end < length ? end : length;
}
} // namespace

RecordReader::RecordReader(CFile& file, uint64_t end) : m_file(file), m_limit(LimitOf(file, end)) {}

uint64_t RecordReader::Remaining() const
{
    const uint64_t position = m_file.GetPosition();
    // The test comes first because the unsigned difference would wrap to a huge count once the
    // position is past the limit.
    return position < m_limit ? m_limit - position : 0;
}

// The values the bytes held in memory do not cover (at a refill, from a file that holds none),
// and the texts.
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
    // The caller's string is assigned only here, so a failed read leaves it unchanged.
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
