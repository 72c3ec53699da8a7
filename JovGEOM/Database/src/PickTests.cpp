#include <Database/PickTests.h>

#include <Database/CSuperBase.h>
#include <Geometry/CJovPoint.h>
#include <Geometry/MathFunctions.h>
#include <Database/CSelect.h>
#include <Output/CEG.h>
#include <Output/DrawPrimitives.h>
#include <Output/TextDrawing.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
struct PickPoint
{
    double x = 0.0;
    double y = 0.0;
    double aperture = 0.0;
};

// The pick point and aperture in pixels of the criterion's engine.
bool GetPickPoint(CSelect* sel, PickPoint& out)
{
    if (!sel || !sel->GetEG())
        return false;
    const CEG& engine = *sel->GetEG();
    if (sel->GetCoordinateSpace() == 1)
    {
        const int32_t* buffer = sel->GetPickBuffer();
        if (!buffer)
            return false;
        out = {static_cast<double>(buffer[0]), static_cast<double>(buffer[1]),
               static_cast<double>(sel->GetPixelAperture())};
        return true;
    }
    const float* world = sel->GetCoordinates();
    if (!world)
        return false;
    out = {static_cast<double>(engine.WorldToDeviceX(world[0])), static_cast<double>(engine.WorldToDeviceY(world[1])),
           static_cast<double>(engine.WorldToDeviceLength(sel->GetWorldAperture()))};
    return true;
}

struct Window
{
    float xMin, yMin, xMax, yMax, margin;
};

bool GetWindow(CSelect* sel, Window& out)
{
    float corners[4];
    if (!sel || !sel->GetEG() || !sel->GetWindowRect(corners))
        return false;
    const float margin = sel->GetCoordinateSpace() == 1
                             ? sel->GetEG()->DeviceToWorldLength(static_cast<float>(sel->GetPixelAperture()))
                             : sel->GetWorldAperture();
    out = {std::min(corners[0], corners[2]), std::min(corners[1], corners[3]), std::max(corners[0], corners[2]),
           std::max(corners[1], corners[3]), margin};
    return true;
}

// The line of a half-plane criterion in world units.
bool GetLine(CSelect* sel, bool horizontal, float& value)
{
    if (!sel || !sel->GetEG())
        return false;
    if (sel->GetCoordinateSpace() == 1)
    {
        const int32_t* buffer = sel->GetPickBuffer();
        if (!buffer)
            return false;
        const float d = static_cast<float>(buffer[0]);
        value = horizontal ? sel->GetEG()->DeviceToWorldY(d) : sel->GetEG()->DeviceToWorldX(d);
        return true;
    }
    const float* world = sel->GetCoordinates();
    if (!world)
        return false;
    value = world[0];
    return true;
}

enum class Side
{
    Above,
    Below,
    Left,
    Right
};

// Whether the coordinate lies at or on the side's own side of the line (strict: not beyond it).
bool OnSide(Side side, float x, float y, float line)
{
    switch (side)
    {
    case Side::Above:
        return y >= line;
    case Side::Below:
        return y <= line;
    case Side::Left:
        return x <= line;
    case Side::Right:
        return x >= line;
    }
    return false;
}

bool IsHorizontal(Side side) { return side == Side::Above || side == Side::Below; }

int32_t SegmentOnSide(CSelect* sel, Side side, float x1, float y1, float x2, float y2)
{
    float line = 0.0f;
    if (!GetLine(sel, IsHorizontal(side), line))
        return 0;
    return OnSide(side, x1, y1, line) && OnSide(side, x2, y2, line) ? 1 : 0;
}

// The arc's chords as the tests follow them: start, count - 1 points on the circle, end.
std::vector<float> ArcChordPoints(const CEG& engine, float cx, float cy, float x1, float y1, float x2, float y2,
                                  float radius, float start, float sweep)
{
    const int32_t count = ChordCount::PreviewArc(engine.WorldToDeviceLength(radius), sweep);
    std::vector<float> points;
    points.reserve(2 * static_cast<size_t>(count) + 2);
    points.insert(points.end(), {x1, y1});
    for (int32_t i = 1; i < count; ++i)
    {
        const float a = start + static_cast<float>(i) * sweep / static_cast<float>(count);
        points.insert(points.end(),
                      {cx + radius * static_cast<float>(CosDeg(a)), cy + radius * static_cast<float>(SinDeg(a))});
    }
    points.insert(points.end(), {x2, y2});
    return points;
}

bool SquareBesideWindow(const Window& w, float cx, float cy, float radius)
{
    return cx + radius < w.xMin || cx - radius > w.xMax || cy + radius < w.yMin || cy - radius > w.yMax;
}

// The criterion's aperture doubled in its own space for the life of the object.
class DoubledAperture
{
public:
    explicit DoubledAperture(CSelect* sel) : m_sel(sel)
    {
        if (!m_sel)
            return;
        m_pixels = m_sel->GetPixelAperture();
        m_world = m_sel->GetWorldAperture();
        if (m_sel->GetCoordinateSpace() == 1)
            m_sel->SetPixelAperture(2 * m_pixels);
        else
            m_sel->SetWorldAperture(2.0f * m_world);
    }
    ~DoubledAperture()
    {
        if (!m_sel)
            return;
        m_sel->SetPixelAperture(m_pixels);
        m_sel->SetWorldAperture(m_world);
    }
    DoubledAperture(const DoubledAperture&) = delete;
    DoubledAperture& operator=(const DoubledAperture&) = delete;

private:
    CSelect* m_sel;
    int32_t m_pixels = 0;
    float m_world = 0.0f;
};

struct Baseline
{
    float x1, y1, x2, y2;
};

bool TrueTypeBaseline(CSelect* sel, float x, float y, float angle, int32_t width, int32_t justification, Baseline& out)
{
    if (!sel || !sel->GetEG())
        return false;
    const float w = sel->GetEG()->DeviceToWorldLength(static_cast<float>(width));
    const float dx = w * static_cast<float>(CosDeg(angle));
    const float dy = w * static_cast<float>(SinDeg(angle));
    if (justification == 2)
        out = {x - dx / 2.0f, y - dy / 2.0f, x + dx / 2.0f, y + dy / 2.0f};
    else if (justification == 3)
        out = {x - dx, y - dy, x, y};
    else
        out = {x, y, x + dx, y + dy};
    return true;
}

template <typename Test>
int32_t OnTrueTypeBaseline(CSelect* sel, float x, float y, float angle, int32_t width, int32_t justification, Test test)
{
    Baseline b{};
    if (!TrueTypeBaseline(sel, x, y, angle, width, justification, b))
        return 0;
    const DoubledAperture doubled(sel);
    return test(b);
}

template <typename Test>
int32_t OnStrokeBaseline(CSelect* sel, float x, float y, float height, float angle, int32_t count,
                         int32_t justification, Test test)
{
    if (!sel || !sel->GetEG())
        return 0;
    Baseline b{};
    StrokeTextBaseline(sel->GetEG(), x, y, height, angle, count, justification, b.x1, b.y1, b.x2, b.y2);
    return test(b);
}

// The content drawn once in select mode with a copy of the criterion; what the copy found.
int32_t ContentFinds(CEG* engine, CSelect* sel, CSuperBase* content, int32_t mode)
{
    if (!engine || !sel || !content)
        return 0;
    CSelect copy(sel->GetSelectionMode(), sel->GetPixelAperture(), sel->GetListOption(), -1);
    copy.Assign(*sel);
    copy.Clear();
    copy.SetSelectionMode(mode);
    content->DrawAll(nullptr, engine, mode, &copy);
    return copy.GetCount();
}
} // namespace

int32_t HitTestSegment(CSelect* sel, float x1, float y1, float x2, float y2, int32_t* distance)
{
    PickPoint pick;
    if (!GetPickPoint(sel, pick))
        return 0;
    const CEG& engine = *sel->GetEG();
    const double ax = engine.WorldToDeviceX(x1), ay = engine.WorldToDeviceY(y1);
    const double bx = engine.WorldToDeviceX(x2), by = engine.WorldToDeviceY(y2);
    const double px = pick.x, py = pick.y, ap = pick.aperture;
    if ((ax < px - ap && bx < px - ap) || (ax > px + ap && bx > px + ap) || (ay < py - ap && by < py - ap) ||
        (ay > py + ap && by > py + ap))
        return 0;
    const double la = ay - by, lb = bx - ax, lc = -la * ax - lb * ay;
    const double length = std::sqrt(la * la + lb * lb);
    // Both ends on one pixel: never picked.
    if (length < 0.0001)
        return 0;
    const double d = std::fabs(la * px + lb * py + lc) / length;
    if (std::trunc(d) > ap)
        return 0;
    const bool betweenX = (px > std::min(ax, bx) && px < std::max(ax, bx));
    const bool betweenY = (py > std::min(ay, by) && py < std::max(ay, by));
    if (betweenX || betweenY)
    {
        if (distance)
            *distance = static_cast<int32_t>(d);
        return 1;
    }
    const double end = std::min(std::hypot(px - ax, py - ay), std::hypot(px - bx, py - by));
    if (std::trunc(end) >= ap)
        return 0;
    if (distance)
        *distance = static_cast<int32_t>(end);
    return 1;
}

int32_t HitTestArc(CSelect* sel, float cx, float cy, float radius, float start, float sweep, int32_t* distance)
{
    PickPoint pick;
    if (!GetPickPoint(sel, pick))
        return 0;
    const CEG& engine = *sel->GetEG();
    const double ccx = engine.WorldToDeviceX(cx), ccy = engine.WorldToDeviceY(cy);
    const double r = engine.WorldToDeviceLength(radius);
    const double px = pick.x, py = pick.y, ap = pick.aperture;
    if (r == 0.0 || std::fabs(px - ccx) > r + ap || std::fabs(py - ccy) > r + ap)
        return 0;
    const double t = std::fabs(std::hypot(px - ccx, py - ccy) - r);
    if (t > ap)
        return 0;
    if (sweep != 360.0f)
    {
        const double w = ap / r * 57.29577951308;
        double v = AtanDeg(ccy - py, px - ccx) + 360.0;
        if (px < ccx)
            v += 180.0;
        v = NormalizeAngle360(static_cast<float>(v));
        const double a = NormalizeAngle360(static_cast<float>((sweep < 0.0f ? start + sweep : start) + 360.0 - w));
        const double b = a + std::fabs(sweep) + 2.0 * w;
        if (!((a <= v && v <= b) || (a <= v + 360.0 && v + 360.0 <= b)))
            return 0;
    }
    if (distance)
        *distance = static_cast<int32_t>(t);
    return 1;
}

int32_t HitTestPicture(CSelect* sel, float x, float y, float width, float height, int32_t* distance)
{
    PickPoint pick;
    if (!GetPickPoint(sel, pick))
        return 0;
    const CEG& engine = *sel->GetEG();
    const double left = engine.WorldToDeviceX(x), right = engine.WorldToDeviceX(x + width);
    const double top = engine.WorldToDeviceY(y), bottom = engine.WorldToDeviceY(y - height);
    if (!(pick.x > std::min(left, right) && pick.x < std::max(left, right) && pick.y > std::min(top, bottom) &&
          pick.y < std::max(top, bottom)))
        return 0;
    if (distance)
        *distance = static_cast<int32_t>(pick.aperture);
    return 1;
}

int32_t SegmentCrossesWindow(CSelect* sel, float x1, float y1, float x2, float y2, int32_t* flag)
{
    int32_t ignored = 0;
    int32_t& f = flag ? *flag : ignored;
    f = 0;
    Window w{};
    if (!GetWindow(sel, w))
        return 0;
    const float bx0 = std::min(x1, x2), bx1 = std::max(x1, x2);
    const float by0 = std::min(y1, y2), by1 = std::max(y1, y2);
    const float e = w.margin;
    if (bx0 >= w.xMin + e && bx1 <= w.xMax - e && by0 >= w.yMin + e && by1 <= w.yMax - e)
    {
        f = 1;
        return 1;
    }
    if (bx1 < w.xMin + e || bx0 > w.xMax - e || by1 < w.yMin + e || by0 > w.yMax - e)
        return 0;
    const auto crossesVertical = [&](float x) {
        if (!(x > bx0 && x < bx1) || !(bx1 - bx0 > 0.001f))
            return false;
        const float y = y1 + (x - x1) * (y2 - y1) / (x2 - x1);
        return y >= w.yMin && y <= w.yMax;
    };
    const auto crossesHorizontal = [&](float y) {
        if (!(y > by0 && y < by1) || !(by1 - by0 > 0.001f))
            return false;
        const float x = x1 + (y - y1) * (x2 - x1) / (y2 - y1);
        return x >= w.xMin && x <= w.xMax;
    };
    // Per side: whether it is crossed and whether the first end lies beyond it.
    const bool crossed[4] = {crossesVertical(w.xMin), crossesVertical(w.xMax), crossesHorizontal(w.yMin),
                             crossesHorizontal(w.yMax)};
    const bool firstBeyond[4] = {x1<w.xMin, x1> w.xMax, y1<w.yMin, y1> w.yMax};
    int32_t answer = 0;
    for (int32_t side = 0; side < 4; ++side)
    {
        if (!crossed[side])
            continue;
        answer = 1;
        const int32_t beyond = firstBeyond[side] ? 2 : 3;
        const int32_t other = firstBeyond[side] ? 3 : 2;
        f = f == other ? 4 : beyond;
    }
    return answer;
}

int32_t BoxInsideWindow(CSelect* sel, float x1, float y1, float x2, float y2, int32_t* flag)
{
    if (flag)
        *flag = 0;
    Window w{};
    if (!GetWindow(sel, w))
        return 0;
    if (!(std::min(x1, x2) > w.xMin && std::max(x1, x2) < w.xMax && std::min(y1, y2) > w.yMin &&
          std::max(y1, y2) < w.yMax))
        return 0;
    if (flag)
        *flag = 1;
    return 1;
}

int32_t SegmentAboveLine(CSelect* sel, float x1, float y1, float x2, float y2)
{
    return SegmentOnSide(sel, Side::Above, x1, y1, x2, y2);
}

int32_t SegmentBelowLine(CSelect* sel, float x1, float y1, float x2, float y2)
{
    return SegmentOnSide(sel, Side::Below, x1, y1, x2, y2);
}

int32_t SegmentLeftOfLine(CSelect* sel, float x1, float y1, float x2, float y2)
{
    return SegmentOnSide(sel, Side::Left, x1, y1, x2, y2);
}

int32_t SegmentRightOfLine(CSelect* sel, float x1, float y1, float x2, float y2)
{
    return SegmentOnSide(sel, Side::Right, x1, y1, x2, y2);
}

namespace
{
// insideAll: every chord must be wholly inside (a wholly-inside arc), else one crossing chord
// suffices (touching).
int32_t ArcInWindow(CSelect* sel, float cx, float cy, float x1, float y1, float x2, float y2, float radius, float start,
                    float sweep, bool inside)
{
    Window w{};
    if (!GetWindow(sel, w) || SquareBesideWindow(w, cx, cy, radius))
        return 0;
    const std::vector<float> p = ArcChordPoints(*sel->GetEG(), cx, cy, x1, y1, x2, y2, radius, start, sweep);
    for (size_t i = 2; i + 1 < p.size(); i += 2)
    {
        const float ax = p[i - 2], ay = p[i - 1], bx = p[i], by = p[i + 1];
        if (!inside && SegmentCrossesWindow(sel, ax, ay, bx, by, nullptr))
            return 1;
        if (inside && !BoxInsideWindow(sel, ax, ay, bx, by, nullptr))
            return 0;
    }
    return inside ? 1 : 0;
}

int32_t ArcOnSide(CSelect* sel, Side side, float cx, float cy, float x1, float y1, float x2, float y2, float radius,
                  float start, float sweep)
{
    float line = 0.0f;
    if (!GetLine(sel, IsHorizontal(side), line))
        return 0;
    // The circle's extreme point toward the half-plane.
    const float ex = side == Side::Left ? cx - radius : cx + radius;
    const float ey = side == Side::Below ? cy - radius : cy + radius;
    if (!OnSide(side, ex, ey, line))
        return 0;
    const std::vector<float> p = ArcChordPoints(*sel->GetEG(), cx, cy, x1, y1, x2, y2, radius, start, sweep);
    for (size_t i = 2; i + 2 < p.size(); i += 2)
        if (!OnSide(side, p[i], p[i + 1], line))
            return 0;
    return 1;
}
} // namespace

int32_t ArcCrossesWindow(CSelect* sel, float cx, float cy, float x1, float y1, float x2, float y2, float radius,
                         float start, float sweep)
{
    return ArcInWindow(sel, cx, cy, x1, y1, x2, y2, radius, start, sweep, false);
}

int32_t ArcInsideWindow(CSelect* sel, float cx, float cy, float x1, float y1, float x2, float y2, float radius,
                        float start, float sweep)
{
    return ArcInWindow(sel, cx, cy, x1, y1, x2, y2, radius, start, sweep, true);
}

int32_t ArcAboveLine(CSelect* sel, float cx, float cy, float x1, float y1, float x2, float y2, float radius,
                     float start, float sweep)
{
    return ArcOnSide(sel, Side::Above, cx, cy, x1, y1, x2, y2, radius, start, sweep);
}

int32_t ArcBelowLine(CSelect* sel, float cx, float cy, float x1, float y1, float x2, float y2, float radius,
                     float start, float sweep)
{
    return ArcOnSide(sel, Side::Below, cx, cy, x1, y1, x2, y2, radius, start, sweep);
}

int32_t ArcLeftOfLine(CSelect* sel, float cx, float cy, float x1, float y1, float x2, float y2, float radius,
                      float start, float sweep)
{
    return ArcOnSide(sel, Side::Left, cx, cy, x1, y1, x2, y2, radius, start, sweep);
}

int32_t ArcRightOfLine(CSelect* sel, float cx, float cy, float x1, float y1, float x2, float y2, float radius,
                       float start, float sweep)
{
    return ArcOnSide(sel, Side::Right, cx, cy, x1, y1, x2, y2, radius, start, sweep);
}

int32_t HitTestStrokeText(CSelect* sel, float x, float y, float height, float angle, int32_t count,
                          int32_t justification, int32_t* distance)
{
    return OnStrokeBaseline(sel, x, y, height, angle, count, justification, [&](const Baseline& b) {
        const DoubledAperture doubled(sel);
        return HitTestSegment(sel, b.x1, b.y1, b.x2, b.y2, distance);
    });
}

int32_t StrokeTextCrossesWindow(CSelect* sel, float x, float y, float height, float angle, int32_t count,
                                int32_t justification)
{
    return OnStrokeBaseline(sel, x, y, height, angle, count, justification, [&](const Baseline& b) {
        return SegmentCrossesWindow(sel, b.x1, b.y1, b.x2, b.y2, nullptr);
    });
}

int32_t StrokeTextInsideWindow(CSelect* sel, float x, float y, float height, float angle, int32_t count,
                               int32_t justification)
{
    return OnStrokeBaseline(sel, x, y, height, angle, count, justification,
                            [&](const Baseline& b) { return BoxInsideWindow(sel, b.x1, b.y1, b.x2, b.y2, nullptr); });
}

int32_t StrokeTextAboveLine(CSelect* sel, float x, float y, float height, float angle, int32_t count,
                            int32_t justification)
{
    return OnStrokeBaseline(sel, x, y, height, angle, count, justification,
                            [&](const Baseline& b) { return SegmentAboveLine(sel, b.x1, b.y1, b.x2, b.y2); });
}

int32_t StrokeTextBelowLine(CSelect* sel, float x, float y, float height, float angle, int32_t count,
                            int32_t justification)
{
    return OnStrokeBaseline(sel, x, y, height, angle, count, justification,
                            [&](const Baseline& b) { return SegmentBelowLine(sel, b.x1, b.y1, b.x2, b.y2); });
}

int32_t StrokeTextLeftOfLine(CSelect* sel, float x, float y, float height, float angle, int32_t count,
                             int32_t justification)
{
    return OnStrokeBaseline(sel, x, y, height, angle, count, justification,
                            [&](const Baseline& b) { return SegmentLeftOfLine(sel, b.x1, b.y1, b.x2, b.y2); });
}

int32_t StrokeTextRightOfLine(CSelect* sel, float x, float y, float height, float angle, int32_t count,
                              int32_t justification)
{
    return OnStrokeBaseline(sel, x, y, height, angle, count, justification,
                            [&](const Baseline& b) { return SegmentRightOfLine(sel, b.x1, b.y1, b.x2, b.y2); });
}

int32_t HitTestTrueTypeText(CSelect* sel, float x, float y, float angle, int32_t width, int32_t justification,
                            int32_t* distance)
{
    return OnTrueTypeBaseline(sel, x, y, angle, width, justification,
                              [&](const Baseline& b) { return HitTestSegment(sel, b.x1, b.y1, b.x2, b.y2, distance); });
}

int32_t TrueTypeTextCrossesWindow(CSelect* sel, float x, float y, float angle, int32_t width, int32_t justification)
{
    return OnTrueTypeBaseline(sel, x, y, angle, width, justification, [&](const Baseline& b) {
        return SegmentCrossesWindow(sel, b.x1, b.y1, b.x2, b.y2, nullptr);
    });
}

int32_t TrueTypeTextInsideWindow(CSelect* sel, float x, float y, float angle, int32_t width, int32_t justification)
{
    return OnTrueTypeBaseline(sel, x, y, angle, width, justification,
                              [&](const Baseline& b) { return BoxInsideWindow(sel, b.x1, b.y1, b.x2, b.y2, nullptr); });
}

int32_t TrueTypeTextAboveLine(CSelect* sel, float x, float y, float angle, int32_t width, int32_t justification)
{
    return OnTrueTypeBaseline(sel, x, y, angle, width, justification,
                              [&](const Baseline& b) { return SegmentAboveLine(sel, b.x1, b.y1, b.x2, b.y2); });
}

int32_t TrueTypeTextBelowLine(CSelect* sel, float x, float y, float angle, int32_t width, int32_t justification)
{
    return OnTrueTypeBaseline(sel, x, y, angle, width, justification,
                              [&](const Baseline& b) { return SegmentBelowLine(sel, b.x1, b.y1, b.x2, b.y2); });
}

int32_t TrueTypeTextLeftOfLine(CSelect* sel, float x, float y, float angle, int32_t width, int32_t justification)
{
    return OnTrueTypeBaseline(sel, x, y, angle, width, justification,
                              [&](const Baseline& b) { return SegmentLeftOfLine(sel, b.x1, b.y1, b.x2, b.y2); });
}

int32_t TrueTypeTextRightOfLine(CSelect* sel, float x, float y, float angle, int32_t width, int32_t justification)
{
    return OnTrueTypeBaseline(sel, x, y, angle, width, justification,
                              [&](const Baseline& b) { return SegmentRightOfLine(sel, b.x1, b.y1, b.x2, b.y2); });
}

int32_t HitTestSousDessin(CEG* engine, CSelect* sel, CSuperBase* content)
{
    return sel && ContentFinds(engine, sel, content, sel->GetSelectionMode()) > 0 ? 1 : 0;
}

int32_t SousDessinCrossesWindow(CEG* engine, CSelect* sel, CSuperBase* content)
{
    return ContentFinds(engine, sel, content, 11) > 0 ? 1 : 0;
}

int32_t SousDessinInsideWindow(CEG* engine, CSelect* sel, CSuperBase* content)
{
    // Inside when the content has something wholly inside and nothing that is not.
    return ContentFinds(engine, sel, content, 12) > 0 && ContentFinds(engine, sel, content, 13) == 0 ? 1 : 0;
}

int32_t SousDessinAboveLine(CEG* engine, CSelect* sel, CSuperBase* content)
{
    return HitTestSousDessin(engine, sel, content);
}

int32_t SousDessinBelowLine(CEG* engine, CSelect* sel, CSuperBase* content)
{
    return HitTestSousDessin(engine, sel, content);
}

int32_t SousDessinLeftOfLine(CEG* engine, CSelect* sel, CSuperBase* content)
{
    return HitTestSousDessin(engine, sel, content);
}

int32_t SousDessinRightOfLine(CEG* engine, CSelect* sel, CSuperBase* content)
{
    return HitTestSousDessin(engine, sel, content);
}

int32_t SelectSegmentInMode(CBdd* entity, int32_t mode, CSelect* sel, float x1, float y1, float x2, float y2)
{
    if (mode >= 11 && mode <= 14)
    {
        int32_t flag = 0;
        const bool inside = (mode == 11 || mode == 14) ? SegmentCrossesWindow(sel, x1, y1, x2, y2, &flag)
                                                       : BoxInsideWindow(sel, x1, y1, x2, y2, &flag);
        const bool negated = mode >= 13;
        if (inside == negated || !sel)
            return 0;
        // Modes 13 and 14 insert the entity with the other end reported beyond the window.
        const int32_t inverted = flag == 3 ? 2 : flag == 2 ? 3 : 1;
        sel->InsertEntity(entity, 0, negated ? inverted : flag);
        return 1;
    }
    if (mode >= 15 && mode <= 18)
    {
        using Test = int32_t (*)(CSelect*, float, float, float, float);
        static constexpr Test tests[] = {SegmentAboveLine, SegmentBelowLine, SegmentLeftOfLine, SegmentRightOfLine};
        if (!sel || !tests[mode - 15](sel, x1, y1, x2, y2))
            return 0;
        sel->AddEntity(entity, 0);
        return 1;
    }
    return 0;
}

int32_t SelectPolylineInMode(CBdd* entity, int32_t mode, CSelect* sel, const CJovPoint* points, int32_t count)
{
    if (!sel || !points || count < 2 || mode < 11 || mode > 18)
        return 0;
    using Test = int32_t (*)(CSelect*, float, float, float, float);
    static constexpr Test sides[] = {SegmentAboveLine, SegmentBelowLine, SegmentLeftOfLine, SegmentRightOfLine};
    const auto met = [&](int32_t i) {
        const CJovPoint& a = points[i];
        const CJovPoint& b = points[i + 1];
        if (mode >= 15)
            return sides[mode - 15](sel, a.GetX(), a.GetY(), b.GetX(), b.GetY()) != 0;
        int32_t flag = 0;
        const bool crosses = SegmentCrossesWindow(sel, a.GetX(), a.GetY(), b.GetX(), b.GetY(), &flag) != 0;
        return mode == 11 || mode == 12 ? crosses : !crosses;
    };
    // Modes 12 and 14 ask it of every edge, the others of some edge.
    const bool every = mode == 12 || mode == 14;
    bool selected = every;
    for (int32_t i = 0; i + 1 < count; ++i)
        if (met(i) != every)
        {
            selected = !every;
            break;
        }
    if (!selected)
        return 0;
    sel->AddEntity(entity, 0);
    return 1;
}
