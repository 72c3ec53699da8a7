#include <Database/OffsetIntersections.h>

#include <Database/CBdd.h>
#include <Database/CBddArc.h>
#include <Geometry/MathFunctions.h>

#include <cmath>

namespace
{
// The reference point decides which of two crossings comes first: the nearer one, the second
// on a tie.
void OrderByReference(float ax, float ay, float bx, float by, float* x1, float* y1, float* x2, float* y2)
{
    const float refX = *x1;
    const float refY = *y1;
    if (Distance2D(bx, by, refX, refY) - Distance2D(ax, ay, refX, refY) > 0.0f)
    {
        *x1 = ax;
        *y1 = ay;
        *x2 = bx;
        *y2 = by;
    }
    else
    {
        *x1 = bx;
        *y1 = by;
        *x2 = ax;
        *y2 = ay;
    }
}

void WriteBoth(float x, float y, float* x1, float* y1, float* x2, float* y2)
{
    *x1 = x;
    *y1 = y;
    *x2 = x;
    *y2 = y;
}

// A stored half length of 0 leaves a segment without a line worth intersecting.
bool IsDegenerateSegment(const CBdd* segment) { return segment->GetRadius() == 0.0f; }

// The segment's middle moved by offset across its direction d. Without an offset the middle is
// kept as it is, bit for bit as the sum gives it: adding a zero changes only a zero (its sign) and
// what is not a normal number, and a direction that is not finite gives no number.
void OffsetMiddle(const CBdd* segment, float d, float offset, float* x, float* y)
{
    *x = segment->GetX();
    *y = segment->GetY();
    if (offset == 0.0f && std::isfinite(d) && std::isnormal(*x) && std::isnormal(*y))
        return;
    float c, s;
    CosSinDegF(d - 90.0f, &c, &s);
    *x = *x + c * offset;
    *y = *y + s * offset;
}
} // namespace

int32_t IntersectOffsetLines(const CBdd* segment1, const CBdd* segment2, float offset1, float offset2, float* x,
                             float* y)
{
    if (segment1 == nullptr || segment2 == nullptr || IsDegenerateSegment(segment1) || IsDegenerateSegment(segment2))
        return 0;
    const float d1 = NormalizeAngle180(segment1->GetAngle() + 360.0f);
    const float d2 = NormalizeAngle180(segment2->GetAngle() + 360.0f);
    float x1, y1, x2, y2;
    OffsetMiddle(segment1, d1, offset1, &x1, &y1);
    OffsetMiddle(segment2, d2, offset2, &x2, &y2);
    const bool vertical1 = RoundToDecimals(-1, std::fabs(d1 - 90.0f)) == 0.0f;
    const bool vertical2 = RoundToDecimals(-1, std::fabs(d2 - 90.0f)) == 0.0f;

    float rx = 0.0f;
    float ry = 0.0f;
    if (!vertical1 && !vertical2)
    {
        const float k = NormalizeAngle180(d1 - d2 + 540.05f) - 0.05f;
        if (std::fabs(k) <= 0.05f)
            return 0;
        const double t1 = TanDeg(d1);
        const double t2 = TanDeg(d2);
        rx = static_cast<float>((x2 * t2 - x1 * t1 + (y1 - y2)) / (t2 - t1));
        ry = (rx - x1) * static_cast<float>(t1) + y1;
    }
    else if (RoundToDecimals(-1, d1) != 90.0f)
    {
        rx = x2;
        ry = (x2 - x1) * TanDegF(d1) + y1;
    }
    else if (RoundToDecimals(-1, d2) != 90.0f)
    {
        rx = x1;
        ry = (x1 - x2) * TanDegF(d2) + y2;
    }
    else
    {
        return 0;
    }
    *x = rx;
    *y = ry;
    return 1;
}

int32_t IntersectOffsetLineArc(const CBdd* segment, const CBdd* arc, float lineOffset, float radiusOffset, float* x1,
                               float* y1, float* x2, float* y2)
{
    if (segment == nullptr || arc == nullptr || IsDegenerateSegment(segment))
        return 0;
    const float e = RoundToDecimals(-3, segment->GetAngle());
    const float px = segment->GetX() + CosDegF(e - 90.0f) * lineOffset;
    const float py = segment->GetY() + SinDegF(e - 90.0f) * lineOffset;
    const float cx = arc->GetX();
    const float cy = arc->GetY();
    const float r = std::fabs(arc->GetRadius() + radiusOffset);
    if (!(r > 0.0f))
        return 0;

    float w = (cy - py) * CosDegF(e) - (cx - px) * SinDegF(e);
    const float tolerance = r < 5.0f ? 0.01f * r : 0.05f;
    if (std::fabs(std::fabs(w) - r) < tolerance)
        w = w < 0.0f ? -r : r;
    if (std::fabs(w) > r)
        return 0;
    const float n = e + 90.0f;
    if (std::fabs(w) == r)
    {
        WriteBoth(cx - w * CosDegF(n), cy - w * SinDegF(n), x1, y1, x2, y2);
        return 1;
    }
    const float q = -w / r;
    if (q > 1.0f)
        return 0;
    const float h = AcosDeg(q);
    OrderByReference(cx + r * CosDegF(n + h), cy + r * SinDegF(n + h), cx + r * CosDegF(n - h), cy + r * SinDegF(n - h),
                     x1, y1, x2, y2);
    return 1;
}

int32_t IntersectOffsetArcs(const CBddArc* arc1, const CBddArc* arc2, float offset1, float offset2, float* x1,
                            float* y1, float* x2, float* y2)
{
    if (arc1 == nullptr || arc2 == nullptr)
        return 0;
    const float s1 = arc1->GetSweepAngle();
    const float s2 = arc2->GetSweepAngle();
    const float a1 = arc1->GetAngle();
    const float a2 = arc2->GetAngle();
    const float c1x = arc1->GetX();
    const float c1y = arc1->GetY();
    const float c2x = arc2->GetX();
    const float c2y = arc2->GetY();
    const float b = arc1->GetRadius() + offset1;
    const float j = arc2->GetRadius() + offset2;
    // A circle moved to no or a negative radius has no crossing (and would divide by zero).
    if (!(b > 0.0f) || !(j > 0.0f))
        return 0;

    float k = 0.05f;
    if (b < 5.0f)
        k = 0.01f * b;
    if (j < 5.0f && j < b)
        k = 0.01f * j;
    const float dx = c2x - c1x;
    const float dy = c2y - c1y;

    if (std::fabs(dx) < k && std::fabs(dy) < k)
    {
        if (std::fabs(b - j) >= k / 5.0f)
            return 0;
        float ends[4][2];
        ArcEndPoints(c1x, c1y, a1, b, s1, &ends[0][0], &ends[0][1], &ends[1][0], &ends[1][1]);
        ArcEndPoints(c2x, c2y, a2, j, s2, &ends[2][0], &ends[2][1], &ends[3][0], &ends[3][1]);
        // (S1, S2), (S1, E2), (E1, S2), (E1, E2): the first pair that agrees in x decides.
        for (int first = 0; first < 2; ++first)
        {
            for (int second = 2; second < 4; ++second)
            {
                const float* p = ends[first];
                const float* q = ends[second];
                if (std::fabs(p[0] - q[0]) >= k)
                    continue;
                if (std::fabs(p[1] - q[1]) >= k)
                    return 0;
                WriteBoth(p[0], p[1], x1, y1, x2, y2);
                return 1;
            }
        }
        return 0;
    }

    const float d = std::sqrt(dx * dx + dy * dy);
    const float dr = RoundToDecimals(-2, d);
    const float sr = RoundToDecimals(-2, b + j);
    const float wr = std::fabs(RoundToDecimals(-2, b - j));
    if (wr > dr || dr > sr)
        return 0;
    float x = AtanDegF(dy, dx);
    if (c1x > c2x && std::fabs(dx) >= 1e-4f)
        x += 180.0f;
    if (dr == wr || dr == sr)
    {
        float px = c1x + b * CosDegF(x);
        float py = c1y + b * SinDegF(x);
        if (std::fabs(Distance2D(px, py, c2x, c2y) - j) > 0.02f)
        {
            px = c1x - b * CosDegF(x);
            py = c1y - b * SinDegF(x);
        }
        WriteBoth(px, py, x1, y1, x2, y2);
        return 1;
    }
    const float y = (b * b + d * d - j * j) / (2.0f * b * d);
    // Below -1 only by rounding: the circles are nested and do not meet.
    if (y > 1.0f || y < -1.0f)
        return 0;
    const float z = AcosDeg(y);
    OrderByReference(c1x + b * CosDegF(x + z), c1y + b * SinDegF(x + z), c1x + b * CosDegF(x - z),
                     c1y + b * SinDegF(x - z), x1, y1, x2, y2);
    return 1;
}

float PerpendicularFootOnLine(float px, float py, float ax, float ay, float bx, float by, float* footX, float* footY)
{
    if (ax == bx && ay == by)
        return 1e10f;
    const float r1 = Distance2D(ax, ay, px, py);
    const float r2 = Distance2D(bx, by, px, py);
    // P on an end: the circles touch there. Handled here because a circle of radius 0 has no
    // crossing for IntersectOffsetArcs.
    if (r1 == 0.0f || r2 == 0.0f)
    {
        *footX = px;
        *footY = py;
        return 0.0f;
    }
    const CBddArc circleA(ax, ay, 0.0f, r1, 0, CListAsso(), 0, 0, 0, 0, 0, 360.0f);
    const CBddArc circleB(bx, by, 0.0f, r2, 0, CListAsso(), 0, 0, 0, 0, 0, 360.0f);
    float x1 = px;
    float y1 = py;
    float x2 = 0.0f;
    float y2 = 0.0f;
    if (IntersectOffsetArcs(&circleA, &circleB, 0.0f, 0.0f, &x1, &y1, &x2, &y2) == 0)
        return 1e10f;
    *footX = (x1 + x2) / 2.0f;
    *footY = (y1 + y2) / 2.0f;
    return Distance2D(px, py, *footX, *footY);
}

float PerpendicularFootOnSegment(float px, float py, float ax, float ay, float bx, float by, float* footX, float* footY)
{
    if (ax == bx && ay == by)
    {
        *footX = ax;
        *footY = ay;
        return -1.0f;
    }
    float g = 0.0f;
    float length = 0.0f;
    GetSegmentAngleLength(ax, ay, bx, by, &g, &length);
    const float u = CosDegF(NormalizeAngle360(2.0f * g));
    const float v = SinDegF(NormalizeAngle360(2.0f * g));
    const float mirrorX = (px - ax) * u + (py - ay) * v + ax;
    const float mirrorY = (px - ax) * v - (py - ay) * u + ay;
    *footX = (px + mirrorX) / 2.0f;
    *footY = (py + mirrorY) / 2.0f;
    if (IsPointOnSegment((ax + bx) / 2.0f, (ay + by) / 2.0f, g, length, *footX, *footY, 0, 0.001f) == 0)
        return -1.0f;
    return Distance2D(px, py, *footX, *footY);
}
