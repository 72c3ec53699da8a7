#include "FilletGeometry.h"

#include <Database/CBdd.h>
#include <Database/CBddArc.h>
#include <Des99Format/Des99Format.h>
#include <Geometry/MathFunctions.h>
#include <Input/FilletKernels.h>
#include <Database/OffsetIntersections.h>

#include <Input/ToolSupport.h>

namespace FilletGeometry
{
void SetNewAttributes(CEG* engine, CBdd* entity, int32_t layer, int32_t group, int32_t lineType)
{
    const tool_support::NewAttributes attributes(engine, layer, group, lineType);
    entity->SetLayer(attributes.layer);
    entity->SetLineType(attributes.lineType);
    entity->SetGroup(attributes.group);
}

NearEnds NearEndsAt(Point corner, const CBdd* first, const CBdd* second)
{
    NearEnds ends;
    DirectionIntoEntity(corner.x, corner.y, &ends.direction1, &ends.flag1, first);
    DirectionIntoEntity(corner.x, corner.y, &ends.direction2, &ends.flag2, second);
    return ends;
}

std::pair<Point, Point> FarEndsAt(Point corner, const CBdd* first, const CBdd* second)
{
    return FarEndsAt(corner, BothEnds(first), BothEnds(second));
}

std::pair<Point, Point> FarEndsAt(Point corner, const SegmentEnds& first, const SegmentEnds& second)
{
    const auto far = [&](const SegmentEnds& both) { return SecondEndNearer(corner, both) ? both.first : both.second; };
    return {far(first), far(second)};
}

bool CrossingNear(const CBdd* first, const CBddArc* arc, float offset1, float offset2, Point ref, Point* at)
{
    Point other;
    *at = ref;
    const CBddArc* firstArc = AsArc(const_cast<CBdd*>(first));
    if (firstArc != nullptr)
        return IntersectOffsetArcs(firstArc, arc, offset1, offset2, &at->x, &at->y, &other.x, &other.y) != 0;
    return IntersectOffsetLineArc(first, arc, offset1, offset2, &at->x, &at->y, &other.x, &other.y) != 0;
}

bool IsSegment(const CBdd* entity) { return entity != nullptr && entity->GetType() == des99::kTypeSegment; }

CBddArc* AsArc(CBdd* entity)
{
    if (entity == nullptr || entity->GetType() != des99::kTypeArc)
        return nullptr;
    return dynamic_cast<CBddArc*>(entity);
}

bool SecondEndNearer(Point p, const SegmentEnds& ends) { return Distance(ends.first, p) >= Distance(ends.second, p); }

int32_t SegmentNearEnd(Point p, const CBdd* segment, const SegmentEnds& ends, float* direction)
{
    const bool second = SecondEndNearer(p, ends);
    *direction = NormalizeAngle360(segment->GetAngle() + (second ? 180.0f : 0.0f) + 360.0f);
    return second ? 1 : 0;
}

Point FirstEnd(const CBdd* segment) { return BothEnds(segment).first; }

Point SecondEnd(const CBdd* segment) { return BothEnds(segment).second; }

std::pair<Point, Point> BothEnds(const CBdd* segment)
{
    const float h = segment->GetRadius();
    float c, s;
    CosSinDegF(segment->GetAngle(), &c, &s);
    return {{segment->GetX() - h * c, segment->GetY() - h * s}, {segment->GetX() + h * c, segment->GetY() + h * s}};
}

Point FarEnd(const CBdd* segment, int32_t nearEnd) { return nearEnd == 1 ? FirstEnd(segment) : SecondEnd(segment); }

Point PointTowardsCorner(const CBdd* segment, int32_t nearEnd, Point farEnd, float toCorner, float cut)
{
    const float k = nearEnd == 1 ? 1.0f : -1.0f;
    const float a = segment->GetAngle();
    const float along = k * (toCorner - cut);
    return {farEnd.x + along * CosDegF(a), farEnd.y + along * SinDegF(a)};
}

void Reseat(CBdd* segment, Point farEnd, Point end)
{
    segment->SetX((farEnd.x + end.x) / 2.0f);
    segment->SetY((farEnd.y + end.y) / 2.0f);
    segment->SetRadius(Distance(farEnd, end) / 2.0f);
}

void SetFromTo(CBdd* segment, Point a, Point b)
{
    float angle = 0.0f;
    float length = 0.0f;
    GetSegmentAngleLength(a.x, a.y, b.x, b.y, &angle, &length);
    segment->SetX((a.x + b.x) / 2.0f);
    segment->SetY((a.y + b.y) / 2.0f);
    segment->SetRadius(length / 2.0f);
    segment->SetAngle(angle);
}

namespace
{
// The point of the arc's circle at angle a.
Point OnArc(const CBddArc* arc, float a)
{
    const float r = arc->GetRadius();
    float c, s;
    CosSinDegF(a, &c, &s);
    return {arc->GetX() + r * c, arc->GetY() + r * s};
}
} // namespace

Point ArcStart(const CBddArc* arc) { return OnArc(arc, arc->GetAngle()); }

Point ArcEnd(const CBddArc* arc) { return OnArc(arc, arc->GetAngle() + arc->GetSweepAngle()); }

float Distance(Point a, Point b) { return Distance2D(a.x, a.y, b.x, b.y); }

float Direction(Point a, Point b) { return DirectionAngle(a.x, a.y, b.x, b.y); }

void DeleteEntity(CBdd* entity)
{
    entity->SetSelected(0);
    entity->SetHidden(1);
    entity->SetErased(1, 1);
}
} // namespace FilletGeometry
