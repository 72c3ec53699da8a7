#pragma once

#include <cstdint>

class CBdd;
class CBddArc;

// Intersections of two entities each moved by its own offset, and perpendicular feet, in single
// precision. A segment stands for its infinite line (centre, direction), an arc for its circle.
// "No solution" is 0 (1e10 and -1 for the feet); degenerate inputs (a segment of zero length, a
// radius plus offset that is not positive) have none, so nothing infinite or NaN comes out.

// The lines of the two segments, each moved by its offset to the right of its direction taken
// modulo 180 (a segment at 30 and one at 210 move alike). 1 with the crossing, 0 when the lines
// are parallel within 0.05 degree or both vertical.
int32_t IntersectOffsetLines(const CBdd* segment1, const CBdd* segment2, float offset1, float offset2, float* x,
                             float* y);

// The segment's line moved by lineOffset to the right of its own direction (taken with three
// decimals, not modulo 180: a segment at 210 moves the other way from one at 30) and the circle
// of radius |R + radiusOffset|. (x1, y1) holds the reference point on entry; the crossing nearer
// to it comes first, the other in (x2, y2); a tangency (within 0.01 R below a radius of 5, 0.05
// above) puts its one point in both. 0 when they do not meet.
int32_t IntersectOffsetLineArc(const CBdd* segment, const CBdd* arc, float lineOffset, float radiusOffset, float* x1,
                               float* y1, float* x2, float* y2);

// The circles of radii R1 + offset1 and R2 + offset2, ordered as IntersectOffsetLineArc; two
// arcs on one circle give an end point they share. 0 when they do not meet.
int32_t IntersectOffsetArcs(const CBddArc* arc1, const CBddArc* arc2, float offset1, float offset2, float* x1,
                            float* y1, float* x2, float* y2);

// Any two of segments (type 1), arcs (5) and Bezier chains (7), each moved by its own offset (a
// chain through CBezierCurve::Offset, then flattened): the analytic cases fill both pairs as the
// functions above (the reference (refX, refY) first copied into the first pair for the arc
// cases, so it stays there on 0), the chain cases only the first pair. 0 for any other pair.
int32_t IntersectOffsetEntities(const CBdd* first, const CBdd* second, float offset1, float offset2, float refX,
                                float refY, float* x1, float* y1, float* x2, float* y2);

// One segment and one Bezier chain in either order, the offsets following their entities: of
// the crossings of the segment's moved line with the moved chain's chords, each taken up to half
// a chord beyond either end, the one nearest to the reference (the first found on a tie).
int32_t IntersectOffsetLineBezier(const CBdd* first, const CBdd* second, float offset1, float offset2, float refX,
                                  float refY, float* x, float* y);
// The same for one arc (as its moved circle) and one Bezier chain.
int32_t IntersectOffsetArcBezier(const CBdd* first, const CBdd* second, float offset1, float offset2, float refX,
                                 float refY, float* x, float* y);
// Two moved Bezier chains: the crossing of two chords, strictly inside both, nearest to the
// reference.
int32_t IntersectOffsetBeziers(const CBdd* first, const CBdd* second, float offset1, float offset2, float refX,
                               float refY, float* x, float* y);

// The foot of the perpendicular from P on the infinite line through A and B, and the distance
// from P to it; 1e10 (foot not written) when there is none, also for A equal to B.
float PerpendicularFootOnLine(float px, float py, float ax, float ay, float bx, float by, float* footX, float* footY);

// The foot on the line through A and B, always written, and the distance from P to it; -1 when
// the foot lies more than half a length (plus 0.001) beyond an end, or A equals B.
float PerpendicularFootOnSegment(float px, float py, float ax, float ay, float bx, float by, float* footX,
                                 float* footY);
