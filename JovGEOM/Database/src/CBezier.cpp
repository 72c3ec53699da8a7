#include <Database/CBezier.h>

#include <Framework/CDC.h>
#include <Geometry/MathFunctions.h>
#include <Database/CBezierConfig.h>
#include <Output/CEG.h>

#include <algorithm>

namespace
{
// The subdivision computes on plain pairs of floats, with the same float operations as
// CBezier::Midpoint; only the leaves write CJovPoint.
struct Pair
{
    float x;
    float y;
};

Pair Mid(Pair a, Pair b) { return {(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f}; }

Pair Of(const CJovPoint& p) { return {p.GetX(), p.GetY()}; }

// One chord from p0 to p3: its end into points[count] while count is positive, otherwise a line
// on the device when there is one.
void Leaf(CDC* dc, const CEG* engine, Pair p0, Pair p3, int32_t& count, CJovPoint* points)
{
    if (points != nullptr && count > 0)
    {
        points[count].Set(p3.x, p3.y);
        ++count;
    }
    else if (dc != nullptr && engine != nullptr)
    {
        dc->MoveTo(engine->WorldToDeviceX(p0.x), engine->WorldToDeviceY(p0.y));
        dc->LineTo(engine->WorldToDeviceX(p3.x), engine->WorldToDeviceY(p3.y));
    }
}

// A curve in the order of its polygon.
struct Curve
{
    Pair p0, p1, p2, p3;
};

// The two halves at t = 1/2: the left one from p0 to s, the right one from s to p3.
inline void Split(const Curve& c, Curve& left, Curve& right)
{
    const Pair q0 = Mid(c.p0, c.p1);
    const Pair q1 = Mid(c.p1, c.p2);
    const Pair q2 = Mid(c.p3, c.p2);
    const Pair r0 = Mid(q0, q1);
    const Pair r1 = Mid(q1, q2);
    const Pair s = Mid(r0, r1);
    const Pair p3 = c.p3;
    left = {c.p0, q0, r0, s};
    right = {s, r1, q2, p3};
}

// The midpoint subdivision of a curve of level depth + 1 (1 for a whole segment) down to the
// leaves at level limit (at most MaxFlatteningDepth), each leaf one chord. It is done one level at a time over a fixed
// buffer rather than by recursion: the same operations on the same values, so the same
// points, but the splits of one level do not wait for each other.
int32_t SubdivideTo(CDC* dc, const CEG* engine, Pair p0, Pair p3, Pair p1, Pair p2, int32_t& count, CJovPoint* points,
                    int32_t depth, int32_t limit)
{
    if (depth >= limit - 1)
    {
        Leaf(dc, engine, p0, p3, count, points);
        return 1;
    }
    // The curves of the level above the leaves: at most 2^(MaxFlatteningDepth - 2).
    Curve curves[1 << (CBezier::MaxFlatteningDepth - 2)];
    curves[0] = {p0, p1, p2, p3};
    int32_t n = 1;
    for (int32_t level = depth + 2; level < limit; ++level)
    {
        // From the last down, so that each curve is read before its place is written.
        for (int32_t i = n - 1; i >= 0; --i)
        {
            const Curve c = curves[i];
            Split(c, curves[2 * i], curves[2 * i + 1]);
        }
        n *= 2;
    }
    if (points != nullptr && count > 0)
    {
        // The leaves' ends straight into the array: the middle of each curve, then its end.
        CJovPoint* out = points + count;
        for (int32_t i = 0; i < n; ++i)
        {
            const Curve& c = curves[i];
            const Pair q1 = Mid(c.p1, c.p2);
            const Pair s = Mid(Mid(Mid(c.p0, c.p1), q1), Mid(q1, Mid(c.p3, c.p2)));
            out[0].Set(s.x, s.y);
            out[1].Set(c.p3.x, c.p3.y);
            out += 2;
        }
        count += 2 * n;
        return 2 * n;
    }
    for (int32_t i = 0; i < n; ++i)
    {
        Curve left;
        Curve right;
        Split(curves[i], left, right);
        Leaf(dc, engine, left.p0, left.p3, count, points);
        Leaf(dc, engine, right.p0, right.p3, count, points);
    }
    return 2 * n;
}
} // namespace

int32_t CBezier::FlatteningDepth()
{
    return std::min(CBezierConfig::ClampDefinition(GetBezierConfig().Definition), MaxFlatteningDepth);
}

int32_t CBezier::ChordsPerSegment() { return int32_t{1} << (FlatteningDepth() - 1); }

CBezier::CBezier(const CJovPoint& start, const CJovPoint& end, const CJovPoint& control1, const CJovPoint& control2)
    : m_start(start), m_end(end), m_control1(control1), m_control2(control2)
{
}

CBezier::CBezier(float startX, float startY, float endX, float endY, float control1X, float control1Y, float control2X,
                 float control2Y)
    : m_start(startX, startY), m_end(endX, endY), m_control1(control1X, control1Y), m_control2(control2X, control2Y)
{
}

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
    const CJovPoint* polygon[4] = {&m_start, &m_control1, &m_control2, &m_end};
    for (int i = 0; i < 4; ++i)
    {
        device[i].x = engine->WorldToDeviceX(polygon[i]->GetX());
        device[i].y = engine->WorldToDeviceY(polygon[i]->GetY());
    }
    dc->MoveTo(device[0].x, device[0].y);
    dc->PolyBezier(device);
}

int32_t CBezier::DrawFlattened(CDC* dc, const CEG* engine, int32_t& count, CJovPoint* points) const
{
    if (dc == nullptr || engine == nullptr)
        return -1;
    return SubdivideTo(dc, engine, Of(m_start), Of(m_end), Of(m_control1), Of(m_control2), count, points, 0,
                       FlatteningDepth());
}

int32_t CBezier::Flatten(int32_t& count, CJovPoint* points) const
{
    if (points == nullptr)
        return -1;
    return SubdivideTo(nullptr, nullptr, Of(m_start), Of(m_end), Of(m_control1), Of(m_control2), count, points, 0,
                       FlatteningDepth());
}

int32_t CBezier::Subdivide(CDC* dc, const CEG* engine, const CJovPoint& start, const CJovPoint& end,
                           const CJovPoint& control1, const CJovPoint& control2, int32_t& count, CJovPoint* points,
                           int32_t depth)
{
    // A depth already at or past the limit is a leaf, so the recursion always ends.
    return SubdivideTo(dc, engine, Of(start), Of(end), Of(control1), Of(control2), count, points, std::max(depth, 0),
                       FlatteningDepth());
}

CJovPoint CBezier::Midpoint(const CJovPoint& a, const CJovPoint& b)
{
    const Pair m = Mid(Of(a), Of(b));
    return CJovPoint(m.x, m.y);
}
