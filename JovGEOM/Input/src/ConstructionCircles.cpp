/*
 * Computes circles from points, lines and radii and adds them as candidates to a database the
 * caller supplies. Each kernel checks its pointers first, reduces the problem to centres and
 * radii, mostly by crossing bisectors, and hands these to a Candidates object. A result of 0 means
 * unusable arguments or geometry, and nothing has been added by then. A result of 1 means the
 * calculation ran, but it may have produced no circle, so callers must also look at the
 * candidates.
 */
#include "ConstructionCandidates.h"

#include <Database/CBdd.h>
#include <Database/CBddSeg.h>
#include <Geometry/MathFunctions.h>
#include <Input/ConstructionKernels.h>
#include <Database/OffsetIntersections.h>

#include <algorithm>
#include <cmath>

using ConstructionKernels::Candidates;

namespace
{
// A line that only serves to be intersected; it never enters a database.
class TemporaryLine : public CBddSeg
{
public:
    TemporaryLine(float x, float y, float angle, float halfLength)
        : CBddSeg(x, y, angle, halfLength, 0, CListAsso(), 0, 0, 0, 0, 0)
    {
    }
};

// Both offsets are zero, so the lines themselves are crossed. A false result is how the kernels
// below notice parallel lines.
bool Cross(const CBdd& a, const CBdd& b, float* x, float* y)
{
    return IntersectOffsetLines(&a, &b, 0.0f, 0.0f, x, y) != 0;
}
} // namespace

int32_t CalcCrclPtDrtRay(CEG* engine, float x, float y, const CBdd* line, float rho, CSuperBase* candidates,
                         int32_t layer, int32_t group, int32_t lineType)
{
    if (engine == nullptr || candidates == nullptr || line == nullptr)
        return 0;
    const Candidates out(engine, candidates, layer, group, lineType);
    const float g = line->GetAngle();
    const float r = (line->GetX() - x) * SinDegF(g) + (y - line->GetY()) * CosDegF(g);
    // r is the signed distance of the point from the line. A radius that is not positive, or is
    // shorter than that distance, ends with 1 and no circle, which also keeps r / rho within the
    // range of the arcsine.
    if (!(rho > 0.0f) || rho < std::fabs(r))
        return 1;
    const float t = AsinDeg(r / rho);
    for (int k = -1; k <= 1; k += 2)
    {
        const float a = g - 90.0f + static_cast<float>(k) * t;
        out.AddCircle(x + rho * CosDegF(a), y + rho * SinDegF(a), rho);
    }
    return 1;
}

// Both centres lie on the perpendicular bisector of the two points, at the distance h from their
// midpoint. For (0, 0), (6, 0) and rho 5, d is 6 and h is sqrt(25 - 9) = 4, giving the centres (3,
// -4) and (3, 4).
int32_t CalcCrcl2PtsRay(CEG* engine, float x1, float y1, float x2, float y2, float rho, CSuperBase* candidates,
                        int32_t layer, int32_t group, int32_t lineType)
{
    if (engine == nullptr || candidates == nullptr)
        return 0;
    const Candidates out(engine, candidates, layer, group, lineType);
    float t = 0.0f;
    float d = 0.0f;
    GetSegmentAngleLength(x1, y1, x2, y2, &t, &d);
    // A diameter shorter than the gap between the points cannot reach both. This counts as
    // calculated without a solution, not as a failure.
    if (rho < d / 2.0f)
        return 1;
    const float mx = (x1 + x2) / 2.0f;
    const float my = (y1 + y2) / 2.0f;
    // The lower bound keeps rounding from sending a tiny negative number into the root. When rho
    // is exactly d / 2, h is 0 and the same circle is added twice.
    const float h = std::sqrt(std::max(0.0f, rho * rho - d * d / 4.0f));
    for (int k = -1; k <= 1; k += 2)
    {
        const float kh = static_cast<float>(k) * h;
        out.AddCircle(mx - kh * SinDegF(t), my + kh * CosDegF(t), rho);
    }
    return 1;
}

// The centre must be equally far from both points and lie on the line, so it is where their
// perpendicular bisector crosses it. For (0, 0), (4, 0) and the line Y = 3 the centre is (2, 3)
// and the radius sqrt(13), about 3.61.
int32_t CalcCrcl2PtsCentreDrt(CEG* engine, float x1, float y1, float x2, float y2, const CBdd* line,
                              CSuperBase* candidates, int32_t layer, int32_t group, int32_t lineType)
{
    if (engine == nullptr || candidates == nullptr || line == nullptr)
        return 0;
    const Candidates out(engine, candidates, layer, group, lineType);
    float t = 0.0f;
    float d = 0.0f;
    GetSegmentAngleLength(x1, y1, x2, y2, &t, &d);
    // Points this close give no dependable direction for the bisector.
    if (d <= 0.01f)
        return 1;
    const TemporaryLine bisector((x1 + x2) / 2.0f, (y1 + y2) / 2.0f, t + 90.0f, d);
    float cx = 0.0f;
    float cy = 0.0f;
    if (!Cross(bisector, *line, &cx, &cy))
        return 0;
    out.AddCircle(cx, cy, Distance2D(cx, cy, x1, y1));
    return 1;
}

// The centre is the crossing of the bisectors of the first two and the last two points. For (0,
// 0), (4, 0), (4, 2) these are X = 2 and Y = 1, so the centre is (2, 1) and the radius sqrt(5).
// Points on one line make the bisectors parallel, and the result is 0.
int32_t CalcCrcl3Pts(CEG* engine, float x1, float y1, float x2, float y2, float x3, float y3, CSuperBase* candidates,
                     int32_t layer, int32_t group, int32_t lineType)
{
    if (engine == nullptr || candidates == nullptr)
        return 0;
    const Candidates out(engine, candidates, layer, group, lineType);
    float t12 = 0.0f;
    float d12 = 0.0f;
    float t23 = 0.0f;
    float d23 = 0.0f;
    GetSegmentAngleLength(x1, y1, x2, y2, &t12, &d12);
    GetSegmentAngleLength(x2, y2, x3, y3, &t23, &d23);
    const TemporaryLine bisector12((x1 + x2) / 2.0f, (y1 + y2) / 2.0f, t12 + 90.0f, d12);
    const TemporaryLine bisector23((x2 + x3) / 2.0f, (y2 + y3) / 2.0f, t23 + 90.0f, d23);
    float cx = 0.0f;
    float cy = 0.0f;
    if (!Cross(bisector12, bisector23, &cx, &cy))
        return 0;
    out.AddCircle(cx, cy, Distance2D(cx, cy, x1, y1));
    return 1;
}

// Works in polar form around the crossing of the two lines: p and d are the direction and distance
// of the given point from there. A circle touching both lines has its centre on a bisector, so
// only the distance s along it remains to be found.
int32_t CalcCrclTg2DrtsPt(CEG* engine, const CBdd* segment1, const CBdd* segment2, float x, float y,
                          CSuperBase* candidates, int32_t layer, int32_t group, int32_t lineType)
{
    using ConstructionKernels::IsSegment;
    if (engine == nullptr || candidates == nullptr || !IsSegment(segment1) || !IsSegment(segment2))
        return 0;
    const float g1 = segment1->GetAngle();
    const float g2 = segment2->GetAngle();
    float ix = 0.0f;
    float iy = 0.0f;
    if (!ConstructionKernels::CrossNormalLines(segment1->GetX(), segment1->GetY(), g1, segment2->GetX(),
                                               segment2->GetY(), g2, &ix, &iy))
        return 0;
    const Candidates out(engine, candidates, layer, group, lineType);
    float p = 0.0f;
    float d = 0.0f;
    GetSegmentAngleLength(ix, iy, x, y, &p, &d);
    // A point on the crossing is touched only by circles of radius 0.
    if (!(d > 0.0f))
        return 1;
    // Directions are reduced to a half turn, because a segment drawn backwards is still the same
    // line.
    const float r1 = NormalizeAngle360(NormalizeAngle180(g1));
    const float r2 = NormalizeAngle360(NormalizeAngle180(g2));
    const float lo = std::min(r1, r2);
    const float hi = std::max(r1, r2);
    const float a = NormalizeAngle180(p);
    // w is the opening of the sector that holds the point, either between the two directions or
    // the rest of the half turn. Opposite sectors have equal openings, so the reduced angle a is
    // enough here.
    const float w = (lo <= a && a < hi) ? hi - lo : 180.0f - hi + lo;
    const float h = w / 2.0f;

    if (std::fabs(a - lo) >= 0.001f && std::fabs(a - hi) >= 0.001f)
    {
        // Unlike the opening, the bisector depends on which of the four sectors holds the point,
        // so the full angle p is used. Neighbouring bisectors are 90 degrees apart, hence m.
        // Sector 3 is what remains, including directions below lo.
        int q = 3;
        if (lo <= p && p < hi)
            q = 0;
        else if (hi <= p && p < lo + 180.0f)
            q = 1;
        else if (lo + 180.0f <= p && p < hi + 180.0f)
            q = 2;
        const float m = (lo + hi) / 2.0f + 90.0f * static_cast<float>(q);
        const float ch = CosDegF(h);
        float s1 = 0.0f;
        float s2 = 0.0f;
        // A centre at s has the radius s sin h, and setting its distance to the point equal to
        // that gives this quadratic. For the lines at 0 and 90 degrees through the origin and the
        // point (1, 2), s is about 1.414 or 7.071, so the radii are 1 and 5.
        if (SolveQuadratic(ch * ch, -2.0f * d * CosDegF(m - p), d * d, &s1, &s2) == 0)
            return 1;
        for (const float s : {s1, s2})
            out.AddCircle(ix + s * CosDegF(m), iy + s * SinDegF(m), s * SinDegF(h));
        return 1;
    }

    // P on one of the lines: the two circles tangent to that line at P.
    const bool onLow = std::fabs(a - lo) < 0.001f;
    const float o = onLow ? lo : hi;
    // v is the opening to the left of line o. Its supplement lies on the other side, which is why
    // the second radius below uses v + 180.
    const float v = onLow ? hi - lo : 180.0f + hi - lo;
    // Beyond the half turn the point is on the opposite ray, where the sector of opening v lies on
    // the other side of the line, so both offsets change sign.
    const float sign = p < 180.0f ? 1.0f : -1.0f;
    // The centre is perpendicular to the line at the point, at a height of d times the tangent of
    // half the opening. With lines at 0 and 90 degrees and the point (3, 0), both radii are 3 and
    // the centres are (3, 3) and (3, -3).
    const float f1 = d * std::fabs(TanDegF(v / 2.0f));
    const float f2 = d * std::fabs(TanDegF((v + 180.0f) / 2.0f));
    out.AddCircle(x - sign * f1 * SinDegF(o), y + sign * f1 * CosDegF(o), f1);
    out.AddCircle(x + sign * f2 * SinDegF(o), y - sign * f2 * CosDegF(o), f2);
    return 1;
}

int32_t CalcCrclTg3Drts(CEG* engine, const CBdd* segment1, const CBdd* segment2, const CBdd* segment3,
                        CSuperBase* candidates, int32_t layer, int32_t group, int32_t lineType)
{
    using ConstructionKernels::IsSegment;
    if (engine == nullptr || candidates == nullptr || !IsSegment(segment1) || !IsSegment(segment2) ||
        !IsSegment(segment3))
        return 0;
    const CBdd* lines[3] = {segment1, segment2, segment3};
    const auto parallel = [&](int i, int j) {
        return std::fabs(NormalizeAngle180(lines[i]->GetAngle()) - NormalizeAngle180(lines[j]->GetAngle())) < 0.001f;
    };
    // Three parallel lines have no common tangent circle. With just two parallel, the swap below
    // puts the third line first, so both corners exist.
    if (parallel(0, 1) && parallel(0, 2))
        return 0;
    // The first line must cross both others.
    if (parallel(0, 1))
        std::swap(lines[0], lines[2]);
    else if (parallel(0, 2))
        std::swap(lines[0], lines[1]);

    const float a1 = lines[0]->GetAngle();
    const float a2 = lines[1]->GetAngle();
    const float a3 = lines[2]->GetAngle();
    float i12x = 0.0f;
    float i12y = 0.0f;
    float i13x = 0.0f;
    float i13y = 0.0f;
    using ConstructionKernels::CrossNormalLines;
    if (!CrossNormalLines(lines[0]->GetX(), lines[0]->GetY(), a1, lines[1]->GetX(), lines[1]->GetY(), a2, &i12x,
                          &i12y) ||
        !CrossNormalLines(lines[0]->GetX(), lines[0]->GetY(), a1, lines[2]->GetX(), lines[2]->GetY(), a3, &i13x, &i13y))
        return 0;
    const Candidates out(engine, candidates, layer, group, lineType);
    // The mean of two directions bisects one pair of angles at the corner, and adding 90 degrees
    // gives the other bisector.
    const float b12 = (a1 + a2) / 2.0f;
    const float b13 = (a1 + a3) / 2.0f;
    // The inscribed and the three escribed circles: every pair of bisectors at the two corners.
    const float tries[4][2] = {
        {b12, b13}, {b12 + 90.0f, b13}, {b12 + 180.0f, b13 + 90.0f}, {b12 + 270.0f, b13 + 90.0f}};
    for (const auto& bisectors : tries)
    {
        float cx = 0.0f;
        float cy = 0.0f;
        // With two parallel lines, two of the four pairs are parallel as well and are skipped. The
        // lines X = 0, Y = 0 and Y = 4 leave the centres (-2, 2) and (2, 2) with radius 2.
        if (!CrossNormalLines(i12x, i12y, bisectors[0], i13x, i13y, bisectors[1], &cx, &cy))
            continue;
        // The radius is the distance from the centre to the first line, measured from the corner
        // i12 that lies on it.
        out.AddCircle(cx, cy, std::fabs((cy - i12y) * CosDegF(a1) - (cx - i12x) * SinDegF(a1)));
    }
    return 1;
}

int32_t CalcCrclTgDrt2Pts(CEG* engine, const CBdd* segment, float x1, float y1, float x2, float y2,
                          CSuperBase* candidates, int32_t layer, int32_t group, int32_t lineType)
{
    if (engine == nullptr || candidates == nullptr || !ConstructionKernels::IsSegment(segment))
        return 0;
    const float g = segment->GetAngle();
    float t = 0.0f;
    float d = 0.0f;
    GetSegmentAngleLength(x1, y1, x2, y2, &t, &d);
    if (d < 0.01f)
        return 0;
    const TemporaryLine bisector((x1 + x2) / 2.0f, (y1 + y2) / 2.0f, t + 90.0f, d);
    const TemporaryLine through(x1, y1, t, d);
    float cx[2] = {0.0f, 0.0f};
    float cy[2] = {0.0f, 0.0f};
    float radius[2] = {0.0f, 0.0f};
    float qx = 0.0f;
    float qy = 0.0f;
    if (Cross(through, *segment, &qx, &qy))
    {
        const float p1q = Distance2D(x1, y1, qx, qy);
        if (d > p1q)
            return 0;
        // By the power of a point, the tangent length from Q squared is the product of its
        // distances to both points. With the line Y = 0 and the points (0, 4) and (0, 1), e is 2,
        // so the circles touch at (-2, 0) and (2, 0), with centres at height 2.5 and radius 2.5.
        const float e = std::sqrt(p1q * Distance2D(x2, y2, qx, qy));
        for (int k = 0; k < 2; ++k)
        {
            const double ke = (k == 0 ? -1.0 : 1.0) * e;
            const float tx = static_cast<float>(qx + ke * CosDeg(g));
            const float ty = static_cast<float>(qy + ke * SinDeg(g));
            const TemporaryLine perpendicular(tx, ty, g + 90.0f, d);
            if (!Cross(bisector, perpendicular, &cx[k], &cy[k]))
                return 0;
            radius[k] = Distance2D(cx[k], cy[k], tx, ty);
        }
    }
    else
    {
        float tx = 0.0f;
        float ty = 0.0f;
        // The chord is parallel to the line here, so by symmetry the circle touches where the
        // bisector meets the line. The centre is then equally far from that point and from the
        // first one. The points (-2, 1) and (2, 1) over Y = 0 give the centre (0, 2.5).
        if (!Cross(bisector, *segment, &tx, &ty))
            return 0;
        float u = 0.0f;
        float length = 0.0f;
        GetSegmentAngleLength(x1, y1, tx, ty, &u, &length);
        const TemporaryLine bisectorP1T((x1 + tx) / 2.0f, (y1 + ty) / 2.0f, u + 90.0f, length);
        if (!Cross(bisector, bisectorP1T, &cx[0], &cy[0]))
            return 0;
        radius[0] = Distance2D(cx[0], cy[0], tx, ty);
        // The one circle fills both places.
        cx[1] = cx[0];
        cy[1] = cy[0];
        radius[1] = radius[0];
    }
    const Candidates out(engine, candidates, layer, group, lineType);
    for (int k = 0; k < 2; ++k)
        out.AddCircle(cx[k], cy[k], radius[k]);
    return 1;
}
