/*
 * Rotates points about the origin by an angle in radians, with the sine and cosine computed once
 * in the constructor. A quarter turn of pi / 2 takes (1, 0) to (0, 1), up to rounding.
 */
#include <Geometry/CJovTransRotation.h>

#include <cmath>

CJovTransRotation::CJovTransRotation(const double& angle)
    : m_m00(static_cast<float>(std::cos(angle))), m_m01(static_cast<float>(-std::sin(angle))),
      m_m10(static_cast<float>(std::sin(angle))), m_m11(static_cast<float>(std::cos(angle)))
{
}

CJovSegment CJovTransRotation::TransformSegment(const CJovSegment& segment) const
{
    return CJovTransformation::TransformSegment(segment);
}

CJovPoint CJovTransRotation::TransformPoint(const CJovPoint& point) const
{
    const float x = point.GetX();
    const float y = point.GetY();
    return CJovPoint(m_m00 * x + m_m01 * y, m_m10 * x + m_m11 * y);
}
