#include "FilletGeometry.h"

#include <Database/CBdd.h>
#include <Database/CBddArc.h>
#include <Database/CBddSeg.h>
#include <Geometry/MathFunctions.h>
#include <Input/FilletKernels.h>
#include <Database/OffsetIntersections.h>
#include <Output/CEG.h>
#include <Services/MessageBox.h>
#include <Services/TraceLog.h>

#include <cmath>
#include <cstdio>

using FilletGeometry::Point;

namespace
{
constexpr const char* kWholeCircleMessage = "cut the circle into arcs before this transformation";

// A whole circle has no end to trim: the user is asked to cut it first.
bool RefuseWholeCircle(const CBddArc* arc)
{
    if (std::fabs(arc->GetSweepAngle()) <= 359.0f)
        return false;
    ShowMessageBox(kWholeCircleMessage);
    return true;
}

// The turn from angle `from` to angle `to` in the sense (+1 counter-clockwise), in [0, 360).
float TurnInSense(float from, float to, float sense) { return NormalizeAngle360(sense * (to - from) + 720.0f); }

// One trimmed segment: its far end and the new near end, known before anything is set.
struct SegmentTrim
{
    Point farEnd;
    Point end;
};

// The segment's trim to the point at distance cut from the corner towards the far end (a
// negative cut lies beyond the corner); false when that point lies at or beyond the far end,
// where the segment would turn back over itself.
bool PlanTrim(const CBdd* segment, int32_t nearEnd, Point corner, float cut, SegmentTrim* trim)
{
    trim->farEnd = FilletGeometry::FarEnd(segment, nearEnd);
    const float toCorner = FilletGeometry::Distance(corner, trim->farEnd);
    if (!(cut < toCorner))
        return false;
    trim->end = FilletGeometry::PointTowardsCorner(segment, nearEnd, trim->farEnd, toCorner, cut);
    return true;
}

void FillArc(CEG* engine, CBddArc* arc, Point centre, float start, float radius, float sweep, int32_t layer,
             int32_t group, int32_t lineType)
{
    arc->SetX(centre.x);
    arc->SetY(centre.y);
    arc->SetAngle(start);
    arc->SetRadius(radius);
    arc->SetSweepAngle(sweep);
    FilletGeometry::SetNewAttributes(engine, arc, layer, group, lineType);
}

float Sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }

// An arc taken counter-clockwise: the same points with a positive sweep, the start in [0, 360).
struct CcwArc
{
    float start = 0.0f;
    float sweep = 0.0f;
};

CcwArc PositiveForm(const CBddArc* arc)
{
    CcwArc form{arc->GetAngle(), arc->GetSweepAngle()};
    if (form.sweep < 0.0f)
    {
        form.start += form.sweep;
        form.sweep = -form.sweep;
    }
    form.start = NormalizeAngle360(form.start + 360.0f);
    return form;
}
} // namespace

int32_t DirectionIntoEntity(float px, float py, float* direction, int32_t* nearEnd, const CBdd* entity)
{
    if (entity == nullptr || direction == nullptr || nearEnd == nullptr)
        return 0;
    const Point p{px, py};
    if (FilletGeometry::IsSegment(entity))
    {
        *nearEnd = FilletGeometry::SegmentNearEnd(p, entity, FilletGeometry::BothEnds(entity), direction);
        return 1;
    }
    const CBddArc* arc = FilletGeometry::AsArc(const_cast<CBdd*>(entity));
    if (arc == nullptr)
        return 0;
    const Point s = FilletGeometry::ArcStart(arc);
    const Point e = FilletGeometry::ArcEnd(arc);
    const float toStart = std::fabs(s.x - px) + std::fabs(s.y - py);
    const float toEnd = std::fabs(e.x - px) + std::fabs(e.y - py);
    *nearEnd = toStart < toEnd ? 0 : 1;
    *direction = 0.0f;
    return 1;
}

int32_t CalcArrondiDrtDrt(CEG* engine, CBdd* segment1, CBdd* segment2, float radius, CBddArc* fillet, int32_t layer,
                          int32_t group, int32_t lineType)
{
    if (engine == nullptr || fillet == nullptr || !FilletGeometry::IsSegment(segment1) ||
        !FilletGeometry::IsSegment(segment2))
        return 0;
    Point p;
    if (IntersectOffsetLines(segment1, segment2, 0.0f, 0.0f, &p.x, &p.y) == 0)
        return 0;
    const FilletGeometry::NearEnds ends = FilletGeometry::NearEndsAt(p, segment1, segment2);
    const float d1 = ends.direction1;
    const float d2 = ends.direction2;

    const float lo = std::fmin(d1, d2);
    const float hi = std::fmax(d1, d2);
    const bool wrap = hi - lo > 180.0f;
    const float bisector = (lo + hi) / 2.0f + (wrap ? 180.0f : 0.0f);
    const float span = hi - lo;
    const float half = span / 2.0f;
    const float toCentre = std::fabs(radius / SinDegF(half));
    const Point centre{p.x + toCentre * CosDegF(bisector), p.y + toCentre * SinDegF(bisector)};
    const float tangent = radius / std::fabs(TanDegF(half));
    const float sweep = std::fabs(180.0f - span);
    float start = NormalizeAngle360((wrap ? lo : hi) + 90.0f + 360.0f);
    if (start < 0.0f)
        start += 360.0f;

    SegmentTrim trim1, trim2;
    if (!PlanTrim(segment1, ends.flag1, p, std::fabs(tangent), &trim1) ||
        !PlanTrim(segment2, ends.flag2, p, std::fabs(tangent), &trim2))
        return 0;

    FillArc(engine, fillet, centre, start, radius, sweep, layer, group, lineType);
    TraceLog("Arrondi construit ");
    char line[160];
    std::snprintf(line, sizeof line, " x =%5.3f y=%5.3f dir=%5.3f dim=%5.3f Angle ouverture=%5.3f", centre.x, centre.y,
                  start, radius, sweep);
    TraceLog(line);
    FilletGeometry::Reseat(segment1, trim1.farEnd, trim1.end);
    FilletGeometry::Reseat(segment2, trim2.farEnd, trim2.end);
    return 1;
}

int32_t CalcArrondiDrtCrl(CEG* engine, CBdd* segment, CBdd* arcEntity, float radius, CBddArc* fillet, int32_t layer,
                          int32_t group, int32_t lineType)
{
    CBddArc* arc = FilletGeometry::AsArc(arcEntity);
    if (engine == nullptr || fillet == nullptr || !FilletGeometry::IsSegment(segment) || arc == nullptr)
        return 0;
    // A fillet of no radius would leave the prepared arc unplaced for the caller to store.
    if (!(radius > 0.0f))
        return 0;
    const Point q{engine->GetLastPointX(), engine->GetLastPointY()};
    Point corner;
    if (!FilletGeometry::CrossingNear(segment, arc, 0.0f, 0.0f, q, &corner))
        return 0;
    const FilletGeometry::NearEnds ends = FilletGeometry::NearEndsAt(corner, segment, arc);
    const int32_t fs = ends.flag1;
    const int32_t fa = ends.flag2;
    if (RefuseWholeCircle(arc))
        return 0;

    const float a = segment->GetAngle();
    const Point s{segment->GetX(), segment->GetY()};
    const Point k{arc->GetX(), arc->GetY()};
    const float w = arc->GetSweepAngle();
    // Which side of the line (positive on the right of its direction) and of the circle.
    const float sideD = (q.x - s.x) * SinDegF(a) - (q.y - s.y) * CosDegF(a);
    const float sideE = FilletGeometry::Distance(q, k) - arc->GetRadius();
    if (std::fabs(sideD) <= 0.001f || std::fabs(sideE) <= 0.001f)
        return 0;
    const float sD = Sign(sideD);
    const float sE = Sign(sideE);
    Point f;
    if (!FilletGeometry::CrossingNear(segment, arc, radius * sD, radius * sE, q, &f))
        return 0;

    // From the fillet's centre towards its tangent point on the line, and on the circle.
    const float lineSide = NormalizeAngle360(a + 90.0f * sD + 720.0f);
    const float theta = FilletGeometry::Direction(k, f);
    const float circleSide = NormalizeAngle360(sideE > 0.0f ? theta + 180.0f : theta);
    // Of the two arcs between the tangent points the fillet is the one facing the corner. (The
    // segment's near-end flag cannot tell: inside the circle the tangent point on the line lies
    // beyond the corner, on the side away from the segment's far end.)
    float start = lineSide;
    float sweep = TurnInSense(lineSide, circleSide, 1.0f);
    const auto middle = [&](float from, float turn) {
        const float m = from + turn / 2.0f;
        return Point{f.x + radius * CosDegF(m), f.y + radius * SinDegF(m)};
    };
    if (FilletGeometry::Distance(middle(circleSide, 360.0f - sweep), corner) <
        FilletGeometry::Distance(middle(lineSide, sweep), corner))
    {
        start = circleSide;
        sweep = 360.0f - sweep;
    }

    // The segment ends at the tangent point, on its line; it must stay on the far end's side.
    const float ca = CosDegF(a);
    const float sa = SinDegF(a);
    const Point touch{f.x + radius * CosDegF(lineSide), f.y + radius * SinDegF(lineSide)};
    const Point farEnd = FilletGeometry::FarEnd(segment, fs);
    const float along = (touch.x - farEnd.x) * ca + (touch.y - farEnd.y) * sa;
    if (!((fs == 1 ? along : -along) > 0.0f))
        return 0;
    const SegmentTrim trim{farEnd, {farEnd.x + along * ca, farEnd.y + along * sa}};

    FillArc(engine, fillet, f, start, radius, sweep, layer, group, lineType);
    FilletGeometry::Reseat(segment, trim.farEnd, trim.end);

    // The arc's end nearer the corner moves to its tangent point; it keeps its turning sense.
    const float sigma = Sign(w);
    if (fa == 0)
    {
        const float kept = arc->GetAngle() + w;
        const float newStart = RoundToDecimals(-3, theta);
        arc->SetAngle(newStart);
        arc->SetSweepAngle(sigma * TurnInSense(newStart, kept, sigma));
    }
    else
    {
        arc->SetSweepAngle(sigma * TurnInSense(arc->GetAngle(), theta, sigma));
    }
    return 1;
}

int32_t CalcArrondiCrlCrl(CEG* engine, CBdd* arcEntity1, CBdd* arcEntity2, float radius, CBddArc* fillet, int32_t layer,
                          int32_t group, int32_t lineType)
{
    CBddArc* arc1 = FilletGeometry::AsArc(arcEntity1);
    CBddArc* arc2 = FilletGeometry::AsArc(arcEntity2);
    if (engine == nullptr || fillet == nullptr || arc1 == nullptr || arc2 == nullptr)
        return 0;
    if (!(radius > 0.0f))
        return 0;
    const Point q{engine->GetLastPointX(), engine->GetLastPointY()};
    Point corner;
    if (!FilletGeometry::CrossingNear(arc1, arc2, 0.0f, 0.0f, q, &corner))
        return 0;
    const FilletGeometry::NearEnds ends = FilletGeometry::NearEndsAt(corner, arc1, arc2);
    int32_t f1 = ends.flag1;
    int32_t f2 = ends.flag2;
    if (RefuseWholeCircle(arc1) || RefuseWholeCircle(arc2))
        return 0;
    // Worked on counter-clockwise; a clockwise arc's near start is the positive form's end.
    const CcwArc form1 = PositiveForm(arc1);
    const CcwArc form2 = PositiveForm(arc2);
    if (arc1->GetSweepAngle() < 0.0f)
        f1 = 1 - f1;
    if (arc2->GetSweepAngle() < 0.0f)
        f2 = 1 - f2;

    const Point k1{arc1->GetX(), arc1->GetY()};
    const Point k2{arc2->GetX(), arc2->GetY()};
    const float e1 = FilletGeometry::Distance(q, k1) - arc1->GetRadius();
    const float e2 = FilletGeometry::Distance(q, k2) - arc2->GetRadius();
    if (std::fabs(e1) <= 0.001f || std::fabs(e2) <= 0.001f)
        return 0;
    const float s1 = Sign(e1);
    const float s2 = Sign(e2);
    Point f;
    if (!FilletGeometry::CrossingNear(arc1, arc2, radius * s1, radius * s2, q, &f))
        return 0;

    const float theta1 = FilletGeometry::Direction(k1, f);
    const float theta2 = FilletGeometry::Direction(k2, f);
    float start = NormalizeAngle360(e1 > 0.0f ? theta1 + 180.0f : theta1);
    float end = NormalizeAngle360(e2 > 0.0f ? theta2 + 180.0f : theta2);
    if (end < start)
        end += 360.0f;
    float sweep = end - start;
    if ((f1 == 1 ? 1.0f : -1.0f) * s1 > 0.0f)
        sweep -= 360.0f;
    if (sweep < 0.0f)
    {
        start += sweep;
        sweep = -sweep;
    }
    if (sweep > 180.0f)
    {
        sweep = 360.0f - sweep;
        start -= sweep;
    }
    FillArc(engine, fillet, f, start, radius, sweep, layer, group, lineType);

    const auto moveNearEnd = [](CBddArc* arc, CcwArc form, int32_t nearEnd, float theta) {
        float start = form.start;
        float sweep = form.sweep;
        if (nearEnd == 0)
        {
            sweep += start - theta;
            start = theta;
        }
        else
        {
            float turn = TurnInSense(theta, form.start + form.sweep, 1.0f);
            if (turn <= 0.0f)
                turn = 360.0f;
            sweep -= turn;
        }
        arc->SetAngle(start);
        arc->SetSweepAngle(NormalizeAngle360(sweep + 360.0f));
    };
    moveNearEnd(arc1, form1, f1, theta1);
    moveNearEnd(arc2, form2, f2, theta2);
    return 1;
}

int32_t CalcChanfrein(CEG* engine, CBdd* segment1, CBdd* segment2, float length, float angle, CBddSeg* chamfer,
                      int32_t layer, int32_t group, int32_t lineType)
{
    if (engine == nullptr || chamfer == nullptr || !FilletGeometry::IsSegment(segment1) ||
        !FilletGeometry::IsSegment(segment2))
        return 0;
    Point p;
    if (IntersectOffsetLines(segment1, segment2, 0.0f, 0.0f, &p.x, &p.y) == 0)
        return 0;
    const FilletGeometry::NearEnds ends = FilletGeometry::NearEndsAt(p, segment1, segment2);
    const float cut1 = std::fabs(length);
    const float cut2 = std::fabs(length) * TanDegF(angle);
    SegmentTrim trim1, trim2;
    if (!PlanTrim(segment2, ends.flag2, p, cut2, &trim2) || !PlanTrim(segment1, ends.flag1, p, cut1, &trim1))
        return 0;
    FilletGeometry::Reseat(segment2, trim2.farEnd, trim2.end);
    FilletGeometry::Reseat(segment1, trim1.farEnd, trim1.end);

    FilletGeometry::SetFromTo(chamfer, trim1.end, trim2.end);
    FilletGeometry::SetNewAttributes(engine, chamfer, layer, group, lineType);
    return 1;
}
