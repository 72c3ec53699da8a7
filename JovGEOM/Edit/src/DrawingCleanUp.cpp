#include <Edit/DrawingCleanUp.h>

#include <Database/CBdd.h>
#include <Database/CBddArc.h>
#include <Database/CBddBezier.h>
#include <Database/CBddEllipse.h>
#include <Database/CSuperBase.h>
#include <Des99Format/Des99Format.h>
#include <Framework/CWnd.h>
#include <Services/ProgramProfile.h>
#include <Geometry/MathFunctions.h>
#include <Geometry/RadixSort.h>
#include <Geometry/TakeList.h>
#include <Database/CSelect.h>
#include <Database/JovGroup.h>
#include <Database/JovLayer.h>
#include <Services/ProgressSteps.h>
#include <Services/StatusMessage.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace
{
constexpr EntityTypeCode kSegment = 1;
constexpr EntityTypeCode kArc = 5;
constexpr EntityTypeCode kBezier = 7;
constexpr EntityTypeCode kEllipse = 8;
constexpr float kAbsurd = 100000.0f;
// The factor the arc-length test has always used (a little above pi / 180).
constexpr float kDegreesToRadians = 0.017453333f;

// The steps of the merges together over one bar; once Cancel is pressed every merge stops.
class MergeProgress
{
public:
    MergeProgress(CProgressDlg* dialog, std::size_t total) : m_steps(dialog, total) {}
    // Before the next entity: whether the merge stops here.
    bool Stop()
    {
        if (!m_cancelled && m_steps.Cancelled(m_done++))
            m_cancelled = true;
        return m_cancelled;
    }
    bool Cancelled() const { return m_cancelled; }

private:
    ProgressSteps m_steps;
    std::size_t m_done = 0;
    bool m_cancelled = false;
};

bool EraseLocked(const CBdd& entity) { return (entity.GetLocks() & des99::kLockErase) != 0; }

// The entity leaves the drawing as undo and the writer expect: erased with notification and
// hidden. An erase-locked entity stays as it is (hiding it would leave it in the file unseen).
bool Delete(CBdd& entity)
{
    if (EraseLocked(entity))
        return false;
    entity.SetErased(1, 1, 0);
    entity.SetHidden(1);
    return true;
}

// Geometry setters obey the locks; the merge changes geometry whatever they say, the erase lock
// apart (checked by the caller).
template <class Change>
void Unlocked(CBdd& entity, Change change)
{
    const uint8_t locks = entity.GetLocks();
    entity.SetLocks(0);
    change();
    entity.SetLocks(locks);
}

float SweepOf(CBdd& entity)
{
    if (entity.GetType() == kArc)
        return static_cast<CBddArc&>(entity).GetSweepAngle();
    return static_cast<CBddEllipse&>(entity).GetSweepAngle();
}

bool Degenerate(CBdd& entity, float tolerance)
{
    const EntityTypeCode type = entity.GetType();
    if (type != kSegment && type != kArc && type != kEllipse)
        return false;
    const float r = std::fabs(entity.GetRadius());
    const float a = std::fabs(entity.GetAngle());
    const float x = std::fabs(entity.GetX());
    const float y = std::fabs(entity.GetY());
    if (tolerance > r || std::isnan(r) || std::isnan(a) || std::isnan(x) || std::isnan(y) || x > kAbsurd || y > kAbsurd)
        return true;
    if (type == kSegment)
        return entity.GetLineType() != LineTypes::Construction && entity.GetRadius() > kAbsurd;
    return std::fabs(r * SweepOf(entity) * kDegreesToRadians) < tolerance;
}

// ---- segments -------------------------------------------------------------------------------

struct LinePiece
{
    CBdd* entity;
    double a, b; // ends along the line, a <= b
    double y;    // across the line
    int32_t order;
};

// The direction as the merge compares it, twice: raised by whole turns above 0.01 (the reference)
// or to at least 0.01, then taken modulo 180. The two differ only for an angle raised onto 0.01.
void Directions(float angle, float& reference, float& direction)
{
    if (!std::isfinite(angle))
    {
        reference = direction = angle;
        return;
    }
    float above = angle;
    while (!(above > 0.01f))
        above += 360.0f;
    float from = angle;
    while (from < 0.01f)
        from += 360.0f;
    reference = NormalizeAngle180(above);
    direction = from == above ? reference : NormalizeAngle180(from);
}

bool IsCut(const CBdd& e) { return e.GetLineType() == LineTypes::Cut; }
bool IsAxis(const CBdd& e) { return e.GetLineType() == LineTypes::Axis; }

struct SegmentFrame
{
    double k, m;
};

void WriteBack(LinePiece& p, const SegmentFrame& f)
{
    const double mid = (p.a + p.b) / 2.0;
    const double x = mid * f.k - p.y * f.m;
    const double y = mid * f.m + p.y * f.k;
    Unlocked(*p.entity, [&] {
        p.entity->SetX(static_cast<float>(x));
        p.entity->SetY(static_cast<float>(y));
        p.entity->SetRadius(static_cast<float>((p.b - p.a) / 2.0));
    });
    p.entity->SetMarked(1);
}

// One line: pieces taken by their start (the longer first on a tie) and compared with the live
// piece that reaches furthest so far; every earlier live piece ends before it (the cut-inside-
// axis case apart), so no pair is tried twice and nothing overlaps afterwards.
bool MergeLine(std::vector<LinePiece>& line, double e, const SegmentFrame& frame)
{
    std::sort(line.begin(), line.end(), [](const LinePiece& l, const LinePiece& r) {
        if (l.a != r.a)
            return l.a < r.a;
        if (l.b != r.b)
            return l.b > r.b;
        return l.order < r.order;
    });
    bool changed = false;
    LinePiece* reach = nullptr;
    for (LinePiece& s : line)
    {
        if (!reach || s.a >= reach->b)
        {
            if (!reach || s.b > reach->b)
                reach = &s;
            continue;
        }
        CBdd& r = *reach->entity;
        CBdd& c = *s.entity;
        if (std::fabs(s.a - reach->a) <= e && std::fabs(s.b - reach->b) <= e)
        {
            // Duplicates: the later one goes, unless it is the cut line and the other is not.
            const bool cIsLater = s.order > reach->order;
            CBdd& later = cIsLater ? c : r;
            CBdd& earlier = cIsLater ? r : c;
            CBdd& loser = IsCut(later) && !IsCut(earlier) ? earlier : later;
            if (Delete(loser))
            {
                changed = true;
                if (&loser == &r)
                    reach = &s;
            }
            continue;
        }
        if (s.b <= reach->b)
        {
            // Inside: it goes, except a cut line inside an axis line.
            if (!(IsCut(c) && IsAxis(r)) && Delete(c))
                changed = true;
            continue;
        }
        // Overlapping: the further-reaching piece keeps only its part beyond the other.
        if (!(IsCut(c) && IsAxis(r)) && !EraseLocked(c))
        {
            s.a = reach->b;
            WriteBack(s, frame);
            changed = true;
        }
        reach = &s;
    }
    return changed;
}

// What the grouping reads of a segment, kept by its place in the direction order: a group is a
// run of that order, so its readings come in sequence and not from segments scattered in memory.
struct SegmentReading
{
    CBdd* entity;
    float x, y, h;
};

SegmentReading ReadingOf(CBdd* s) { return {s, s->GetX(), s->GetY(), s->GetRadius()}; }

// The segments to merge, read once as they are gathered: their angles and readings, by id.
struct SegmentList
{
    std::vector<CBdd*> entities;
    std::vector<float> angles;
    std::vector<SegmentReading> readings;

    // Room for every entity of a list: only the pages written are ever touched, and a list grown
    // by doubling copies and faults in about twice as much.
    void Reserve(std::size_t count)
    {
        entities.reserve(count);
        angles.reserve(count);
        readings.reserve(count);
    }
    void Add(CBdd* s)
    {
        entities.push_back(s);
        angles.push_back(s->GetAngle());
        readings.push_back(ReadingOf(s));
    }
};

bool MergeSegments(SegmentList& list, double e, MergeProgress& progress)
{
    const std::vector<CBdd*>& segments = list.entities;
    const auto n = static_cast<int32_t>(segments.size());
    std::vector<float> reference(segments.size());
    // Whether a segment's direction lies outside the run its own reference takes.
    std::vector<uint8_t> apart(segments.size());
    std::vector<SegmentReading>& byId = list.readings;
    // Flat, not a tree: a whole sheet holds millions of segments, and groups of thousands.
    TakeList<float> remaining(segments.size());
    for (int32_t i = 0; i < n; ++i)
    {
        const float angle = list.angles[static_cast<std::size_t>(i)];
        const SegmentReading& r = byId[static_cast<std::size_t>(i)];
        float direction = 0.0f;
        Directions(angle, reference[static_cast<std::size_t>(i)], direction);
        const double centre = reference[static_cast<std::size_t>(i)];
        apart[static_cast<std::size_t>(i)] = !(static_cast<float>(centre - e) <= direction && direction <= centre + e);
        if (std::isfinite(direction) && std::isfinite(r.h) && std::isfinite(r.x) && std::isfinite(r.y))
            remaining.Add(direction, i);
    }
    remaining.Seal();
    std::vector<SegmentReading> byPlace(remaining.Size());
    // Fetched a few ahead: the ids come in the order of the directions.
    constexpr std::size_t kAhead = 16;
    for (std::size_t p = 0; p < byPlace.size(); ++p)
    {
        if (p + kAhead < byPlace.size())
            __builtin_prefetch(&byId[static_cast<std::size_t>(remaining.IdAt(p + kAhead))]);
        byPlace[p] = byId[static_cast<std::size_t>(remaining.IdAt(p))];
    }
    byId = {};
    // A list may hold a segment twice. Both are taken in one group, read before any change, but
    // for a group's first segment whose direction lies apart from its reference: shortened there,
    // it is read again from the entity where it comes again.
    std::unordered_set<const CBdd*> shortened;
    bool changed = false;
    // Kept from group to group: the members (id above, place below, so that they sort by id),
    // their readings and pieces.
    std::vector<uint64_t> members;
    std::vector<uint64_t> scratch;
    constexpr std::size_t kRadixFrom = 64;
    const auto idOf = [](uint64_t member) { return static_cast<int32_t>(member >> 32); };
    const auto placeOf = [](uint64_t member) { return static_cast<std::size_t>(member & 0xffffffffu); };
    std::vector<LinePiece> pieces;
    std::vector<double> ys;
    std::vector<LinePiece> line;
    for (int32_t i = 0; i < n; ++i)
    {
        if (progress.Stop())
            return changed;
        // The group is found around the first segment's reference direction; it belongs to it
        // even when its two readings of the direction differ.
        if (!remaining.Take(i))
            continue;
        members.clear();
        const double centre = reference[static_cast<std::size_t>(i)];
        remaining.TakeRange(static_cast<float>(centre - e), centre + e, [&](int32_t id, std::size_t place) {
            members.push_back(static_cast<uint64_t>(id) << 32 | place);
        });
        if (members.empty())
            continue;
        // By id: each id comes once, so its upper half alone orders them.
        if (members.size() >= kRadixFrom)
            RadixSortStable(members, scratch, 4,
                            [](uint64_t member, int b) { return static_cast<uint8_t>(member >> (32 + 8 * b)); });
        else
            std::sort(members.begin(), members.end());
        const std::size_t count = members.size() + 1;
        CBdd* first = segments[static_cast<std::size_t>(i)];
        const float theta = first->GetAngle();
        const SegmentFrame frame{CosDegF(theta), SinDegF(theta)};
        pieces.clear();
        ys.resize(count);
        TakeList<double> across(count);
        for (std::size_t g = 0; g < count; ++g)
        {
            if (g + kAhead < count)
                __builtin_prefetch(&byPlace[placeOf(members[g + kAhead - 1])]);
            const int32_t id = g == 0 ? i : idOf(members[g - 1]);
            SegmentReading r = g == 0 ? ReadingOf(first) : byPlace[placeOf(members[g - 1])];
            if (g > 0 && !shortened.empty() && shortened.count(r.entity) != 0)
                r = ReadingOf(r.entity);
            const double x = r.x;
            const double y = r.y;
            const double along = x * frame.k + y * frame.m;
            const double h = r.h;
            ys[g] = -x * frame.m + y * frame.k;
            pieces.push_back({r.entity, along - h, along + h, ys[g], id});
            across.Add(ys[g], static_cast<int32_t>(g));
        }
        across.Seal();
        for (std::size_t g = 0; g < count; ++g)
        {
            if (!across.Take(static_cast<int32_t>(g)))
                continue;
            line.assign(1, pieces[g]);
            for (const int32_t j : across.TakeAround(static_cast<int32_t>(g), ys[g] - e, ys[g] + e))
                if (!pieces[static_cast<std::size_t>(j)].entity->IsErased())
                    line.push_back(pieces[static_cast<std::size_t>(j)]);
            if (line.size() < 2)
                continue;
            changed = MergeLine(line, e, frame) || changed;
        }
        if (apart[static_cast<std::size_t>(i)] != 0 && first->IsMarked())
            shortened.insert(first);
    }
    return changed;
}

// ---- arcs -----------------------------------------------------------------------------------

struct ArcRange
{
    CBddArc* arc;
    double s, f; // start in [0, 360), end = start + sweep
};

void TrimStart(ArcRange& r, double newStart)
{
    const double sweep = r.f - newStart;
    r.s = newStart;
    Unlocked(*r.arc, [&] {
        r.arc->SetAngle(static_cast<float>(std::fmod(newStart, 360.0)));
        r.arc->SetSweepAngle(static_cast<float>(sweep));
    });
    r.arc->SetMarked(1);
}

// One circle: ranges by start, each compared with the live range that reaches furthest, then
// once more round past 360 against the ranges at the start.
bool MergeCircle(std::vector<CBddArc*>& arcs, double e)
{
    bool changed = false;
    CBddArc* full = nullptr;
    std::vector<ArcRange> ranges;
    for (CBddArc* a : arcs)
    {
        if (a->IsErased())
            continue;
        if (std::fabs(a->GetSweepAngle() - 360.0f) <= e)
        {
            if (!full)
                full = a;
            else if (Delete(*a))
                changed = true;
            continue;
        }
        if (!(a->GetSweepAngle() > 0.0f))
            continue; // a clockwise arc is left as drawn
        float start = a->GetAngle();
        while (!(start > 0.01f))
            start += 360.0f;
        const double s = NormalizeAngle360(start);
        ranges.push_back({a, s, s + a->GetSweepAngle()});
    }
    if (full)
    {
        for (ArcRange& r : ranges)
            changed = Delete(*r.arc) || changed;
        return changed;
    }
    std::stable_sort(ranges.begin(), ranges.end(),
                     [](const ArcRange& l, const ArcRange& r) { return l.s != r.s ? l.s < r.s : l.f > r.f; });
    ArcRange* reach = nullptr;
    for (ArcRange& c : ranges)
    {
        if (!reach || c.s >= reach->f)
        {
            if (!reach || c.f > reach->f)
                reach = &c;
            continue;
        }
        if (c.f <= reach->f)
        {
            changed = Delete(*c.arc) || changed;
            continue;
        }
        if (!EraseLocked(*c.arc))
        {
            TrimStart(c, reach->f);
            changed = true;
        }
        reach = &c;
    }
    // Past 360: the furthest range may cover the first ones again.
    if (reach && reach->f > 360.0)
    {
        const double end = reach->f - 360.0;
        for (ArcRange& c : ranges)
        {
            if (&c == reach || c.arc->IsErased())
                continue;
            if (c.s >= end)
                break;
            if (c.f <= end)
                changed = Delete(*c.arc) || changed;
            else if (!EraseLocked(*c.arc))
            {
                TrimStart(c, end);
                changed = true;
            }
        }
    }
    return changed;
}

struct CircleKey
{
    int64_t x, y, r;
    bool operator==(const CircleKey& o) const { return x == o.x && y == o.y && r == o.r; }
};
struct CircleKeyHash
{
    std::size_t operator()(const CircleKey& k) const
    {
        // Unsigned: the keys of a far centre or a huge radius (a nearly straight arc) overflow
        // a signed product.
        return static_cast<std::size_t>(static_cast<uint64_t>(k.x) * 73856093ULL ^
                                        static_cast<uint64_t>(k.y) * 19349663ULL ^
                                        static_cast<uint64_t>(k.r) * 83492791ULL);
    }
};

bool MergeArcs(const std::vector<CBddArc*>& arcs, double e, MergeProgress& progress)
{
    // Cells of the tolerance's size in centre and radius: the arcs of one circle lie in
    // neighbouring cells.
    const double cell = std::max(e, 1e-3);
    const auto keyOf = [cell](const CBddArc* a) {
        return CircleKey{static_cast<int64_t>(std::floor(a->GetX() / cell)),
                         static_cast<int64_t>(std::floor(a->GetY() / cell)),
                         static_cast<int64_t>(std::floor(a->GetRadius() / cell))};
    };
    std::unordered_map<CircleKey, std::vector<int32_t>, CircleKeyHash> cells;
    std::vector<char> taken(arcs.size(), 0);
    for (std::size_t i = 0; i < arcs.size(); ++i)
    {
        const CBddArc* a = arcs[i];
        if (!std::isfinite(a->GetX()) || !std::isfinite(a->GetY()) || !std::isfinite(a->GetRadius()) ||
            std::fabs(a->GetX() / cell) > 1e15 || std::fabs(a->GetY() / cell) > 1e15 ||
            std::fabs(a->GetRadius() / cell) > 1e15)
        {
            taken[i] = 1;
            continue;
        }
        cells[keyOf(a)].push_back(static_cast<int32_t>(i));
    }
    bool changed = false;
    for (std::size_t i = 0; i < arcs.size(); ++i)
    {
        if (progress.Stop())
            return changed;
        if (taken[i])
            continue;
        taken[i] = 1;
        CBddArc* first = arcs[i];
        std::vector<int32_t> group{static_cast<int32_t>(i)};
        const CircleKey k = keyOf(first);
        for (int64_t dx = -1; dx <= 1; ++dx)
            for (int64_t dy = -1; dy <= 1; ++dy)
                for (int64_t dr = -1; dr <= 1; ++dr)
                {
                    auto found = cells.find({k.x + dx, k.y + dy, k.r + dr});
                    if (found == cells.end())
                        continue;
                    std::vector<int32_t>& members = found->second;
                    for (std::size_t m = 0; m < members.size();)
                    {
                        const auto j = static_cast<std::size_t>(members[m]);
                        if (taken[j] && j != i)
                        {
                            members[m] = members.back();
                            members.pop_back();
                            continue;
                        }
                        const CBddArc* a = arcs[j];
                        if (j != i && std::fabs(a->GetRadius() - first->GetRadius()) <= e &&
                            Distance2D(a->GetX(), a->GetY(), first->GetX(), first->GetY()) <= e)
                        {
                            taken[j] = 1;
                            group.push_back(static_cast<int32_t>(j));
                        }
                        ++m;
                    }
                }
        if (group.size() < 2)
            continue;
        std::sort(group.begin(), group.end());
        std::vector<CBddArc*> circle;
        for (const int32_t j : group)
            circle.push_back(arcs[static_cast<std::size_t>(j)]);
        changed = MergeCircle(circle, e) || changed;
    }
    return changed;
}

// ---- Bezier chains --------------------------------------------------------------------------

// Equal chains have the same count and start within the equality's epsilon, so only neighbours
// in that order are compared.
bool DeleteEqualChains(const std::vector<CBddBezier*>& chains, MergeProgress& progress)
{
    struct Entry
    {
        int32_t count;
        float x;
        int32_t order;
    };
    std::vector<Entry> entries;
    for (std::size_t i = 0; i < chains.size(); ++i)
    {
        CBezierCurve& c = chains[i]->GetCurve();
        entries.push_back(
            {c.GetCount(), c.GetCount() > 0 ? c.GetAt(0).GetStart().GetX() : 0.0f, static_cast<int32_t>(i)});
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& l, const Entry& r) {
        if (l.count != r.count)
            return l.count < r.count;
        if (l.x != r.x)
            return l.x < r.x;
        return l.order < r.order;
    });
    bool changed = false;
    constexpr float kWindow = 1e-5f;
    for (std::size_t i = 0; i < entries.size(); ++i)
    {
        if (progress.Stop())
            return changed;
        CBddBezier* first = chains[static_cast<std::size_t>(entries[i].order)];
        for (std::size_t j = i + 1;
             j < entries.size() && entries[j].count == entries[i].count && entries[j].x - entries[i].x <= kWindow; ++j)
        {
            // The later chain of the list goes.
            CBddBezier* other = chains[static_cast<std::size_t>(entries[j].order)];
            CBddBezier* later = entries[j].order > entries[i].order ? other : first;
            if (first->IsErased() || other->IsErased() || !(first->GetCurve() == other->GetCurve()))
                continue;
            changed = Delete(*later) || changed;
        }
    }
    return changed;
}
} // namespace

int32_t GestBddCleanUp(CWnd* view, CEG* engine, CSuperBase* base)
{
    if (!base)
        return 0;
    CDC* dc = view && engine ? GetViewDrawingDC(view) : nullptr;
    int32_t result = 0;
    // An empty group or layer deleted is a change of the drawing as an entity deleted is.
    for (int32_t g = base->GetGroupCount() - 1; g >= 0; --g)
        if (g < base->GetGroupCount() && base->CountGroupEntities(base->GetGroupAt(g)) == 0 &&
            base->DeleteGroup(base->GetGroupAt(g)))
            result = 1;
    for (int32_t l = base->GetLayerCount() - 1; l >= 0; --l)
        if (l < base->GetLayerCount() && base->CountLayerEntities(base->GetLayerAt(l)) == 0 &&
            base->DeleteLayer(base->GetLayerAt(l)))
            result = 1;
    const auto tolerance = static_cast<float>(GetProgramProfileReal("Preferences", "PRECPTINT", "0.03f"));
    for (int32_t key = 1; key <= base->GetCount(); ++key)
    {
        CBdd* entity = base->GetEntityAt(key);
        if (!entity || entity->IsErased() || EraseLocked(*entity) || !Degenerate(*entity, tolerance))
            continue;
        if (dc)
            entity->Draw(dc, engine, 3, nullptr);
        Delete(*entity);
        result = 1;
    }
    if (dc)
        view->ReleaseDC(dc);
    return result;
}

namespace
{
int32_t MergeDoubles(const std::vector<CBdd*>& all, CDC* dc, CEG* engine, float tolerance, CProgressDlg* progress,
                     bool clearMarks)
{
    const double e = tolerance >= 0.0f ? tolerance : 0.0;
    SegmentList segments;
    std::vector<CBddArc*> arcs;
    std::vector<CBddBezier*> chains;
    segments.Reserve(all.size());
    for (CBdd* entity : all)
    {
        entity->SetMarked(0);
        if (entity->GetLineType() == LineTypes::Construction || entity->IsErased())
            continue;
        if (entity->GetType() == kSegment)
            segments.Add(entity);
        else if (entity->GetType() == kArc)
            arcs.push_back(static_cast<CBddArc*>(entity));
        else if (entity->GetType() == kBezier)
            chains.push_back(static_cast<CBddBezier*>(entity));
    }
    bool changed = false;
    MergeProgress steps(progress, segments.entities.size() + arcs.size() + chains.size());
    if (segments.entities.size() > 1)
        changed = MergeSegments(segments, e, steps) || changed;
    if (arcs.size() > 1)
        changed = MergeArcs(arcs, e, steps) || changed;
    if (chains.size() > 1)
        changed = DeleteEqualChains(chains, steps) || changed;
    if (steps.Cancelled())
        changed = false;
    if (dc && engine)
    {
        for (CBdd* entity : all)
            if (entity->IsMarked() && !entity->IsHidden())
            {
                entity->Draw(dc, engine, 4, nullptr);
                entity->Draw(dc, engine, 0, nullptr);
            }
        ShowStatusProgress(0, static_cast<int>(all.size()));
        ShowStatusProgress(1, -1);
        for (std::size_t i = 0; i < all.size(); ++i)
        {
            ShowStatusProgress(static_cast<int>(i), -1);
            all[i]->SetMarked(0);
        }
        ShowStatusProgress(-1, -1);
    }
    else if (clearMarks)
        for (CBdd* entity : all)
            entity->SetMarked(0);
    return changed ? 1 : 0;
}

} // namespace

int32_t GestBddFusionDoubles(CSuperBase* base, CDC* dc, CEG* engine, float tolerance, CProgressDlg* progress)
{
    if (!base)
        return 0;
    std::vector<CBdd*> all;
    for (int32_t key = 1; key <= base->GetCount(); ++key)
        if (CBdd* entity = base->GetEntityAt(key))
            all.push_back(entity);
    return MergeDoubles(all, dc, engine, tolerance, progress, true);
}

int32_t GestBddFusionDoublesOf(const std::vector<CBdd*>& entities, CDC* dc, CEG* engine, float tolerance,
                               CProgressDlg* progress, bool clearMarks)
{
    std::vector<CBdd*> all;
    all.reserve(entities.size());
    for (CBdd* entity : entities)
        if (entity)
            all.push_back(entity);
    return MergeDoubles(all, dc, engine, tolerance, progress, clearMarks);
}
