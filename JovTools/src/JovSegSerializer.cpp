#include <JovTools/JovSegSerializer.h>

#include <Interchange/DES_Writer.h>

#include <algorithm>
#include <cmath>

namespace JovTools
{
JovSegSerializer::JovSegSerializer() : m_writer(std::make_unique<deslib::DES_Writer>()) {}

JovSegSerializer::JovSegSerializer(const std::string& fileName) : JovSegSerializer()
{
    Open(fileName);
}

JovSegSerializer::~JovSegSerializer()
{
    Close();
}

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

void JovSegSerializer::GetLegacyCoord(const Segment_2& segment, float& x, float& y, float& halfLength,
                                      float& direction)
{
    const Point_2& p0 = segment.source();
    const Point_2& p1 = segment.target();
    x = (static_cast<float>(p1.x()) + static_cast<float>(p0.x())) * 0.5f;
    y = (static_cast<float>(p1.y()) + static_cast<float>(p0.y())) * 0.5f;
    const double dx = p1.x() - p0.x();
    const double dy = p1.y() - p0.y();
    const double length = std::sqrt(dx * dx + dy * dy);
    halfLength = static_cast<float>(length) * 0.5f;
    direction = 0.0f; // a zero-length segment has no direction
    if (!(length > 0.0))
        return;
    const double ux = dx / length;
    const double s = std::clamp(dy / length, -1.0, 1.0);
    const double a = std::asin(s) * 180.0 / M_PI;
    const double d = ux >= 0.0 ? (s >= 0.0 ? a : 360.0 + a) : 180.0 - a;
    direction = static_cast<float>(d);
    if (direction >= 360.0f) // just below 360 may round up in single precision
        direction = 0.0f;
}
} // namespace JovTools
