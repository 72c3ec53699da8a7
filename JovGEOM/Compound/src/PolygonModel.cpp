/*
 * Turns drawing entities into lists of straight edges and works on those lists: box measuring,
 * scanning with parallel lines and picking. AppendEntityEdges breaks segments, arcs, ellipses and
 * Bezier curves into chords held by an L_Poly. TurnEdgesIntoFrame then expresses the edges in axes
 * along (u) and across (v) a given direction, and ScanFrameEdges sweeps lines of constant v over
 * them, pairing the crossings into chords for a callback. HitTestEntityList uses the same edges to
 * find the nearest hit on a set of entities.
 */
#include <Compound/PolygonModel.h>

#include <Database/CBdd.h>
#include <Database/CBddArc.h>
#include <Database/CBddBezier.h>
#include <Database/CBddEllipse.h>
#include <Database/CListAsso.h>
#include <Des99Format/Des99Format.h>
#include <Database/CBezierCurve.h>
#include <Geometry/MathFunctions.h>
#include <Database/PickTests.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace
{
// A scan line this close to an edge's end passes through a vertex and is moved.
constexpr double kVertexTolerance = 0.001;
// How far a line is moved back from a vertex, in steps, and how often: a line that still meets a
// vertex after that counts its crossings half-open, which the even-odd rule also pairs soundly.
constexpr double kVertexNudge = 0.1;
// With the nudge above, a line moves back by at most 0.8 of a step, so it never reaches the place
// of the line before it.
constexpr int32_t kMaxNudges = 8;
// Chords of a whole turn for arcs and ellipses, and the least an arc gets.
constexpr int32_t kChordsPerTurn = 80;
constexpr int32_t kArcMinChords = 3;

void AppendEdge(L_Poly& poly, uint8_t kind, float x1, float y1, float x2, float y2)
{
    PolyEdge e;
    e.kind = kind;
    e.x1 = x1;
    e.y1 = y1;
    e.x2 = x2;
    e.y2 = y2;
    poly.AddVertex(e);
}

void AppendArcChords(const CBddArc& arc, L_Poly& poly)
{
    const float sweep = arc.GetSweepAngle();
    // Counted on |sweep|: a clockwise arc needs as many chords as the same arc run the other way.
    // Clamped before the cast: a sweep of a damaged file (not a number, or huge) has no int value.
    const float wanted = static_cast<float>(kChordsPerTurn) * std::fabs(sweep) / 360.0f;
    // The negated test also catches a sweep that is not a number, which gets 3 chords. A sweep of
    // 90 gives 80 * 90 / 360 = 20 chords, 10 degrees give 2.2 and so 3, and anything from 360 up
    // gives 80.
    const int32_t n = !(wanted > static_cast<float>(kArcMinChords))  ? kArcMinChords
                      : wanted >= static_cast<float>(kChordsPerTurn) ? kChordsPerTurn
                                                                     : static_cast<int32_t>(wanted);
    const float cx = arc.GetX();
    const float cy = arc.GetY();
    const float r = arc.GetRadius();
    const float start = arc.GetAngle();
    float px = cx + r * CosDegF(start);
    float py = cy + r * SinDegF(start);
    for (int32_t k = 1; k <= n; ++k)
    {
        // The last chord ends at start + sweep itself, so no rounding of k * sweep / n can leave a
        // gap to the next edge of the outline.
        const float a = k == n ? start + sweep : start + static_cast<float>(k) * sweep / static_cast<float>(n);
        const float x = cx + r * CosDegF(a);
        const float y = cy + r * SinDegF(a);
        AppendEdge(poly, 0, px, py, x, y);
        px = x;
        py = y;
    }
}

void AppendEllipseChords(const CBddEllipse& ellipse, L_Poly& poly)
{
    // A short arc under 4.5 degrees still closes its outline with one chord.
    int32_t n = ellipse.GetChordCount();
    if (n < 1 && ellipse.GetSweepAngle() != 0.0f)
        n = 1;
    float px = 0.0f;
    float py = 0.0f;
    // Point 0 only sets the start; n chords need n + 1 points. A sweep of zero leaves n at 0 and
    // adds nothing.
    for (int32_t j = 0; j <= n && n > 0; ++j)
    {
        float x = 0.0f;
        float y = 0.0f;
        ellipse.GetChordPoint(j, n, x, y);
        if (j > 0)
            AppendEdge(poly, 0, px, py, x, y);
        px = x;
        py = y;
    }
}

void AppendBezierEdges(const CBddBezier& bezier, L_Poly& poly)
{
    const std::vector<CJovPoint> points = bezier.GetCurve().GetPolyline();
    // Fewer than two points add no edge, and counting from 1 avoids size() - 1 wrapping round on
    // an empty list.
    for (size_t i = 1; i < points.size(); ++i)
        AppendEdge(poly, 1, points[i - 1].GetX(), points[i - 1].GetY(), points[i].GetX(), points[i].GetY());
}
} // namespace

// Empties the list but keeps its slots, reset to default edges, for filling again; Clear gives the
// memory back instead.
void L_Poly::Reallocate()
{
    m_count = 0;
    std::fill(m_slots.begin(), m_slots.end(), PolyEdge{});
}

void L_Poly::Grow()
{
    if (m_count <= GetCapacity())
        return;
    // The list at least doubles each time, so adding many edges stays cheap. Starting empty with a
    // grow step of 1, it goes through 1, 2, 4 and 8 slots.
    const size_t step = std::max<size_t>(static_cast<size_t>(m_growStep), m_slots.size());
    m_slots.resize(m_slots.size() + step);
}

void L_Poly::AddVertex(const PolyEdge& edge)
{
    // The count goes up before Grow, which compares it with the capacity; the new edge then takes
    // the last counted slot.
    ++m_count;
    Grow();
    m_slots[static_cast<size_t>(m_count - 1)] = edge;
}

void L_Poly::Clear()
{
    m_count = 0;
    m_growStep = 1;
    std::vector<PolyEdge>().swap(m_slots);
}

// The box starts inside out, so the first edge measured sets all four sides.
EdgeBox MakeEdgeBox(float angle) { return {FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX, SinDegF(angle), CosDegF(angle)}; }

// X is the position across the direction of the angle, Y the position along it. The caller's edge
// is overwritten with the turned one, its ends ordered by X, and a copy goes into the list. At
// angle 0, the point (3, 2) becomes X = -2, Y = 3.
int32_t RotateSegmentBox(PolyEdge& edge, EdgeBox& box, L_Poly& poly)
{
    const float X1 = edge.x1 * box.sinA - edge.y1 * box.cosA;
    const float Y1 = edge.x1 * box.cosA + edge.y1 * box.sinA;
    const float X2 = edge.x2 * box.sinA - edge.y2 * box.cosA;
    const float Y2 = edge.x2 * box.cosA + edge.y2 * box.sinA;
    box.xmin = std::min({box.xmin, X1, X2});
    box.ymin = std::min({box.ymin, Y1, Y2});
    box.xmax = std::max({box.xmax, X1, X2});
    box.ymax = std::max({box.ymax, Y1, Y2});
    if (X1 < X2)
    {
        edge.x1 = X1;
        edge.y1 = Y1;
        edge.x2 = X2;
        edge.y2 = Y2;
    }
    else
    {
        edge.x1 = X2;
        edge.y1 = Y2;
        edge.x2 = X1;
        edge.y2 = Y1;
    }
    poly.AddVertex(edge);
    return 1;
}

void AppendEntityEdges(const CBdd& entity, L_Poly& poly)
{
    switch (entity.GetType())
    {
    case des99::kTypeSegment:
    {
        const float x = entity.GetX();
        const float y = entity.GetY();
        const float r = entity.GetRadius();
        const float c = CosDegF(entity.GetAngle());
        const float s = SinDegF(entity.GetAngle());
        // A segment is stored as its middle, angle and half length: middle (5, 0), angle 0 and r =
        // 2 give the ends (3, 0) and (7, 0).
        AppendEdge(poly, 1, x - r * c, y - r * s, x + r * c, y + r * s);
        break;
    }
    case des99::kTypeArc:
        if (const auto* arc = dynamic_cast<const CBddArc*>(&entity))
            AppendArcChords(*arc, poly);
        break;
    case des99::kTypeBezier:
        if (const auto* bezier = dynamic_cast<const CBddBezier*>(&entity))
            AppendBezierEdges(*bezier, poly);
        break;
    case des99::kTypeEllipse:
        if (const auto* ellipse = dynamic_cast<const CBddEllipse*>(&entity))
            AppendEllipseChords(*ellipse, poly);
        break;
    default:
        break;
    }
}

FrameEdges TurnEdgesIntoFrame(const L_Poly& poly, double s, double c)
{
    // The direction may have any length: (3, 4) becomes (0.6, 0.8), so v and u stay true
    // distances. A zero direction is left alone to avoid dividing by zero.
    const double norm = std::hypot(s, c);
    if (norm > 0.0)
    {
        s /= norm;
        c /= norm;
    }
    FrameEdges frame{s, c, {}, DBL_MAX, DBL_MAX, -DBL_MAX, -DBL_MAX};
    frame.edges.reserve(static_cast<size_t>(poly.GetCount()));
    for (int32_t i = 0; i < poly.GetCount(); ++i)
    {
        const PolyEdge& e = poly[i];
        const double va = e.x1 * s - e.y1 * c;
        const double ua = e.x1 * c + e.y1 * s;
        const double vb = e.x2 * s - e.y2 * c;
        const double ub = e.x2 * c + e.y2 * s;
        // The ends are ordered so that v1 <= v2, which CollectCrossings relies on for its range
        // tests.
        frame.edges.push_back(va <= vb ? FrameEdge{va, ua, vb, ub} : FrameEdge{vb, ub, va, ua});
        frame.vmin = std::min({frame.vmin, va, vb});
        frame.vmax = std::max({frame.vmax, va, vb});
        frame.umin = std::min({frame.umin, ua, ub});
        frame.umax = std::max({frame.umax, ua, ub});
    }
    return frame;
}

namespace
{
// The crossings of the line at v, sorted; false when the line passes through a vertex (only
// checked when strict).
bool CollectCrossings(const std::vector<FrameEdge>& edges, double v, bool strict, std::vector<double>& crossings)
{
    crossings.clear();
    for (const FrameEdge& e : edges)
    {
        if (strict)
        {
            if (v < e.v1 || v > e.v2)
                continue;
            // An edge parallel to the scan line has both ends at the same v. It is caught here, so
            // the division below never sees v2 == v1.
            if (std::fabs(v - e.v1) < kVertexTolerance || std::fabs(e.v2 - v) < kVertexTolerance)
                return false;
        }
        else if (v < e.v1 || v >= e.v2)
            continue;
        crossings.push_back((e.u2 - e.u1) * (v - e.v1) / (e.v2 - e.v1) + e.u1);
    }
    // Equal crossings keep their order of arrival, as an insertion before the first greater does.
    std::stable_sort(crossings.begin(), crossings.end());
    return true;
}
} // namespace

int32_t ScanFrameEdges(const FrameEdges& frame, double step, bool skipThirds, int32_t maxLines, const ScanChord& chord,
                       const std::function<void(int32_t line, double v)>& lineDone)
{
    // Written as negations so that a step or range that is not a number is turned away too.
    if (!(step > 0.0) || frame.edges.empty() || !(frame.vmax >= frame.vmin))
        return 0;
    const double range = frame.vmax - frame.vmin;
    // A frame from damaged values (not finite) sweeps nothing.
    const double lines = std::floor(range / step);
    if (!std::isfinite(lines))
        return 0;
    const int32_t n = lines >= static_cast<double>(maxLines) ? maxLines : static_cast<int32_t>(lines);
    if (n < 1)
        return 0;
    // The step is widened to fit a whole number of lines: a range of 10 with step 3 gives 3 lines,
    // 3.33 apart.
    step = range / n;
    std::vector<double> crossings;
    for (int32_t i = 1; i <= n + 1; ++i)
    {
        // Every third line is left out, except that the lines from n on are kept.
        if (skipThirds && i < n && i % 3 == 0)
            continue;
        double v = frame.vmin + i * step;
        int32_t nudges = 0;
        // Line n falls on vmax, so on the outermost vertex, and is moved back: with range 10 and 3
        // lines, from 10 to 9.67. Once the nudges are used up the check is no longer strict and
        // always succeeds, which ends the loop.
        while (!CollectCrossings(frame.edges, v, nudges < kMaxNudges, crossings))
        {
            v -= kVertexNudge * step;
            ++nudges;
        }
        // An odd last crossing is dropped.
        for (size_t k = 0; k + 1 < crossings.size(); k += 2)
            chord(i, v, crossings[k], crossings[k + 1]);
        if (lineDone)
            lineDone(i, v);
    }
    return n;
}

int32_t HitTestEntityList(CEG* /*engine*/, CSelect* selection, const CListAsso& list, int32_t* distance)
{
    if (!selection)
        return 0;
    CListAsso members;
    members = list;
    L_Poly edges;
    for (int32_t i = 1; i <= members.GetCount(); ++i)
    {
        const CBdd* target = members.GetTargetAt(i);
        if (target && !target->IsErased() && target->GetType() != des99::kTypeProfile)
            AppendEntityEdges(*target, edges);
    }
    bool hit = false;
    int32_t best = 0;
    for (int32_t i = 0; i < edges.GetCount(); ++i)
    {
        const PolyEdge& e = edges[i];
        int32_t d = 0;
        // The smallest distance wins; at equal distances the earlier edge stays. The caller's
        // distance is written only on a hit.
        if (HitTestSegment(selection, e.x1, e.y1, e.x2, e.y2, &d) && (!hit || d < best))
        {
            hit = true;
            best = d;
        }
    }
    if (hit && distance)
        *distance = best;
    return hit ? 1 : 0;
}
