/*
 * Holds one cubic Bezier segment as two end points and two control points, and moves, draws or
 * flattens it. The transforms share ForEachPoint, which passes each of the four points through a
 * small function. Flattening halves the curve recursively in SubdivideTo until a depth limit taken
 * from the configuration, and each leaf becomes one chord that is either stored or drawn.
 */
#include <Geometry/CBezier.h>

#include <Framework/CDC.h>
#include <Geometry/MathFunctions.h>
#include <Input/CBezierConfig.h>
#include <Output/CEG.h>

#include <algorithm>

namespace
{
// One level of the midpoint subdivision; depth counts the levels down to and including this
// one, the leaves are at limit.
int32_t SubdivideTo(CDC* dc, const CEG* engine, const CJovPoint& p0, const CJovPoint& p3,
                    const CJovPoint& p1, const CJovPoint& p2, int32_t& count, CJovPoint* points,
                    int32_t depth, int32_t limit)
{
    // With depth starting at 0 and a limit of 5, four halvings happen before the leaves, giving 16
    // chords.
    ++depth;
    if (depth >= limit)
    {
        // Storing takes precedence over drawing and needs count > 0: points[0] must already hold
        // the curve's start. Each leaf then adds just its end, because its start is the point
        // stored before it. The buffer needs room for one more point per chord.
        if (points != nullptr && count > 0)
        {
            points[count] = p3;
            ++count;
        }
        else if (dc != nullptr && engine != nullptr)
        {
            dc->MoveTo(engine->WorldToDeviceX(p0.GetX()), engine->WorldToDeviceY(p0.GetY()));
            dc->LineTo(engine->WorldToDeviceX(p3.GetX()), engine->WorldToDeviceY(p3.GetY()));
        }
        return 1;
    }
    // De Casteljau's construction at the half-way parameter: s lies on the curve, p0, q0, r0, s
    // define the first half and s, r1, q2, p3 the second. The arguments below pass both ends
    // before the controls.
    const CJovPoint q0 = CBezier::Midpoint(p0, p1);
    const CJovPoint q1 = CBezier::Midpoint(p1, p2);
    const CJovPoint q2 = CBezier::Midpoint(p3, p2);
    const CJovPoint r0 = CBezier::Midpoint(q0, q1);
    const CJovPoint r1 = CBezier::Midpoint(q1, q2);
    const CJovPoint s = CBezier::Midpoint(r0, r1);
    // The left half must be finished first, since the shared count puts points in order from start
    // to end.
    const int32_t left = SubdivideTo(dc, engine, p0, s, q0, r0, count, points, depth, limit);
    return left + SubdivideTo(dc, engine, s, p3, r1, q2, count, points, depth, limit);
}
} // namespace

int32_t CBezier::FlatteningDepth()
{
    return std::min(CBezierConfig::ClampDefinition(GetBezierConfig().Definition),
                    MaxFlatteningDepth);
}

// Each level after the first doubles the chords, so a depth of 5 gives 1 << 4 = 16. Buffers are
// sized from this number, so it must stay in step with the recursion in SubdivideTo.
int32_t CBezier::ChordsPerSegment() { return int32_t{1} << (FlatteningDepth() - 1); }

CBezier::CBezier(const CJovPoint& start, const CJovPoint& end, const CJovPoint& control1,
                 const CJovPoint& control2)
    : m_start(start), m_end(end), m_control1(control1), m_control2(control2)
{
}

CBezier::CBezier(float startX, float startY, float endX, float endY, float control1X,
                 float control1Y, float control2X, float control2Y)
    : m_start(startX, startY), m_end(endX, endY), m_control1(control1X, control1Y),
      m_control2(control2X, control2Y)
{
}

// Inherits the per-axis tolerance of CJovPoint's comparison, so nearly identical curves count as
// equal.
bool CBezier::operator==(const CBezier& other) const
{
    return m_start == other.m_start && m_end == other.m_end && m_control1 == other.m_control1 &&
           m_control2 == other.m_control2;
}

bool CBezier::operator!=(const CBezier& other) const { return !(*this == other); }

template <typename Map>
void CBezier::ForEachPoint(Map map)
{
    for (CJovPoint* p : {&m_start, &m_end, &m_control1, &m_control2})
    {
        // Both coordinates are read before map runs and written back together, so a map may use
        // the old x and y to compute either one.
        float x = p->GetX();
        float y = p->GetY();
        map(x, y);
        p->Set(x, y);
    }
}

bool CBezier::Translate(const CJovPoint* displacement)
{
    if (displacement == nullptr)
        return false;
    // Copied out before any point changes, so displacement may even be one of this curve's own
    // points.
    const float dx = displacement->GetX();
    const float dy = displacement->GetY();
    ForEachPoint([=](float& x, float& y) {
        x = x + dx;
        y = y + dy;
    });
    return true;
}

bool CBezier::Rotate(const CJovPoint* centre, float angle)
{
    if (centre == nullptr)
        return false;
    const float ca = CosDegF(angle);
    const float sa = SinDegF(angle);
    const float cx = centre->GetX();
    const float cy = centre->GetY();
    ForEachPoint([=](float& x, float& y) {
        float rx = 0.0f;
        float ry = 0.0f;
        RotateVector(&rx, &ry, x - cx, y - cy, ca, sa);
        x = cx + rx;
        y = cy + ry;
    });
    return true;
}

bool CBezier::Mirror(const CJovPoint& point, float angle)
{
    // Reflects across the line through point at angle degrees, which needs the cosine and sine of
    // twice that angle. For angle 0, c2 = 1 and s2 = 0, so x stays and y becomes my - dy; for 90,
    // c2 = -1 and x becomes mx - dx.
    const float r = NormalizeAngle360(2.0f * angle);
    const float c2 = CosDegF(r);
    const float s2 = SinDegF(r);
    const float mx = point.GetX();
    const float my = point.GetY();
    ForEachPoint([=](float& x, float& y) {
        const float dx = x - mx;
        const float dy = y - my;
        x = dx * c2 + dy * s2 + mx;
        y = dx * s2 - dy * c2 + my;
    });
    return true;
}

bool CBezier::ScaleAbout(const CJovPoint& centre, float factor)
{
    const float qx = centre.GetX();
    const float qy = centre.GetY();
    ForEachPoint([=](float& x, float& y) {
        x = (x - qx) * factor + qx;
        y = (y - qy) * factor + qy;
    });
    return true;
}

bool CBezier::Scale(float factorX, float factorY)
{
    ForEachPoint([=](float& x, float& y) {
        x = x * factorX;
        y = y * factorY;
    });
    return true;
}

void CBezier::Draw(CDC* dc, const CEG* engine) const
{
    if (dc == nullptr || engine == nullptr)
        return;
    DevicePoint device[4];
    // PolyBezier takes the points in curve order, with the controls between the ends, unlike this
    // class's constructors.
    const CJovPoint* polygon[4] = {&m_start, &m_control1, &m_control2, &m_end};
    for (int i = 0; i < 4; ++i)
    {
        device[i].x = engine->WorldToDeviceX(polygon[i]->GetX());
        device[i].y = engine->WorldToDeviceY(polygon[i]->GetY());
    }
    dc->MoveTo(device[0].x, device[0].y);
    dc->PolyBezier(device);
}

int32_t CBezier::DrawFlattened(CDC* dc, const CEG* engine, int32_t& count,
                               CJovPoint* points) const
{
    // The device and engine are required even when the chords end up in points rather than on the
    // device.
    if (dc == nullptr || engine == nullptr)
        return -1;
    return SubdivideTo(dc, engine, m_start, m_end, m_control1, m_control2, count, points, 0,
                       FlatteningDepth());
}

// Returns the number of chords, or -1 without a buffer. The caller stores the start in points[0]
// and sets count to 1 first; count then advances past the points added.
int32_t CBezier::Flatten(int32_t& count, CJovPoint* points) const
{
    if (points == nullptr)
        return -1;
    return SubdivideTo(nullptr, nullptr, m_start, m_end, m_control1, m_control2, count, points,
                       0, FlatteningDepth());
}

int32_t CBezier::Subdivide(CDC* dc, const CEG* engine, const CJovPoint& start,
                           const CJovPoint& end, const CJovPoint& control1,
                           const CJovPoint& control2, int32_t& count, CJovPoint* points,
                           int32_t depth)
{
    // A depth already at or past the limit is a leaf, so the recursion always ends.
    return SubdivideTo(dc, engine, start, end, control1, control2, count, points,
                       std::max(depth, 0), FlatteningDepth());
}

CJovPoint CBezier::Midpoint(const CJovPoint& a, const CJovPoint& b)
{
    return CJovPoint((a.GetX() + b.GetX()) * 0.5f, (a.GetY() + b.GetY()) * 0.5f);
}
