#include <Edit/CutAtIntersections.h>
#include <Database/SelectionList.h>

#include "EntityPieces.h"

#include <Database/CAsso.h>
#include <Database/CBdd.h>
#include <Database/CBddArc.h>
#include <Database/CBddBezier.h>
#include <Database/CListAsso.h>
#include <Database/CSuperBase.h>
#include <Des99Format/Des99Format.h>
#include <Database/CBezierCurve.h>
#include <Geometry/ChordGrid.h>
#include <Geometry/MathFunctions.h>
#include <Database/CCurrentSelect.h>
#include <Database/CListe.h>
#include <Database/CSelect.h>
#include <Database/OffsetIntersections.h>
#include <Input/CInputView.h>
#include <Input/PickOperations.h>
#include <Compound/EntityWalk.h>
#include <Services/CProgressDlg.h>
#include <Services/NullArgumentTrace.h>
#include <Services/ProgressSteps.h>
#include <Services/StatusMessage.h>
#include <Services/TraceLog.h>
#include <Services/WorkerThreads.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr EntityTypeCode kSegment = 1;
constexpr EntityTypeCode kArc = 5;
constexpr EntityTypeCode kBezier = 7;
constexpr float kTolerance = 0.1f;
constexpr float kFullCircleSweep = 359.5f;
constexpr int32_t kPickPrompt = 41455;
constexpr int32_t kCommandText = 32878;
// The entities whose crossings the threads find between two steps of the progress, and the
// threads at most.
constexpr std::size_t kCutBlock = 16384;
constexpr std::size_t kCutThreads = 8;

bool Cuttable(const CBdd& e)
{
    const EntityTypeCode t = e.GetType();
    return t == kSegment || t == kArc || t == kBezier;
}

struct Ends
{
    float x1, y1, x2, y2;
};
Ends SegmentEnds(const CBdd& s)
{
    Ends e{};
    SegmentEndsFromMiddle(s.GetX(), s.GetY(), s.GetAngle(), s.GetRadius(), &e.x1, &e.y1, &e.x2, &e.y2);
    return e;
}

bool OnSegment(const CBdd& s, float x, float y)
{
    return IsPointOnSegment(s.GetX(), s.GetY(), s.GetAngle(), s.GetRadius(), x, y, 0, kTolerance) != 0;
}

// The point's angle on the arc from its start (0 to 360); an arc of 359.5 degrees or more is
// tested as the whole circle. widened stretches the arc by a twentieth of its sweep at each end.
bool OnArc(const CBddArc& a, float x, float y, bool widened, float* angle)
{
    const float sweep = a.GetSweepAngle();
    float local = 0.0f;
    if (std::fabs(sweep) >= kFullCircleSweep)
    {
        if (!IsPointOnArc(a.GetX(), a.GetY(), 0.0f, a.GetRadius(), 360.0f, x, y, 0, kTolerance, &local))
            return false;
        if (angle)
            *angle = NormalizeAngle360(local - a.GetAngle() + 720.0f);
        return true;
    }
    const float start = widened ? a.GetAngle() - sweep / 20.0f : a.GetAngle();
    const float span = widened ? 1.1f * sweep : sweep;
    if (!IsPointOnArc(a.GetX(), a.GetY(), start, a.GetRadius(), span, x, y, 0, kTolerance, &local))
        return false;
    if (angle)
        *angle = widened ? local - sweep / 20.0f : local;
    return true;
}

ChordGrid::Box BoxOf(CBdd& e)
{
    constexpr float inf = std::numeric_limits<float>::infinity();
    const float margin = 2.0f * kTolerance;
    switch (e.GetType())
    {
    case kSegment:
    {
        if (!e.IsFinite() || !std::isfinite(e.GetRadius()) || e.GetRadius() >= std::numeric_limits<float>::max())
            return {-inf, -inf, inf, inf};
        const Ends s = SegmentEnds(e);
        return {std::min(s.x1, s.x2) - margin, std::min(s.y1, s.y2) - margin, std::max(s.x1, s.x2) + margin,
                std::max(s.y1, s.y2) + margin};
    }
    case kArc:
    {
        // The whole circle: the widened ends of an arc reach a little beyond it.
        const float r = std::fabs(e.GetRadius()) + margin;
        return {e.GetX() - r, e.GetY() - r, e.GetX() + r, e.GetY() + r};
    }
    default:
    {
        // A Bezier segment lies inside the box of its ends and handles.
        CBezierCurve& c = static_cast<CBddBezier&>(e).GetCurve();
        ChordGrid::Box b{inf, inf, -inf, -inf};
        for (int32_t i = 0; i < c.GetCount(); ++i)
        {
            const CBezier& s = c.GetAt(i);
            for (const CJovPoint& p : {s.GetStart(), s.GetEnd(), s.GetControl1(), s.GetControl2()})
            {
                b.xmin = std::min(b.xmin, p.GetX());
                b.ymin = std::min(b.ymin, p.GetY());
                b.xmax = std::max(b.xmax, p.GetX());
                b.ymax = std::max(b.ymax, p.GetY());
            }
        }
        return {b.xmin - margin, b.ymin - margin, b.xmax + margin, b.ymax + margin};
    }
    }
}

// A segment as the pair test sees it: its ends, and how far from it a point the test accepts can
// lie. Two segments further apart than their reaches together cannot cut each other, which spares
// the trigonometry of most pairs whose boxes meet on a dense sheet.
struct Reach
{
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double reach = -1.0; // below 0: not a finite segment, always tried
};

Reach ReachOf(const CBdd& e)
{
    Reach r;
    if (e.GetType() != kSegment || !e.IsFinite() || !std::isfinite(e.GetRadius()) ||
        e.GetRadius() >= std::numeric_limits<float>::max())
        return r;
    const Ends ends = SegmentEnds(e);
    r.x1 = ends.x1;
    r.y1 = ends.y1;
    r.x2 = ends.x2;
    r.y2 = ends.y2;
    // The ends are rounded to floats: a few units of their last place at the sheet's coordinates.
    const double rounding = 1e-6 * (std::fabs(e.GetX()) + std::fabs(e.GetY()) + std::fabs(e.GetRadius()));
    const double reach = PointOnSegmentReach(e.GetRadius(), kTolerance) + rounding;
    if (std::isfinite(reach) && std::isfinite(r.x1) && std::isfinite(r.y1) && std::isfinite(r.x2) &&
        std::isfinite(r.y2))
        r.reach = reach;
    return r;
}

double PointSegmentDistance2(double px, double py, const Reach& s)
{
    const double dx = s.x2 - s.x1, dy = s.y2 - s.y1;
    const double length2 = dx * dx + dy * dy;
    double t = length2 > 0.0 ? ((px - s.x1) * dx + (py - s.y1) * dy) / length2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    const double ex = s.x1 + t * dx - px, ey = s.y1 + t * dy - py;
    return ex * ex + ey * ey;
}

// Whether the segments cross properly (each one's ends strictly on either side of the other).
bool Crossing(const Reach& a, const Reach& b)
{
    const auto side = [](double ox, double oy, double ax, double ay, double px, double py) {
        return (ax - ox) * (py - oy) - (ay - oy) * (px - ox);
    };
    const double d1 = side(a.x1, a.y1, a.x2, a.y2, b.x1, b.y1), d2 = side(a.x1, a.y1, a.x2, a.y2, b.x2, b.y2);
    const double d3 = side(b.x1, b.y1, b.x2, b.y2, a.x1, a.y1), d4 = side(b.x1, b.y1, b.x2, b.y2, a.x2, a.y2);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

// False only when no point lies within both reaches: the pair test would find no cut.
bool MayMeet(const Reach& a, const Reach& b)
{
    if (a.reach < 0.0 || b.reach < 0.0 || Crossing(a, b))
        return true;
    const double apart = a.reach + b.reach;
    const double limit = apart * apart;
    return PointSegmentDistance2(a.x1, a.y1, b) <= limit || PointSegmentDistance2(a.x2, a.y2, b) <= limit ||
           PointSegmentDistance2(b.x1, b.y1, a) <= limit || PointSegmentDistance2(b.x2, b.y2, a) <= limit;
}

// The finite segments binned on the cells of a grid that their reach passes through (not the
// cells of their boxes): a long diagonal line's box holds a good part of a sheet, its band a few
// cells on either side of it. Two segments within their reaches of each other share a point
// within each one's reach, so they share the cell of that point; any pair MayMeet lets through is
// found by the cells of either.
class PassGrid
{
public:
    // Bins the segments of reaches whose reach is known and passes fewer than kMaxCellsASegment
    // cells; the others are left to the box grid (Holds).
    explicit PassGrid(const std::vector<Reach>& reaches) : m_reaches(reaches), m_held(reaches.size(), 0)
    {
        bool first = true;
        std::size_t count = 0;
        for (const Reach& r : m_reaches)
        {
            if (r.reach < 0.0)
                continue;
            ++count;
            const double x0 = std::min(r.x1, r.x2) - r.reach, x1 = std::max(r.x1, r.x2) + r.reach;
            const double y0 = std::min(r.y1, r.y2) - r.reach, y1 = std::max(r.y1, r.y2) + r.reach;
            m_x0 = first ? x0 : std::min(m_x0, x0);
            m_y0 = first ? y0 : std::min(m_y0, y0);
            m_x1 = first ? x1 : std::max(m_x1, x1);
            m_y1 = first ? y1 : std::max(m_y1, y1);
            first = false;
        }
        if (count == 0)
            return;
        // About one cell per segment, square cells, at most kMaxSide a side.
        const double width = std::max(m_x1 - m_x0, 1e-9), height = std::max(m_y1 - m_y0, 1e-9);
        const double cell = std::max(std::sqrt(width * height / static_cast<double>(count)),
                                     std::max(width, height) / static_cast<double>(kMaxSide));
        m_size = cell;
        m_columns = std::clamp(static_cast<int32_t>(std::ceil(width / cell)), 1, kMaxSide);
        m_rows = std::clamp(static_cast<int32_t>(std::ceil(height / cell)), 1, kMaxSide);
        // Two passes over the same cells: the counts, then the ids (one array for every cell).
        m_start.assign(static_cast<std::size_t>(m_columns) * static_cast<std::size_t>(m_rows) + 1, 0);
        for (std::size_t i = 0; i < m_reaches.size(); ++i)
        {
            if (m_reaches[i].reach < 0.0)
                continue;
            std::size_t passed = 0;
            Columns(m_reaches[i],
                    [&](int32_t, int32_t r0, int32_t r1) { passed += static_cast<std::size_t>(r1 - r0 + 1); });
            if (passed > kMaxCellsASegment)
                continue;
            m_held[i] = 1;
            Cells(m_reaches[i], [&](std::size_t c) { ++m_start[c + 1]; });
        }
        for (std::size_t c = 1; c < m_start.size(); ++c)
            m_start[c] += m_start[c - 1];
        m_ids.resize(m_start.back());
        std::vector<std::size_t> fill(m_start.begin(), m_start.end() - 1);
        for (std::size_t i = 0; i < m_reaches.size(); ++i)
            if (m_held[i])
                Cells(m_reaches[i], [&](std::size_t c) { m_ids[fill[c]++] = static_cast<int32_t>(i); });
    }

    bool Holds(std::size_t i) const { return m_held[i] != 0; }

    // What one thread's queries mark as seen.
    struct Query
    {
        std::vector<int32_t> seen;
        int32_t stamp = 0;
    };

    // The segments, ascending, that share a cell with segment i (itself included).
    void Near(std::size_t i, Query& query, std::vector<int32_t>& out) const
    {
        out.clear();
        if (!m_held[i])
            return;
        if (query.seen.size() != m_reaches.size())
            query.seen.assign(m_reaches.size(), 0);
        if (++query.stamp == 0)
        {
            std::fill(query.seen.begin(), query.seen.end(), 0);
            query.stamp = 1;
        }
        Cells(m_reaches[i], [&](std::size_t c) {
            for (std::size_t k = m_start[c]; k < m_start[c + 1]; ++k)
            {
                const int32_t j = m_ids[k];
                if (query.seen[static_cast<std::size_t>(j)] != query.stamp)
                {
                    query.seen[static_cast<std::size_t>(j)] = query.stamp;
                    out.push_back(j);
                }
            }
        });
        std::sort(out.begin(), out.end());
    }

private:
    static constexpr int32_t kMaxSide = 2048;
    // A segment across much of a huge extent would fill the cells: the box grid takes it.
    static constexpr std::size_t kMaxCellsASegment = 1 << 16;

    int32_t Column(double x) const
    {
        const double f = std::floor((x - m_x0) / m_size);
        return !(f >= 0.0) ? 0 : f >= static_cast<double>(m_columns - 1) ? m_columns - 1 : static_cast<int32_t>(f);
    }
    int32_t Row(double y) const
    {
        const double f = std::floor((y - m_y0) / m_size);
        return !(f >= 0.0) ? 0 : f >= static_cast<double>(m_rows - 1) ? m_rows - 1 : static_cast<int32_t>(f);
    }
    template <class Visit>
    void Cells(const Reach& r, const Visit& visit) const
    {
        Columns(r, [&](int32_t c, int32_t r0, int32_t r1) {
            for (int32_t row = r0; row <= r1; ++row)
                visit(static_cast<std::size_t>(row) * static_cast<std::size_t>(m_columns) +
                      static_cast<std::size_t>(c));
        });
    }
    // Every cell holding a point within the segment's reach, column by column (its first and last
    // row): the rows of the segment's points within the reach of the column's strip (across),
    // widened by the reach.
    template <class Visit>
    void Columns(const Reach& r, const Visit& visit) const
    {
        // The reach widened past the rounding of the distances MayMeet compares.
        const double reach = r.reach * (1.0 + 1e-6) + 1e-9 * (std::fabs(r.x1) + std::fabs(r.y1) + m_size);
        const double xa = std::min(r.x1, r.x2), xb = std::max(r.x1, r.x2);
        const int32_t c0 = Column(xa - reach), c1 = Column(xb + reach);
        const double dx = r.x2 - r.x1, dy = r.y2 - r.y1;
        for (int32_t c = c0; c <= c1; ++c)
        {
            // The strip's x, widened by the reach, clipped to the segment.
            const double from = std::max(xa, m_x0 + static_cast<double>(c) * m_size - reach);
            const double to = std::min(xb, m_x0 + static_cast<double>(c + 1) * m_size + reach);
            double ya = std::min(r.y1, r.y2), yb = std::max(r.y1, r.y2);
            if (dx != 0.0 && from <= to)
            {
                const double ta = std::clamp((from - r.x1) / dx, 0.0, 1.0), tb = std::clamp((to - r.x1) / dx, 0.0, 1.0);
                ya = std::min(r.y1 + ta * dy, r.y1 + tb * dy);
                yb = std::max(r.y1 + ta * dy, r.y1 + tb * dy);
            }
            visit(c, Row(ya - reach), Row(yb + reach));
        }
    }

    const std::vector<Reach>& m_reaches;
    std::vector<char> m_held;
    double m_x0 = 0, m_y0 = 0, m_x1 = 0, m_y1 = 0, m_size = 1.0;
    int32_t m_columns = 1, m_rows = 1;
    std::vector<std::size_t> m_start;
    std::vector<int32_t> m_ids;
};

bool Overlap(const ChordGrid::Box& a, const ChordGrid::Box& b)
{
    return a.xmin <= b.xmax && b.xmin <= a.xmax && a.ymin <= b.ymax && b.ymin <= a.ymax;
}

// Where E is crossed by F: points along E for a segment or a chain, angles from E's start for an
// arc.
struct Cuts
{
    std::vector<CJovPoint> points;
    std::vector<float> angles;
};

void CollectCuts(CBdd& e, CBdd& f, Cuts& cuts)
{
    const EntityTypeCode te = e.GetType();
    const EntityTypeCode tf = f.GetType();
    if (te == kSegment && tf == kSegment)
    {
        float x = 0, y = 0;
        if (IntersectOffsetLines(&e, &f, 0, 0, &x, &y) && OnSegment(e, x, y) && OnSegment(f, x, y))
            cuts.points.emplace_back(x, y);
    }
    else if ((te == kSegment && tf == kArc) || (te == kArc && tf == kSegment))
    {
        CBdd& seg = te == kSegment ? e : f;
        auto& arc = static_cast<CBddArc&>(te == kArc ? e : f);
        float x[2] = {seg.GetX(), 0}, y[2] = {seg.GetY(), 0};
        if (!IntersectOffsetLineArc(&seg, &arc, 0, 0, &x[0], &y[0], &x[1], &y[1]))
            return;
        for (int k = 0; k < 2; ++k)
        {
            float angle = 0;
            if (!OnSegment(seg, x[k], y[k]) || !OnArc(arc, x[k], y[k], false, &angle))
                continue;
            if (te == kSegment)
                cuts.points.emplace_back(x[k], y[k]);
            else
                cuts.angles.push_back(angle);
        }
    }
    else if (te == kArc && tf == kArc)
    {
        auto& a = static_cast<CBddArc&>(e);
        auto& b = static_cast<CBddArc&>(f);
        float x[2] = {a.GetX(), 0}, y[2] = {a.GetY(), 0};
        if (!IntersectOffsetArcs(&a, &b, 0, 0, &x[0], &y[0], &x[1], &y[1]))
            return;
        for (int k = 0; k < 2; ++k)
        {
            float angle = 0;
            if (OnArc(a, x[k], y[k], false, &angle) && OnArc(b, x[k], y[k], true, nullptr))
                cuts.angles.push_back(angle);
        }
    }
    else if (te == kBezier || tf == kBezier)
    {
        CBdd& other = te == kBezier ? f : e;
        CBezierCurve& chain = static_cast<CBddBezier&>(te == kBezier ? e : f).GetCurve();
        if (other.GetType() == kSegment)
        {
            const Ends s = SegmentEnds(other);
            for (const CJovPoint& p : chain.IntersectSegment(s.x1, s.y1, s.x2, s.y2))
                cuts.points.push_back(p);
        }
        else if (other.GetType() == kArc)
        {
            auto& arc = static_cast<CBddArc&>(other);
            std::vector<float> angles;
            const std::vector<CJovPoint> points = chain.IntersectArc(arc.GetX(), arc.GetY(), arc.GetRadius(),
                                                                     arc.GetAngle(), arc.GetSweepAngle(), angles);
            if (te == kBezier)
                cuts.points.insert(cuts.points.end(), points.begin(), points.end());
            else
                cuts.angles.insert(cuts.angles.end(), angles.begin(), angles.end());
        }
        else
            for (const CJovPoint& p : chain.IntersectCurve(static_cast<CBddBezier&>(other).GetCurve()))
                cuts.points.push_back(p);
    }
}

// Sorted values with those within the tolerance of the previous one dropped.
std::vector<double> SortedApart(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    std::vector<double> kept;
    for (const double v : values)
        if (kept.empty() || v - kept.back() > kTolerance)
            kept.push_back(v);
    return kept;
}

void SegmentPieces(CBdd& e, const std::vector<CJovPoint>& points, std::vector<std::unique_ptr<CBdd>>& pieces)
{
    const double h = e.GetRadius();
    const double c = CosDegF(e.GetAngle());
    const double s = SinDegF(e.GetAngle());
    std::vector<double> along{-h, h};
    for (const CJovPoint& p : points)
        along.push_back((p.GetX() - e.GetX()) * c + (p.GetY() - e.GetY()) * s);
    const std::vector<double> cuts = SortedApart(std::move(along));
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i)
    {
        const double d = cuts[i + 1] - cuts[i];
        if (!(d > kTolerance) || std::fabs(d - 2.0 * h) <= kTolerance)
            continue;
        if (auto piece = SegmentPiece(e, cuts[i], cuts[i + 1]))
            pieces.push_back(std::move(piece));
    }
}

void ArcPieces(CBddArc& e, const std::vector<float>& angles, std::vector<std::unique_ptr<CBdd>>& pieces)
{
    const double sweep = e.GetSweepAngle();
    float start = e.GetAngle();
    while (start < 0.0f)
        start += 360.0f;
    start = NormalizeAngle360(start);
    const bool full = sweep == 360.0;
    if (full)
        start = 0.0f;
    std::vector<double> at;
    for (const float a : angles)
        at.push_back(full ? NormalizeAngle360(a + e.GetAngle() + 720.0f) : a);
    const auto add = [&](double from, double span) {
        if (!(std::fabs(span) > kTolerance))
            return;
        if (auto piece = Piece(e, [&](CBdd& p) {
                p.SetAngle(static_cast<float>(std::fmod(start + from, 360.0)));
                static_cast<CBddArc&>(p).SetSweepAngle(static_cast<float>(span));
            }))
            pieces.push_back(std::move(piece));
    };
    if (full)
    {
        // Every crossing cuts the circle (two at least, a tangency alone cuts nothing).
        std::vector<double> cuts = SortedApart(std::move(at));
        if (cuts.size() >= 2 && cuts.back() - cuts.front() > 360.0 - kTolerance)
            cuts.pop_back();
        if (cuts.size() < 2)
            return;
        for (std::size_t i = 0; i < cuts.size(); ++i)
        {
            const double next = i + 1 < cuts.size() ? cuts[i + 1] : cuts.front() + 360.0;
            add(cuts[i], next - cuts[i]);
        }
        return;
    }
    at.push_back(0.0);
    at.push_back(sweep);
    const std::vector<double> cuts = SortedApart(std::move(at));
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i)
    {
        const double d = cuts[i + 1] - cuts[i];
        if (std::fabs(d) > kTolerance && std::fabs(d - sweep) > kTolerance)
            add(cuts[i], d);
    }
}

void ChainPieces(CBddBezier& e, const std::vector<CJovPoint>& points, std::vector<std::unique_ptr<CBdd>>& pieces)
{
    const CBezierCurve copy = e.GetCurve();
    // A crossing at a chord joint is found once per chord: it cuts once.
    std::vector<CJovPoint> on;
    for (const CJovPoint& p : points)
        if (copy.IsPointOn(p, 0.001f) && std::none_of(on.begin(), on.end(), [&](const CJovPoint& q) {
                return Distance2D(p.GetX(), p.GetY(), q.GetX(), q.GetY()) <= kTolerance;
            }))
            on.push_back(p);
    std::vector<CBezierCurve> curves;
    if (on.empty() || !copy.SplitAtPoints(on, curves) || curves.size() < 2)
        return;
    for (const CBezierCurve& curve : curves)
        if (auto piece = Piece(e, [&](CBdd& p) { static_cast<CBddBezier&>(p).SetCurve(curve); }))
            pieces.push_back(std::move(piece));
}

bool IsLinkKind(uint8_t kind) { return kind == 2 || kind == 4; }

// The pieces take the source's associations, and each live partner that the source pointed at
// with kind 2 or 4 points at the piece too (kind 1).
void HandOverAssociations(CBdd& source, CBdd& piece)
{
    CListAsso& links = source.GetAssoList();
    piece.SetAssoList(links);
    for (int32_t k = 1; k <= links.GetCount(); ++k)
    {
        CBdd* target = links.GetTargetAt(k);
        if (!target || target->IsErased() || !IsLinkKind(links.GetKindAt(k)))
            continue;
        CListAsso extended = target->GetAssoList();
        extended.Add(1, &piece);
        target->SetAssoList(extended);
    }
}

void RetireSource(CBdd& source)
{
    source.SetErased(1, 1, 0);
    source.SetHidden(1);
    CListAsso links = source.GetAssoList();
    for (int32_t k = 1; k <= links.GetCount(); ++k)
    {
        CBdd* target = links.GetTargetAt(k);
        if (target && !target->IsErased() && IsLinkKind(links.GetKindAt(k)))
            links[k].Set(0, target);
    }
    source.SetAssoList(links);
}

// Hands the pieces to the database, with the whole view repainted once at the end.
void AddPiecesAndRepaint(CWnd* view, CSuperBase& database, CListe& output)
{
    const int32_t count = output.GetCount();
    ShowStatusProgress(0, count);
    for (int32_t n = 1; n <= count; ++n)
    {
        if (n % static_cast<int32_t>(ProgressSteps::kProgressStep * 64) == 0)
            ShowStatusProgress(n, -1);
        database.AddEntity(output.GetEntityAt(n));
    }
    ShowStatusProgress(-1, -1);
    output.RemoveAll();
    RedrawViewWindow(view);
}

// Draws the entities of the input again and hands the pieces to the database under the status
// bar's progress.
void AddPieces(CWnd* view, CEG* engine, CSuperBase& database, CListe& input, CListe& output)
{
    for (int32_t k = 1; k <= input.GetCount(); ++k)
    {
        CBdd* e = input.GetEntityAt(k);
        DrawOnView(view, e, engine, e->IsErased() ? 3 : 0);
    }
    const int32_t count = output.GetCount();
    ShowStatusProgress(0, count);
    ShowStatusProgress(1, -1);
    for (int32_t n = 1; n <= count; ++n)
    {
        ShowStatusProgress(n, -1);
        CBdd* piece = output.GetEntityAt(n);
        DrawOnView(view, piece, engine, 4);
        DrawOnView(view, piece, engine, 0);
        database.AddEntity(piece);
    }
    ShowStatusProgress(-1, -1);
    output.RemoveAll();
}
} // namespace

int32_t CutEntitiesAtIntersections(CListe* input, CListe* output, CProgressDlg* progress, CutPairSearch search)
{
    if (!input || !output || input->GetCount() == 0)
        return 0;
    std::vector<CBdd*> entities;
    std::vector<ChordGrid::Box> boxes;
    for (int32_t k = 1; k <= input->GetCount(); ++k)
    {
        CBdd* e = input->GetEntityAt(k);
        if (!e || !Cuttable(*e))
            continue;
        entities.push_back(e);
        boxes.push_back(BoxOf(*e));
    }
    std::vector<Reach> reaches;
    reaches.reserve(entities.size());
    for (CBdd* e : entities)
        reaches.push_back(ReachOf(*e));
    // The pairs tried: those whose boxes meet and that MayMeet lets through. Finite segments find
    // each other through the cells their reaches pass; every other entity (an arc, a chain, an
    // endless line, a segment across too many cells) is found by its box, and finds every entity
    // by its box.
    const bool byBoxes = search == CutPairSearch::Boxes;
    std::unique_ptr<PassGrid> passes;
    if (!byBoxes)
        passes = std::make_unique<PassGrid>(reaches);
    std::vector<int32_t> others;
    std::vector<ChordGrid::Box> otherBoxes;
    for (std::size_t i = 0; i < entities.size(); ++i)
        if (byBoxes || !passes->Holds(i))
        {
            others.push_back(static_cast<int32_t>(i));
            otherBoxes.push_back(boxes[i]);
        }
    std::unique_ptr<ChordGrid> everyBox, otherGrid;
    if (!others.empty())
        everyBox = std::make_unique<ChordGrid>(boxes);
    if (!byBoxes)
        otherGrid = std::make_unique<ChordGrid>(std::move(otherBoxes));
    // The pairs of entity i with the segments of the cell grid (ascending; all of them
    // segments), those MayMeet lets through.
    const auto passedPairs = [&](std::size_t i, PassGrid::Query& query, std::vector<int32_t>& passed,
                                 std::vector<int32_t>& out) {
        passes->Near(i, query, passed);
        out.clear();
        for (const int32_t j : passed)
            if (Overlap(boxes[i], boxes[static_cast<std::size_t>(j)]))
                out.push_back(j);
    };
    PassGrid::Query mainQuery;
    std::vector<int32_t> near, passed, boxed;
    const auto pairsOf = [&](std::size_t i) {
        if (byBoxes || !passes->Holds(i))
        {
            everyBox->Candidates(boxes[i], near);
            return;
        }
        passedPairs(i, mainQuery, passed, near);
        if (others.empty())
            return;
        otherGrid->Candidates(boxes[i], boxed);
        for (int32_t& j : boxed)
            j = others[static_cast<std::size_t>(j)];
        const std::size_t mid = near.size();
        near.insert(near.end(), boxed.begin(), boxed.end());
        std::inplace_merge(near.begin(), near.begin() + static_cast<std::ptrdiff_t>(mid), near.end());
    };
    const auto skipped = [&](std::size_t i) {
        const CBdd& e = *entities[i];
        return e.GetLineType() == LineTypes::Construction || (e.GetLocks() & des99::kLockErase) ||
               (e.GetType() == kArc && !(static_cast<const CBddArc&>(e).GetSweepAngle() > 0.0f));
    };
    const auto collect = [&](std::size_t i, const std::vector<int32_t>& pairs, Cuts& cuts) {
        for (const int32_t j : pairs)
        {
            const auto k = static_cast<std::size_t>(j);
            if (k != i && MayMeet(reaches[i], reaches[k]))
                CollectCuts(*entities[i], *entities[k], cuts);
        }
    };
    // The segments' crossings with the grid's segments are found on threads, a block of entities
    // at a time (pure arithmetic on geometry nothing changes); the rest, in order on this thread:
    // the pairs with every other entity (arcs and chains keep caches), the pieces, the progress.
    const std::size_t threads = byBoxes ? 1 : WorkerThreads(kCutThreads);
    std::vector<PassGrid::Query> queries(threads);
    std::vector<Cuts> found(kCutBlock);
    std::vector<char> onThreads(kCutBlock);
    // Every piece is made from the geometry as it was: sources are only retired at the end.
    std::vector<std::pair<CBdd*, std::vector<std::unique_ptr<CBdd>>>> made;
    const ProgressSteps steps(progress, entities.size());
    for (std::size_t block = 0; block < entities.size(); block += kCutBlock)
    {
        const std::size_t end = std::min(entities.size(), block + kCutBlock);
        const auto work = [&](std::size_t t) {
            std::vector<int32_t> cellPairs, pairs;
            for (std::size_t i = block + t; i < end; i += threads)
            {
                Cuts& cuts = found[i - block];
                cuts.points.clear();
                cuts.angles.clear();
                onThreads[i - block] = !byBoxes && passes->Holds(i) && !skipped(i);
                if (!onThreads[i - block])
                    continue;
                passedPairs(i, queries[t], cellPairs, pairs);
                collect(i, pairs, cuts);
            }
        };
        RunOnThreads(threads, work);
        for (std::size_t i = block; i < end; ++i)
        {
            // Nothing is changed before every entity is through: the pieces made go unused.
            if (steps.Cancelled(i))
                return 0;
            if (skipped(i))
                continue;
            CBdd& e = *entities[i];
            Cuts cuts;
            bool whole = !onThreads[i - block];
            if (!whole && !others.empty())
            {
                // Crossings with entities off the grid too: all of the entity's pairs again, in
                // their order, here.
                otherGrid->Candidates(boxes[i], boxed);
                whole = !boxed.empty();
            }
            if (whole)
            {
                pairsOf(i);
                collect(i, near, cuts);
            }
            else
                cuts = std::move(found[i - block]);
            std::vector<std::unique_ptr<CBdd>> pieces;
            if (e.GetType() == kSegment && !cuts.points.empty())
                SegmentPieces(e, cuts.points, pieces);
            else if (e.GetType() == kArc && !cuts.angles.empty())
                ArcPieces(static_cast<CBddArc&>(e), cuts.angles, pieces);
            else if (e.GetType() == kBezier && !cuts.points.empty())
                ChainPieces(static_cast<CBddBezier&>(e), cuts.points, pieces);
            if (!pieces.empty())
                made.emplace_back(&e, std::move(pieces));
        }
    }
    for (auto& [source, pieces] : made)
    {
        for (auto& piece : pieces)
        {
            HandOverAssociations(*source, *piece);
            output->AddReference(piece.release());
        }
        RetireSource(*source);
    }
    return made.empty() ? 0 : 1;
}

int32_t GCouperIntersections(CWnd* view, CEG* engine, CSuperBase* database)
{
    if (!view)
    {
        TraceNullWindow("GCouperIntersections");
        return 0;
    }
    if (!engine)
    {
        TraceNullEngine("GCouperIntersections");
        return 0;
    }
    if (!database)
    {
        TraceLog("Dans GCouperIntersections pSB est nul ");
        return 0;
    }
    CListe input;
    CListe output;
    int32_t result = 0;
    if (CurSel.GetCount() > 0)
    {
        AppendSelectedEntities(CurSel, input);
        CurSel.Clear();
        CProgressDlg dialog;
        CProgressDlg* progress = ProgressSteps::Show(dialog, input.GetCount(), kCommandText);
        if (CutEntitiesAtIntersections(&input, &output, progress))
        {
            // A whole sheet's sources and pieces (millions on a dense sheet) are not drawn one by
            // one, each through a drawing context of its own: the view is repainted once.
            if (progress != nullptr)
                AddPiecesAndRepaint(view, *database, output);
            else
                AddPieces(view, engine, *database, input, output);
            result = 1;
        }
        else if (progress != nullptr)
            RedrawViewWindow(view);
        else
            for (int32_t k = 1; k <= input.GetCount(); ++k)
                DrawOnView(view, input.GetEntityAt(k), engine, 0);
        input.RemoveAll();
        return result;
    }
    CSelect criterion(CSelect::PointPick, 5, 2, -1);
    while (SelectEntite(view, engine, &criterion, kPickPrompt))
    {
        if (criterion.GetCount() < 2)
            continue;
        CBdd* first = criterion.GetAt(1);
        CBdd* second = criterion.GetAt(2);
        input.AddReference(first);
        input.AddReference(second);
        DrawOnView(view, first, engine, 2);
        DrawOnView(view, second, engine, 2);
        if (CutEntitiesAtIntersections(&input, &output))
        {
            criterion.Clear();
            AddPieces(view, engine, *database, input, output);
            result = 1;
        }
        else
        {
            DrawOnView(view, first, engine, 0);
            DrawOnView(view, second, engine, 0);
            // The entity that can still be cut waits for the next pick.
            CBdd* kept = first->GetLineType() == LineTypes::Construction ? second : first;
            criterion.Clear();
            criterion.AddEntity(kept, kept->GetNumber());
            DrawOnView(view, kept, engine, 4);
        }
        input.RemoveAll();
    }
    return result;
}
