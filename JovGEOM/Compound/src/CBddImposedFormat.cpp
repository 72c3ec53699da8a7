/*
 * Provides the shared part of rectangular format entities: a position, a set of values and a scale
 * held as the radius. Corners are computed from these on request, and both the extents and the
 * thin look use them, so a change of value or scale needs no further update. In the record the
 * values take a run of consecutive tags starting at m_firstTag, and one order table serves both
 * writing and reading.
 */
#include <Compound/CBddImposedFormat.h>

#include <Database/EntityCopy.h>
#include <Database/RecordReader.h>
#include <Database/RecordWriter.h>
#include <Database/NotFiniteRecord.h>
#include <Des99Format/Des99Format.h>
#include <Output/DrawPrimitives.h>

#include <algorithm>

namespace
{
constexpr int32_t kThinMarkHalfSize = 3;
// The record's order of the values: value 5 comes first.
constexpr CBddImposedFormat::Value kRecordOrder[CBddImposedFormat::ValueCount] = {
    CBddImposedFormat::Value5,       CBddImposedFormat::FormatWidth,   CBddImposedFormat::FormatHeight,
    CBddImposedFormat::ContentWidth, CBddImposedFormat::ContentHeight, CBddImposedFormat::Value6,
    CBddImposedFormat::Value7};
} // namespace

CBddImposedFormat::CBddImposedFormat(EntityTypeCode type, uint8_t firstTag) : CBdd(type), m_firstTag(firstTag)
{
    SetFinite(0);
}

CBddImposedFormat::CBddImposedFormat(EntityTypeCode type, uint8_t firstTag, float x, float y, const Values& values,
                                     int32_t hidden, const CListAsso& associations, uint8_t layer, LineType lineType,
                                     uint8_t group)
    : CBdd(type, hidden, associations, layer, lineType, group), m_firstTag(firstTag)
{
    InitialiseFormat(x, y, values);
}

CBddImposedFormat::CBddImposedFormat(EntityTypeCode type, uint8_t firstTag, float x, float y, const Values& values,
                                     int32_t hidden, const CAsso& association, uint8_t layer, LineType lineType,
                                     uint8_t group)
    : CBdd(type, hidden, association, layer, lineType, group), m_firstTag(firstTag)
{
    InitialiseFormat(x, y, values);
}

CBddImposedFormat::CBddImposedFormat(EntityTypeCode type, uint8_t firstTag, float x, float y, const Values& values,
                                     int32_t hidden, uint8_t kind, CBdd* target, uint8_t layer, LineType lineType,
                                     uint8_t group)
    : CBdd(type, hidden, kind, target, layer, lineType, group), m_firstTag(firstTag)
{
    InitialiseFormat(x, y, values);
}

CBddImposedFormat::~CBddImposedFormat() = default;

void CBddImposedFormat::InitialiseFormat(float x, float y, const Values& values)
{
    m_x = x;
    m_y = y;
    m_values = values;
    SetAngle(0.0f);
    SetRadius(1.0f);
}

// The radius acts as the scale of the format, and the finite flag goes back to 0 whenever it is
// set.
void CBddImposedFormat::SetRadius(float r)
{
    CBdd::SetRadius(r);
    SetFinite(0);
}

RectangleCorners CBddImposedFormat::GetCorners() const
{
    const float scale = GetRadius();
    // Only width and height are scaled, not the position: 210 by 297 with radius 0.5 gives 105 by
    // 148.5.
    return MakeRectangleCorners(m_x, m_y, m_values[FormatWidth] * scale, m_values[FormatHeight] * scale);
}

void CBddImposedFormat::UpdateExtents(CEG* /*engine*/, float box[4])
{
    const RectangleCorners c = GetCorners();
    // Widens the caller's box, which must hold valid or inverted limits on entry. An x range of 50
    // to 100 and corners at 40 and 60 give 40 to 100.
    box[0] = std::min({box[0], c.x[0], c.x[2]});
    box[1] = std::min({box[1], c.y[0], c.y[2]});
    box[2] = std::max({box[2], c.x[0], c.x[2]});
    box[3] = std::max({box[3], c.y[0], c.y[2]});
}

// Corner 0 gets a mark, and so does markedCorner, which indexes the corner arrays directly and
// must be a valid corner number.
void CBddImposedFormat::DrawThinLook(CDC* dc, CEG* engine, int markedCorner) const
{
    const RectangleCorners c = GetCorners();
    DrawRectangleSidesScreen(dc, engine, c);
    DrawSquareMark(dc, engine, c.x[0], c.y[0], kThinMarkHalfSize);
    DrawSquareMark(dc, engine, c.x[markedCorner], c.y[markedCorner], kThinMarkHalfSize);
}

// The first tag is not copied: it belongs to the type the object was built as and decides how its
// record is read.
void CBddImposedFormat::CopyFormat(const CBddImposedFormat& other)
{
    if (&other == this)
        return;
    SetAssoList(other.GetAssoList());
    CopyEntityValues(*this, other);
    m_values = other.m_values;
    SetLocks(other.GetLocks());
    SetFinite(0);
}

int32_t CBddImposedFormat::ReadWriteDes(CFile* file, int32_t mode, uint32_t end, PendingAssociations* pending)
{
    return ReadWriteDesNotFinite(*this, file, mode, end, pending);
}

int32_t CBddImposedFormat::WriteOwnTags(CFile& file)
{
    RecordWriter out(file);
    for (int32_t i = 0; i < ValueCount; ++i)
        out.WriteTagF32(static_cast<uint8_t>(m_firstTag + i), m_values[kRecordOrder[i]]);
    return 0;
}

// Inverse of the numbering in WriteOwnTags. ValueCount, which is no valid index, means that the
// tag is not one of these, and ReadOwnTag then declines it.
int32_t CBddImposedFormat::ValueOfTag(uint8_t tag) const
{
    if (tag < m_firstTag || tag >= m_firstTag + ValueCount)
        return ValueCount;
    return kRecordOrder[tag - m_firstTag];
}

bool CBddImposedFormat::ReadOwnTag(RecordReader& in, uint8_t tag, PendingAssociations& /*pending*/, int32_t& result)
{
    const int32_t value = ValueOfTag(tag);
    if (value == ValueCount)
        return false;
    result = in.ReadF32(m_values[static_cast<std::size_t>(value)]) ? 0 : des99::kResultShortRead;
    return true;
}
