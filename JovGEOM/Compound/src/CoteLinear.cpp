/*
 * Implements two dimension entities, the distance and the cylinder, on top of CBddCote, which
 * receives all their values at construction. Draw hands over to the shared DrawCote, while
 * TestSegment, DrawFull, DrawOutline and Pick work only from the CoteValues they are given and
 * pass them to free functions. GetValue and UpdateExtents read the entity's own values instead.
 * Both types describe the measured segment by its middle, angle and half length.
 */
#include <Compound/CBddCote.h>

#include "CoteGeometry.h"

#include <Des99Format/Des99Format.h>
#include <Output/CoteMetrics.h>
#include <Database/DimensionDrawing.h>

using namespace CoteGeometry;

CBddCoteDistance::CBddCoteDistance() : CBddCote(des99::kTypeDimDistance) {}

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

float CBddCoteDistance::GetValue() const
{
    // The offset is not passed to the measure: only the segment and the direction are.
    return ScaledValue(LinearMeasure(GetX(), GetY(), GetAngle(), GetRadius(), GetDirection()));
}

// Holds four points in the box: the two measured ends and the far ends of the two extension lines,
// which run past the dimension line by the plot margin.
void CBddCoteDistance::UpdateExtents(CEG* /*engine*/, float box[4])
{
    InitCoteMetrics();
    const float m = PlotMargin();
    const float offset = GetOffset();
    // Gives the margin the sign of the offset, so that it pushes outward on either side: with a
    // margin of 2, an offset of 10 reaches 12 and one of -10 reaches -12.
    const float s = Sign(offset);
    float x1, y1, x2, y2;
    SegmentEndsFromMiddle(GetX(), GetY(), GetAngle(), GetRadius(), &x1, &y1, &x2, &y2);
    float l1x, l1y, l2x, l2y;
    if (GetDirection() == 0)
    {
        l1x = x1;
        l2x = x2;
        // The dimension line is horizontal, at the offset from the first end. With y1 = 0, y2 =
        // 20, offset 10 and margin 2, l1y is 12, which lies above y1 but below y2; the second line
        // comes down from 20 and must end at 8, not 12.
        l1y = l2y = y1 + offset + s * m;
        // Between the points: the second extension line crosses to the other side.
        if ((l1y - y1 < 0.0f) != (l1y - y2 < 0.0f))
            l2y = y1 + offset - s * m;
    }
    else if (GetDirection() == 1)
    {
        l1y = y1;
        l2y = y2;
        // Here the dimension line is vertical and a positive offset goes towards smaller x, as a
        // quarter turn of the horizontal case gives. With x1 = 50, x2 = 30, offset 10 and margin
        // 2, the first line ends at 38 and the second, coming from the other side, at 42.
        l1x = l2x = x1 - (offset + s * m);
        if ((l1x - x1 < 0.0f) != (l1x - x2 < 0.0f))
            l2x = x1 - (offset - s * m);
    }
    else
    {
        const float c = CosDegF(GetAngle());
        const float sn = SinDegF(GetAngle());
        float dx, dy;
        // The dimension line is parallel to the segment, so both extension lines leave on the same
        // side and no crossing test is needed. At angle 0, half length 50, offset 10 and margin 2,
        // the ends lie at (50, 12) and (-50, 12) from the middle.
        RotateVector(&dx, &dy, GetRadius(), offset + s * m, c, sn);
        l1x = GetX() + dx;
        l1y = GetY() + dy;
        RotateVector(&dx, &dy, -GetRadius(), offset + s * m, c, sn);
        l2x = GetX() + dx;
        l2y = GetY() + dy;
    }
    Hold(box, x1, y1);
    Hold(box, x2, y2);
    Hold(box, l1x, l1y);
    Hold(box, l2x, l2y);
}

CBddCoteDistance* CBddCoteDistance::CopyFrom(const CBddCoteDistance* source)
{
    // The base copies everything; a field added to this class would need its own copy here.
    CBddCote::CopyFrom(source);
    return this;
}

void CBddCoteDistance::TestSegment(const CoteValues& v, float& x1, float& y1, float& x2, float& y2) const
{
    // Takes the ends from v, not from the stored values, so the segment matches what DrawFull and
    // DrawOutline are given.
    SegmentEndsFromMiddle(v.x, v.y, v.angle, v.radius, &x1, &y1, &x2, &y2);
}

void CBddCoteDistance::DrawFull(CDC* dc, CEG* engine, const CoteValues& v) const
{
    // The direction goes before the text here, the reverse of the constructor's order.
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

CBddCoteCylindre::CBddCoteCylindre() : CBddCote(des99::kTypeDimCylinder) {}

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

float CBddCoteCylindre::GetValue() const
{
    return ScaledValue(LinearMeasure(GetX(), GetY(), GetAngle(), GetRadius(), GetDirection()));
}

void CBddCoteCylindre::UpdateExtents(CEG* /*engine*/, float box[4])
{
    // The offset is measured square to the segment: at angle 0 an offset of 10 shifts by (0, 10),
    // at angle 90 by (-10, 0).
    const float across = GetAngle() + 90.0f;
    // Shift 0 holds the measured segment itself, the second pass its parallel at the offset.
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

int32_t CBddCoteCylindre::Pick(CSelect* selection, CEG* engine, const CoteValues& v, int32_t* distance) const
{
    // Uses the same hit test as the distance dimension, so a change to that function affects
    // picking for both types.
    return HitTestCoteDistance(selection, engine, v.x, v.y, v.angle, v.radius, v.offset, v.scale, v.floatOption1,
                               v.floatOption2, v.option1, v.option2, v.option3, v.textMode, v.decimals, v.direction,
                               v.text, distance);
}
