/*
 * Links pairs of points into segments and answers geometric questions about them: direction,
 * shared ends, straight continuation and crossing. The constructor enters the segment in the lists
 * of both its points and the destructor takes it out again, which is what the connection queries
 * rely on. Coordinates are read from the points at each call, so a moved or replaced point shows
 * at once. Null ends are accepted on construction and destruction, but the geometric queries need
 * both.
 */
#include <JovBasics/JovTreePoint.h>
#include <JovBasics/AngleMath.h>
#include <JovBasics/JovTreeSegment.h>
#include <JovBasics/SegmentHelpers.h>

#include <algorithm>
#include <cmath>

namespace JovBasics
{
JovTreeSegment::JovTreeSegment(JovTreePoint* first, JovTreePoint* second, const unsigned char& type)
    : _first(first), _second(second), _type(type), _done(false)
{
    if (_first != nullptr)
        _first->AttachSegment(this);
    if (_second != nullptr)
        _second->AttachSegment(this);
}

// The copy shares the end points but is not entered in their lists, so searches through the points
// find only the original. When the copy is destroyed, its detach calls find no entry and change
// nothing.
JovTreeSegment::JovTreeSegment(const JovTreeSegment& other)
    : _first(other._first), _second(other._second), _type(other._type), _done(other._done)
{
}

JovTreeSegment& JovTreeSegment::operator=(const JovTreeSegment& other)
{
    _first = other._first;
    _second = other._second;
    _type = other._type;
    _done = other._done;
    return *this;
}

JovTreeSegment::~JovTreeSegment()
{
    if (_first != nullptr)
        _first->DetachSegment(this);
    if (_second != nullptr)
        _second->DetachSegment(this);
}

JovTreePoint* JovTreeSegment::GetOtherPoint(const JovTreePoint* point) const
{
    // A segment whose ends are the same point returns that point; a point that is not an end gives
    // null.
    if (point == _first)
        return _second;
    if (point == _second)
        return _first;
    return nullptr;
}

Segment_2 JovTreeSegment::GetSegment() const { return Segment_2(_first->_point, _second->_point); }

JovTreePoint* JovTreeSegment::GetLeftPoint() const
{
    // With equal x the second point is returned, so a vertical segment still gets an answer.
    return _second->_point.x() > _first->_point.x() ? _first : _second;
}

JovTreePoint* JovTreeSegment::GetBottomPoint() const
{
    return _second->_point.y() > _first->_point.y() ? _first : _second;
}

bool JovTreeSegment::IsVertical(const double& tolerance) const
{
    const Vector_2 d = _second->_point - _first->_point;
    // The tolerance bounds a ratio, not an angle or a distance: d = (0.01, 2) gives 0.005,
    // vertical at tolerance 0.01. A segment of no length gives 0/0, which compares false, so it is
    // neither vertical nor horizontal.
    return std::fabs(d.x()) / std::fabs(d.y()) < tolerance;
}

bool JovTreeSegment::IsHorizontal(const double& tolerance) const
{
    const Vector_2 d = _second->_point - _first->_point;
    return std::fabs(d.y()) / std::fabs(d.x()) < tolerance;
}

bool JovTreeSegment::IsConnectedEdge() const { return _first->IsNode() && _second->IsNode(); }

bool JovTreeSegment::IsConnectedTo(const JovTreeSegment* segment) const
{
    if (segment == this)
        return false;
    // This searches the lists kept by the points, so it finds the other segment only if that one
    // is attached to an end of this one.
    return _first->HasSegment(segment) || _second->HasSegment(segment);
}

bool JovTreeSegment::IsDegenerate(const double& tolerance) const
{
    // The pointer test catches a segment closed on one point even when the tolerance is zero,
    // where the strict distance test would fail.
    return _first == _second || std::sqrt(CGAL::squared_distance(_first->_point, _second->_point)) < tolerance;
}

JovTreePoint* JovTreeSegment::GetCloseExtremity(const Point_2& point, const double& tolerance) const
{
    const double t2 = tolerance * tolerance;
    // The first point wins when both ends are within the tolerance.
    if (CGAL::squared_distance(_first->_point, point) < t2)
        return _first;
    if (CGAL::squared_distance(_second->_point, point) < t2)
        return _second;
    return nullptr;
}

// Two segments can merge when they have the same type, share an end m, and run on through it
// nearly straight. The angle is taken at m between the directions to the two outer ends: with m =
// (0,0), u = (-1,0) and v = (1,0) the cosine is -1 and the angle is pi. Segments folded back on
// each other give an angle of 0.
bool JovTreeSegment::AreMergeable(const JovTreeSegment& s1, const JovTreeSegment& s2, const double& angleTolerance)
{
    if (s1._type != s2._type)
        return false;
    const JovTreePoint* m = s2.HasPoint(s1._first) ? s1._first : s1._second;
    // If s1's first point was not shared, m is its second point by default and still has to be
    // confirmed.
    if (!s2.HasPoint(m))
        return false;
    const JovTreePoint* u = s1.GetOtherPoint(m);
    const JovTreePoint* v = s2.GetOtherPoint(m);
    const Vector_2 mu = u->_point - m->_point;
    const Vector_2 mv = v->_point - m->_point;
    const double lengths = std::sqrt(mu.squared_length()) * std::sqrt(mv.squared_length());
    // Written as a negation so that a NaN length is refused along with zero, before the division.
    if (!(lengths > 0.0))
        return false;
    // Rounding can push the cosine of a straight continuation just below -1.
    const double cosine = std::clamp((mu * mv) / lengths, -1.0, 1.0);
    const double angle = std::acos(cosine);
    const double pi = JovBasics::AngleMath::kPi;
    return std::fabs(angle - pi) < angleTolerance;
}

bool JovTreeSegment::AreMergeable(const JovTreeSegment* s1, const JovTreeSegment* s2, const double& angleTolerance)
{
    if (s1 == nullptr || s2 == nullptr)
        return false;
    return AreMergeable(*s1, *s2, angleTolerance);
}

// Finds the single point where the two segments cross once lengthened by the tolerance, so that
// ends stopping just short of each other still meet. Cheap rejections run first, and out is
// written only when the result is true.
bool JovTreeSegment::Intersect(const JovTreeSegment& s1, const JovTreeSegment& s2, Point_2& out,
                               const double& tolerance)
{
    // The lengthened segments lie in the boxes grown by tolerance: boxes that miss each other
    // settle the common case without making a segment.
    const Point_2 &p1 = s1._first->_point, &q1 = s1._second->_point;
    const Point_2 &p2 = s2._first->_point, &q2 = s2._second->_point;
    // Slightly more than the tolerance, so that rounding in the quick tests lets a borderline pair
    // through to the full computation.
    const double t = std::fabs(tolerance) * (1.0 + 1e-9);
    if (std::max(p1.x(), q1.x()) + t < std::min(p2.x(), q2.x()) - t ||
        std::max(p2.x(), q2.x()) + t < std::min(p1.x(), q1.x()) - t ||
        std::max(p1.y(), q1.y()) + t < std::min(p2.y(), q2.y()) - t ||
        std::max(p2.y(), q2.y()) + t < std::min(p1.y(), q1.y()) - t)
        return false;
    const Segment_2 a = s1.GetSegment();
    const Segment_2 b = s2.GetSegment();
    // A segment of no length has no direction to lengthen it along.
    if (a.is_degenerate() || b.is_degenerate())
        return false;
    // Both ends of one segment further than twice the tolerance from the other's line, on one
    // side: lengthened by the tolerance, they stay on that side, so the segments cannot meet.
    // Most pairs near each other are settled so, without lengthening them.
    const auto apart = [&](const Point_2& p, const Point_2& q, const Point_2& u, const Point_2& v) {
        const double dx = q.x() - p.x(), dy = q.y() - p.y();
        // The cross product equals the distance of u from the line p-q times the length of p-q, so
        // far2 carries the squared length too and no root is needed. With p = (0,0), q = (10,0), u
        // = (0,1) and t = 0.1, cu * cu is 100 against a far2 of 4: u is far enough.
        const double cu = dx * (u.y() - p.y()) - dy * (u.x() - p.x());
        const double cv = dx * (v.y() - p.y()) - dy * (v.x() - p.x());
        const double far2 = 4.0 * t * t * (dx * dx + dy * dy);
        return (cu > 0.0) == (cv > 0.0) && cu * cu > far2 && cv * cv > far2;
    };
    if (t > 0.0 && (apart(p1, q1, p2, q2) || apart(p2, q2, p1, q1)))
        return false;
    const Segment_2 ea = SegmentHelpers::Extend(a, tolerance);
    const Segment_2 eb = SegmentHelpers::Extend(b, tolerance);
    if (!CGAL::do_overlap(ea.bbox(), eb.bbox()))
        return false;
    const auto result = CGAL::intersection(ea, eb);
    if (!result)
        return false;
    // Collinear segments that overlap intersect in a segment rather than a point, and count as not
    // crossing.
    const Point_2* p = boost::get<Point_2>(&*result);
    if (p == nullptr)
        return false;
    out = *p;
    return true;
}

std::string JovTreeSegment::ToString() const { return _first->ToString() + " - " + _second->ToString() + "\n"; }
} // namespace JovBasics
