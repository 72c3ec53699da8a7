#pragma once

#include <Framework/CObject.h>

// A 2D point of two floats, compared within JovConstants::Epsilon.
class CJovPoint : public CObject
{
public:
    CJovPoint() = default;
    CJovPoint(const CJovPoint& other) = default;
    CJovPoint(const float& x, const float& y);
    ~CJovPoint() override;

    CJovPoint& operator=(const CJovPoint& other);

    float& GetX() { return m_x; }
    float& GetY() { return m_y; }
    const float& GetX() const { return m_x; }
    const float& GetY() const { return m_y; }
    void SetX(float x) { m_x = x; }
    void SetY(float y) { m_y = y; }
    void Set(float x, float y);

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
CJovPoint JovNearestPoint(CJovPoint& result, const CJovPoint& reference, const CJovPoint& a,
                          const CJovPoint& b);
