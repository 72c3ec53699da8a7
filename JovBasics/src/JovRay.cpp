/*
 * Describes a ray by a start point and a direction, and gives points along it. A default ray has a
 * zero direction, so each finite t gives its start.
 */
#include <JovBasics/JovRay.h>
#include <JovBasics/VectorHelpers.h>

namespace JovBasics
{
JovRay::JovRay() : m_point(0, 0, 0), m_direction(0, 0, 0) {}

JovRay::JovRay(const Point_3& from, const Point_3& through)
    : m_point(from), m_direction(VectorHelpers::Normalize(through - from))
{
}

Point_3 JovRay::Point(const double& t) const { return m_point + t * m_direction; }

void JovRay::ToArray(double* const start, double* const direction) const
{
    start[0] = m_point.x();
    start[1] = m_point.y();
    start[2] = m_point.z();
    direction[0] = m_direction.x();
    direction[1] = m_direction.y();
    direction[2] = m_direction.z();
}
} // namespace JovBasics
