/*
 * Computes the candidate lines behind the construction commands, with angles in degrees. Each
 * function checks its pointers, works out a point and a direction for each solution, and adds them
 * to the caller's base through a Candidates helper that carries layer, group and line type.
 * Results are appended, so the caller empties the base between uses. A return of 0 means a refused
 * argument or lines that do not meet; 1 can still come with no candidate, as for a point inside a
 * circle, so callers must look at the base as well.
 */
#include "ConstructionCandidates.h"

#include <Database/CBdd.h>
#include <Geometry/MathFunctions.h>
#include <Input/ConstructionKernels.h>
#include <Database/OffsetIntersections.h>

#include <algorithm>
#include <cmath>

using ConstructionKernels::Candidates;

int32_t CalcDrtHorizontale(CEG* engine, float x, float y, CSuperBase* candidates, int32_t layer, int32_t group,
                           int32_t lineType)
{
    if (engine == nullptr || candidates == nullptr)
        return 0;
    Candidates(engine, candidates, layer, group, lineType).AddLine(x, y, 0.0f);
    return 1;
}

int32_t CalcDrtVerticale(CEG* engine, float x, float y, CSuperBase* candidates, int32_t layer, int32_t group,
                         int32_t lineType)
{
    if (engine == nullptr || candidates == nullptr)
        return 0;
    Candidates(engine, candidates, layer, group, lineType).AddLine(x, y, 270.0f);
    return 1;
}

// A segment's stored point is its middle, so the perpendicular through it is the bisector. That
// holds for segments, hence the type test instead of a plain null check.
int32_t CalcDrtMediatrice(CEG* engine, const CBdd* segment, CSuperBase* candidates, int32_t layer, int32_t group,
                          int32_t lineType)
{
    if (engine == nullptr || candidates == nullptr || !ConstructionKernels::IsSegment(segment))
        return 0;
    Candidates(engine, candidates, layer, group, lineType)
        .AddLine(segment->GetX(), segment->GetY(), segment->GetAngle() + 90.0f);
    return 1;
}

// distance is signed, and positive means the side at direction + 90. For a line through (0, 0) at
// 0 degrees, a distance of 10 gives a line through (0, 10), and bothSides adds the one through (0,
// -10). The signed side comes first among the candidates.
int32_t CalcDrtParallDist(CEG* engine, const CBdd* line, float distance, int32_t bothSides, CSuperBase* candidates,
                          int32_t layer, int32_t group, int32_t lineType)
{
    if (engine == nullptr || candidates == nullptr || line == nullptr)
        return 0;
    const Candidates out(engine, candidates, layer, group, lineType);
    const float g = line->GetAngle();
    // Double precision here: a parallel far from the line keeps its distance.
    const double nx = -SinDeg(g) * distance;
    const double ny = CosDeg(g) * distance;
    out.AddLine(static_cast<float>(line->GetX() + nx), static_cast<float>(line->GetY() + ny), g);
    if (bothSides != 0)
        out.AddLine(static_cast<float>(line->GetX() - nx), static_cast<float>(line->GetY() - ny), g);
    return 1;
}

// Only the direction of line matters here; its position and length play no part.
int32_t CalcDrtParallPt(CEG* engine, const CBdd* line, float x, float y, CSuperBase* candidates, int32_t layer,
                        int32_t group, int32_t lineType)
{
    if (engine == nullptr || candidates == nullptr || line == nullptr)
        return 0;
    Candidates(engine, candidates, layer, group, lineType).AddLine(x, y, line->GetAngle());
    return 1;
}

int32_t CalcDrtPerpPt(CEG* engine, const CBdd* line, float x, float y, CSuperBase* candidates, int32_t layer,
                      int32_t group, int32_t lineType)
{
    if (engine == nullptr || candidates == nullptr || line == nullptr)
        return 0;
    Candidates(engine, candidates, layer, group, lineType).AddLine(x, y, line->GetAngle() + 90.0f);
    return 1;
}

// Gives one line on each side of the reference: with line at 30 degrees and angle 45, the
// directions are 75 and -15. Angles of 0 and 90 make the two coincide.
int32_t CalcDrtAnglePt(CEG* engine, const CBdd* line, float x, float y, float angle, CSuperBase* candidates,
                       int32_t layer, int32_t group, int32_t lineType)
{
    if (engine == nullptr || candidates == nullptr || line == nullptr)
        return 0;
    const Candidates out(engine, candidates, layer, group, lineType);
    out.AddLine(x, y, line->GetAngle() + angle);
    out.AddLine(x, y, line->GetAngle() - angle);
    return 1;
}

int32_t CalcDrtBissectrices(CEG* engine, const CBdd* line1, const CBdd* line2, CSuperBase* candidates, int32_t layer,
                            int32_t group, int32_t lineType)
{
    if (engine == nullptr || candidates == nullptr || line1 == nullptr || line2 == nullptr)
        return 0;
    float x = 0.0f;
    float y = 0.0f;
    if (IntersectOffsetLines(line1, line2, 0.0f, 0.0f, &x, &y) == 0)
        return 0;
    const Candidates out(engine, candidates, layer, group, lineType);
    // The mean is one bisector and the perpendicular the other. Both are needed because a line has
    // no fixed sense: directions 20 and 80 give 50 and 140, while the same lines stored as 20 and
    // 260 give 140 and 230, the same pair in the other order.
    const float mean = (line1->GetAngle() + line2->GetAngle()) / 2.0f;
    out.AddLine(x, y, mean);
    out.AddLine(x, y, mean + 90.0f);
    return 1;
}

// Adds count lines inside each of the two angles formed by the lines, all through their
// intersection. With directions 90 and 30 and count 2, the first step is 60 / 3 = 20, giving 70
// and 50; the second is 120 / 3 = 40, giving -10 and -50. A count of 0 adds nothing.
int32_t CalcDrtDivAngle(CEG* engine, const CBdd* line1, const CBdd* line2, int32_t count, CSuperBase* candidates,
                        int32_t layer, int32_t group, int32_t lineType)
{
    if (engine == nullptr || candidates == nullptr || line1 == nullptr || line2 == nullptr)
        return 0;
    float x = 0.0f;
    float y = 0.0f;
    if (IntersectOffsetLines(line1, line2, 0.0f, 0.0f, &x, &y) == 0)
        return 0;
    const Candidates out(engine, candidates, layer, group, lineType);
    // Directions are reduced to half a turn first, so that hi - lo is an angle between the lines
    // whatever their sense: 270 counts as 90.
    const float a1 = NormalizeAngle180(line1->GetAngle());
    const float a2 = NormalizeAngle180(line2->GetAngle());
    const float hi = std::max(a1, a2);
    const float lo = std::min(a1, a2);
    const float step1 = (hi - lo) / static_cast<float>(count + 1);
    for (int32_t i = 1; i <= count; ++i)
        out.AddLine(x, y, hi - static_cast<float>(i) * step1);
    // The supplementary angle, from lo downwards.
    const float step2 = (lo + 180.0f - hi) / static_cast<float>(count + 1);
    for (int32_t i = 1; i <= count; ++i)
        out.AddLine(x, y, lo - static_cast<float>(i) * step2);
    return 1;
}

int32_t CalcDrtTgCrclPt(CEG* engine, const CBdd* circle, float x, float y, CSuperBase* candidates, int32_t layer,
                        int32_t group, int32_t lineType)
{
    if (engine == nullptr || candidates == nullptr || circle == nullptr)
        return 0;
    const Candidates out(engine, candidates, layer, group, lineType);
    const float cx = circle->GetX();
    const float cy = circle->GetY();
    const float r = circle->GetRadius();
    float t = 0.0f;
    float d = 0.0f;
    GetSegmentAngleLength(x, y, cx, cy, &t, &d);
    // Inside the circle there is no tangent, which is a valid answer and not a refusal. The second
    // test also keeps r / d from dividing by zero.
    if (d < r || !(d > 0.0f))
        return 1;
    // b is the angle between a tangent and the line to the centre, so the contact points lie at t
    // + 90 + b and t - 90 - b seen from the centre. From (0, 0) to a circle of radius 5 at (10,
    // 0), b is 30 and the contacts are at 120 and -120 degrees, about (7.5, 4.33) and (7.5,
    // -4.33).
    const float b = AsinDeg(r / d);
    for (int k = -1; k <= 1; k += 2)
    {
        const float a = t + static_cast<float>(k) * (90.0f + b);
        const float tx = cx + r * CosDegF(a);
        const float ty = cy + r * SinDegF(a);
        const float mx = (x + tx) / 2.0f;
        const float my = (y + ty) / 2.0f;
        // From a point on the circle the tangent is perpendicular to the radius.
        out.AddLine(mx, my, ConstructionKernels::DirectionOr(x, y, mx, my, t + 90.0f));
    }
    return 1;
}

int32_t CalcDrtTgCrclParall(CEG* engine, const CBdd* circle, const CBdd* line, CSuperBase* candidates, int32_t layer,
                            int32_t group, int32_t lineType)
{
    if (engine == nullptr || candidates == nullptr || circle == nullptr || line == nullptr)
        return 0;
    const Candidates out(engine, candidates, layer, group, lineType);
    const float g = line->GetAngle();
    const float r = circle->GetRadius();
    for (int k = -1; k <= 1; k += 2)
    {
        // The contact points are one radius from the centre along the line's normal. For a circle
        // of radius 5 at (0, 0) and a horizontal line, they are (0, -5), then (0, 5).
        const float kr = static_cast<float>(k) * r;
        out.AddLine(circle->GetX() - kr * SinDegF(g), circle->GetY() + kr * CosDegF(g), g);
    }
    return 1;
}

int32_t CalcDrtTg2Crcls(CEG* engine, const CBdd* circle1, const CBdd* circle2, CSuperBase* candidates, int32_t layer,
                        int32_t group, int32_t lineType)
{
    if (engine == nullptr || candidates == nullptr || circle1 == nullptr || circle2 == nullptr)
        return 0;
    const Candidates out(engine, candidates, layer, group, lineType);
    const float x1 = circle1->GetX();
    const float y1 = circle1->GetY();
    const float r1 = circle1->GetRadius();
    const float x2 = circle2->GetX();
    const float y2 = circle2->GetY();
    const float r2 = circle2->GetRadius();
    float t = 0.0f;
    float d = 0.0f;
    GetSegmentAngleLength(x2, y2, x1, y1, &t, &d);
    // Concentric circles have no common tangent.
    if (!(d > 0.0f))
        return 1;
    for (int q = -1; q <= 1; q += 2)
    {
        // With q = -1 the contacts are on opposite sides of the centre line and the radii add up
        // (crossing tangents); with q = 1 they are subtracted (outer tangents). Radii 3 and 2 at
        // distance 10 give 0.5 and 0.1, hence four lines. At distance 4 the first value is 1.25,
        // so the crossing pair does not exist and two lines remain.
        const float e = (r1 - static_cast<float>(q) * r2) / d;
        if (std::fabs(e) > 1.0f)
            continue;
        const float b = AsinDeg(e);
        for (int k = -1; k <= 1; k += 2)
        {
            const float f = t + static_cast<float>(k) * b;
            const float nx = -SinDegF(f);
            const float ny = CosDegF(f);
            const float k1 = static_cast<float>(k) * r1;
            const float k2 = static_cast<float>(q * k) * r2;
            const float t1x = x1 + k1 * nx;
            const float t1y = y1 + k1 * ny;
            const float t2x = x2 + k2 * nx;
            const float t2y = y2 + k2 * ny;
            // Touching circles share the contact point of their crossing tangent, whose
            // direction is then f.
            out.AddLine((t1x + t2x) / 2.0f, (t1y + t2y) / 2.0f,
                        ConstructionKernels::DirectionOr(t1x, t1y, t2x, t2y, f));
        }
    }
    return 1;
}

int32_t CalcDrtDivSegment(CEG* engine, float x1, float y1, float x2, float y2, int32_t count, CSuperBase* candidates,
                          int32_t layer, int32_t group, int32_t lineType)
{
    if (engine == nullptr || candidates == nullptr)
        return 0;
    const Candidates out(engine, candidates, layer, group, lineType);
    float t = 0.0f;
    float d = 0.0f;
    GetSegmentAngleLength(x1, y1, x2, y2, &t, &d);
    if (!(d > 0.0f))
        return 1;
    // count is the number of parts, so count - 1 perpendiculars are added and the ends get none:
    // from (0, 0) to (90, 0) with count 3 they stand at x = 30 and x = 60.
    const float step = d / static_cast<float>(count);
    for (int32_t i = 1; i < count; ++i)
    {
        const float along = static_cast<float>(i) * step;
        out.AddLine(x1 + along * CosDegF(t), y1 + along * SinDegF(t), t + 90.0f);
    }
    return 1;
}
