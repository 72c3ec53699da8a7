/*
 * Shifts points by a fixed offset stored at construction; segments go through the base class,
 * which moves both ends with TransformPoint.
 */
#include <Geometry/CJovTransTranslation.h>

CJovTransTranslation::CJovTransTranslation(const float& dx, const float& dy) : m_dx(dx), m_dy(dy) {}

CJovSegment CJovTransTranslation::TransformSegment(const CJovSegment& segment) const
{
    return CJovTransformation::TransformSegment(segment);
}

CJovPoint CJovTransTranslation::TransformPoint(const CJovPoint& point) const
{
    return CJovPoint(point.GetX() + m_dx, point.GetY() + m_dy);
}
