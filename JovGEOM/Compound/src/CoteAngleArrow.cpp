#include <Compound/CBddCote.h>

#include "CoteGeometry.h"

#include <Database/RecordReader.h>
#include <Database/RecordWriter.h>
#include <Des99Format/Des99Format.h>
#include <Framework/CFile.h>
#include <Database/DimensionDrawing.h>

using namespace CoteGeometry;

CBddCoteAngle::CBddCoteAngle() : CBddCote(des99::kTypeDimAngle) {}

CBddCoteAngle::CBddCoteAngle(float x, float y, float angle, float radius, int32_t hidden, const CListAsso& associations,
                             uint8_t layer, LineType lineType, uint8_t group, float offset, float scale,
                             float floatOption1, float floatOption2, int32_t option2, int32_t option3, int32_t textMode,
                             int16_t decimals, const std::string& text)
    : CBddCote(des99::kTypeDimAngle, x, y, angle, radius, hidden, associations, layer, lineType, group, offset, scale,
               floatOption1, floatOption2, 0, option2, option3, textMode, decimals, text, 0)
{
}

int32_t CBddCoteAngle::Draw(CDC* dc, CEG* engine, int32_t mode, CSelect* selection)
{
    return DrawCote(dc, engine, mode, selection);
}

float CBddCoteAngle::GetValue() const { return ScaledValue(GetOffset()); }

CBddCoteAngle* CBddCoteAngle::CopyFrom(const CBddCoteAngle* source)
{
    CBddCote::CopyFrom(source);
    return this;
}

void CBddCoteAngle::DrawFull(CDC* dc, CEG* engine, const CoteValues& v) const
{
    DrawCoteAngleFull(dc, engine, v.x, v.y, v.angle, v.radius, v.offset, v.scale, v.floatOption1, v.floatOption2,
                      v.option2, v.option3, v.textMode, v.decimals, v.text);
}

void CBddCoteAngle::DrawOutline(CDC* dc, CEG* engine, const CoteValues& v) const
{
    DrawCoteAngle(dc, engine, v.x, v.y, v.angle, v.radius, v.offset, v.scale, v.option2, v.textMode, v.decimals,
                  v.text);
}

int32_t CBddCoteAngle::Pick(CSelect* selection, CEG* engine, const CoteValues& v, int32_t* distance) const
{
    return HitTestCoteAngle(selection, engine, v.x, v.y, v.angle, v.radius, v.offset, v.scale, v.option2, v.textMode,
                            v.decimals, v.text, distance);
}

CBddCoteFleche::CBddCoteFleche() : CBddCote(des99::kTypeArrow) {}

CBddCoteFleche::CBddCoteFleche(float x, float y, float angle, float radius, int32_t hidden,
                               const CListAsso& associations, uint8_t layer, LineType lineType, uint8_t group,
                               float offset, float scale, int32_t option2, int32_t textMode, int16_t decimals,
                               const std::string& text, int32_t arrowStyle)
    : CBddCote(des99::kTypeArrow, x, y, angle, radius, hidden, associations, layer, lineType, group, offset, scale,
               0.0f, 0.0f, 0, option2, 0, textMode, decimals, text, 0),
      m_arrowStyle(arrowStyle)
{
}

int32_t CBddCoteFleche::Draw(CDC* dc, CEG* engine, int32_t mode, CSelect* selection)
{
    return DrawCote(dc, engine, mode, selection);
}

void CBddCoteFleche::UpdateExtents(CEG* engine, float box[4])
{
    const float c = CosDegF(GetAngle());
    const float s = SinDegF(GetAngle());
    const float reach = GetRadius() + GetOffset();
    if (m_arrowStyle == 1)
    {
        const float w = StoredTextWidth(engine, GetRadius());
        Hold(box, GetX() - GetRadius() * c, GetY() - GetRadius() * s);
        Hold(box, GetX() + reach * c + LeftwardSign(GetAngle()) * Sign(GetOffset()) * w, GetY() + reach * s);
        return;
    }
    // Style 2 from its point; any other style holds the leader its selections test.
    const float from = m_arrowStyle == 2 ? 0.0f : GetRadius();
    Hold(box, GetX() + from * c, GetY() + from * s);
    Hold(box, GetX() + reach * c, GetY() + reach * s);
}

CBddCoteFleche* CBddCoteFleche::CopyFrom(const CBddCoteFleche* source)
{
    CBddCote::CopyFrom(source);
    if (source)
        m_arrowStyle = source->m_arrowStyle;
    return this;
}

CBddCote* CBddCoteFleche::CopyFrom(const CBddCote* source)
{
    if (const auto* arrow = dynamic_cast<const CBddCoteFleche*>(source))
        return CopyFrom(arrow);
    return CBddCote::CopyFrom(source);
}

int32_t CBddCoteFleche::ReadWriteDes(CFile* file, int32_t mode, uint32_t end, PendingAssociations* pending)
{
    if (!file)
        return des99::kResultNoFile;
    if (mode != 0 && mode != 1 && mode != 2)
        return 0;
    const uint64_t start = file->GetPosition();
    const int32_t result = CBddCote::ReadWriteDes(file, mode, end, pending);
    if (result != 0)
        return result;
    if (mode == 1)
    {
        RecordWriter out(*file);
        out.WriteTagI32(des99::kTagArrowStyle, m_arrowStyle);
        return 0;
    }
    return ReadArrowStyle(*file, start, end);
}

int32_t CBddCoteFleche::ReadArrowStyle(CFile& file, uint64_t start, uint32_t end)
{
    // The base passed over tag 28; a second pass over the record takes it.
    file.Seek(static_cast<int64_t>(start), CFile::begin);
    RecordReader in(file, end);
    while (file.GetPosition() < end)
    {
        uint8_t tag = 0;
        if (!in.ReadU8(tag))
            return des99::kResultShortRead;
        if (tag == des99::kTagArrowStyle)
        {
            if (!in.ReadI32(m_arrowStyle))
                return des99::kResultShortRead;
        }
        else if (!in.SkipPayload(tag))
            return des99::kResultShortRead;
    }
    return 0;
}

void CBddCoteFleche::TestSegment(const CoteValues& v, float& x1, float& y1, float& x2, float& y2) const
{
    Leader(v, x1, y1, x2, y2);
}

void CBddCoteFleche::DrawFull(CDC* dc, CEG* engine, const CoteValues& v) const
{
    if (m_arrowStyle == 1)
        DrawArrowLineFull(dc, engine, v.x, v.y, v.angle, v.radius, v.offset, v.scale, v.option2, v.textMode, v.decimals,
                          v.text);
    else if (m_arrowStyle == 2)
        DrawCoteFlecheFull(dc, engine, v.x, v.y, v.angle, v.radius, v.offset, v.scale, v.option2, v.textMode,
                           v.decimals, v.text);
}

void CBddCoteFleche::DrawOutline(CDC* dc, CEG* engine, const CoteValues& v) const
{
    if (m_arrowStyle == 1)
        DrawArrowLine(dc, engine, v.x - v.radius * CosDegF(v.angle), v.y - v.radius * SinDegF(v.angle), v.angle,
                      2.0f * v.radius, v.offset, v.scale, v.option2, v.textMode, v.decimals, v.text);
    else if (m_arrowStyle == 2)
        DrawCoteFleche(dc, engine, v.x, v.y, v.angle, v.radius, v.offset, v.scale, v.option2, v.textMode, v.decimals,
                       v.text);
}

int32_t CBddCoteFleche::Pick(CSelect* selection, CEG* engine, const CoteValues& v, int32_t* distance) const
{
    if (m_arrowStyle == 1)
        return HitTestArrowLine(selection, engine, v.x, v.y, v.angle, v.radius, v.offset, v.scale, v.option2,
                                v.textMode, v.decimals, v.text, distance);
    if (m_arrowStyle == 2)
        return HitTestCoteFleche(selection, engine, v.x, v.y, v.angle, v.radius, v.offset, v.scale, v.option2,
                                 v.textMode, v.decimals, v.text, distance);
    return 0;
}
