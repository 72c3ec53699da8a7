/*
 * Finds where a curve meets a segment, an arc or another curve, and cuts a curve into pieces at
 * given points. The intersections work on the chords of the polyline, so their points lie on that
 * approximation: each pair is first met as unbounded carriers, then kept only if the point lies
 * within both. The split works on the Bezier segments themselves and rebuilds the handles around
 * each cut.
 */
#include <Database/CBezierCurve.h>

#include <Database/CBddArc.h>
#include <Database/CBddSeg.h>
#include <Geometry/ChordGrid.h>
#include <Geometry/MathFunctions.h>
#include <Database/CBezierConfig.h>
#include <Database/OffsetIntersections.h>
#include <Services/TraceLog.h>

#include <new>
#include <string>

namespace
{
// Whether point lies on the chord the carrier holds (middle, direction, half length).
bool OnChord(const CBddSeg& chord, const CJovPoint& point, int endMode, float tolerance)
{
    return IsPointOnSegment(chord.GetX(), chord.GetY(), chord.GetAngle(), chord.GetRadius(), point.GetX(), point.GetY(),
                            endMode, tolerance) != 0;
}

void SetChord(CBddSeg& chord, const CJovPoint& a, const CJovPoint& b)
{
    chord.SetFromEnds(a.GetX(), a.GetY(), b.GetX(), b.GetY());
}

// The points found so far are dropped when memory runs out while they grow.
std::vector<CJovPoint> OutOfMemory(const char* where, std::vector<float>* angles)
{
    TraceLog(std::string("Dans CBezierCurve::") + where + " pas de memoire");
    // The angles are cleared with the points, so the two lists stay the same length even if only
    // one of them had grown.
    if (angles != nullptr)
        angles->clear();
    return {};
}
} // namespace

std::vector<CJovPoint> CBezierCurve::IntersectSegment(float x1, float y1, float x2, float y2) const
{
    const std::vector<CJovPoint> polyline = GetPolyline();
    std::vector<CJovPoint> found;
    if (polyline.empty())
        return found;
    CBddSeg given;
    given.SetFromEnds(x1, y1, x2, y2);
    CBddSeg chord;
    try
    {
        // A polyline of n points has n - 1 chords. A point accepted on two neighbouring chords is
        // returned once for each.
        for (size_t i = 0; i + 1 < polyline.size(); ++i)
        {
            SetChord(chord, polyline[i], polyline[i + 1]);
            CJovPoint p;
            // With both offsets 0 this meets the full lines, so a point can lie far beyond either
            // segment; a result of 0 means there is none. The OnChord tests below do the bounding.
            if (IntersectOffsetLines(&chord, &given, 0.0f, 0.0f, &p.GetX(), &p.GetY()) == 0)
                continue;
            if (OnChord(chord, p, 0, 0.0001f) && OnChord(given, p, 0, 0.0001f))
                found.push_back(p);
        }
    }
    catch (const std::bad_alloc&)
    {
        return OutOfMemory("IntersectSegment", nullptr);
    }
    return found;
}

// On return angles[i] belongs to the i-th point, and the points come in the order of the chords.
// The list is cleared before anything else, so an empty curve leaves no old angles behind.
std::vector<CJovPoint> CBezierCurve::IntersectArc(float cx, float cy, float radius, float start, float sweep,
                                                  std::vector<float>& angles) const
{
    angles.clear();
    const std::vector<CJovPoint> polyline = GetPolyline();
    std::vector<CJovPoint> found;
    if (polyline.empty())
        return found;
    CBddArc arc;
    arc.SetX(cx);
    arc.SetY(cy);
    arc.SetRadius(radius);
    arc.SetAngle(start);
    arc.SetSweepAngle(sweep);
    CBddSeg chord;
    // The first candidate of each chord is the one nearer to the previous chord's first; before
    // any, the chain's start decides.
    CJovPoint first = polyline.front();
    try
    {
        for (size_t i = 0; i + 1 < polyline.size(); ++i)
        {
            SetChord(chord, polyline[i], polyline[i + 1]);
            // The candidate goes in as a hint and comes out as a result. The hint advances only
            // when a chord's line meets the circle, so chords without a meeting leave it alone.
            CJovPoint candidate = first;
            CJovPoint second;
            if (IntersectOffsetLineArc(&chord, &arc, 0.0f, 0.0f, &candidate.GetX(), &candidate.GetY(), &second.GetX(),
                                       &second.GetY()) == 0)
                continue;
            first = candidate;
            // The second candidate excludes the arc's ends, so a tangent there counts once.
            const CJovPoint candidates[2] = {candidate, second};
            // The loop index serves both as the candidate's number and as the end mode for the arc
            // test.
            for (int endMode = 0; endMode < 2; ++endMode)
            {
                const CJovPoint& p = candidates[endMode];
                float angle = 0.0f;
                if (OnChord(chord, p, 0, 0.001f) &&
                    IsPointOnArc(cx, cy, start, radius, sweep, p.GetX(), p.GetY(), endMode, 0.001f, &angle) != 0)
                {
                    found.push_back(p);
                    angles.push_back(angle);
                }
            }
        }
    }
    catch (const std::bad_alloc&)
    {
        return OutOfMemory("IntersectArc", &angles);
    }
    return found;
}

std::vector<CJovPoint> CBezierCurve::IntersectCurve(const CBezierCurve& other) const
{
    const std::vector<CJovPoint> mine = GetPolyline();
    const std::vector<CJovPoint> theirs = other.GetPolyline();
    std::vector<CJovPoint> found;
    if (mine.empty() || theirs.empty())
        return found;
    CBddSeg chord;
    CBddSeg otherChord;
    try
    {
        // Only chords whose boxes meet can share a point both accept; the candidates come in
        // the other chain's order, so the points come as from a walk over every pair.
        ChordGrid grid(theirs);
        std::vector<int32_t> candidates;
        for (size_t i = 0; i + 1 < mine.size(); ++i)
        {
            SetChord(chord, mine[i], mine[i + 1]);
            grid.Candidates(ChordGrid::ChordBox(mine[i], mine[i + 1]), candidates);
            for (const int32_t candidate : candidates)
            {
                // A candidate is the index of a chord's first point, so chord j runs from
                // theirs[j] to theirs[j + 1].
                const auto j = static_cast<size_t>(candidate);
                SetChord(otherChord, theirs[j], theirs[j + 1]);
                CJovPoint p;
                if (IntersectOffsetLines(&chord, &otherChord, 0.0f, 0.0f, &p.GetX(), &p.GetY()) == 0)
                    continue;
                if (OnChord(chord, p, 1, 0.001f) && OnChord(otherChord, p, 1, 0.001f))
                    found.push_back(p);
            }
        }
    }
    catch (const std::bad_alloc&)
    {
        return OutOfMemory("IntersectCurve", nullptr);
    }
    return found;
}

namespace
{
// The handle from node towards handle, scaled by (1 + ratio) / 2 about the handle's middle.
CJovPoint ScaledHandle(const CJovPoint& node, const CJovPoint& handle, float ratio)
{
    float angle = 0.0f;
    float length = 0.0f;
    GetSegmentAngleLength(node.GetX(), node.GetY(), handle.GetX(), handle.GetY(), &angle, &length);
    CJovPoint nearEnd;
    CJovPoint farEnd;
    // The handle's middle stays in place and only its half length is scaled. For a handle of 4 and
    // a ratio of 0.5, the middle is at 2, the new half is 1 and the far end lands at 3. A ratio of
    // 1 keeps the handle.
    SegmentEndsFromMiddle((node.GetX() + handle.GetX()) / 2.0f, (node.GetY() + handle.GetY()) / 2.0f, angle,
                          ratio * 0.5f * length, &nearEnd.GetX(), &nearEnd.GetY(), &farEnd.GetX(), &farEnd.GetY());
    return farEnd;
}

CJovPoint Along(const CJovPoint& origin, float angle, float length)
{
    return {origin.GetX() + length * CosDegF(angle), origin.GetY() + length * SinDegF(angle)};
}

float DistanceBetween(const CJovPoint& a, const CJovPoint& b)
{
    return Distance2D(a.GetX(), a.GetY(), b.GetX(), b.GetY());
}

// The outer handle of a cut part: shortened with the part's share of the chord, or kept as it is
// when the segment starts where it ends (no chord to share out).
CJovPoint CutHandle(const CJovPoint& node, const CJovPoint& handle, float part, float whole)
{
    if (whole == 0.0f)
        return handle;
    // The cut lies on the curve and not on its chord, so the part can be longer than the whole;
    // the ratio then exceeds 1 and the handle grows.
    return ScaledHandle(node, handle, part / whole);
}

constexpr float kSplitTolerance = 0.001f;
} // namespace

// Each accepted cut closes one piece and the rest forms the last, so two cuts give three pieces.
// Cuts are expected in order along the curve: one that lies on no segment, or on a segment before
// the current one, is skipped. Returns false if no cut was accepted.
bool CBezierCurve::SplitAtPoints(const std::vector<CJovPoint>& points, std::vector<CBezierCurve>& pieces) const
{
    pieces.clear();
    if (points.empty() || m_segments.empty())
        return false;
    // Between cuts, remainder is the part of segment r not yet given to a piece; at first that is
    // all of segment 0.
    CBezier remainder = m_segments[0];
    size_t r = 0;
    for (const CJovPoint& cut : points)
    {
        size_t k = 0;
        // The first match wins, so a cut on a shared node belongs to the segment that ends there.
        while (k < m_segments.size() && !CBezierCurve(m_segments[k]).IsPointOn(cut, kSplitTolerance))
            ++k;
        if (k == m_segments.size() || k < r)
            continue;
        float direction = 0.0f;
        // A failure here can leave earlier pieces in the vector, so the return value tells whether
        // the split is complete.
        if (!GetDirectionAtPoint(cut, direction))
            return false;

        CBezierCurve piece;
        CBezier q = remainder;
        // The cut is on a later segment: the piece takes what is left of segment r, then the
        // untouched ones between, and q becomes the whole of segment k. With cuts on segments 0
        // and 2, the second piece holds the rest of 0, all of 1 and the first part of 2.
        if (k > r)
        {
            piece.Append(remainder);
            for (size_t s = r + 1; s < k; ++s)
                piece.Append(m_segments[s]);
            r = k;
            q = m_segments[k];
        }
        const float factor = static_cast<float>(GetBezierConfig().Courbure) / 100.0f;

        const CJovPoint a = q.GetStart();
        const CJovPoint e = q.GetEnd();
        const CJovPoint control1 = CutHandle(a, q.GetControl1(), DistanceBetween(a, cut), DistanceBetween(a, e));
        // This handle points back from the cut and after1 points forward along the same direction,
        // so the two pieces keep a common tangent where they part.
        const CJovPoint control2 = Along(cut, NormalizeAngle360(direction + 180.0f), factor * DistanceBetween(a, cut));
        piece.Append(CBezier(a, cut, control1, control2));
        pieces.push_back(piece);

        // The part after the cut comes from the uncut segment, whatever was cut from it before.
        const CBezier& whole = m_segments[k];
        const CJovPoint start = whole.GetStart();
        const CJovPoint end = whole.GetEnd();
        const CJovPoint after2 =
            CutHandle(end, whole.GetControl2(), DistanceBetween(cut, end), DistanceBetween(start, end));
        const CJovPoint after1 = Along(cut, direction, factor * DistanceBetween(cut, end));
        remainder = CBezier(cut, end, after1, after2);
    }
    if (pieces.empty())
        return false;
    // The last piece runs from the final cut to the end of the chain.
    CBezierCurve last(remainder);
    for (size_t s = r + 1; s < m_segments.size(); ++s)
        last.Append(m_segments[s]);
    pieces.push_back(last);
    return true;
}
