#pragma once

#include <JovBasics/JovKernel.h>

#include <vector>

namespace JovEntities
{
// One piece of a crease line: a polyline in the flat design plane. The point order is the
// curve's direction; a curve is valid with at least two points.
class JovFoldCurve
{
public:
    JovFoldCurve() = default;
    explicit JovFoldCurve(const std::vector<Point_2>& points);
    explicit JovFoldCurve(const Segment_2& segment);
    JovFoldCurve(const JovFoldCurve& other) = default;
    JovFoldCurve& operator=(const JovFoldCurve& other) = default;
    virtual ~JovFoldCurve() = default;

    bool IsValid() const;
    bool IsSegment() const;
    // Whether an end of the segment (or curve) meets an end of this curve within 0.05.
    bool CanConnect(const Segment_2& segment) const;
    bool CanConnect(const JovFoldCurve& other) const;

    // These throw std::runtime_error("JovFoldCurve is invalid!") on an invalid curve.
    Point_2 GetExtremity0() const;
    Point_2 GetExtremity1() const;
    Segment_2 ToSegment() const;
    Vector_2 ToVector() const;

    bool IsPtOn(const Point_2& point, const double& tolerance) const;
    // Less-than of the curves of one fold: b starts ahead of a's start along a's direction.
    static bool Compare(JovFoldCurve a, JovFoldCurve b);

    // Joins other end to end onto this curve; this curve keeps its direction and the shared point.
    // Both curves need at least one point.
    void Connect(const JovFoldCurve& other);
    void Reverse();

    const std::vector<Point_2>& GetPoints() const { return _points; }

    static constexpr double CONNECT_TOLERANCE = 0.05;

private:
    void CheckValid() const;

    std::vector<Point_2> _points;
};
} // namespace JovEntities
