#pragma once

// What the fillet, chamfer, notch and connection kernels share: the new entity's attributes,
// segment ends and the ways a segment is set, and how an entity given to a kernel is deleted.

#include <cstdint>
#include <utility>

class CBdd;
class CBddArc;
class CEG;

namespace FilletGeometry
{
struct Point
{
    float x = 0.0f;
    float y = 0.0f;
};

// The near-end flags of DirectionIntoEntity for both entities at the corner, with the
// directions into them.
struct NearEnds
{
    float direction1 = 0.0f;
    float direction2 = 0.0f;
    int32_t flag1 = 0;
    int32_t flag2 = 0;
};
NearEnds NearEndsAt(Point corner, const CBdd* first, const CBdd* second);
// A segment's ends as BothEnds gives them.
using SegmentEnds = std::pair<Point, Point>;
// The far ends of NearEndsAt for two segments, without the directions: what a connection and a
// notch move the segments to need alone. The second form takes the segments' ends as read.
std::pair<Point, Point> FarEndsAt(Point corner, const CBdd* first, const CBdd* second);
std::pair<Point, Point> FarEndsAt(Point corner, const SegmentEnds& first, const SegmentEnds& second);

// The crossing nearer to ref of the segment's line or the first arc's circle with the arc's
// circle, each moved by its offset; false when they do not meet.
bool CrossingNear(const CBdd* first, const CBddArc* arc, float offset1, float offset2, Point ref, Point* at);

// Layer, line type and group (0 overrides replaced by the engine's current ones) set on entity.
void SetNewAttributes(CEG* engine, CBdd* entity, int32_t layer, int32_t group, int32_t lineType);

bool IsSegment(const CBdd* entity);
// The entity as an arc, or null for another kind.
CBddArc* AsArc(CBdd* entity);

// First end (centre - h (cos a, sin a)) and second end of a segment.
Point FirstEnd(const CBdd* segment);
Point SecondEnd(const CBdd* segment);
// FirstEnd and SecondEnd, the angle read once for both.
std::pair<Point, Point> BothEnds(const CBdd* segment);
// Whether the second of a segment's ends (BothEnds) is the one DirectionIntoEntity takes as the
// nearer p (on a tie too).
bool SecondEndNearer(Point p, const SegmentEnds& ends);
// What DirectionIntoEntity gives for a segment of these ends: the flag of the end nearer p (1 for
// the second) and the direction into the segment from it.
int32_t SegmentNearEnd(Point p, const CBdd* segment, const SegmentEnds& ends, float* direction);
// The end away from the corner for the near-end flag of DirectionIntoEntity.
Point FarEnd(const CBdd* segment, int32_t nearEnd);
// The point at distance cut from the corner on the segment's line, seen from its far end F at
// distance toCorner from the corner: F + k (toCorner - cut) (cos a, sin a), k = +1 for near end
// 1, else -1.
Point PointTowardsCorner(const CBdd* segment, int32_t nearEnd, Point farEnd, float toCorner, float cut);
// Centre (F + E) / 2 and half length |FE| / 2; the direction stays.
void Reseat(CBdd* segment, Point farEnd, Point end);
// The segment from a to b, its direction from a to b.
void SetFromTo(CBdd* segment, Point a, Point b);

// Start and end points of an arc, as stored (a clockwise arc's end lies before its start).
Point ArcStart(const CBddArc* arc);
Point ArcEnd(const CBddArc* arc);

float Distance(Point a, Point b);
// The direction from a to b in [0, 360).
float Direction(Point a, Point b);

// Selected off, hidden and erased with the owning database told.
void DeleteEntity(CBdd* entity);
} // namespace FilletGeometry
