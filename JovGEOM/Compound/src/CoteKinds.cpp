/*
 * Carries out the dimension kinds of a drawing: linear and cylinder measures, inner and outer
 * radius and diameter, angle and arrow. Their shared state sits in the CBddCote base, which the
 * constructors fill, using zeros for what a kind does not take. GetValue and UpdateExtents read
 * that stored state through the getters, while TestSegment, DrawFull, DrawOutline and Pick work on
 * the CoteValues they are handed, so they follow the caller's values and not the members. Each
 * Draw passes straight on to the base's DrawCote. The arrow also has a style of its own, which it
 * copies, writes and reads after the base has done its share.
 */
#include <Compound/CBddCote.h>

#include <Des99Format/Des99Format.h>
#include <Framework/CFile.h>
#include <Geometry/MathFunctions.h>
#include <Input/CoteMetrics.h>
#include <Output/CEG.h>
#include <Output/DimensionDrawing.h>
#include <Output/OutputDeviceCode.h>
#include <Output/PickTests.h>

#include <Database/RecordReader.h>
#include <Database/RecordWriter.h>
#include <Framework/ProgramProfile.h>

#include <algorithm>
#include <cmath>

namespace
{
// Only ever widens the box (left, bottom, right, top as minimum and maximum), so the caller must
// supply a meaningful starting box. The order of calls does not matter. These helpers are local to
// this source; a change here does not reach the ones of the same name in CoteGeometry.
void Hold(float box[4], float x, float y)
{
    // The box edge stands as the first argument on purpose of order: a NaN coordinate compares
    // false and leaves the edge as it was.
    box[0] = std::min(box[0], x);
    box[1] = std::min(box[1], y);
    box[2] = std::max(box[2], x);
    box[3] = std::max(box[3], y);
}

// Zero counts as positive, so the result is never 0 and a margin multiplied by it keeps its size:
// -5 gives -1, while 0 and 5 give 1.
float Sign(float offset)
{
    return offset < 0.0f ? -1.0f : 1.0f;
}

// -1 when the dimension points to the left half, where its shoulder runs back.
float LeftwardSign(float angle)
{
    // Folding the sign works because an angle and its negative point to the same half: -135 and
    // 135 both give -1. The limits are exclusive, so straight up (90) and straight down (270)
    // count as rightward. The angle is not reduced first, so it has to lie within one turn either
    // way.
    const float a = std::fabs(angle);
    return a > 90.0f && a < 270.0f ? -1.0f : 1.0f;
}

// The leader from radius to radius + offset along the direction, as a segment by its middle.
void Leader(const CoteValues& v, float& x1, float& y1, float& x2, float& y2)
{
    const float c = CosDegF(v.angle);
    const float s = SinDegF(v.angle);
    // Radius 10 and offset 4 give a middle at 12 and a half length of 2, so the leader runs from
    // 10 to 14. Offset -4 gives a middle at 8 and a half length of -2, which covers 6 to 10,
    // inside the radius.
    const float middle = v.radius + v.offset / 2.0f;
    SegmentEndsFromMiddle(v.x + middle * c, v.y + middle * s, v.angle, v.offset / 2.0f, &x1, &y1, &x2, &y2);
}

// The plotter text size off the screen, nothing on it.
float PlotMargin()
{
    // A device code of 0 means no margin, so extents taken for the screen and for a plotter can
    // differ for the same dimension.
    return OutputDeviceCode != 0 ? static_cast<float>(GetProgramProfileReal("Traceur", "texte", "10")) : 0.0f;
}
}  // namespace

// ---- Distance ----

CBddCoteDistance::CBddCoteDistance() : CBddCote(des99::kTypeDimDistance)
{
}

// The distance and cylinder kinds take option1 and a direction from the caller; the other kinds
// here pass 0 for both.
CBddCoteDistance::CBddCoteDistance(float x, float y, float angle, float radius, int32_t hidden,
                                   const CListAsso& associations, uint8_t layer, LineType lineType, uint8_t group,
                                   float offset, float scale, float floatOption1, float floatOption2, int32_t option1,
                                   int32_t option2, int32_t option3, int32_t textMode, int16_t decimals,
                                   const std::string& text, uint8_t direction)
    : CBddCote(des99::kTypeDimDistance, x, y, angle, radius, hidden, associations, layer, lineType, group, offset,
               scale, floatOption1, floatOption2, option1, option2, option3, textMode, decimals, text, direction)
{
}

int32_t CBddCoteDistance::Draw(CDC* dc, CEG* engine, int32_t mode, CSelect* selection)
{
    return DrawCote(dc, engine, mode, selection);
}

namespace
{
// abs(x2 - x1), abs(y2 - y1) or the length, by the direction.
float LinearMeasure(float x, float y, float angle, float radius, uint8_t direction)
{
    // The point is the middle of the measured segment and the radius is half its length. With
    // middle (15, 20) and ends (0, 0) and (30, 40) the radius is 25: direction 0 gives 30,
    // direction 1 gives 40 and any other value gives 50. The absolute values make the order of the
    // ends irrelevant.
    float x1, y1, x2, y2;
    SegmentEndsFromMiddle(x, y, angle, radius, &x1, &y1, &x2, &y2);
    if (direction == 0)
        return std::fabs(x2 - x1);
    if (direction == 1)
        return std::fabs(y2 - y1);
    return 2.0f * radius;
}
}  // namespace

// The measure is taken in drawing units first and scaled afterwards, so the scale does not touch
// the geometry used for the extents.
float CBddCoteDistance::GetValue() const
{
    return ScaledValue(LinearMeasure(GetX(), GetY(), GetAngle(), GetRadius(), GetDirection()));
}

// Holds the two measured points and the outer ends of the two extension lines. Where those ends
// lie depends on the direction, so the three branches have to agree with the cases in
// LinearMeasure.
void CBddCoteDistance::UpdateExtents(CEG* /*engine*/, float box[4])
{
    InitCoteMetrics();
    const float m = PlotMargin();
    const float offset = GetOffset();
    const float s = Sign(offset);
    float x1, y1, x2, y2;
    SegmentEndsFromMiddle(GetX(), GetY(), GetAngle(), GetRadius(), &x1, &y1, &x2, &y2);
    float l1x, l1y, l2x, l2y;
    if (GetDirection() == 0)
    {
        l1x = x1;
        l2x = x2;
        // Both extension lines end at one height, counted from the first point. The sign puts the
        // margin beyond the dimension line: offset 5 with margin 2 reaches y1 + 7, offset -5
        // reaches y1 - 7.
        l1y = l2y = y1 + offset + s * m;
        // Between the points: the second extension line crosses to the other side.
        if ((l1y - y1 < 0.0f) != (l1y - y2 < 0.0f))
            l2y = y1 + offset - s * m;
    }
    else if (GetDirection() == 1)
    {
        l1y = y1;
        l2y = y2;
        // The offset is subtracted here because a positive one lies to the left of an upward
        // segment, the same side the rotated case gives at 90 degrees. With x1 at 0, offset 5 and
        // margin 2 the lines end at -7.
        l1x = l2x = x1 - (offset + s * m);
        // Differing signs mean that the line lies between the two points in x. With x1 at 0 and x2
        // at -20, the end at -7 is left of the first point but right of the second, so the second
        // line ends at -3. With no margin both ends are equal anyway.
        if ((l1x - x1 < 0.0f) != (l1x - x2 < 0.0f))
            l2x = x1 - (offset - s * m);
    }
    else
    {
        // Any other direction is the aligned case: the dimension line runs parallel to the
        // segment. In the segment's own frame its ends are (radius, offset plus margin) and
        // (-radius, offset plus margin), which are then turned by the angle and moved to the
        // middle. At angle 0, radius 25 and offset 10 without margin, they lie 10 above the two
        // measured ends.
        const float c = CosDegF(GetAngle());
        const float sn = SinDegF(GetAngle());
        float dx, dy;
        RotateVector(&dx, &dy, GetRadius(), offset + s * m, c, sn);
        l1x = GetX() + dx;
        l1y = GetY() + dy;
        RotateVector(&dx, &dy, -GetRadius(), offset + s * m, c, sn);
        l2x = GetX() + dx;
        l2y = GetY() + dy;
    }
    // The measured points are held as well as the line ends, because the offset may go to either
    // side and neither pair encloses the other.
    Hold(box, x1, y1);
    Hold(box, x2, y2);
    Hold(box, l1x, l1y);
    Hold(box, l2x, l2y);
}

CBddCoteDistance* CBddCoteDistance::CopyFrom(const CBddCoteDistance* source)
{
    CBddCote::CopyFrom(source);
    return this;
}

// The test segment is the measured segment itself; the offset of the dimension line does not enter
// into it.
void CBddCoteDistance::TestSegment(const CoteValues& v, float& x1, float& y1, float& x2, float& y2) const
{
    SegmentEndsFromMiddle(v.x, v.y, v.angle, v.radius, &x1, &y1, &x2, &y2);
}

void CBddCoteDistance::DrawFull(CDC* dc, CEG* engine, const CoteValues& v) const
{
    DrawCoteDistanceFull(dc, engine, v.x, v.y, v.angle, v.radius, v.offset, v.scale, v.floatOption1, v.floatOption2,
                         v.option1, v.option2, v.option3, v.textMode, v.decimals, v.direction, v.text);
}

void CBddCoteDistance::DrawOutline(CDC* dc, CEG* engine, const CoteValues& v) const
{
    DrawCoteDistance(dc, engine, v.x, v.y, v.angle, v.radius, v.offset, v.scale, v.floatOption1, v.floatOption2,
                     v.option1, v.option2, v.option3, v.textMode, v.decimals, v.direction, v.text);
}

int32_t CBddCoteDistance::Pick(CSelect* selection, CEG* engine, const CoteValues& v, int32_t* distance) const
{
    return HitTestCoteDistance(selection, engine, v.x, v.y, v.angle, v.radius, v.offset, v.scale, v.floatOption1,
                               v.floatOption2, v.option1, v.option2, v.option3, v.textMode, v.decimals, v.direction,
                               v.text, distance);
}

// ---- Cylinder ----

CBddCoteCylindre::CBddCoteCylindre() : CBddCote(des99::kTypeDimCylinder)
{
}

CBddCoteCylindre::CBddCoteCylindre(float x, float y, float angle, float radius, int32_t hidden,
                                   const CListAsso& associations, uint8_t layer, LineType lineType, uint8_t group,
                                   float offset, float scale, float floatOption1, float floatOption2, int32_t option1,
                                   int32_t option2, int32_t option3, int32_t textMode, int16_t decimals,
                                   const std::string& text, uint8_t direction)
    : CBddCote(des99::kTypeDimCylinder, x, y, angle, radius, hidden, associations, layer, lineType, group, offset,
               scale, floatOption1, floatOption2, option1, option2, option3, textMode, decimals, text, direction)
{
}

int32_t CBddCoteCylindre::Draw(CDC* dc, CEG* engine, int32_t mode, CSelect* selection)
{
    return DrawCote(dc, engine, mode, selection);
}

// Measures exactly as the distance kind does, including the choice by direction, so a change to
// LinearMeasure alters both.
float CBddCoteCylindre::GetValue() const
{
    return ScaledValue(LinearMeasure(GetX(), GetY(), GetAngle(), GetRadius(), GetDirection()));
}

// Holds the segment twice, once in place and once shifted by the offset at right angles to it. At
// the origin with angle 0, radius 25 and offset 10, that covers x from -25 to 25 and y from 0 to
// 10. A negative offset shifts to the other side. No plot margin is added.
void CBddCoteCylindre::UpdateExtents(CEG* /*engine*/, float box[4])
{
    const float across = GetAngle() + 90.0f;
    for (const float shift : {0.0f, GetOffset()})
    {
        float x1, y1, x2, y2;
        SegmentEndsFromMiddle(GetX() + shift * CosDegF(across), GetY() + shift * SinDegF(across), GetAngle(),
                              GetRadius(), &x1, &y1, &x2, &y2);
        Hold(box, x1, y1);
        Hold(box, x2, y2);
    }
}

CBddCoteCylindre* CBddCoteCylindre::CopyFrom(const CBddCoteCylindre* source)
{
    CBddCote::CopyFrom(source);
    return this;
}

void CBddCoteCylindre::TestSegment(const CoteValues& v, float& x1, float& y1, float& x2, float& y2) const
{
    SegmentEndsFromMiddle(v.x, v.y, v.angle, v.radius, &x1, &y1, &x2, &y2);
}

void CBddCoteCylindre::DrawFull(CDC* dc, CEG* engine, const CoteValues& v) const
{
    DrawCoteCylindreFull(dc, engine, v.x, v.y, v.angle, v.radius, v.offset, v.scale, v.floatOption1, v.floatOption2,
                         v.option1, v.option2, v.option3, v.textMode, v.decimals, v.direction, v.text);
}

void CBddCoteCylindre::DrawOutline(CDC* dc, CEG* engine, const CoteValues& v) const
{
    DrawCoteCylindre(dc, engine, v.x, v.y, v.angle, v.radius, v.offset, v.scale, v.floatOption1, v.floatOption2,
                     v.option1, v.option2, v.option3, v.textMode, v.decimals, v.direction, v.text);
}

// The cylinder has no hit test of its own here: it uses the one for distances, with the same
// arguments, so a change to that test affects both kinds.
int32_t CBddCoteCylindre::Pick(CSelect* selection, CEG* engine, const CoteValues& v, int32_t* distance) const
{
    return HitTestCoteDistance(selection, engine, v.x, v.y, v.angle, v.radius, v.offset, v.scale, v.floatOption1,
                               v.floatOption2, v.option1, v.option2, v.option3, v.textMode, v.decimals, v.direction,
                               v.text, distance);
}

// ---- Inner radius and diameter ----

CBddCoteRayInt::CBddCoteRayInt() : CBddCote(des99::kTypeDimRadiusInner)
{
}

// There is no offset parameter: the base gets 0 for it, as it does for option1 and direction.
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

// Covers the line from the centre to the point on the circle at the angle; the text is not
// counted.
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

// The outline call takes fewer values than the full one: both float options and option3 are left
// out, so changing them has no effect on the outline.
void CBddCoteRayInt::DrawOutline(CDC* dc, CEG* engine, const CoteValues& v) const
{
    DrawCoteRayInt(dc, engine, v.x, v.y, v.angle, v.radius, v.scale, v.option2, v.textMode, v.decimals, v.text);
}

CBddCoteDiaInt::CBddCoteDiaInt() : CBddCote(des99::kTypeDimDiameterInner)
{
}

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

float CBddCoteDiaInt::GetValue() const
{
    return ScaledValue(2.0f * GetRadius());
}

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

// ---- Outer radius and diameter ----

CBddCoteRayExt::CBddCoteRayExt() : CBddCote(des99::kTypeDimRadiusOuter)
{
}

// Unlike the inner radius, this kind takes an offset, the signed length of the leader counted from
// the circle.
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

// Needs the engine for the text width. The two points held are the start of the leader on the
// circle and its far end, moved sideways by that width.
void CBddCoteRayExt::UpdateExtents(CEG* engine, float box[4])
{
    const float c = CosDegF(GetAngle());
    const float s = SinDegF(GetAngle());
    const float w = StoredTextWidth(engine, GetRadius());
    const float reach = GetRadius() + GetOffset();
    Hold(box, GetX() + GetRadius() * c, GetY() + GetRadius() * s);
    // The text runs on horizontally in the direction the leader travels, and a negative offset
    // reverses that direction, hence the product of two signs. With the centre at 0, radius 10,
    // offset 5, angle 180 and width 8, the reach is 15 and the held x is -15 - 8 = -23.
    Hold(box, GetX() + reach * c + LeftwardSign(GetAngle()) * Sign(GetOffset()) * w, GetY() + reach * s);
}

CBddCoteRayExt* CBddCoteRayExt::CopyFrom(const CBddCoteRayExt* source)
{
    CBddCote::CopyFrom(source);
    return this;
}

// Only the leader outside or inside the circle is tested, not the stretch from the centre to the
// radius.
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
    return HitTestCoteRayExt(selection, engine, v.x, v.y, v.angle, v.radius, v.offset, v.scale, v.option2,
                             v.textMode, v.decimals, v.text, distance);
}

CBddCoteDiaExt::CBddCoteDiaExt() : CBddCote(des99::kTypeDimDiameterOuter)
{
}

CBddCoteDiaExt::CBddCoteDiaExt(float x, float y, float angle, float radius, int32_t hidden,
                               const CListAsso& associations, uint8_t layer, LineType lineType, uint8_t group,
                               float offset, float scale, float floatOption1, float floatOption2, int32_t option2,
                               int32_t option3, int32_t textMode, int16_t decimals, const std::string& text)
    : CBddCote(des99::kTypeDimDiameterOuter, x, y, angle, radius, hidden, associations, layer, lineType, group,
               offset, scale, floatOption1, floatOption2, 0, option2, option3, textMode, decimals, text, 0)
{
}

int32_t CBddCoteDiaExt::Draw(CDC* dc, CEG* engine, int32_t mode, CSelect* selection)
{
    return DrawCote(dc, engine, mode, selection);
}

// Doubles the stored radius just as the inner diameter does, so both diameter kinds give the same
// value for the same circle.
float CBddCoteDiaExt::GetValue() const
{
    return ScaledValue(2.0f * GetRadius());
}

void CBddCoteDiaExt::UpdateExtents(CEG* engine, float box[4])
{
    const float c = CosDegF(GetAngle());
    const float s = SinDegF(GetAngle());
    // The width is asked for twice the radius, matching GetValue, since a diameter can have more
    // digits than its radius: 6 becomes 12.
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
    return HitTestCoteDiaExt(selection, engine, v.x, v.y, v.angle, v.radius, v.offset, v.scale, v.option2,
                             v.textMode, v.decimals, v.text, distance);
}

// ---- Angle ----

CBddCoteAngle::CBddCoteAngle() : CBddCote(des99::kTypeDimAngle)
{
}

CBddCoteAngle::CBddCoteAngle(float x, float y, float angle, float radius, int32_t hidden,
                             const CListAsso& associations, uint8_t layer, LineType lineType, uint8_t group,
                             float offset, float scale, float floatOption1, float floatOption2, int32_t option2,
                             int32_t option3, int32_t textMode, int16_t decimals, const std::string& text)
    : CBddCote(des99::kTypeDimAngle, x, y, angle, radius, hidden, associations, layer, lineType, group, offset, scale,
               floatOption1, floatOption2, 0, option2, option3, textMode, decimals, text, 0)
{
}

int32_t CBddCoteAngle::Draw(CDC* dc, CEG* engine, int32_t mode, CSelect* selection)
{
    return DrawCote(dc, engine, mode, selection);
}

// For an angle the offset is the measured quantity itself, not a distance to a dimension line, so
// changing the offset changes the value shown. The radius has no part in the value.
float CBddCoteAngle::GetValue() const
{
    return ScaledValue(GetOffset());
}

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

// Here too the outline does without the float options and option3, which the full drawing
// receives.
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

// ---- Arrow ----

CBddCoteFleche::CBddCoteFleche() : CBddCote(des99::kTypeArrow)
{
}

// The arrow takes no float options, option1, option3 or direction, so the base gets zeros for
// them. The style is kept outside the base and therefore needs its own handling in copying and in
// the record.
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

// The style decides what the position means. For style 1 it is the middle of a line of half length
// radius; for style 2 it is the starting point.
void CBddCoteFleche::UpdateExtents(CEG* engine, float box[4])
{
    const float c = CosDegF(GetAngle());
    const float s = SinDegF(GetAngle());
    const float reach = GetRadius() + GetOffset();
    if (m_arrowStyle == 1)
    {
        const float w = StoredTextWidth(engine, GetRadius());
        // The tail lies one radius behind the position and the other end at radius plus offset
        // ahead of it, widened by the text as for the outer radius.
        Hold(box, GetX() - GetRadius() * c, GetY() - GetRadius() * s);
        Hold(box, GetX() + reach * c + LeftwardSign(GetAngle()) * Sign(GetOffset()) * w, GetY() + reach * s);
        return;
    }
    // Style 2 from its point; any other style holds the leader its selections test.
    const float from = m_arrowStyle == 2 ? 0.0f : GetRadius();
    // With radius 10 and offset 5, style 2 covers 0 to 15 along the direction and any other style
    // reaching this point covers 10 to 15.
    Hold(box, GetX() + from * c, GetY() + from * s);
    Hold(box, GetX() + reach * c, GetY() + reach * s);
}

CBddCoteFleche* CBddCoteFleche::CopyFrom(const CBddCoteFleche* source)
{
    CBddCote::CopyFrom(source);
    // The base copies only its own state, so the style must be taken over here. A null source
    // leaves the present style unchanged.
    if (source)
        m_arrowStyle = source->m_arrowStyle;
    return this;
}

// Lets an arrow be copied through a base pointer without losing its style. A source of another
// kind, or null, fails the cast and goes to the base alone, so this object keeps its style.
CBddCote* CBddCoteFleche::CopyFrom(const CBddCote* source)
{
    if (const auto* arrow = dynamic_cast<const CBddCoteFleche*>(source))
        return CopyFrom(arrow);
    // The explicit base qualifier matters: a plain CopyFrom with this pointer type would call this
    // same method again without end.
    return CBddCote::CopyFrom(source);
}

// Mode 1 writes; modes 0 and 2 both read. A missing file is reported before the mode is looked at,
// and any other mode returns 0 without touching the file.
int32_t CBddCoteFleche::ReadWriteDes(CFile* file, int32_t mode, uint32_t end, PendingAssociations* pending)
{
    if (!file)
        return des99::kResultNoFile;
    if (mode != 0 && mode != 1 && mode != 2)
        return 0;
    // Must be taken before the base call, which moves the file position; reading needs it to go
    // over the record again.
    const uint64_t start = file->GetPosition();
    const int32_t result = CBddCote::ReadWriteDes(file, mode, end, pending);
    // A base failure ends the work here, so neither the style tag is written nor the second pass
    // started after it.
    if (result != 0)
        return result;
    if (mode == 1)
    {
        // The style follows directly after what the base has written, as one more tagged value.
        RecordWriter out(*file);
        out.WriteTagI32(des99::kTagArrowStyle, m_arrowStyle);
        return 0;
    }
    return ReadArrowStyle(*file, start, end);
}

// Goes through all tags from start up to end, an absolute file position, and picks out only the
// style. A record without that tag succeeds and leaves the style as it was; if the tag occurs more
// than once, the last one counts.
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
        // Other payloads still have to be stepped over by their tag, or the next byte read would
        // be data taken for a tag. A payload that cannot be read or skipped ends the pass with the
        // short read result.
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

// The leader is the same for every style, since the style is not consulted here.
void CBddCoteFleche::TestSegment(const CoteValues& v, float& x1, float& y1, float& x2, float& y2) const
{
    Leader(v, x1, y1, x2, y2);
}

// The style comes from the member, not from the values passed in, so the caller cannot preview
// another style through v. A style other than 1 or 2 draws nothing.
void CBddCoteFleche::DrawFull(CDC* dc, CEG* engine, const CoteValues& v) const
{
    if (m_arrowStyle == 1)
        DrawArrowLineFull(dc, engine, v.x, v.y, v.angle, v.radius, v.offset, v.scale, v.option2, v.textMode,
                          v.decimals, v.text);
    else if (m_arrowStyle == 2)
        DrawCoteFlecheFull(dc, engine, v.x, v.y, v.angle, v.radius, v.offset, v.scale, v.option2, v.textMode,
                           v.decimals, v.text);
}

void CBddCoteFleche::DrawOutline(CDC* dc, CEG* engine, const CoteValues& v) const
{
    // The outline call for style 1 takes the tail and the whole length, where the full drawing and
    // the hit test take the middle and half the length. With x at 100, radius 20 and angle 0 it
    // gets a start of 80 and a length of 40.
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
    // A style that draws nothing gives 0 here, and the distance output is left unwritten.
    return 0;
}
