#include <Compound/CBddCote.h>

#include "CoteGeometry.h"

#include <Des99Format/Des99Format.h>
#include <Database/DimensionDrawing.h>

using namespace CoteGeometry;

CBddCoteRayInt::CBddCoteRayInt() : CBddCote(des99::kTypeDimRadiusInner) {}

CBddCoteRayInt::CBddCoteRayInt(float x, float y, float angle, float radius, int32_t hidden,
                               const CListAsso& associations, uint8_t layer, LineType lineType, uint8_t group,
                               float scale, float floatOption1, float floatOption2, int32_t option2, int32_t option3,
                               int32_t textMode, int16_t decimals, const std::string& text)
    : CBddCote(des99::kTypeDimRadiusInner, x, y, angle, radius, hidden, associations, layer, lineType, group, 0.0f,
               scale, floatOption1, floatOption2, 0, option2, option3, textMode, decimals, text, 0)
{
}

int32_t CBddCoteRayInt::Draw(CDC* dc, CEG* engine, int32_t mode, CSelect* selection)
{
    return DrawCote(dc, engine, mode, selection);
}

void CBddCoteRayInt::UpdateExtents(CEG* /*engine*/, float box[4])
{
    Hold(box, GetX(), GetY());
    Hold(box, GetX() + GetRadius() * CosDegF(GetAngle()), GetY() + GetRadius() * SinDegF(GetAngle()));
}

CBddCoteRayInt* CBddCoteRayInt::CopyFrom(const CBddCoteRayInt* source)
{
    CBddCote::CopyFrom(source);
    return this;
}

void CBddCoteRayInt::DrawFull(CDC* dc, CEG* engine, const CoteValues& v) const
{
    DrawCoteRayIntFull(dc, engine, v.x, v.y, v.angle, v.radius, v.scale, v.floatOption1, v.floatOption2, v.option2,
                       v.option3, v.textMode, v.decimals, v.text);
}

void CBddCoteRayInt::DrawOutline(CDC* dc, CEG* engine, const CoteValues& v) const
{
    DrawCoteRayInt(dc, engine, v.x, v.y, v.angle, v.radius, v.scale, v.option2, v.textMode, v.decimals, v.text);
}

CBddCoteDiaInt::CBddCoteDiaInt() : CBddCote(des99::kTypeDimDiameterInner) {}

CBddCoteDiaInt::CBddCoteDiaInt(float x, float y, float angle, float radius, int32_t hidden,
                               const CListAsso& associations, uint8_t layer, LineType lineType, uint8_t group,
                               float scale, float floatOption1, float floatOption2, int32_t option2, int32_t option3,
                               int32_t textMode, int16_t decimals, const std::string& text)
    : CBddCote(des99::kTypeDimDiameterInner, x, y, angle, radius, hidden, associations, layer, lineType, group, 0.0f,
               scale, floatOption1, floatOption2, 0, option2, option3, textMode, decimals, text, 0)
{
}

int32_t CBddCoteDiaInt::Draw(CDC* dc, CEG* engine, int32_t mode, CSelect* selection)
{
    return DrawCote(dc, engine, mode, selection);
}

float CBddCoteDiaInt::GetValue() const { return ScaledValue(2.0f * GetRadius()); }

CBddCoteDiaInt* CBddCoteDiaInt::CopyFrom(const CBddCoteDiaInt* source)
{
    CBddCote::CopyFrom(source);
    return this;
}

void CBddCoteDiaInt::DrawFull(CDC* dc, CEG* engine, const CoteValues& v) const
{
    DrawCoteDiaIntFull(dc, engine, v.x, v.y, v.angle, v.radius, v.scale, v.floatOption1, v.floatOption2, v.option2,
                       v.option3, v.textMode, v.decimals, v.text);
}

void CBddCoteDiaInt::DrawOutline(CDC* dc, CEG* engine, const CoteValues& v) const
{
    DrawCoteDiaInt(dc, engine, v.x, v.y, v.angle, v.radius, v.scale, v.option2, v.textMode, v.decimals, v.text);
}

CBddCoteRayExt::CBddCoteRayExt() : CBddCote(des99::kTypeDimRadiusOuter) {}

CBddCoteRayExt::CBddCoteRayExt(float x, float y, float angle, float radius, int32_t hidden,
                               const CListAsso& associations, uint8_t layer, LineType lineType, uint8_t group,
                               float offset, float scale, float floatOption1, float floatOption2, int32_t option2,
                               int32_t option3, int32_t textMode, int16_t decimals, const std::string& text)
    : CBddCote(des99::kTypeDimRadiusOuter, x, y, angle, radius, hidden, associations, layer, lineType, group, offset,
               scale, floatOption1, floatOption2, 0, option2, option3, textMode, decimals, text, 0)
{
}

int32_t CBddCoteRayExt::Draw(CDC* dc, CEG* engine, int32_t mode, CSelect* selection)
{
    return DrawCote(dc, engine, mode, selection);
}

void CBddCoteRayExt::UpdateExtents(CEG* engine, float box[4])
{
    const float c = CosDegF(GetAngle());
    const float s = SinDegF(GetAngle());
    const float w = StoredTextWidth(engine, GetRadius());
    const float reach = GetRadius() + GetOffset();
    Hold(box, GetX() + GetRadius() * c, GetY() + GetRadius() * s);
    Hold(box, GetX() + reach * c + LeftwardSign(GetAngle()) * Sign(GetOffset()) * w, GetY() + reach * s);
}

CBddCoteRayExt* CBddCoteRayExt::CopyFrom(const CBddCoteRayExt* source)
{
    CBddCote::CopyFrom(source);
    return this;
}

void CBddCoteRayExt::TestSegment(const CoteValues& v, float& x1, float& y1, float& x2, float& y2) const
{
    Leader(v, x1, y1, x2, y2);
}

void CBddCoteRayExt::DrawFull(CDC* dc, CEG* engine, const CoteValues& v) const
{
    DrawCoteRayExtFull(dc, engine, v.x, v.y, v.angle, v.radius, v.offset, v.scale, v.floatOption1, v.floatOption2,
                       v.option2, v.option3, v.textMode, v.decimals, v.text);
}

void CBddCoteRayExt::DrawOutline(CDC* dc, CEG* engine, const CoteValues& v) const
{
    DrawCoteRayExt(dc, engine, v.x, v.y, v.angle, v.radius, v.offset, v.scale, v.option2, v.textMode, v.decimals,
                   v.text);
}

int32_t CBddCoteRayExt::Pick(CSelect* selection, CEG* engine, const CoteValues& v, int32_t* distance) const
{
    return HitTestCoteRayExt(selection, engine, v.x, v.y, v.angle, v.radius, v.offset, v.scale, v.option2, v.textMode,
                             v.decimals, v.text, distance);
}

CBddCoteDiaExt::CBddCoteDiaExt() : CBddCote(des99::kTypeDimDiameterOuter) {}

CBddCoteDiaExt::CBddCoteDiaExt(float x, float y, float angle, float radius, int32_t hidden,
                               const CListAsso& associations, uint8_t layer, LineType lineType, uint8_t group,
                               float offset, float scale, float floatOption1, float floatOption2, int32_t option2,
                               int32_t option3, int32_t textMode, int16_t decimals, const std::string& text)
    : CBddCote(des99::kTypeDimDiameterOuter, x, y, angle, radius, hidden, associations, layer, lineType, group, offset,
               scale, floatOption1, floatOption2, 0, option2, option3, textMode, decimals, text, 0)
{
}

int32_t CBddCoteDiaExt::Draw(CDC* dc, CEG* engine, int32_t mode, CSelect* selection)
{
    return DrawCote(dc, engine, mode, selection);
}

float CBddCoteDiaExt::GetValue() const { return ScaledValue(2.0f * GetRadius()); }

void CBddCoteDiaExt::UpdateExtents(CEG* engine, float box[4])
{
    const float c = CosDegF(GetAngle());
    const float s = SinDegF(GetAngle());
    const float w = StoredTextWidth(engine, 2.0f * GetRadius());
    const float reach = GetRadius() + GetOffset();
    Hold(box, GetX() + GetRadius() * c, GetY() + GetRadius() * s);
    Hold(box, GetX() + reach * c + w, GetY() + reach * s);
}

CBddCoteDiaExt* CBddCoteDiaExt::CopyFrom(const CBddCoteDiaExt* source)
{
    CBddCote::CopyFrom(source);
    return this;
}

void CBddCoteDiaExt::TestSegment(const CoteValues& v, float& x1, float& y1, float& x2, float& y2) const
{
    Leader(v, x1, y1, x2, y2);
}

void CBddCoteDiaExt::DrawFull(CDC* dc, CEG* engine, const CoteValues& v) const
{
    DrawCoteDiaExtFull(dc, engine, v.x, v.y, v.angle, v.radius, v.offset, v.scale, v.floatOption1, v.floatOption2,
                       v.option2, v.option3, v.textMode, v.decimals, v.text);
}

void CBddCoteDiaExt::DrawOutline(CDC* dc, CEG* engine, const CoteValues& v) const
{
    DrawCoteDiaExt(dc, engine, v.x, v.y, v.angle, v.radius, v.offset, v.scale, v.option2, v.textMode, v.decimals,
                   v.text);
}

int32_t CBddCoteDiaExt::Pick(CSelect* selection, CEG* engine, const CoteValues& v, int32_t* distance) const
{
    return HitTestCoteDiaExt(selection, engine, v.x, v.y, v.angle, v.radius, v.offset, v.scale, v.option2, v.textMode,
                             v.decimals, v.text, distance);
}
