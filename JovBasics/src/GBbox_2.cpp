/*
 * Keeps the extent of 2D points along a given direction and along the axis from Direction1, by
 * projecting each point on both. The box starts inverted, minima at the largest double and maxima
 * at its negative, so the first finite point sets all four bounds.
 */
#include <JovBasics/GBbox_2.h>
#include <JovBasics/JovLoop.h>
#include <JovBasics/VectorHelpers.h>

#include <limits>

namespace JovBasics
{
namespace
{
constexpr double LARGEST = std::numeric_limits<double>::max();
}

GBbox_2::GBbox_2(const Vector_2& direction)
    : m_direction0(VectorHelpers::Normalize(direction)), m_min0(LARGEST), m_min1(LARGEST), m_max0(-LARGEST),
      m_max1(-LARGEST)
{
}

GBbox_2::GBbox_2(const Vector_2& direction, const JovLoop& loop) : GBbox_2(direction) { Extend(loop); }

void GBbox_2::Extend(const Point_2& p)
{
    const Vector_2 d1 = Direction1();
    const double u = p.x() * m_direction0.x() + p.y() * m_direction0.y();
    const double v = p.x() * d1.x() + p.y() * d1.y();
    if (u < m_min0)
        m_min0 = u;
    if (u > m_max0)
        m_max0 = u;
    if (v < m_min1)
        m_min1 = v;
    if (v > m_max1)
        m_max1 = v;
}

void GBbox_2::Extend(const JovLoop& loop)
{
    for (const JovLoop::Entry& entry : loop)
        Extend(entry.first);
}

// Turns box coordinates back into x and y, which undoes the projection in Extend as long as the
// two axes are orthonormal.
Point_2 GBbox_2::Corner(double u, double v) const
{
    const Vector_2 d1 = Direction1();
    return Point_2(u * m_direction0.x() + v * d1.x(), u * m_direction0.y() + v * d1.y());
}
} // namespace JovBasics
