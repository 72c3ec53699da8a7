/*
 * Compares points with a tolerance and measures distances between them.
 */
#include <Geometry/CJovPoint.h>

#include <Geometry/JovConstants.h>

#include <cmath>

bool CJovPoint::operator==(const CJovPoint& other) const
{
    // The tolerance applies per axis. From 16 upward neighbouring floats are more than 1e-6 apart,
    // so there the comparison is in effect exact. Equality is not transitive: 0 and 1.6e-6 differ
    // though both equal 0.8e-6.
    const double dx = std::fabs(static_cast<double>(m_x - other.m_x));
    const double dy = std::fabs(static_cast<double>(m_y - other.m_y));
    return dx < JovConstants::Epsilon() && dy < JovConstants::Epsilon();
}

bool CJovPoint::operator!=(const CJovPoint& other) const
{
    const double dx = std::fabs(static_cast<double>(m_x - other.m_x));
    const double dy = std::fabs(static_cast<double>(m_y - other.m_y));
    return dx > JovConstants::Epsilon() || dy > JovConstants::Epsilon();
}

float JovDistance(const CJovPoint& a, const CJovPoint& b)
{
    const float dx = b.GetX() - a.GetX();
    const float dy = b.GetY() - a.GetY();
    const float sum = dx * dx + dy * dy;
    return static_cast<float>(std::sqrt(static_cast<double>(sum)));
}

CJovPoint JovNearestPoint(CJovPoint& result, const CJovPoint& reference, const CJovPoint& a, const CJovPoint& b)
{
    // A tie selects b, since the comparison is strict.
    result = JovDistance(reference, a) < JovDistance(reference, b) ? a : b;
    return result;
}
