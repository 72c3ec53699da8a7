#pragma once

#include <JovBasics/JovKernel.h>

#include <vector>

namespace JovBasics
{
// Tolerant tests and edits on 2D segments. A segment's direction is target - source; a
// segment end is (segment index, end index) with end 0 the source and 1 the target.
class SegmentHelpers
{
public:
    // Snaps down to the grid of step: floor(value / step) * step. The step must be positive.
    static double Round(const double& value, const double& step);
    static Point_2 Round(const Point_2& p, const double& step);
    static Segment_2 Round(const Segment_2& s, const double& step);
    static void Round(std::vector<Segment_2>& segments, const double& step);
    // Keeps, in order, the segments strictly longer than minLength.
    static void RemoveShortSegments(std::vector<Segment_2>& segments, double minLength);

    // Parallel or antiparallel within eps, wherever the segments lie.
    static bool SegmentsColinear(const Segment_2& s1, const Segment_2& s2, const double& eps);
    // Both ends of s2 on s1's line and the two overlapping or touching.
    static bool SegmentsSuperimposed(const Segment_2& s1, const Segment_2& s2, const double& eps);
    // p aligned with s within eps and projecting onto s (ends included, no tolerance there).
    static bool PointOnSegment(const Segment_2& s, const Point_2& p, const double& eps);
    // The segment end nearest to p, skipping segment index skipped; (-1, -1) when none.
    static void FindNearestPoint(const std::vector<Segment_2>& segments, const Point_2& p, const int& skipped,
                                 int& segmentIndex, int& endIndex);
    // Snaps to the grid precision / 10, drops short segments and pulls every end onto the
    // nearest end of another segment within 1 (else lengthens it by 1 % of the segment).
    static void PrecisionMerge(std::vector<Segment_2>& segments, double precision);
    // The same, pulling ends onto the ends of the reference list (segment i skips reference i).
    static void PrecisionMerge(std::vector<Segment_2>& segments, const std::vector<Segment_2>& reference,
                               double precision);
    // The common part of two nearly collinear segments within eps; overlap is meaningful
    // only when the result is true.
    static bool NearIntersection(const Segment_2& s1, const Segment_2& s2, Segment_2& overlap, const double& eps);
    // Lengthened at both ends by factor times its length.
    static Segment_2 ExtendByPerc(const Segment_2& s, const double& factor);
    // Lengthened at both ends by distance (a degenerate segment gives NaN).
    static Segment_2 Extend(const Segment_2& s, const double& distance);
    // The ends of the segment of centre (x, y), half-length h and direction in degrees.
    static void XYDimDirToPt2Pt2(const float& x, const float& y, const float& halfLength, const float& degrees,
                                 Point_2& first, Point_2& second);
    // True when s meets an edge of the axis-parallel square; a segment wholly inside gives false.
    static bool SegmentSquareIntersection(const Segment_2& s, const Point_2& centre, const double& halfSize);
    // Cuts two crossing (or nearly crossing, within eps) segments at their crossing point.
    // pieces: 0 s1.source-P, 1 P-s1.target, 2 s2.source-P, 3 P-s2.target, each allocated with
    // new and owned by the caller, or null when shorter than eps. firstCut / secondCut: both
    // pieces of that segment exist. Parallel segments (0.05) are never cut; when no crossing
    // is found the outputs are left untouched.
    // The parallelism (cross product of the unit directions) below which CutSegments never cuts.
    static constexpr double CutColinearTolerance = 0.05;
    static bool CutSegments(const Segment_2& s1, const Segment_2& s2, const double& eps, bool& firstCut,
                            bool& secondCut, Segment_2* pieces[4]);
};
} // namespace JovBasics
