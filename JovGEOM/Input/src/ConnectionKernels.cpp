/*
 * Alters two drawing entities in place so that they join. CalcEchancrure trims two segments to the
 * tangent points of a circle through their crossing and fills in the arc between them.
 * CalcConnexion and CalcConnexionOfEnds both go through Connect, which picks a routine by entity
 * type: crossing segments, parallel segments, a segment with an arc, or two arcs. The routines
 * return 0 for a refusal before they write to an entity. A merge keeps the first entity and
 * deletes the second, so a caller must not go on using the second one without checking.
 */
#include "ConnectionKernels.h"
#include "FilletGeometry.h"

#include <Database/CBdd.h>
#include <Database/CBddArc.h>
#include <Geometry/MathFunctions.h>
#include <Input/CreationTools.h>
#include <Input/FilletKernels.h>
#include <Database/OffsetIntersections.h>

#include <algorithm>
#include <array>
#include <cmath>

using FilletGeometry::Direction;
using FilletGeometry::Distance;
using FilletGeometry::Point;

namespace
{
// Where a notch circle through the corner p has its centre, for the far ends f1 and f2. A far
// end level with the corner (within rounding) lies both at or above and at or below it.
Point NotchCentre(Point p, Point f1, Point f2, float radius)
{
    constexpr float level = 0.001f;
    const auto between = [](float v, float a, float b) {
        return v >= std::fmin(a, b) - 0.1f && v <= std::fmax(a, b) + 0.1f;
    };
    const auto notAbove = [&](float v, float at) { return v <= at + level; };
    const auto notBelow = [&](float v, float at) { return v >= at - level; };
    // When both far ends lie to one side of the corner, the centre is put straight across on that
    // side instead of on the bisector. With the corner at (0, 0), far ends (-10, -10) and (10,
    // -10) and radius 2, it is (0, -2). If neither side fits, the bisector below decides.
    if (between(p.x, f1.x, f2.x))
    {
        if (notAbove(f1.y, p.y) && notAbove(f2.y, p.y))
            return {p.x, p.y - radius};
        if (notBelow(f1.y, p.y) && notBelow(f2.y, p.y))
            return {p.x, p.y + radius};
    }
    else if (between(p.y, f1.y, f2.y))
    {
        if (notAbove(f1.x, p.x) && notAbove(f2.x, p.x))
            return {p.x - radius, p.y};
        if (notBelow(f1.x, p.x) && notBelow(f2.x, p.x))
            return {p.x + radius, p.y};
    }
    const float a1 = Direction(p, f1);
    const float a2 = Direction(p, f2);
    float bisector = (a1 + a2) / 2.0f;
    // The mean of two directions more than half a turn apart points the wrong way: 350 and 10 give
    // 180, and the added half turn makes it 360, between the two.
    if (std::fabs(a1 - a2) > 180.0f)
        bisector += 180.0f;
    return {p.x + radius * CosDegF(bisector), p.y + radius * SinDegF(bisector)};
}

// The tangent point from the far end to the circle that lies farther from the other far end;
// false when the far end lies inside the circle.
bool TangentFrom(Point farEnd, Point otherFarEnd, Point centre, float radius, Point* tangent)
{
    const float d = Distance(farEnd, centre);
    // Keeps the ratio given to AsinDeg at 1 or less. Written as a negation, the test also refuses
    // a distance that is not a number.
    if (!(radius <= d))
        return false;
    const float gamma = Direction(farEnd, centre);
    const float delta = AsinDeg(radius / d);
    // The radius to a tangent point is perpendicular to the tangent, which sets its direction from
    // the centre. For a far end at (0, 0), a centre at (10, 0) and radius 5, gamma is 0 and delta
    // 30, so the two points lie at -120 and 120 degrees: (7.5, -4.33) and (7.5, 4.33).
    const Point t1{centre.x + radius * CosDegF(gamma - 90.0f - delta),
                   centre.y + radius * SinDegF(gamma - 90.0f - delta)};
    const Point t2{centre.x + radius * CosDegF(gamma + 90.0f + delta),
                   centre.y + radius * SinDegF(gamma + 90.0f + delta)};
    *tangent = Distance(t2, otherFarEnd) > Distance(t1, otherFarEnd) ? t2 : t1;
    return true;
}

// The added turn makes angles down to -360 non-negative before they are normalized: -90 goes in as
// 270.
float Modulo180(float angle) { return NormalizeAngle180(angle + 360.0f); }

int32_t ConnectMeetingSegments(CBdd* s1, CBdd* s2, Point p, const std::pair<Point, Point>& farEnds)
{
    const auto [far1, far2] = farEnds;
    // Lengthened to the crossing, or shortened a little only: a deeper cut is not a connection.
    const float l1 = Distance(p, far1);
    // A segment's radius is half its length, so this is the new length over the old one. For a
    // radius of 50, a far end 98 from the crossing gives 0.98 and the segment is cut; at 90 it
    // gives 0.9 and the segment stays as it is.
    if (std::fabs(l1 / (2.0f * s1->GetRadius())) > 0.97f)
        FilletGeometry::SetFromTo(s1, p, far1);
    const float l2 = Distance(p, far2);
    if (std::fabs(l2 / (2.0f * s2->GetRadius())) > 0.97f || std::fabs(l2 - 2.0f * s2->GetRadius()) < 0.5f)
        FilletGeometry::SetFromTo(s2, p, far2);
    return 1;
}

// The index of the smallest of the distances, the earlier one on a tie.
int32_t Nearest(const std::array<float, 4>& d)
{
    int32_t best = 0;
    for (int32_t i = 1; i < 4; ++i)
        if (d[static_cast<size_t>(i)] < d[static_cast<size_t>(best)])
            best = i;
    return best;
}

int32_t MergeParallelSegments(CBdd* s1, CBdd* s2)
{
    // The merged segment keeps the attributes of s1 alone, so a pair that differs in line type or
    // group is refused rather than losing those of s2.
    if (s1->GetLineType() != s2->GetLineType() || s1->GetGroup() != s2->GetGroup())
        return 0;
    // The line of the two middles must be the segments' line; directions near 0 and near 180
    // are one direction of a line.
    const float along = Modulo180(DirectionAngle(s1->GetX(), s1->GetY(), s2->GetX(), s2->GetY()));
    // Directions of 179.95 and 0.05 differ by 179.9, but the smaller of that and its complement is
    // 0.1, which passes. Only the angle of s1 is compared, because Connect comes here when the two
    // lines have no crossing.
    const float difference = std::fabs(along - Modulo180(s1->GetAngle()));
    if (std::fmin(difference, 180.0f - difference) > 0.2f)
        return 0;
    const Point b1 = FilletGeometry::SecondEnd(s1), a1 = FilletGeometry::FirstEnd(s1);
    const Point b2 = FilletGeometry::SecondEnd(s2), a2 = FilletGeometry::FirstEnd(s2);
    // The closest pair (B1B2, B1A2, A1B2, A1A2) is joined: s1 runs between the two other ends.
    const int32_t pair = Nearest({Distance(b1, b2), Distance(b1, a2), Distance(a1, b2), Distance(a1, a2)});
    // The index codes both ends: below 2 means b1 is joined, and an even value means b2 is. Index
    // 1 joins b1 to a2, so a1 and b2 become the ends of the merged segment.
    const Point outer1 = pair < 2 ? a1 : b1;
    const Point outer2 = pair % 2 == 0 ? a2 : b2;
    FilletGeometry::SetFromTo(s1, outer1, outer2);
    FilletGeometry::DeleteEntity(s2);
    return 1;
}

int32_t ConnectSegmentToArc(CBdd* segment, const CBddArc* arc)
{
    Point second = FilletGeometry::SecondEnd(segment);
    Point first = FilletGeometry::FirstEnd(segment);
    const Point start = FilletGeometry::ArcStart(arc);
    const Point end = FilletGeometry::ArcEnd(arc);
    const int32_t pair =
        Nearest({Distance(second, start), Distance(second, end), Distance(first, start), Distance(first, end)});
    // A reference, so that the assignment below changes the very point passed to SetFromTo. The
    // arc stays as it is, and the segment turns about its other end if the arc's end is off its
    // line.
    Point& moved = pair < 2 ? second : first;
    moved = pair % 2 == 0 ? start : end;
    FilletGeometry::SetFromTo(segment, second, first);
    return 1;
}

// An arc as its counter-clockwise form and its two end points.
struct ArcEnds
{
    float start = 0.0f;
    float sweep = 0.0f;
    Point startPoint;
    Point endPoint;
};

ArcEnds CounterClockwiseEnds(const CBddArc* arc)
{
    ArcEnds ends{arc->GetAngle(), arc->GetSweepAngle(), {}, {}};
    // A start of 90 with a sweep of -60 becomes a start of 30 with a sweep of 60. The startPoint
    // is then where the stored arc ends, and start may be negative since it is not normalized
    // here.
    if (ends.sweep < 0.0f)
    {
        ends.start += ends.sweep;
        ends.sweep = -ends.sweep;
    }
    const float r = arc->GetRadius();
    const auto at = [&](float angle) {
        return Point{arc->GetX() + r * CosDegF(angle), arc->GetY() + r * SinDegF(angle)};
    };
    ends.startPoint = at(ends.start);
    ends.endPoint = at(ends.start + ends.sweep);
    return ends;
}

// The arc's joined end (its start when startJoined) moves to x, the other end stays.
void MoveJoinedEnd(CBddArc* arc, const ArcEnds& ends, bool startJoined, Point x)
{
    const Point centre{arc->GetX(), arc->GetY()};
    const float toX = Direction(centre, x);
    // Centre and radius are kept, so only the direction of x counts. With the kept end at 90 and x
    // at 20, the new sweep is 70. The added 720 covers a passage through zero: from a start of 350
    // to x at 10, 380 is normalized to 20.
    if (startJoined)
    {
        const float keptEnd = ends.start + ends.sweep;
        arc->SetAngle(toX);
        arc->SetSweepAngle(NormalizeAngle360(keptEnd - toX + 720.0f));
    }
    else
    {
        arc->SetAngle(ends.start);
        arc->SetSweepAngle(NormalizeAngle360(toX - ends.start + 720.0f));
    }
}

int32_t ConnectArcs(CBddArc* arc1, CBddArc* arc2)
{
    // Clockwise arcs are taken as the same points run counter-clockwise.
    const ArcEnds e1 = CounterClockwiseEnds(arc1);
    const ArcEnds e2 = CounterClockwiseEnds(arc2);
    const float d11 = Distance(e1.startPoint, e2.startPoint);
    const float d12 = Distance(e1.startPoint, e2.endPoint);
    const float d21 = Distance(e1.endPoint, e2.startPoint);
    const float d22 = Distance(e1.endPoint, e2.endPoint);
    // The arcs are joined only if some pair of their ends lies within 1.0 of each other.
    if (d11 > 1.0f && d12 > 1.0f && d21 > 1.0f && d22 > 1.0f)
        return 0;
    bool start1 = true;
    bool start2 = true;
    // The flags already name the two starts, so this branch has nothing to set. On equal distances
    // d11 goes first, then d12, then d21, and d22 must be strictly smaller than d21 to be taken.
    if (d11 <= d12 && d11 <= d21 && d11 <= d22)
    {
    }
    else if (d12 <= d21 && d12 <= d22)
    {
        start2 = false;
    }
    else if (d22 < d21)
    {
        start1 = false;
        start2 = false;
    }
    else
    {
        start1 = false;
    }
    const Point j1 = start1 ? e1.startPoint : e1.endPoint;
    const Point j2 = start2 ? e2.startPoint : e2.endPoint;
    const float gap = Distance(j1, j2);

    Point x = j1;
    // Ends within 0.01 count as joined already: no crossing is sought, the arcs keep their ends
    // and x stays at j1 for the merge test below.
    const bool touching = std::fmin(std::fmin(d11, d12), std::fmin(d21, d22)) <= 0.01f;
    if (!touching)
    {
        if (!FilletGeometry::CrossingNear(arc1, arc2, 0.0f, 0.0f, j1, &x))
            return 0;
        // A crossing farther from both joined ends than they are from each other is not used. The
        // arcs keep their ends, and x returns to j1 so that the merge below has a point near the
        // joint.
        if (Distance(x, j1) > gap && Distance(x, j2) > gap)
        {
            x = j1;
        }
        else
        {
            MoveJoinedEnd(arc1, e1, start1, x);
            MoveJoinedEnd(arc2, e2, start2, x);
        }
    }

    // Nearly concentric arcs become one, from arc1's unjoined end through x to arc2's.
    const float r1 = arc1->GetRadius();
    const float r2 = arc2->GetRadius();
    // The limit grows with the arcs: for two radii of 50, the centres must be less than 10 apart.
    // Otherwise the arcs stay two entities.
    if (Distance({arc1->GetX(), arc1->GetY()}, {arc2->GetX(), arc2->GetY()}) < 0.1f * (r1 + r2))
    {
        const Point far1 = start1 ? e1.endPoint : e1.startPoint;
        const Point far2 = start2 ? e2.endPoint : e2.startPoint;
        float cx = 0.0f, cy = 0.0f, radius = 0.0f, start = 0.0f, sweep = 0.0f;
        if (ArcFromThreePoints(far1.x, far1.y, x.x, x.y, far2.x, far2.y, &cx, &cy, &radius, &start, &sweep) != 0)
        {
            arc1->SetX(cx);
            arc1->SetY(cy);
            arc1->SetAngle(start);
            arc1->SetRadius(radius);
            arc1->SetSweepAngle(sweep);
            FilletGeometry::DeleteEntity(arc2);
        }
        else if (Distance(far1, far2) < 0.1f)
        {
            // No arc was found through the three points and the unjoined ends coincide within 0.1,
            // so the pair closes on itself. It becomes a full circle on the centre and radius of
            // arc1.
            arc1->SetSweepAngle(360.0f);
            FilletGeometry::DeleteEntity(arc2);
        }
    }
    return 1;
}
} // namespace

int32_t CalcEchancrure(CEG* engine, CBdd* segment1, CBdd* segment2, float radius, CBddArc* notch, int32_t layer,
                       int32_t group, int32_t lineType)
{
    if (engine == nullptr || notch == nullptr || !FilletGeometry::IsSegment(segment1) ||
        !FilletGeometry::IsSegment(segment2))
        return 0;
    // No notch without a radius: the prepared arc would stay unplaced.
    if (!(radius > 0.0f))
        return 0;
    Point p;
    if (IntersectOffsetLines(segment1, segment2, 0.0f, 0.0f, &p.x, &p.y) == 0)
        return 0;
    const auto [far1, far2] = FilletGeometry::FarEndsAt(p, segment1, segment2);
    const Point centre = NotchCentre(p, far1, far2, radius);
    Point t1, t2;
    if (!TangentFrom(far1, far2, centre, radius, &t1) || !TangentFrom(far2, far1, centre, radius, &t2))
        return 0;

    // The arc on the corner's side is taken first, then replaced by its complement if it exceeds
    // half a turn. With tangent directions 30 and 150 and the corner at 90, it starts at 30 and
    // sweeps 120. With the corner at 270 it starts at 150 and sweeps 240, which turns into a start
    // of 390, normalized to 30, and a sweep of 120.
    float l1 = Direction(centre, t1);
    float l2 = Direction(centre, t2);
    const float lp = Direction(centre, p);
    if (l1 > l2)
        std::swap(l1, l2);
    float start = l2;
    float sweep = 360.0f - (l2 - l1);
    if (l1 < lp && lp < l2)
    {
        start = l1;
        sweep = l2 - l1;
    }
    if (sweep > 180.1f)
    {
        start += sweep;
        sweep = 360.0f - sweep;
    }

    // Nothing has been written up to here, so a refusal leaves both segments and the notch
    // untouched. The far ends stay, and the ends at the corner move to the tangent points.
    FilletGeometry::SetFromTo(segment1, far1, t1);
    FilletGeometry::SetFromTo(segment2, far2, t2);
    notch->SetX(centre.x);
    notch->SetY(centre.y);
    notch->SetAngle(NormalizeAngle360(start));
    notch->SetRadius(radius);
    notch->SetSweepAngle(sweep);
    FilletGeometry::SetNewAttributes(engine, notch, layer, group, lineType);
    return 1;
}

namespace
{
// The connection, with the segments' ends as given or read here.
int32_t Connect(CEG* engine, CBdd* entity1, CBdd* entity2, const FilletGeometry::SegmentEnds* ends1,
                const FilletGeometry::SegmentEnds* ends2)
{
    // One entity given twice is refused because the merging routines delete the second entity
    // after changing the first.
    if (engine == nullptr || entity1 == nullptr || entity2 == nullptr || entity1 == entity2)
        return 0;
    CBddArc* arc1 = FilletGeometry::AsArc(entity1);
    CBddArc* arc2 = FilletGeometry::AsArc(entity2);
    const bool segment1 = FilletGeometry::IsSegment(entity1);
    const bool segment2 = FilletGeometry::IsSegment(entity2);
    if ((!segment1 && arc1 == nullptr) || (!segment2 && arc2 == nullptr))
        return 0;
    if (segment1 && segment2)
    {
        Point p;
        if (IntersectOffsetLines(entity1, entity2, 0.0f, 0.0f, &p.x, &p.y) == 0)
            return MergeParallelSegments(entity1, entity2);
        // The given ends are used only when both are there. They must still match the segments,
        // since ConnectMeetingSegments compares the far ends with the lengths the segments hold
        // now.
        const auto farEnds = ends1 != nullptr && ends2 != nullptr ? FilletGeometry::FarEndsAt(p, *ends1, *ends2)
                                                                  : FilletGeometry::FarEndsAt(p, entity1, entity2);
        return ConnectMeetingSegments(entity1, entity2, p, farEnds);
    }
    // The type check above ensures that whichever entity is not a segment is an arc, so the arc
    // pointers passed from here on are not null.
    if (segment1)
        return ConnectSegmentToArc(entity1, arc2);
    if (segment2)
        return ConnectSegmentToArc(entity2, arc1);
    return ConnectArcs(arc1, arc2);
}
} // namespace

// A connection creates no entity, it only changes or deletes the two given, so the layer, group
// and line type have nothing to apply to.
int32_t CalcConnexion(CEG* engine, CBdd* entity1, CBdd* entity2, int32_t /*layer*/, int32_t /*group*/,
                      int32_t /*lineType*/)
{
    return Connect(engine, entity1, entity2, nullptr, nullptr);
}

int32_t CalcConnexionOfEnds(CEG* engine, CBdd* entity1, CBdd* entity2, const FilletGeometry::SegmentEnds& ends1,
                            const FilletGeometry::SegmentEnds& ends2)
{
    return Connect(engine, entity1, entity2, &ends1, &ends2);
}
