/*
 * Edits a chain of Bezier segments in place: nodes are appended, inserted, deleted and dragged,
 * and control points are set to match. Neighbouring segments each store their own copy of the node
 * between them, so an edit of an inner node writes both copies to keep the chain joined. New
 * handles point along a direction taken from the chain or the caller, with a length that is a
 * share of a chord set by the configured Courbure. Node and control kinds are numbers: 1 is the
 * start of a segment, 4 its end, and MovePoint adds more for handles and for the whole segment.
 */
#include <Database/CBezierCurve.h>

#include <Geometry/MathFunctions.h>
#include <Database/CBezierConfig.h>
#include <Database/OffsetIntersections.h>

#include <cmath>

namespace
{
// The handle length factor of the settings, read at each edit.
float CurvatureFactor() { return static_cast<float>(GetBezierConfig().Courbure) / 100.0f; }

// origin + length in direction angle (degrees).
CJovPoint Along(const CJovPoint& origin, float angle, float length)
{
    // A negative length is allowed and lands behind origin, which MovePoint relies on when a
    // handle shrinks past zero.
    return {origin.GetX() + length * CosDegF(angle), origin.GetY() + length * SinDegF(angle)};
}

CJovPoint Plus(const CJovPoint& p, float dx, float dy) { return {p.GetX() + dx, p.GetY() + dy}; }

// The mirror image of point through node, as (node - point) + node per coordinate.
CJovPoint MirrorThrough(const CJovPoint& node, const CJovPoint& point)
{
    // With node (5, 5) and point (2, 4) the result is (8, 6): same distance from the node,
    // opposite side.
    return {(node.GetX() - point.GetX()) + node.GetX(), (node.GetY() - point.GetY()) + node.GetY()};
}

void AngleLength(const CJovPoint& from, const CJovPoint& to, float& angle, float& length)
{
    GetSegmentAngleLength(from.GetX(), from.GetY(), to.GetX(), to.GetY(), &angle, &length);
}

// No foot: the line through the chord does not exist.
constexpr float kNoFoot = 1e10f;
} // namespace

void CBezierCurve::AppendNode(float x, float y)
{
    const CJovPoint point(x, y);
    AppendNode(&point);
}

// The handles at the old last node b follow the line from the last segment's start to the new
// point, each as long as the factor times that distance. With Courbure 25, a (0, 0), b (4, 0) and
// p (10, 0), h is 2.5, so the old segment ends with control (1.5, 0) and the new one starts with
// (6.5, 0). On an empty chain a, b and p coincide, which stores a segment of zero length.
void CBezierCurve::AppendNode(const CJovPoint* point)
{
    if (point == nullptr)
        return;
    // Copied first, so the value holds even if the pointer refers into the chain, whose storage
    // may move when it grows.
    const CJovPoint p = *point;
    const bool hadSegments = !m_segments.empty();
    const CJovPoint a = hadSegments ? m_segments.back().GetStart() : p;
    const CJovPoint b = hadSegments ? m_segments.back().GetEnd() : p;
    float angle = 0.0f;
    float length = 0.0f;
    AngleLength(a, p, angle, length);
    const float h = CurvatureFactor() * length;
    CJovPoint q1;
    CJovPoint q2;
    SegmentEndsFromMiddle(b.GetX(), b.GetY(), angle, h, &q1.GetX(), &q1.GetY(), &q2.GetX(), &q2.GetY());
    if (hadSegments)
        m_segments.back().SetControl2(q1);
    // The new end has no following node to take a direction from, so its control sits on the node
    // until the next append sets it.
    m_segments.emplace_back(b, p, q2, p);
}

// Splits segment index at point; a negative index appends instead, and an index past the end
// changes nothing. The inner handles follow direction (degrees), while the outer ones keep their
// direction and shrink or grow with their part's distance to point.
void CBezierCurve::InsertNode(CJovPoint point, float direction, int32_t index, bool symmetric)
{
    if (index < 0)
    {
        AppendNode(&point);
        return;
    }
    if (index >= GetCount())
        return;
    const CBezier old = m_segments[static_cast<size_t>(index)];
    // The segment is doubled first and both halves are then reshaped; references into the vector
    // are taken only after this insert, as it can move the storage.
    m_segments.insert(m_segments.begin() + index + 1, old);
    const CJovPoint p0 = old.GetStart();
    const CJovPoint p1 = old.GetControl1();
    const CJovPoint p2 = old.GetControl2();
    const CJovPoint p3 = old.GetEnd();
    const float length = Distance2D(p0.GetX(), p0.GetY(), p3.GetX(), p3.GetY());
    const float length1 = Distance2D(p0.GetX(), p0.GetY(), point.GetX(), point.GetY());
    const float length2 = Distance2D(point.GetX(), point.GetY(), p3.GetX(), p3.GetY());
    const float factor = CurvatureFactor();
    const float h1 = factor * length1;
    const float h2 = symmetric ? h1 : factor * length2;
    CJovPoint before;
    CJovPoint after;
    CJovPoint unused;
    if (symmetric)
        SegmentEndsFromMiddle(point.GetX(), point.GetY(), direction, h1, &before.GetX(), &before.GetY(), &after.GetX(),
                              &after.GetY());
    else
    {
        // Each handle gets its own length here, so two calls are made and the far end of each is
        // kept: backwards with h1, forwards with h2.
        SegmentEndsFromMiddle(point.GetX(), point.GetY(), NormalizeAngle360(direction + 180.0f), h1, &unused.GetX(),
                              &unused.GetY(), &before.GetX(), &before.GetY());
        SegmentEndsFromMiddle(point.GetX(), point.GetY(), direction, h2, &unused.GetX(), &unused.GetY(), &after.GetX(),
                              &after.GetY());
    }
    CBezier& first = m_segments[static_cast<size_t>(index)];
    CBezier& second = m_segments[static_cast<size_t>(index) + 1];
    first.SetEnd(point);
    first.SetControl2(before);
    second.SetStart(point);
    second.SetControl1(after);
    // A segment that starts where it ends has no chord to share out: its outer handles stay.
    if (length == 0.0f)
        return;
    float angle = 0.0f;
    float handle = 0.0f;
    AngleLength(p0, p1, angle, handle);
    // For a chord of 10, a handle of 4 and a point 5 away from p0, the handle becomes 5 / 10 * 4 =
    // 2.
    first.SetControl1(Along(p0, angle, length1 / length * handle));
    AngleLength(p3, p2, angle, handle);
    second.SetControl2(Along(p3, angle, length2 / length * handle));
}

bool CBezierCurve::DeleteNode(int32_t index, int32_t kind)
{
    const int32_t count = GetCount();
    if (index < 0 || index >= count || (kind != 1 && kind != 4))
        return false;
    // The end of an inner segment is also the start of the next one, so the case is turned into
    // deleting that start. Only the very last node remains as kind 4.
    if (kind == 4 && index != count - 1)
    {
        ++index;
        kind = 1;
    }
    if (kind == 4)
        RemoveLast();
    else if (index == 0)
        RemoveFirst();
    else
    {
        // The later segment survives and takes over the start and first control of the earlier
        // one. With three segments, index 0 and kind 4 become index 1 and kind 1: segment 1 now
        // starts where segment 0 did, and segment 0 is erased.
        CBezier& merged = m_segments[static_cast<size_t>(index)];
        const CBezier& previous = m_segments[static_cast<size_t>(index) - 1];
        merged.SetStart(previous.GetStart());
        merged.SetControl1(previous.GetControl1());
        m_segments.erase(m_segments.begin() + index - 1);
    }
    return true;
}

// Returns false only for an index out of range. The position before the drag, previous, matters
// only for kind 7, which compares it with the new one.
bool CBezierCurve::MovePoint(int32_t index, int32_t kind, CJovPoint previous, CJovPoint position)
{
    if (index < 0 || index >= GetCount())
        return false;
    const bool symmetric = GetBezierConfig().ControlesSymetriques;
    CBezier& seg = m_segments[static_cast<size_t>(index)];
    CBezier* before = index > 0 ? &m_segments[static_cast<size_t>(index) - 1] : nullptr;
    CBezier* after = index + 1 < GetCount() ? &m_segments[static_cast<size_t>(index) + 1] : nullptr;
    // These are copies, since the setters below change the segment while the old points are still
    // needed.
    const CJovPoint s = seg.GetStart();
    const CJovPoint c1 = seg.GetControl1();
    const CJovPoint c2 = seg.GetControl2();
    const CJovPoint e = seg.GetEnd();
    const CJovPoint& t = position;
    float angle = 0.0f;
    float length = 0.0f;
    float unused = 0.0f;
    switch (kind)
    {
    case 1:
    case 4:
    {
        // A node moves with both its handles, in this segment and in the one that shares it.
        const CJovPoint& node = kind == 1 ? s : e;
        const float dx = t.GetX() - node.GetX();
        const float dy = t.GetY() - node.GetY();
        const CJovPoint moved = Plus(node, dx, dy);
        CBezier* neighbour = kind == 1 ? before : after;
        if (kind == 1)
        {
            seg.SetStart(moved);
            seg.SetControl1(Plus(c1, dx, dy));
        }
        else
        {
            seg.SetEnd(moved);
            seg.SetControl2(Plus(c2, dx, dy));
        }
        if (neighbour == nullptr)
            break;
        if (kind == 1)
        {
            neighbour->SetEnd(moved);
            neighbour->SetControl2(Plus(neighbour->GetControl2(), dx, dy));
        }
        else
        {
            neighbour->SetStart(moved);
            neighbour->SetControl1(Plus(neighbour->GetControl1(), dx, dy));
        }
        break;
    }
    case 2:
    case 3:
    case 5:
    case 6:
    {
        // A control point moved (2, 5) or turned about its node keeping its length (3, 6); with
        // symmetric controls the opposite handle at the node becomes its mirror image.
        const bool atStart = kind <= 3;
        const CJovPoint& node = atStart ? s : e;
        CJovPoint handle = t;
        if (kind == 3 || kind == 6)
        {
            AngleLength(node, t, angle, unused);
            // The old handle gives only its length; its angle goes to unused so that the new
            // direction survives. Node (0, 0), old handle (3, 4) and target (10, 0) give the
            // handle (5, 0).
            AngleLength(node, atStart ? c1 : c2, unused, length);
            handle = Along(node, angle, length);
        }
        CBezier* neighbour = atStart ? before : after;
        const CJovPoint mirrored = MirrorThrough(node, handle);
        if (atStart)
        {
            seg.SetControl1(handle);
            if (symmetric && neighbour)
                neighbour->SetControl2(mirrored);
        }
        else
        {
            seg.SetControl2(handle);
            if (symmetric && neighbour)
                neighbour->SetControl1(mirrored);
        }
        break;
    }
    // Dragging the segment itself changes how far it bulges: both handles keep their direction and
    // change length by the change in distance from the chord's line.
    case 7:
    {
        CJovPoint f0;
        CJovPoint f1;
        const float d0 = PerpendicularFootOnLine(previous.GetX(), previous.GetY(), s.GetX(), s.GetY(), e.GetX(),
                                                 e.GetY(), &f0.GetX(), &f0.GetY());
        float d1 =
            PerpendicularFootOnLine(t.GetX(), t.GetY(), s.GetX(), s.GetY(), e.GetX(), e.GetY(), &f1.GetX(), &f1.GetY());
        // Without a chord there is no distance to change: the handles would jump by the
        // sentinel.
        if (d0 >= kNoFoot || d1 >= kNoFoot)
            break;
        const float a0 = DirectionAngle(f0.GetX(), f0.GetY(), previous.GetX(), previous.GetY());
        const float a1 = DirectionAngle(f1.GetX(), f1.GetY(), t.GetX(), t.GetY());
        // The new position lies across the chord from the previous one.
        if (std::fabs(NormalizeAngle360(a1 + 180.0f) - a0) < 0.01f)
            d1 = -d1;
        // Distances on opposite sides carry opposite signs: from 3 on one side to 2 on the other
        // gives -2 - 3 = -5.
        const float delta = d1 - d0;
        float a1h = 0.0f;
        float r1 = 0.0f;
        float a2h = 0.0f;
        float r2 = 0.0f;
        AngleLength(s, c1, a1h, r1);
        AngleLength(e, c2, a2h, r2);
        // There is no clamp at zero: a handle of length 3 with a delta of -5 becomes -2 and flips
        // to the other side of its node.
        r1 += delta;
        r2 += delta;
        seg.SetControl1(Along(s, a1h, r1));
        seg.SetControl2(Along(e, a2h, r2));
        // The neighbour's handle is rebuilt opposite to the new one with the same length, so r2,
        // already changed, is used here.
        if (symmetric && after)
            after->SetControl1(Along(after->GetStart(), NormalizeAngle360(a2h + 180.0f), r2));
        if (symmetric && before)
            before->SetControl2(Along(before->GetEnd(), NormalizeAngle360(a1h + 180.0f), r1));
        break;
    }
    default:
        break;
    }
    return true;
}
