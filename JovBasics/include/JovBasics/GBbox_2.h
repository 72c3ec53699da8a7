#pragma once

#include <JovBasics/JovKernel.h>

namespace JovBasics
{
class JovLoop;

// A bounding rectangle whose sides run along a given direction and its quarter turn.
// Extents are projections measured from the coordinate origin.
class GBbox_2
{
public:
    // The direction is normalised (a vector shorter than the vector precision is kept as is);
    // the box starts empty: minima at the largest double, maxima at its negative.
    explicit GBbox_2(const Vector_2& direction);
    GBbox_2(const Vector_2& direction, const JovLoop& loop);
    GBbox_2(const GBbox_2& other) = default;
    GBbox_2& operator=(const GBbox_2& other) = default;
    virtual ~GBbox_2() = default;

    const Vector_2& Direction0() const { return m_direction0; }
    // Direction 0 turned a quarter turn counter-clockwise.
    Vector_2 Direction1() const { return Vector_2(-m_direction0.y(), m_direction0.x()); }

    void Extend(const Point_2& p);
    // Every point of the loop in loop order; the fold flags play no part.
    void Extend(const JovLoop& loop);

    // First digit: extent along direction 1; second: along direction 0 (0 min, 1 max).
    // Meaningless while the box is empty.
    Point_2 Pt00() const { return Corner(m_min0, m_min1); }
    Point_2 Pt01() const { return Corner(m_max0, m_min1); }
    Point_2 Pt10() const { return Corner(m_min0, m_max1); }
    Point_2 Pt11() const { return Corner(m_max0, m_max1); }

private:
    Point_2 Corner(double u, double v) const;

    Vector_2 m_direction0;
    double m_min0;
    double m_min1;
    double m_max0;
    double m_max1;
};
} // namespace JovBasics
