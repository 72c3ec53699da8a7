#pragma once

#include <Framework/CObject.h>

// A 2D point of two floats, compared within JovConstants::Epsilon.
class CJovPoint : public CObject
{
public:
    CJovPoint() = default;
    CJovPoint(const CJovPoint& other) = default;
    // Inline, as the polylines of the curves hold thousands of points.
    CJovPoint(const float& x, const float& y) : m_x(x), m_y(y) {}
    ~CJovPoint() override
    {
        m_x = 0.0f;
        m_y = 0.0f;
    }

    CJovPoint& operator=(const CJovPoint& other)
    {
        m_x = other.m_x;
        m_y = other.m_y;
        return *this;
    }

    float& GetX() { return m_x; }
    float& GetY() { return m_y; }
    const float& GetX() const { return m_x; }
    const float& GetY() const { return m_y; }
    void SetX(float x) { m_x = x; }
    void SetY(float y) { m_y = y; }
    void Set(float x, float y)
    {
        m_x = x;
        m_y = y;
    }

    // Both differences strictly below epsilon. operator!= is true when either difference is
    // strictly above it, so a difference of exactly epsilon makes both false.
    bool operator==(const CJovPoint& other) const;
    bool operator!=(const CJovPoint& other) const;

private:
    float m_x = 0.0f;
    float m_y = 0.0f;
};

float JovDistance(const CJovPoint& a, const CJovPoint& b);
// Writes into result the candidate nearer to reference (b on a tie) and returns it.
CJovPoint JovNearestPoint(CJovPoint& result, const CJovPoint& reference, const CJovPoint& a, const CJovPoint& b);
