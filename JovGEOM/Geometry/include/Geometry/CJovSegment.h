#pragma once

#include <Geometry/CJovPoint.h>

// A segment of four float coordinates, as the production tools measure gaps with it.
class CJovSegment
{
public:
    CJovSegment() = default;
    CJovSegment(const CJovPoint& first, const CJovPoint& second);
    CJovSegment(float x1, float y1, float x2, float y2);
    virtual ~CJovSegment() = default;

    CJovPoint GetFirstPoint() const;
    CJovPoint GetSecondPoint() const;

    // The segment's ordinate at p.x minus p.y: positive when the segment passes above the
    // point. False (distance untouched) when p.x lies outside the segment's abscissas.
    virtual bool VerticalDistanceTo(const CJovPoint& p, float& distance) const;

private:
    float m_x1 = 0.0f;
    float m_y1 = 0.0f;
    float m_x2 = 0.0f;
    float m_y2 = 0.0f;
};
