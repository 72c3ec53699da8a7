/*
 * Snaps 2D segments to a grid, merges nearby ends, finds near overlaps and cuts segments where
 * they cross. Merging rounds the ends first, then moves each onto a close neighbouring end or
 * pushes it outward. Overlap and cutting try CGAL's own intersection first and then a tolerant
 * test: projection onto each other's line for overlaps, lengthened segments for cuts. The
 * functions share constants and small helpers but keep no state between calls.
 */
#include <JovBasics/SegmentHelpers.h>

#include <JovBasics/PointHelpers.h>
#include <JovBasics/VectorHelpers.h>

#include <JovBasics/AngleMath.h>

#include <CGAL/intersections.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace JovBasics
{
namespace
{
// Ends of other segments closer than this (squared) are snapped onto by PrecisionMerge.
constexpr double kMergeSquaredRadius = 1.0;
// Ends with no neighbour are pushed out by this fraction of their segment.
constexpr double kMergeExtension = 0.01;
// Segments more parallel than this are never cut.
constexpr double kCutColinearTolerance = SegmentHelpers::CutColinearTolerance;

// The intersection of two segments when it is a T (a point or a segment).
template <typename T>
std::optional<T> IntersectionAs(const Segment_2& a, const Segment_2& b)
{
    // CGAL returns an optional variant, so a single crossing point asked for as a Segment_2 gives
    // nullopt, just as no contact does.
    const auto result = CGAL::intersection(a, b);
    if (result)
        if (const T* t = boost::get<T>(&*result))
            return *t;
    return std::nullopt;
}

Point_2 SegmentEnd(const Segment_2& s, int end) { return end == 0 ? s.source() : s.target(); }

// The merged position of one end: the nearest end found in candidates within the snapping
// radius, else the end pushed away from `from`. With no candidate at all the end stays.
Point_2 MergedEnd(const std::vector<Segment_2>& candidates, const Point_2& end, const Point_2& from, int skipped)
{
    int segment = -1;
    int which = -1;
    SegmentHelpers::FindNearestPoint(candidates, end, skipped, segment, which);
    if (segment < 0)
        return end;
    const Point_2 nearest = SegmentEnd(candidates[segment], which);
    // The comparison is strict: a neighbour at distance 1 or more is out of reach, and the end is
    // extended instead.
    if (CGAL::squared_distance(nearest, end) < kMergeSquaredRadius)
        return nearest;
    return end + kMergeExtension * (end - from);
}

// Moves the ends of segment i as PrecisionMerge describes, candidates being searched in list.
void MergeSegment(std::vector<Segment_2>& segments, const std::vector<Segment_2>& list, size_t i)
{
    const int skipped = static_cast<int>(i);
    const Point_2 a = segments[i].source();
    const Point_2 b = segments[i].target();
    const Point_2 a2 = MergedEnd(list, a, b, skipped);
    // b is pushed away from the already moved source a2, not from a. When other ends exist but are
    // out of reach, (0,0)-(10,0) becomes (-0.1,0)-(10.101,0).
    const Point_2 b2 = MergedEnd(list, b, a2, skipped);
    segments[i] = Segment_2(a2, b2);
}

// Step 6 of NearIntersection: the overlap of s1 with the projected segment Pa-Pb along s1.
bool OverlapAlong(const Segment_2& s1, const Point_2& pa, const Point_2& pb, Segment_2& overlap)
{
    const Vector_2 d1 = s1.to_vector();
    const double length = std::sqrt(d1.squared_length());
    const Vector_2 u = d1 / length;
    // u has unit length, so ta and tb are signed distances from the source of s1, with 0 and
    // length marking its two ends.
    const double ta = (pa - s1.source()) * u;
    const double tb = (pb - s1.source()) * u;
    if (std::max(ta, tb) < 0.0 || std::min(ta, tb) > length)
        return false;
    // Clips the projected range to s1. With length 10, ta = -2 and tb = 6, lo is 0 and hi is 6, so
    // the overlap lies between the source of s1 and pb.
    const double lo = std::max(0.0, std::min(ta, tb));
    const double hi = std::min(std::max(ta, tb), length);
    // lo and hi are each exactly one of the four parameters, so each maps back to its point.
    auto pointAt = [&](double t) {
        if (t == ta)
            return pa;
        if (t == tb)
            return pb;
        if (t == 0.0)
            return s1.source();
        return s1.target();
    };
    const Point_2 A = pointAt(lo);
    const Point_2 B = pointAt(hi);
    // B lies further along s1 than A, so the overlap is returned running against the direction of
    // s1. If both are the same point it is degenerate and the result is false.
    overlap = d1 * (B - A) > 0.0 ? Segment_2(B, A) : Segment_2(A, B);
    return !overlap.is_degenerate();
}
} // namespace

double SegmentHelpers::Round(const double& value, const double& step) { return std::floor(value / step) * step; }

Point_2 SegmentHelpers::Round(const Point_2& p, const double& step)
{
    return Point_2(Round(p.x(), step), Round(p.y(), step));
}

Segment_2 SegmentHelpers::Round(const Segment_2& s, const double& step)
{
    return Segment_2(Round(s.source(), step), Round(s.target(), step));
}

void SegmentHelpers::Round(std::vector<Segment_2>& segments, const double& step)
{
    for (Segment_2& s : segments)
        s = Round(s, step);
}

void SegmentHelpers::RemoveShortSegments(std::vector<Segment_2>& segments, double minLength)
{
    const double min2 = minLength * minLength;
    // A segment of exactly minLength is dropped too. The negated comparison also drops one whose
    // length is NaN, which a plain <= would keep.
    segments.erase(std::remove_if(segments.begin(), segments.end(),
                                  [min2](const Segment_2& s) { return !(s.squared_length() > min2); }),
                   segments.end());
}

bool SegmentHelpers::SegmentsColinear(const Segment_2& s1, const Segment_2& s2, const double& eps)
{
    return VectorHelpers::AreColinear(s1.to_vector(), s2.to_vector(), eps);
}

bool SegmentHelpers::SegmentsSuperimposed(const Segment_2& s1, const Segment_2& s2, const double& eps)
{
    if (!PointHelpers::PointsAligned(s1.source(), s1.target(), s2.source(), eps) ||
        !PointHelpers::PointsAligned(s1.source(), s1.target(), s2.target(), eps))
        return false;
    // Both directions are tested because when s1 lies inside s2, no end of s2 falls on s1. Aligned
    // segments that merely share an end also count.
    return PointOnSegment(s1, s2.source(), eps) || PointOnSegment(s1, s2.target(), eps) ||
           PointOnSegment(s2, s1.source(), eps) || PointOnSegment(s2, s1.target(), eps);
}

bool SegmentHelpers::PointOnSegment(const Segment_2& s, const Point_2& p, const double& eps)
{
    if (!PointHelpers::PointsAligned(s.source(), s.target(), p, eps))
        return false;
    // The dot product grows from 0 at the source to the squared length at the target. For
    // (0,0)-(4,0) and a point at x = 3 it is 12, within 0 to 16. Both ends are included.
    const double dot = s.to_vector() * (p - s.source());
    return dot >= 0.0 && dot <= s.squared_length();
}

void SegmentHelpers::FindNearestPoint(const std::vector<Segment_2>& segments, const Point_2& p, const int& skipped,
                                      int& segmentIndex, int& endIndex)
{
    // These stay -1 when there is nothing to search, which MergedEnd relies on to leave an end
    // where it is.
    segmentIndex = -1;
    endIndex = -1;
    double best = std::numeric_limits<double>::max();
    for (size_t i = 0; i < segments.size(); ++i)
    {
        if (static_cast<int>(i) == skipped)
            continue;
        for (int end = 0; end < 2; ++end)
        {
            const double d = CGAL::squared_distance(SegmentEnd(segments[i], end), p);
            // Being strict, this keeps the first of several equally near ends, and a source before
            // its target.
            if (d < best)
            {
                best = d;
                segmentIndex = static_cast<int>(i);
                endIndex = end;
            }
        }
        // No later end can beat a distance of zero, so the search stops early without changing the
        // result.
        if (best == 0.0)
            return;
    }
}

void SegmentHelpers::PrecisionMerge(std::vector<Segment_2>& segments, double precision)
{
    const double grid = precision * 0.1;
    // Rounding comes before the removal because it can collapse a segment to a point or to a
    // single grid step. With precision 10 the grid is 1, and segments no longer than 1 are
    // dropped.
    Round(segments, grid);
    RemoveShortSegments(segments, grid);
    // Later segments see the ends already merged before them.
    for (size_t i = 0; i < segments.size(); ++i)
        MergeSegment(segments, segments, i);
}

void SegmentHelpers::PrecisionMerge(std::vector<Segment_2>& segments, const std::vector<Segment_2>& reference,
                                    double precision)
{
    Round(segments, precision * 0.1);
    for (size_t i = 0; i < segments.size(); ++i)
        MergeSegment(segments, reference, i);
    // Removal comes last here, since snapping both ends onto the reference can shrink a segment.
    // The indices also stay fixed during the loop. The reference segments are used as given,
    // without rounding.
    RemoveShortSegments(segments, 1.0);
}

bool SegmentHelpers::NearIntersection(const Segment_2& s1, const Segment_2& s2, Segment_2& overlap, const double& eps)
{
    if (s1.squared_length() < eps || s2.squared_length() < eps)
        return false;

    // Tries s2 in both directions. A common part that is too short does not end the function; the
    // tolerant test below still gets its chance. Note that overlap may have been written even when
    // the result is false.
    for (const Segment_2& other : {s2, s2.opposite()})
        if (const auto common = IntersectionAs<Segment_2>(s1, other))
        {
            overlap = *common;
            if (overlap.squared_length() > eps)
                return true;
        }

    const Vector_2 d1 = s1.to_vector();
    const Vector_2 d2 = s2.to_vector();
    // Dot and cross product share the factor of both lengths, so this compares cosine with sine
    // without normalising.
    if (std::fabs(d1 * d2) <= std::fabs(d1.x() * d2.y() - d1.y() * d2.x()))
        return false; // the lines meet at 45 degrees or more

    const Line_2 line1(s1.source(), s1.target());
    const Line_2 line2(s2.source(), s2.target());
    const Point_2 pa = line1.projection(s2.source());
    const Point_2 pb = line1.projection(s2.target());
    const Point_2 qa = line2.projection(s1.source());
    const Point_2 qb = line2.projection(s1.target());
    const double eps2 = eps * eps;
    // Each end must lie within eps of the other segment's line; a small angle alone does not
    // ensure that for long segments. Here eps is a distance, hence eps2, while the length checks
    // above compare it with squared lengths.
    if (CGAL::squared_distance(s2.source(), pa) > eps2 || CGAL::squared_distance(s2.target(), pb) > eps2 ||
        CGAL::squared_distance(s1.source(), qa) > eps2 || CGAL::squared_distance(s1.target(), qb) > eps2)
        return false;

    if (pa != pb)
        for (const Segment_2& projected : {Segment_2(pa, pb), Segment_2(pb, pa)})
            if (const auto common = IntersectionAs<Segment_2>(s1, projected))
            {
                overlap = *common;
                return !overlap.is_degenerate();
            }

    // With floating-point coordinates the projected points can miss the line of s1 by a hair, so
    // CGAL may find no common segment. OverlapAlong compares distances along s1 instead.
    return OverlapAlong(s1, pa, pb, overlap);
}

Segment_2 SegmentHelpers::ExtendByPerc(const Segment_2& s, const double& factor)
{
    const Vector_2 d = s.to_vector();
    // The factor applies at each end: 0.1 on a segment of length 10 adds 1 on both sides, giving
    // 12.
    return Segment_2(s.source() - factor * d, s.target() + factor * d);
}

Segment_2 SegmentHelpers::Extend(const Segment_2& s, const double& distance)
{
    const Vector_2 d = s.to_vector();
    // The segment needs a non-zero length, as its direction comes from dividing by it.
    const Vector_2 u = d / std::sqrt(d.squared_length());
    return Segment_2(s.source() - distance * u, s.target() + distance * u);
}

void SegmentHelpers::XYDimDirToPt2Pt2(const float& x, const float& y, const float& halfLength, const float& degrees,
                                      Point_2& first, Point_2& second)
{
    const double cx = x;
    const double cy = y;
    const double h = halfLength;
    const double a = static_cast<double>(degrees) * AngleMath::Pi() / 180.0;
    // The two points lie on opposite sides of the centre: 0 degrees puts them at x - h and x + h,
    // 90 degrees at y - h and y + h.
    first = Point_2(cx - std::cos(a) * h, cy - std::sin(a) * h);
    second = Point_2(cx + std::cos(a) * h, cy + std::sin(a) * h);
}

bool SegmentHelpers::SegmentSquareIntersection(const Segment_2& s, const Point_2& centre, const double& halfSize)
{
    const double h = halfSize;
    const Point_2 corners[4] = {{centre.x() - h, centre.y() - h},
                                {centre.x() + h, centre.y() - h},
                                {centre.x() + h, centre.y() + h},
                                {centre.x() - h, centre.y() + h}};
    // Tests the outline, not the area: a segment lying wholly inside the square gives false.
    for (int k = 0; k < 4; ++k)
        if (CGAL::do_intersect(s, Segment_2(corners[k], corners[(k + 1) % 4])))
            return true;
    return false;
}

bool SegmentHelpers::CutSegments(const Segment_2& s1, const Segment_2& s2, const double& eps, bool& firstCut,
                                 bool& secondCut, Segment_2* pieces[4])
{
    if (SegmentsColinear(s1, s2, kCutColinearTolerance))
        return false;

    std::optional<Point_2> crossing;
    if (CGAL::do_intersect(s1, s2))
    {
        crossing = IntersectionAs<Point_2>(s1, s2);
    }
    else
    {
        // Lengthening both by eps lets segments that stop just short of each other still be cut.
        // The crossing may then lie slightly beyond an original end.
        const Segment_2 e1 = Extend(s1, eps);
        const Segment_2 e2 = Extend(s2, eps);
        if (!CGAL::do_intersect(e1, e2))
            return false;
        crossing = IntersectionAs<Point_2>(e1, e2);
    }
    if (!crossing)
        return false;

    const Point_2 p = *crossing;
    const double eps2 = eps * eps;
    auto piece = [eps2](const Point_2& from, const Point_2& to) -> Segment_2* {
        // A piece no longer than eps becomes null, so a crossing at a segment's end does not split
        // it.
        return CGAL::squared_distance(from, to) > eps2 ? new Segment_2(from, to) : nullptr;
    };
    // For (0,0)-(10,0) and (5,0)-(5,5), p is (5,0): the first segment gives two pieces of length
    // 5, the second a null and a whole piece, so firstCut is true and secondCut false. Non-null
    // pieces are left allocated for the caller, whatever the return value. The earlier returns
    // leave pieces and both flags untouched.
    pieces[0] = piece(s1.source(), p);
    pieces[1] = piece(p, s1.target());
    pieces[2] = piece(s2.source(), p);
    pieces[3] = piece(p, s2.target());
    firstCut = pieces[0] && pieces[1];
    secondCut = pieces[2] && pieces[3];
    return firstCut || secondCut;
}
} // namespace JovBasics
