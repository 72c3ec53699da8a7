#include <JovTools/JovSegSerializer.h>

#include <Interchange/DES_Writer.h>
#include <JovFactory/JovSegment.h>

namespace JovTools
{
JovSegSerializer::JovSegSerializer() : m_writer(std::make_unique<deslib::DES_Writer>()) {}

JovSegSerializer::JovSegSerializer(const std::string& fileName) : JovSegSerializer() { Open(fileName); }

JovSegSerializer::~JovSegSerializer() { Close(); }

void JovSegSerializer::Open(const std::string& fileName)
{
    // A file that cannot be created is reported by the writer's log; later writes do nothing.
    m_writer->Open(fileName, deslib::DES_Header());
    m_writer->WriteSuperBaseHeader(deslib::DES_SuperBaseHeader());
}

void JovSegSerializer::Write(const std::vector<Segment_2>& segments, const std::vector<std::pair<char, char>>& codes)
{
    if (segments.size() != codes.size())
        return;
    for (std::size_t i = 0; i < segments.size(); ++i)
        Write(segments[i], codes[i]);
}

void JovSegSerializer::Write(const Segment_2& segment, const std::pair<char, char>& codes)
{
    deslib::DES_Segment record;
    GetLegacyCoord(segment, record.x, record.y, record.halfLength, record.direction);
    record.penCode = static_cast<uint8_t>(codes.first);
    record.layer = 0;
    record.group = static_cast<uint8_t>(codes.second);
    m_writer->WriteSegment(record);
}

void JovSegSerializer::Close()
{
    if (m_writer->IsOpen())
        m_writer->Close();
}

void JovSegSerializer::GetLegacyCoord(const Segment_2& segment, float& x, float& y, float& halfLength, float& direction)
{
    // The entity's own conversion, so that dumps and saved designs agree to the bit.
    const JovEntities::JovSegment entity(0, nullptr, nullptr, segment.source(), segment.target(), nullptr);
    entity.GetLegacyCoord(x, y, halfLength, direction);
}
} // namespace JovTools
