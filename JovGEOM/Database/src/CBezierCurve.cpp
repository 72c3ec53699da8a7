/*
 * Holds a chain of cubic Bezier segments and edits, transforms, draws and hit-tests it as one
 * curve. Whatever needs points along the curve, such as bridged drawing, the point test and chord
 * output, goes through GetPolyline, which flattens the segments to the depth set in the Bezier
 * configuration. Neighbouring segments store their common point twice, and nothing here checks
 * that the two copies agree, so edits must keep them equal. OutputBezierCurve picks the form of
 * output from the global OutputDeviceCode.
 */
#include <Database/CBezierCurve.h>

#include <Framework/CDC.h>
#include <Geometry/MathFunctions.h>
#include <Output/CEG.h>
#include <Output/DrawPrimitives.h>
#include <Output/KernelState.h>
#include <Output/OutputDeviceCode.h>
#include <Services/TraceLog.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <new>
#include <stdexcept>
#include <string>

namespace
{
bool Inside(int32_t index, std::size_t count) { return index >= 0 && static_cast<std::size_t>(index) < count; }

// Tolerance of the direction test: what the edit and production tools take as "on the curve".
constexpr float DirectionTolerance = 0.001f;
} // namespace

CBezierCurve::CBezierCurve(const CBezierCurve& other) : CObject(other) { AppendCurve(other); }

CBezierCurve::CBezierCurve(const CBezier& segment) { m_segments.push_back(segment); }

CBezierCurve::~CBezierCurve() { RemoveAll(); }

// Assigning a curve to itself must stop here, because RemoveAll would empty the source before it
// is copied.
CBezierCurve& CBezierCurve::operator=(const CBezierCurve& source)
{
    if (&source == this)
        return *this;
    RemoveAll();
    AppendCurve(source);
    return *this;
}

bool CBezierCurve::operator==(const CBezierCurve& other) const
{
    if (m_segments.size() != other.m_segments.size())
        return false;
    for (std::size_t i = 0; i < m_segments.size(); ++i)
        if (m_segments[i] != other.m_segments[i])
            return false;
    return true;
}

bool CBezierCurve::operator!=(const CBezierCurve& other) const { return !(*this == other); }

// The number of added segments is fixed before the loop, so appending a chain to itself ends after
// doubling it: 3 segments become 6. Returns the new total.
int32_t CBezierCurve::AppendCurve(const CBezierCurve& other)
{
    // Indexes, not iterators: other may be this chain, whose storage the growth moves.
    const std::size_t added = other.m_segments.size();
    m_segments.reserve(m_segments.size() + added);
    for (std::size_t i = 0; i < added; ++i)
        m_segments.push_back(other.m_segments[i]);
    return GetCount();
}

// The start of the new segment is not compared with the end of the last one. GetPolyline and
// GetNodes take just the end points after the first start, so in their results a jump between two
// segments becomes a straight link.
void CBezierCurve::Append(const CBezier& segment) { m_segments.push_back(segment); }

void CBezierCurve::AddSegment(const CJovPoint& start, const CJovPoint& end, const CJovPoint& control1,
                              const CJovPoint& control2)
{
    m_segments.emplace_back(start, end, control1, control2);
}

void CBezierCurve::AddSegment(float startX, float startY, float endX, float endY, float control1X, float control1Y,
                              float control2X, float control2Y)
{
    m_segments.emplace_back(startX, startY, endX, endY, control1X, control1Y, control2X, control2Y);
}

// Throws on a bad index, where SetAt returns false. The reference points into the vector, so
// adding or removing segments can invalidate it.
CBezier& CBezierCurve::GetAt(int32_t index)
{
    if (!Inside(index, m_segments.size()))
        throw std::out_of_range("Invalid index required in CBezierCurve::GetAt");
    return m_segments[static_cast<std::size_t>(index)];
}

// Borrows the range check of the other overload; the cast is harmless because that overload
// modifies nothing itself.
const CBezier& CBezierCurve::GetAt(int32_t index) const { return const_cast<CBezierCurve*>(this)->GetAt(index); }

bool CBezierCurve::SetAt(int32_t index, const CBezier& segment)
{
    if (!Inside(index, m_segments.size()))
        return false;
    m_segments[static_cast<std::size_t>(index)] = segment;
    return true;
}

bool CBezierCurve::SetSegmentPoints(int32_t index, const CJovPoint& start, const CJovPoint& end,
                                    const CJovPoint& control1, const CJovPoint& control2)
{
    return SetAt(index, CBezier(start, end, control1, control2));
}

int32_t CBezierCurve::SetSegmentCoords(int32_t index, float startX, float startY, float endX, float endY,
                                       float control1X, float control1Y, float control2X, float control2Y)
{
    return SetAt(index, CBezier(startX, startY, endX, endY, control1X, control1Y, control2X, control2Y)) ? 1 : 0;
}

// Returns 0 whether or not there was a segment to remove, so the result does not tell an empty
// chain apart.
int32_t CBezierCurve::RemoveFirst()
{
    if (!m_segments.empty())
        m_segments.erase(m_segments.begin());
    return 0;
}

int32_t CBezierCurve::RemoveLast()
{
    if (!m_segments.empty())
        m_segments.pop_back();
    return 0;
}

// Gives the flattened chain with each joint stored once. The result is empty for an empty chain
// and also when memory runs out, so callers must cope with zero points.
std::vector<CJovPoint> CBezierCurve::GetPolyline() const
{
    std::vector<CJovPoint> polyline;
    if (m_segments.empty())
        return polyline;
    const int64_t chords = CBezier::ChordsPerSegment();
    // One start point plus the chord ends: 3 segments of 32 chords give 97 points. The product is
    // taken in 64 bits so that the limit test below sees the true number.
    const int64_t n = chords * static_cast<int64_t>(m_segments.size()) + 1;
    try
    {
        // Flatten counts in int32_t. A larger number is thrown as a memory failure so that it
        // takes the same trace and empty result.
        if (n > std::numeric_limits<int32_t>::max())
            throw std::bad_alloc();
        polyline.resize(static_cast<std::size_t>(n));
    }
    catch (const std::bad_alloc&)
    {
        TraceLog("Dans CBezierCurve::GetPolyline pas de memoire pour " + std::to_string(n) + " points");
        return {};
    }
    // Flatten stores points only while count is positive, and it adds chord ends, not the start.
    // The first point is therefore set by hand and count begins at 1.
    polyline[0] = m_segments.front().GetStart();
    int32_t count = 1;
    for (const CBezier& segment : m_segments)
        segment.Flatten(count, polyline.data());
    return polyline;
}

std::vector<CJovPoint> CBezierCurve::GetNodes() const
{
    std::vector<CJovPoint> nodes;
    if (m_segments.empty())
        return nodes;
    nodes.reserve(m_segments.size() + 1);
    nodes.push_back(m_segments.front().GetStart());
    for (const CBezier& segment : m_segments)
        nodes.push_back(segment.GetEnd());
    return nodes;
}

// The controls of segment i land at 2i and 2i + 1, the one next to its start first.
std::vector<CJovPoint> CBezierCurve::GetControlPoints() const
{
    std::vector<CJovPoint> controls;
    controls.reserve(2 * m_segments.size());
    for (const CBezier& segment : m_segments)
    {
        controls.push_back(segment.GetControl1());
        controls.push_back(segment.GetControl2());
    }
    return controls;
}

void CBezierCurve::Draw(CDC* dc, const CEG* engine) const
{
    if (dc == nullptr || engine == nullptr)
        return;
    for (const CBezier& segment : m_segments)
        segment.Draw(dc, engine);
}

// Draws the curve with gaps. bridges[0] is the number of gaps; then each gap has its start as a
// fraction of the whole length and its own length in world units. With {1, 0.5, 4} on a curve 100
// long, 0 to 50 and 54 to 100 are drawn. Gaps must come in order along the curve, since the walk
// goes forward only. A null bridges draws the curve whole.
void CBezierCurve::DrawWithBridges(CDC* dc, const CEG* engine, const float* bridges, bool drawGaps,
                                   bool markGapEnds) const
{
    if (dc == nullptr || engine == nullptr || m_segments.empty())
        return;
    try
    {
        const std::vector<CJovPoint> p = GetPolyline();
        const int32_t n = static_cast<int32_t>(p.size());
        if (n < 1)
            return;
        const auto device = [engine](const CJovPoint& q) {
            return DevicePoint{engine->WorldToDeviceX(q.GetX()), engine->WorldToDeviceY(q.GetY())};
        };
        if (bridges == nullptr)
        {
            if (OutputDeviceCode == 7)
            {
                // The metafile's units are world units: the primitive converts.
                for (int32_t i = 1; i < n; ++i)
                    DrawSegmentBridged(dc, engine, p[i - 1].GetX(), p[i - 1].GetY(), p[i].GetX(), p[i].GetY(), 0, 0.0f);
                return;
            }
            std::vector<DevicePoint> points(p.size());
            for (std::size_t i = 0; i < p.size(); ++i)
                points[i] = device(p[i]);
            dc->Polyline(points.data(), n);
            return;
        }
        const int32_t gaps = std::max(0, static_cast<int32_t>(bridges[0]));
        const auto chord = [&p](int32_t i) {
            return Distance2D(p[i - 1].GetX(), p[i - 1].GetY(), p[i].GetX(), p[i].GetY());
        };
        // Point on the chord between two polyline points, measured forward from the first for sign
        // +1 and back from the second for -1. On a chord of 10, distance 6 with sign -1 gives the
        // point 4 from its first end.
        const auto along = [&p](int32_t from, int32_t to, float distance, float sign) {
            float angle = 0.0f;
            float length = 0.0f;
            GetSegmentAngleLength(p[from].GetX(), p[from].GetY(), p[to].GetX(), p[to].GetY(), &angle, &length);
            const CJovPoint& origin = sign > 0.0f ? p[from] : p[to];
            return CJovPoint(origin.GetX() + sign * distance * CosDegF(angle),
                             origin.GetY() + sign * distance * SinDegF(angle));
        };
        std::vector<DevicePoint> piece;
        piece.reserve(p.size() + 2 * static_cast<std::size_t>(gaps));
        std::vector<CJovPoint> gapEnds;
        gapEnds.reserve(2 * static_cast<std::size_t>(gaps));
        // The walk below adds the same chords in the same order, so s reaches this sum at the last
        // point and the final piece includes it.
        float total = 0.0f;
        for (int32_t i = 1; i < n; ++i)
            total += chord(i);
        // r is the next point to visit and s the length along the curve up to it.
        int32_t r = 0;
        float s = 0.0f;
        for (int32_t k = 0; r < n && s <= total; ++k)
        {
            // Once the gaps are used up the target is the full length, so the last pass draws the
            // rest of the curve.
            float target = k < gaps ? total * bridges[2 * k + 1] : total;
            while (r < n && s <= target)
            {
                piece.push_back(device(p[r]));
                if (++r < n)
                    s += chord(r);
            }
            if (r < n)
            {
                // The gap starts inside the chord from r - 1 to r.
                CJovPoint start = p[r];
                // A gap starting within 0.1 of p[r] begins at p[r] itself. Otherwise s - chord(r)
                // is the length at p[r - 1], and the remainder up to target is measured from
                // there.
                if (s - target > 0.1f)
                {
                    start = along(r - 1, r, target - (s - chord(r)), 1.0f);
                    // A start closer than 0.1 to p[r - 1] snaps to it and adds no device point,
                    // which avoids a tiny stub.
                    if (Distance2D(start.GetX(), start.GetY(), p[r - 1].GetX(), p[r - 1].GetY()) < 0.1f)
                        start = p[r - 1];
                    else
                        piece.push_back(device(start));
                }
                else
                    piece.push_back(device(start));
                gapEnds.push_back(start);
            }
            dc->Polyline(piece.data(), static_cast<int32_t>(piece.size()));
            piece.clear();
            if (r < n)
            {
                // The target moves from the start of the gap to its end; the points passed on the
                // way go into no piece.
                target += k < gaps ? bridges[2 * k + 2] : 0.0f;
                while (r < n && s <= target)
                    if (++r < n)
                        s += chord(r);
                // A gap that runs past the end of the curve closes at the last point. Otherwise
                // its end becomes the first point of the next piece, which was cleared just
                // before.
                CJovPoint end = p[n - 1];
                if (r < n)
                {
                    end = s - target > 0.1f ? along(r - 1, r, s - target, -1.0f) : p[r];
                    piece.push_back(device(end));
                }
                gapEnds.push_back(end);
            }
        }
        // Selected after the pieces are drawn, so that this pen serves the gaps and their marks
        // alone.
        SelectPen(dc, 16);
        // Starts and ends were added in pairs, hence the step of two.
        for (std::size_t g = 0; g + 1 < gapEnds.size(); g += 2)
        {
            const CJovPoint& a = gapEnds[g];
            const CJovPoint& b = gapEnds[g + 1];
            if (drawGaps)
                DrawSegmentBridged(dc, engine, a.GetX(), a.GetY(), b.GetX(), b.GetY(), 0, 0.0f);
            if (markGapEnds)
            {
                DrawCircleScreen(dc, engine, a.GetX(), a.GetY(), 1, 1);
                DrawCircleScreen(dc, engine, b.GetX(), b.GetY(), 1, 1);
            }
        }
    }
    catch (const std::bad_alloc&)
    {
        TraceLog("Dans CBezierCurve::DrawWithBridges pas de memoire");
    }
}

void CBezierCurve::DrawControls(CDC* dc, const CEG* engine) const
{
    if (dc == nullptr || engine == nullptr || m_segments.empty())
        return;
    const auto circle = [&](const CJovPoint& q) { DrawCircleScreen(dc, engine, q.GetX(), q.GetY(), 2, 0); };
    const auto handle = [&](const CJovPoint& a, const CJovPoint& b) {
        DrawLineScreen(dc, engine, a.GetX(), a.GetY(), b.GetX(), b.GetY());
    };
    circle(m_segments.front().GetStart());
    if (GetKernelState().alwaysShowControls)
    {
        circle(m_segments.back().GetEnd());
        return;
    }
    // Each handle joins a control point to its own end of the segment, control 1 to the start and
    // control 2 to the end. Starts after the first need no circle, as they coincide with the
    // previous end in a joined chain.
    for (const CBezier& segment : m_segments)
    {
        handle(segment.GetStart(), segment.GetControl1());
        circle(segment.GetControl1());
        handle(segment.GetEnd(), segment.GetControl2());
        circle(segment.GetControl2());
        circle(segment.GetEnd());
    }
}

// Both copies of a joint go through the same arithmetic, so equal points stay equal and the chain
// stays joined. The other transformations rely on this too. A null displacement changes nothing
// and returns false.
bool CBezierCurve::Translate(const CJovPoint* displacement)
{
    if (displacement == nullptr)
        return false;
    for (CBezier& segment : m_segments)
        segment.Translate(displacement);
    return true;
}

bool CBezierCurve::Rotate(const CJovPoint* centre, float angle)
{
    if (centre == nullptr)
        return false;
    for (CBezier& segment : m_segments)
        segment.Rotate(centre, angle);
    return true;
}

bool CBezierCurve::ScaleAbout(const CJovPoint& centre, float factor)
{
    for (CBezier& segment : m_segments)
        segment.ScaleAbout(centre, factor);
    return true;
}

bool CBezierCurve::Mirror(const CJovPoint& point, float angle)
{
    for (CBezier& segment : m_segments)
        segment.Mirror(point, angle);
    return true;
}

// Scales about the origin with a factor per axis, unlike ScaleAbout, which takes a centre and one
// factor.
bool CBezierCurve::Scale(float factorX, float factorY)
{
    for (CBezier& segment : m_segments)
        segment.Scale(factorX, factorY);
    return true;
}

// Turning the direction takes three changes: the order of the segments, start with end, and
// control 1 with control 2. Without the last one the shape would change. The new list is built
// aside and swapped in, so a failed allocation leaves the curve as it was.
void CBezierCurve::Reverse()
{
    std::vector<CBezier> reversed;
    reversed.reserve(m_segments.size());
    for (auto s = m_segments.rbegin(); s != m_segments.rend(); ++s)
        reversed.emplace_back(s->GetEnd(), s->GetStart(), s->GetControl2(), s->GetControl1());
    m_segments.swap(reversed);
}

// Returns the index of the first chord within tolerance, or -1, and writes angle only on a hit.
// The index counts chords, not segments: with 32 chords per segment, 70 lies in segment 2, counted
// from 0.
int32_t CBezierCurve::FindChord(const CJovPoint& point, float tolerance, float& angle) const
{
    if (m_segments.empty())
        return -1;
    const std::vector<CJovPoint> polyline = GetPolyline();
    // Written as i + 1 < size because size - 1 would wrap round for the empty polyline of a failed
    // allocation.
    for (std::size_t i = 0; i + 1 < polyline.size(); ++i)
    {
        const CJovPoint& a = polyline[i];
        const CJovPoint& b = polyline[i + 1];
        float direction = 0.0f;
        float length = 0.0f;
        GetSegmentAngleLength(a.GetX(), a.GetY(), b.GetX(), b.GetY(), &direction, &length);
        // IsPointOnSegment takes a segment as its middle, direction and half length, so the chord
        // is converted to that form.
        const CJovPoint middle = CBezier::Midpoint(a, b);
        if (IsPointOnSegment(middle.GetX(), middle.GetY(), direction, length * 0.5f, point.GetX(), point.GetY(), 0,
                             tolerance))
        {
            angle = direction;
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

bool CBezierCurve::IsPointOn(const CJovPoint& point, float tolerance) const
{
    float direction = 0.0f;
    return FindChord(point, tolerance, direction) >= 0;
}

// The direction is that of the flattened chord, an approximation of the tangent. Where two chords
// meet, the earlier one decides. On a miss angle keeps its value.
bool CBezierCurve::GetDirectionAtPoint(const CJovPoint& point, float& angle) const
{
    float direction = 0.0f;
    if (FindChord(point, DirectionTolerance, direction) < 0)
        return false;
    angle = direction;
    return true;
}

// Returns 0 when there is no engine, no segment or no output for the device code. The context is
// required for code 7 alone, where DrawWithBridges without bridges draws the chords in world
// units.
int32_t OutputBezierCurve(CDC* dc, const CEG* engine, const CBezierCurve& curve)
{
    if (!engine || curve.GetCount() == 0)
        return 0;
    switch (OutputDeviceCode)
    {
    case 0:
        return 0;
    case 7:
        if (!dc)
            return 0;
        curve.DrawWithBridges(dc, engine, nullptr, false, false);
        return 1;
    case 4:
    case 10:
        // These codes get the true cubics, one per segment, with both end points ahead of the
        // controls; the default case sends flattened chords instead.
        for (int32_t i = 0; i < curve.GetCount(); ++i)
        {
            const CBezier& s = curve.GetAt(i);
            OutputBezierCubic(s.GetStart(), s.GetEnd(), s.GetControl1(), s.GetControl2());
        }
        return 1;
    default:
        return OutputChords(curve.GetPolyline(), true);
    }
}
