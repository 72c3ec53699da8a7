/*
 * Keeps a fold line as an ordered chain of points and joins such chains end to end. Two ends count
 * as the same point when they agree within CONNECT_TOLERANCE; ask CanConnect before calling
 * Connect, which does not report a failed match. The accessors that need two ends throw on a chain
 * of fewer than two points, whereas CanConnect and Connect read the ends unchecked, so test
 * IsValid first.
 */
#include <JovFactory/JovFoldCurve.h>

#include <JovBasics/PointHelpers.h>
#include <JovBasics/SegmentHelpers.h>

#include <algorithm>
#include <stdexcept>

namespace JovEntities
{
using JovBasics::PointHelpers;

namespace
{
bool Meet(const Point_2& a, const Point_2& b) { return PointHelpers::AreEqual(a, b, JovFoldCurve::CONNECT_TOLERANCE); }
} // namespace

JovFoldCurve::JovFoldCurve(const std::vector<Point_2>& points) : _points(points) {}

JovFoldCurve::JovFoldCurve(const Segment_2& segment) : _points{segment.source(), segment.target()} {}

bool JovFoldCurve::IsValid() const { return _points.size() >= 2; }

// Tests overlapping triples of neighbouring points, so a chain of two points or fewer counts as
// straight.
bool JovFoldCurve::IsSegment() const
{
    for (std::size_t i = 2; i < _points.size(); ++i)
        if (!PointHelpers::PointsAligned(_points[i - 2], _points[i - 1], _points[i], CONNECT_TOLERANCE))
            return false;
    return true;
}

bool JovFoldCurve::CanConnect(const Segment_2& segment) const
{
    const Point_2& first = _points.front();
    const Point_2& last = _points.back();
    return Meet(segment.source(), first) || Meet(segment.source(), last) || Meet(segment.target(), first) ||
           Meet(segment.target(), last);
}

bool JovFoldCurve::CanConnect(const JovFoldCurve& other) const
{
    const Point_2& first = _points.front();
    const Point_2& last = _points.back();
    return Meet(first, other._points.front()) || Meet(first, other._points.back()) ||
           Meet(last, other._points.front()) || Meet(last, other._points.back());
}

void JovFoldCurve::CheckValid() const
{
    if (!IsValid())
        throw std::runtime_error("JovFoldCurve is invalid!");
}

Point_2 JovFoldCurve::GetExtremity0() const
{
    CheckValid();
    return _points.front();
}

Point_2 JovFoldCurve::GetExtremity1() const
{
    CheckValid();
    return _points.back();
}

// Joins the two ends directly, so the inner points of a bent curve are lost.
Segment_2 JovFoldCurve::ToSegment() const
{
    CheckValid();
    return Segment_2(_points.front(), _points.back());
}

Vector_2 JovFoldCurve::ToVector() const
{
    CheckValid();
    return _points.back() - _points.front();
}

bool JovFoldCurve::IsPtOn(const Point_2& point, const double& tolerance) const
{
    for (std::size_t i = 1; i < _points.size(); ++i)
        if (JovBasics::SegmentHelpers::PointOnSegment(Segment_2(_points[i - 1], _points[i]), point, tolerance))
            return true;
    return false;
}

// Projects the step from a's start to b's start onto a's direction: a from (0,0) to (2,0) and b
// starting at (5,1) give 10, so true. Equal starts give 0, so false. An invalid curve throws.
bool JovFoldCurve::Compare(JovFoldCurve a, JovFoldCurve b)
{
    const Vector_2 direction = a.ToVector();
    const Vector_2 ahead = b.GetExtremity0() - a.GetExtremity0();
    return direction * ahead > 0.0;
}

// A keeps its own point order, and B is reversed where its matching end would otherwise face away.
// With A = P Q, B = R Q gives P Q R, and B = P R gives R P Q; B's copy of the shared point is
// skipped.
void JovFoldCurve::Connect(const JovFoldCurve& other)
{
    const std::vector<Point_2>& a = _points;
    const std::vector<Point_2>& b = other._points;
    // Built aside because a and b are references and other may be this same curve; _points changes
    // only in the final swap.
    std::vector<Point_2> joined;
    joined.reserve(a.size() + b.size());
    // The cases are tried in this order; the shared point is always A's.
    if (!Meet(a.back(), b.front()) && Meet(a.back(), b.back()))
    {
        joined = a;
        joined.insert(joined.end(), b.rbegin() + 1, b.rend());
    }
    else if (!Meet(a.back(), b.front()) && Meet(a.front(), b.front()))
    {
        joined.assign(b.rbegin(), b.rend() - 1);
        joined.insert(joined.end(), a.begin(), a.end());
    }
    else if (!Meet(a.back(), b.front()) && Meet(a.front(), b.back()))
    {
        joined.assign(b.begin(), b.end() - 1);
        joined.insert(joined.end(), a.begin(), a.end());
    }
    else
    {
        // Last of A meets first of B, or no end meets.
        joined = a;
        joined.insert(joined.end(), b.begin() + 1, b.end());
    }
    _points.swap(joined);
}

void JovFoldCurve::Reverse() { std::reverse(_points.begin(), _points.end()); }
} // namespace JovEntities
