#include <Database/CBezierCurve.h>

#include <Database/CBddSeg.h>
#include <Geometry/MathFunctions.h>
#include <Database/OffsetIntersections.h>

#include <cmath>

namespace
{
// p moved by d to the right of direction a (degrees): p + d (sin a, -cos a).
CJovPoint NormalShift(const CJovPoint& p, float d, float a)
{
    return {p.GetX() + d * SinDegF(a), p.GetY() - d * CosDegF(a)};
}

// The line of the chord from p to q moved by d to the right of its direction, carried by a
// segment (shifted middle, direction, half length) for the line intersection.
void ShiftedChordLine(CBddSeg& carrier, const CJovPoint& p, const CJovPoint& q, float d, float direction, float length)
{
    const CJovPoint middle((p.GetX() + q.GetX()) / 2.0f, (p.GetY() + q.GetY()) / 2.0f);
    const CJovPoint shifted = NormalShift(middle, d, direction);
    carrier.SetX(shifted.GetX());
    carrier.SetY(shifted.GetY());
    carrier.SetAngle(direction);
    carrier.SetRadius(length / 2.0f);
}

// node + length along the direction from node to towards, as the far end of the segment of half
// length length / 2 centred length / 2 ahead of node.
CJovPoint Toward(const CJovPoint& node, const CJovPoint& towards, float length)
{
    float angle = 0.0f;
    float unused = 0.0f;
    GetSegmentAngleLength(node.GetX(), node.GetY(), towards.GetX(), towards.GetY(), &angle, &unused);
    const float half = length / 2.0f;
    const float mx = node.GetX() + half * CosDegF(angle);
    const float my = node.GetY() + half * SinDegF(angle);
    CJovPoint nearEnd;
    CJovPoint farEnd;
    SegmentEndsFromMiddle(mx, my, angle, half, &nearEnd.GetX(), &nearEnd.GetY(), &farEnd.GetX(), &farEnd.GetY());
    return farEnd;
}

// The handle from node to handle, lengthened by change (clamped at 0), in its own direction.
CJovPoint AdjustHandle(const CJovPoint& node, const CJovPoint& handle, float change)
{
    float angle = 0.0f;
    float length = 0.0f;
    GetSegmentAngleLength(node.GetX(), node.GetY(), handle.GetX(), handle.GetY(), &angle, &length);
    length += change;
    if (length < 0.0f)
        length = 0.0f;
    return {node.GetX() + length * CosDegF(angle), node.GetY() + length * SinDegF(angle)};
}
} // namespace

void CBezierCurve::Offset(float distance, bool /*symmetric*/)
{
    const int32_t n = GetCount();
    if (n == 0 || distance == 0.0f)
        return;
    // Every point read comes from the chain as it was before the call.
    const CBezierCurve old(*this);
    const float d = distance;
    const float absD = std::fabs(d);

    const CBezier& first = old.GetAt(0);
    float a =
        DirectionAngle(first.GetStart().GetX(), first.GetStart().GetY(), first.GetEnd().GetX(), first.GetEnd().GetY());
    m_segments[0].SetStart(NormalShift(first.GetStart(), d, a));
    m_segments[0].SetControl1(NormalShift(first.GetControl1(), d, a));

    CBddSeg line1;
    CBddSeg line2;
    for (int32_t t = 0; t + 1 < n; ++t)
    {
        const CBezier& before = old.GetAt(t);
        const CBezier& after = old.GetAt(t + 1);
        const CJovPoint p = before.GetStart();
        const CJovPoint j = before.GetEnd();
        const CJovPoint r = after.GetEnd();
        float alpha = 0.0f;
        float l = 0.0f;
        float beta = 0.0f;
        float m = 0.0f;
        GetSegmentAngleLength(p.GetX(), p.GetY(), j.GetX(), j.GetY(), &alpha, &l);
        GetSegmentAngleLength(j.GetX(), j.GetY(), r.GetX(), r.GetY(), &beta, &m);
        ShiftedChordLine(line1, p, j, d, alpha, l);
        ShiftedChordLine(line2, j, r, d, beta, m);
        CJovPoint meet;
        if (IntersectOffsetLines(&line1, &line2, 0.0f, 0.0f, &meet.GetX(), &meet.GetY()) == 0)
            meet = NormalShift(j, d, alpha);

        const CJovPoint moved = Toward(j, meet, absD);
        const float dx = moved.GetX() - j.GetX();
        const float dy = moved.GetY() - j.GetY();
        const float l2 = Distance2D(p.GetX(), p.GetY(), moved.GetX(), moved.GetY());
        const float m2 = Distance2D(moved.GetX(), moved.GetY(), r.GetX(), r.GetY());
        m_segments[static_cast<size_t>(t)].SetEnd(moved);
        m_segments[static_cast<size_t>(t) + 1].SetStart(moved);

        // Handles follow the node, then shorten on the side of the longer chord.
        const CJovPoint q2(before.GetControl2().GetX() + dx, before.GetControl2().GetY() + dy);
        m_segments[static_cast<size_t>(t)].SetControl2(AdjustHandle(moved, q2, l > m ? -absD / 2.0f : absD / 2.0f));
        const CJovPoint q1(after.GetControl1().GetX() + dx, after.GetControl1().GetY() + dy);
        m_segments[static_cast<size_t>(t) + 1].SetControl1(
            AdjustHandle(moved, q1, l2 > m2 ? -absD / 2.0f : absD / 2.0f));
    }

    const CBezier& last = old.GetAt(n - 1);
    a = DirectionAngle(last.GetStart().GetX(), last.GetStart().GetY(), last.GetEnd().GetX(), last.GetEnd().GetY());
    m_segments[static_cast<size_t>(n) - 1].SetEnd(NormalShift(last.GetEnd(), d, a));
    m_segments[static_cast<size_t>(n) - 1].SetControl2(NormalShift(last.GetControl2(), d, a));
}
