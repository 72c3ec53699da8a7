/*
 * Holds a segment by its end coordinates and measures how far it lies above or below a point.
 */
#include <Geometry/CJovSegment.h>

#include <Geometry/JovConstants.h>

#include <algorithm>
#include <cmath>

CJovSegment::CJovSegment(const CJovPoint& first, const CJovPoint& second)
    : CJovSegment(first.GetX(), first.GetY(), second.GetX(), second.GetY())
{
}

CJovSegment::CJovSegment(float x1, float y1, float x2, float y2) : m_x1(x1), m_y1(y1), m_x2(x2), m_y2(y2) {}

CJovPoint CJovSegment::GetFirstPoint() const { return CJovPoint(m_x1, m_y1); }

CJovPoint CJovSegment::GetSecondPoint() const { return CJovPoint(m_x2, m_y2); }

// The sign tells the side: positive when the segment is above p. For (0,0) to (10,10) and p =
// (5,2), y is 5 and the distance 3. If p's x is outside the segment's range, the result is false
// and distance is unchanged.
bool CJovSegment::VerticalDistanceTo(const CJovPoint& p, float& distance) const
{
    const float px = p.GetX();
    const float py = p.GetY();
    if (px < std::min(m_x1, m_x2) || px > std::max(m_x1, m_x2))
        return false;
    if (std::fabs(static_cast<double>(m_x2 - m_x1)) >= JovConstants::Epsilon())
    {
        const float y = (px - m_x1) * (m_y2 - m_y1) / (m_x2 - m_x1) + m_y1;
        distance = y - py;
        return true;
    }
    // A practically vertical segment would divide by nearly zero, so its nearest end is used, or 0
    // beside it. Spanning 2 to 6, it gives 1 for py = 1 and -3 for py = 9.
    const float low = std::min(m_y1, m_y2);
    const float high = std::max(m_y1, m_y2);
    if (low > py)
        distance = low - py;
    else if (py > high)
        distance = high - py;
    else
        distance = 0.0f;
    return true;
}
