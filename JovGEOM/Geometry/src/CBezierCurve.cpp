/*
 * Keeps a chain of Bezier segments in order and applies edits, transforms and drawing to them one
 * by one. GetPolyline flattens the whole chain into one list of points, and FindChord searches
 * that list to answer whether a point lies on the curve and in which direction the curve runs
 * there. Adjacent segments are expected to share their joint, but the editing methods do not
 * enforce it.
 */
#include <Geometry/CBezierCurve.h>

#include <Geometry/MathFunctions.h>
#include <Shell/TraceLog.h>

#include <cstdint>
#include <limits>
#include <new>
#include <stdexcept>
#include <string>

namespace
{
bool Inside(int32_t index, std::size_t count)
{
    return index >= 0 && static_cast<std::size_t>(index) < count;
}

// Tolerance of the direction test: what the edit and production tools take as "on the curve".
constexpr float DirectionTolerance = 0.001f;
} // namespace

CBezierCurve::CBezierCurve(const CBezierCurve& other) : CObject(other) { AppendCurve(other); }

CBezierCurve::CBezierCurve(const CBezier& segment) { m_segments.push_back(segment); }

CBezierCurve::~CBezierCurve() { RemoveAll(); }

CBezierCurve& CBezierCurve::operator=(const CBezierCurve& source)
{
    // Without this test RemoveAll would empty the source before it could be copied.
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

int32_t CBezierCurve::AppendCurve(const CBezierCurve& other)
{
    // Indexes, not iterators: other may be this chain, whose storage the growth moves.
    const std::size_t added = other.m_segments.size();
    // Reserving once avoids repeated growth. The size was taken beforehand, so appending a chain
    // to itself doubles it and stops.
    m_segments.reserve(m_segments.size() + added);
    for (std::size_t i = 0; i < added; ++i)
        m_segments.push_back(other.m_segments[i]);
    return GetCount();
}

void CBezierCurve::Append(const CBezier& segment) { m_segments.push_back(segment); }

void CBezierCurve::AddSegment(const CJovPoint& start, const CJovPoint& end,
                              const CJovPoint& control1, const CJovPoint& control2)
{
    m_segments.emplace_back(start, end, control1, control2);
}

void CBezierCurve::AddSegment(float startX, float startY, float endX, float endY,
                              float control1X, float control1Y, float control2X,
                              float control2Y)
{
    m_segments.emplace_back(startX, startY, endX, endY, control1X, control1Y, control2X,
                            control2Y);
}

CBezier& CBezierCurve::GetAt(int32_t index)
{
    // An index outside the chain throws here, while SetAt reports the same case by returning
    // false.
    if (!Inside(index, m_segments.size()))
        throw std::out_of_range("Invalid index required in CBezierCurve::GetAt");
    return m_segments[static_cast<std::size_t>(index)];
}

const CBezier& CBezierCurve::GetAt(int32_t index) const
{
    // Reuses the bounds check of the other overload; the cast is undone at once by the const
    // return type.
    return const_cast<CBezierCurve*>(this)->GetAt(index);
}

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

int32_t CBezierCurve::SetSegmentCoords(int32_t index, float startX, float startY, float endX,
                                       float endY, float control1X, float control1Y,
                                       float control2X, float control2Y)
{
    return SetAt(index, CBezier(startX, startY, endX, endY, control1X, control1Y, control2X,
                                control2Y))
               ? 1
               : 0;
}

// Returns 0 whether or not a segment was removed. The remaining segments shift down, so their
// indexes drop by one.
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

// Builds one point list for the whole chain. Joints appear once, as the end of the earlier
// segment; if the next segment starts elsewhere, its first chord runs straight from that earlier
// end.
std::vector<CJovPoint> CBezierCurve::GetPolyline() const
{
    std::vector<CJovPoint> polyline;
    if (m_segments.empty())
        return polyline;
    const int64_t chords = CBezier::ChordsPerSegment();
    // One point per chord plus the very first: 3 segments of 16 chords need 49 points. The product
    // is computed in 64 bits so that it can be compared with the int32_t range of count.
    const int64_t n = chords * static_cast<int64_t>(m_segments.size()) + 1;
    try
    {
        // Too many points for the int32_t counter take the same path as a failed allocation: a
        // trace line and an empty list.
        if (n > std::numeric_limits<int32_t>::max())
            throw std::bad_alloc();
        polyline.resize(static_cast<std::size_t>(n));
    }
    catch (const std::bad_alloc&)
    {
        TraceLog("Dans CBezierCurve::GetPolyline pas de memoire pour " + std::to_string(n) +
                 " points");
        return {};
    }
    // Seeds the first point and count = 1, which Flatten needs before it stores anything. It then
    // adds exactly the chords counted above, provided the configured depth does not change in
    // between.
    polyline[0] = m_segments.front().GetStart();
    int32_t count = 1;
    for (const CBezier& segment : m_segments)
        segment.Flatten(count, polyline.data());
    return polyline;
}

// Lists the joints: n segments give n + 1 nodes, and an empty chain gives none. Starts after the
// first are skipped as duplicates of the previous end.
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

// Two points per segment, in chain order, so the controls of segment i are at 2 * i and 2 * i + 1.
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

bool CBezierCurve::Translate(const CJovPoint* displacement)
{
    // Tested here as well as in the segment, so that a null displacement also fails on an empty
    // chain.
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

bool CBezierCurve::Scale(float factorX, float factorY)
{
    for (CBezier& segment : m_segments)
        segment.Scale(factorX, factorY);
    return true;
}

// Turns the running direction round without changing the shape. A chain A to B, B to C becomes C
// to B, B to A; the controls swap along with the ends, because each belongs to the end it is next
// to.
void CBezierCurve::Reverse()
{
    std::vector<CBezier> reversed;
    reversed.reserve(m_segments.size());
    for (auto s = m_segments.rbegin(); s != m_segments.rend(); ++s)
        reversed.emplace_back(s->GetEnd(), s->GetStart(), s->GetControl2(), s->GetControl1());
    // The new chain is completed before the swap, so a failed allocation leaves the old one
    // intact.
    m_segments.swap(reversed);
}

// Returns the index of the first chord within tolerance of point, counted over the whole chain, or
// -1. With 16 chords per segment, 18 means the chord at index 2 of segment 1. The angle is written
// just on a hit. The polyline is rebuilt on every call, so many queries on a long chain are
// costly.
int32_t CBezierCurve::FindChord(const CJovPoint& point, float tolerance, float& angle) const
{
    if (m_segments.empty())
        return -1;
    const std::vector<CJovPoint> polyline = GetPolyline();
    // Writing i + 1 < size avoids the unsigned wrap of size - 1 when GetPolyline returned an empty
    // list.
    for (std::size_t i = 0; i + 1 < polyline.size(); ++i)
    {
        const CJovPoint& a = polyline[i];
        const CJovPoint& b = polyline[i + 1];
        float direction = 0.0f;
        float length = 0.0f;
        GetSegmentAngleLength(a.GetX(), a.GetY(), b.GetX(), b.GetY(), &direction, &length);
        // IsPointOnSegment is given the chord as its middle, direction and half length.
        const CJovPoint middle = CBezier::Midpoint(a, b);
        if (IsPointOnSegment(middle.GetX(), middle.GetY(), direction, length * 0.5f,
                             point.GetX(), point.GetY(), 0, tolerance))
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

// The direction is that of the chord under the point, an approximation of the tangent that gets
// finer with the flattening depth. Where two chords meet, the earlier one decides. On a miss angle
// keeps its value.
bool CBezierCurve::GetDirectionAtPoint(const CJovPoint& point, float& angle) const
{
    float direction = 0.0f;
    if (FindChord(point, DirectionTolerance, direction) < 0)
        return false;
    angle = direction;
    return true;
}
