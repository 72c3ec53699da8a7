/*
 * Does the arithmetic behind entity property pages: it ties a segment's centre, angle and length
 * to its end points, checks lengths and axis ratios, moves the ends of a Bezier chain and measures
 * dimensions. The functions keep no state between calls and write into the entity, fields or
 * references handed to them.
 */
#include <Dialogs/EntityPageForms.h>

#include <Compound/CBddCote.h>
#include <Database/CBdd.h>
#include <Database/CPerfo.h>
#include <Database/LineType.h>
#include <Edit/ChangeAttributes.h>
#include <Geometry/CBezierCurve.h>
#include <Geometry/MathFunctions.h>

#include <cfloat>
#include <cmath>

bool TakesPerforationPattern(int32_t entityType, int32_t lineType)
{
    const bool perforated = lineType == LineTypes::PerfoCrease || lineType == LineTypes::Perfo;
    return perforated && (entityType == 1 || entityType == 5 || entityType == 8);
}

bool ApplyGeneralAttributes(CBdd& entity, const GeneralAttributes& a)
{
    // With all three negative there is nothing to apply, and the entity is left untouched.
    if (a.lineType < 0 && a.group < 0 && a.layer < 0)
        return false;
    const CPerfo pattern(a.perfoSkip, a.perfoCut);
    ChangeEntityAttributes(entity, a.lineType, a.layer, a.group, &pattern);
    return true;
}

void SegmentFields::ComputeEnds()
{
    if (length >= 0.0f && length < FLT_MAX)
    {
        const float half = length / 2.0f;
        const float dx = half * CosDegF(angle);
        const float dy = half * SinDegF(angle);
        // Centre (0, 0), angle 0 and length 10 give start (5, 0) and end (-5, 0).
        startX = centreX + dx;
        startY = centreY + dy;
        endX = centreX - dx;
        endY = centreY - dy;
        return;
    }
    startX = startY = endX = endY = 0.0f;
}

void SegmentFields::ComputeCentre()
{
    centreX = (startX + endX) / 2.0f;
    centreY = (startY + endY) / 2.0f;
    GetSegmentAngleLength(startX, startY, endX, endY, &angle, &length);
    // Half turns are added because a segment turned by 180 degrees is the same line: -90 becomes
    // 90.
    while (angle < 0.0f)
        angle += 180.0f;
    if (angle >= 180.0f)
        angle = NormalizeAngle180(angle);
}

bool SegmentLengthInRange(float& length, int32_t lineType)
{
    if (length >= 0.0f && length < FLT_MAX)
        return true;
    // A construction line takes FLT_MAX as its length and still returns false; for other types -25
    // becomes 25 and is accepted.
    if (lineType == LineTypes::Construction)
    {
        length = FLT_MAX;
        return false;
    }
    length = std::fabs(length);
    return length < FLT_MAX;
}

bool EllipseAxisRatio(float major, float minor, float& ratio)
{
    // The finite test also stops NaN and overflow; on failure ratio keeps its old value.
    if (major == 0.0f || !std::isfinite(minor / major))
        return false;
    ratio = minor / major;
    return true;
}

void MoveChainEnds(CBezierCurve& chain, const CJovPoint& start, const CJovPoint& end)
{
    if (chain.GetCount() == 0)
        return;
    CBezier& first = chain.GetAt(0);
    // The control point shifts by as much as its end point, which keeps the tangent there.
    const CJovPoint c1 = first.GetControl1();
    const float dx = start.GetX() - first.GetStart().GetX();
    const float dy = start.GetY() - first.GetStart().GetY();
    first.SetStart(start);
    first.SetControl1(CJovPoint(c1.GetX() + dx, c1.GetY() + dy));
    CBezier& last = chain.GetAt(chain.GetCount() - 1);
    const CJovPoint c2 = last.GetControl2();
    const float ex = end.GetX() - last.GetEnd().GetX();
    const float ey = end.GetY() - last.GetEnd().GetY();
    last.SetEnd(end);
    last.SetControl2(CJovPoint(c2.GetX() + ex, c2.GetY() + ey));
}

float DimensionMeasuredLength(const CBddCote& dimension)
{
    const float r = dimension.GetRadius();
    const double a = dimension.GetAngle() * M_PI / 180.0;
    // With radius 50 and angle 60, direction 0 gives 50, direction 1 about 86.6, and the others
    // the full 100.
    switch (dimension.GetDirection())
    {
    case 0:
        return static_cast<float>(2.0 * std::fabs(r * std::cos(a)));
    case 1:
        return static_cast<float>(2.0 * std::fabs(r * std::sin(a)));
    default:
        return 2.0f * std::fabs(r);
    }
}
