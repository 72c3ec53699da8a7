#pragma once

#include <JovBasics/JovKernel.h>

namespace JovBasics
{
// A picking ray: start point and (unit) direction.
class JovRay
{
public:
    JovRay();
    // Direction: VectorHelpers::Normalize(through - from).
    JovRay(const Point_3& from, const Point_3& through);
    JovRay(const JovRay& other) = default;
    JovRay& operator=(const JovRay& other) = default;
    virtual ~JovRay() = default;

    const Point_3& Point() const { return m_point; }
    const Vector_3& Direction() const { return m_direction; }
    Point_3 Point(const double& t) const;
    void ToArray(double* const start, double* const direction) const;

private:
    Point_3 m_point;
    Vector_3 m_direction;
};
} // namespace JovBasics
