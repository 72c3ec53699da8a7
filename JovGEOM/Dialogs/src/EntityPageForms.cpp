#include <Dialogs/EntityPageForms.h>

#include <Database/CBdd.h>
#include <Database/CPerfo.h>
#include <Database/LineType.h>
#include <Edit/ChangeAttributes.h>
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
    while (angle < 0.0f)
        angle += 180.0f;
    if (angle >= 180.0f)
        angle = NormalizeAngle180(angle);
}

bool SegmentLengthInRange(float& length, int32_t lineType)
{
    if (length >= 0.0f && length < FLT_MAX)
        return true;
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
    if (major == 0.0f || !std::isfinite(minor / major))
        return false;
    ratio = minor / major;
    return true;
}
