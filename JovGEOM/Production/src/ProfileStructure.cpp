#include <Production/ProfileStructure.h>

#include <Compound/CBddProfil.h>
#include <Database/CBdd.h>
#include <Database/CBddArc.h>
#include <Database/CListAsso.h>
#include <Database/CSuperBase.h>
#include <Compound/CVertex.h>
#include <Des99Format/Des99Format.h>
#include <Geometry/MathFunctions.h>
#include <Database/CListe.h>
#include <Database/Associations.h>
#include <Compound/EntityWalk.h>
#include <Compound/SingularPoints.h>
#include <Services/LanguageLibrary.h>
#include <Services/StatusMessage.h>

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

namespace
{
constexpr int kContourBroken = 122;
constexpr float kChainNear = 0.001f;
constexpr const char* kOrderPhase = "Phase : Orientation Profil";

bool IsMemberLink(uint8_t kind) { return kind == ASSO_PROFIL || kind == ASSO_PROFIL_INVSENS; }

bool Touch(float ax, float ay, float bx, float by)
{
    return std::fabs(ax - bx) <= ProfileTouchTolerance && std::fabs(ay - by) <= ProfileTouchTolerance;
}

struct Ends
{
    float x1 = 0.0f, y1 = 0.0f, x2 = 0.0f, y2 = 0.0f;
};

bool EndsOf(CBdd* entity, Ends& e) { return entity && GestBddGetEntityEnds(entity, &e.x1, &e.y1, &e.x2, &e.y2) != 0; }

// The ASSO_ENT targets of a list, in order (null targets included).
std::vector<CBdd*> Members(const CListAsso& associations)
{
    CListAsso list;
    list = associations;
    std::vector<CBdd*> members;
    for (int32_t k = 1; k <= list.GetCount(); ++k)
        if (list.GetKindAt(k) == ASSO_ENT)
            members.push_back(list.GetTargetAt(k));
    return members;
}

int32_t g_highestNumber = 0;
int32_t TakeProfileNumber(CBdd* entity)
{
    if (entity->GetType() == des99::kTypeProfile)
        if (auto* profile = dynamic_cast<CBddProfil*>(entity); profile && profile->GetProfileNumber() > g_highestNumber)
            g_highestNumber = profile->GetProfileNumber();
    return 1;
}

int16_t g_wantedNumber = 0;
CBdd* g_found = nullptr;
int32_t MatchNumber(CBdd* entity)
{
    if (static_cast<int16_t>(entity->GetNumber()) != g_wantedNumber)
        return 1;
    g_found = entity;
    return 0;
}
// An end binned by cell, with its place and the place of its member's other end (where the
// chain goes on from when it comes in here): a cell's ends are read in one go.
struct CellEnd
{
    float x, y;
    int32_t v;
    float otherX, otherY;
};
// A cell holding ends: its key, and where its run of ends starts and how long it is.
struct CellRun
{
    int64_t key = 0;
    int32_t first = 0;
    int32_t count = 0; // 0: free
};
using KeyedEnds = std::vector<std::pair<int64_t, int32_t>>;

// The arrays of an ordering, kept on each thread from one profile to the next. Freed, the
// allocator hands a large profile's megabytes back to the system, and the next profile faults
// them in again page by page: past a few thousand members that cost more than the ordering.
struct OrderArrays
{
    std::vector<float> vx, vy;
    KeyedEnds keyed, sorted;
    std::vector<CellEnd> ends;
    std::vector<CellRun> runs;

    std::size_t Bytes() const
    {
        return (vx.capacity() + vy.capacity()) * sizeof(float) +
               (keyed.capacity() + sorted.capacity()) * sizeof(KeyedEnds::value_type) +
               ends.capacity() * sizeof(CellEnd) + runs.capacity() * sizeof(CellRun);
    }
};

// The thread's arrays while an ordering holds them, else (an ordering within one) arrays of its
// own; those of a profile too large to keep around are released at the end.
class HeldOrderArrays
{
public:
    HeldOrderArrays() : m_arrays(Free() ? Shared() : m_own) { Free() = false; }
    ~HeldOrderArrays()
    {
        if (&m_arrays != &m_own)
        {
            constexpr std::size_t kKept = std::size_t{32} << 20;
            if (m_arrays.Bytes() > kKept)
                m_arrays = OrderArrays();
            Free() = true;
        }
    }
    HeldOrderArrays(const HeldOrderArrays&) = delete;
    HeldOrderArrays& operator=(const HeldOrderArrays&) = delete;
    OrderArrays& Get() { return m_arrays; }

private:
    static OrderArrays& Shared()
    {
        thread_local OrderArrays arrays;
        return arrays;
    }
    static bool& Free()
    {
        thread_local bool free = true;
        return free;
    }
    OrderArrays m_own;
    OrderArrays& m_arrays;
};

// The ends by cell, then by vertex. They come in vertex order, so a stable sort of the cells alone
// gives that order: by digits of the cell, least significant first, in time proportional to the
// ends (a comparison sort grew faster than the profile).
void SortByCell(KeyedEnds& keyed, KeyedEnds& sorted)
{
    constexpr int kDigitBits = 11;
    constexpr std::size_t kDigits = std::size_t{1} << kDigitBits;
    // Below a few digits' worth of ends the comparisons cost less than the counts.
    if (keyed.size() < kDigits)
    {
        std::sort(keyed.begin(), keyed.end());
        return;
    }
    int64_t highest = 0;
    for (const auto& k : keyed)
    {
        if (k.first < 0)
        {
            std::sort(keyed.begin(), keyed.end());
            return;
        }
        highest = std::max(highest, k.first);
    }
    sorted.resize(keyed.size());
    std::vector<std::size_t> start(kDigits + 1);
    for (int shift = 0; shift < 63 && (highest >> shift) != 0; shift += kDigitBits)
    {
        std::fill(start.begin(), start.end(), 0);
        for (const auto& k : keyed)
            ++start[static_cast<std::size_t>((k.first >> shift) & (kDigits - 1)) + 1];
        for (std::size_t d = 1; d <= kDigits; ++d)
            start[d] += start[d - 1];
        for (const auto& k : keyed)
            sorted[start[static_cast<std::size_t>((k.first >> shift) & (kDigits - 1))]++] = k;
        keyed.swap(sorted);
    }
}

// The ends of the members not yet placed, binned on a grid of cells about as wide as a member,
// to find the one a chain goes on with without measuring every end. The ends lie along outlines,
// so only the cells holding ends are kept: the ends sorted by cell, and an open-addressing table
// from a cell to its run. Vertex v (1-based) of vx, vy is the start of member (v + 1) / 2 when
// odd, its end when even; index 0 is unused.
class FreeEnds
{
public:
    FreeEnds(OrderArrays& arrays, const std::vector<char>& placed)
        : m_vx(arrays.vx), m_vy(arrays.vy), m_placed(placed), m_left(static_cast<int32_t>(arrays.vx.size()) - 1),
          m_ends(arrays.ends), m_slots(arrays.runs)
    {
        const std::vector<float>& vx = m_vx;
        const std::vector<float>& vy = m_vy;
        double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0, length = 0.0;
        for (int32_t v = 1; v <= m_left; ++v)
        {
            if (!std::isfinite(vx[v]) || !std::isfinite(vy[v]))
                return; // the walk over every end decides where distances are not numbers
            x0 = v == 1 ? vx[v] : std::min<double>(x0, vx[v]);
            y0 = v == 1 ? vy[v] : std::min<double>(y0, vy[v]);
            x1 = v == 1 ? vx[v] : std::max<double>(x1, vx[v]);
            y1 = v == 1 ? vy[v] : std::max<double>(y1, vy[v]);
            if (v % 2 == 0)
                length += std::hypot(static_cast<double>(vx[v]) - vx[v - 1], static_cast<double>(vy[v]) - vy[v - 1]);
        }
        if (m_left < 1)
            return;
        // With room to tell touching ends from the others, and columns and rows within reach of
        // a double's units.
        m_cell = std::max({length / std::max(m_left / 2, 1), 2.0 * kChainNear, (x1 - x0) / 1e9, (y1 - y0) / 1e9});
        m_x0 = x0;
        m_y0 = y0;
        m_columns = static_cast<int64_t>((x1 - x0) / m_cell) + 1;
        m_rows = static_cast<int64_t>((y1 - y0) / m_cell) + 1;
        KeyedEnds& keyed = arrays.keyed;
        keyed.resize(static_cast<std::size_t>(m_left));
        for (int32_t v = 1; v <= m_left; ++v)
        {
            int64_t c, r;
            CellOf(v, c, r);
            keyed[static_cast<std::size_t>(v - 1)] = {r * m_columns + c, v};
        }
        SortByCell(keyed, arrays.sorted);
        m_ends.resize(keyed.size());
        std::size_t runs = 0;
        for (std::size_t k = 0; k < keyed.size(); ++k)
        {
            const int32_t v = keyed[k].second;
            const int32_t other = v % 2 != 0 ? v + 1 : v - 1;
            m_ends[k] = {vx[v], vy[v], v, vx[other], vy[other]};
            runs += k == 0 || keyed[k].first != keyed[k - 1].first ? 1 : 0;
        }
        std::size_t slots = 16;
        while (slots < 2 * runs)
            slots *= 2;
        m_slots.assign(slots, Slot{});
        for (std::size_t k = 0; k < keyed.size(); ++k)
        {
            if (k > 0 && keyed[k].first == keyed[k - 1].first)
                continue;
            std::size_t at = Home(keyed[k].first);
            while (m_slots[at].count != 0)
                at = (at + 1) & (m_slots.size() - 1);
            std::size_t end = k;
            while (end < keyed.size() && keyed[end].first == keyed[k].first)
                ++end;
            m_slots[at] = Slot{keyed[k].first, static_cast<int32_t>(k), static_cast<int32_t>(end - k)};
        }
        m_binned = true;
    }

    // Member m is placed: its ends are no longer offered.
    void Take() { m_left -= 2; }

    // The end the chain goes on with from vertex p: of the ends of members not placed (p's own is),
    // the first in vertex order within kChainNear of p, else the first of the nearest; 0 when none
    // is left.
    int32_t Next(int32_t p) const
    {
        int32_t next = 0;
        if (m_binned && NextByGrid(p, next))
            return next;
        float best = 0.0f;
        for (int32_t k = 1; k < static_cast<int32_t>(m_vx.size()); ++k)
        {
            if (m_placed[(k + 1) / 2])
                continue;
            const float d = Distance(p, k);
            if (next == 0 || d < best)
            {
                next = k;
                best = d;
                if (best <= kChainNear)
                    break;
            }
        }
        return next;
    }

private:
    using Slot = CellRun;

    float Distance(int32_t i, int32_t j) const { return Distance2D(m_vx[i], m_vy[i], m_vx[j], m_vy[j]); }
    void CellOf(int32_t v, int64_t& column, int64_t& row) const
    {
        column = std::min(static_cast<int64_t>((m_vx[v] - m_x0) / m_cell), m_columns - 1);
        row = std::min(static_cast<int64_t>((m_vy[v] - m_y0) / m_cell), m_rows - 1);
    }
    void CellOf(float x, float y, int64_t& column, int64_t& row) const
    {
        column = std::min(static_cast<int64_t>((x - m_x0) / m_cell), m_columns - 1);
        row = std::min(static_cast<int64_t>((y - m_y0) / m_cell), m_rows - 1);
    }
    std::size_t Home(int64_t key) const
    {
        const uint64_t h = static_cast<uint64_t>(key) * 0x9E3779B97F4A7C15ull;
        return static_cast<std::size_t>(h >> 20) & (m_slots.size() - 1);
    }
    template <typename Visit>
    void Cell(int64_t column, int64_t row, Visit visit) const
    {
        if (column < 0 || row < 0 || column >= m_columns || row >= m_rows)
            return;
        const int64_t key = row * m_columns + column;
        for (std::size_t at = Home(key); m_slots[at].count != 0; at = (at + 1) & (m_slots.size() - 1))
            if (m_slots[at].key == key)
            {
                for (int32_t k = m_slots[at].first; k < m_slots[at].first + m_slots[at].count; ++k)
                    visit(m_ends[static_cast<std::size_t>(k)]);
                return;
            }
    }

    // The same answer from the cells around p, ring by ring, until no end beyond the rings can be
    // nearer (or within kChainNear): false when the rings grow past what the walk over every end
    // costs, which then decides.
    bool NextByGrid(int32_t p, int32_t& next) const
    {
        // p's place, read with the end the chain came in by when p is its member's other end.
        const float x = p == m_from ? m_fromX : m_vx[p], y = p == m_from ? m_fromY : m_vy[p];
        int64_t cx, cy;
        CellOf(x, y, cx, cy);
        const double px = x - m_x0, py = y - m_y0;
        const double margin =
            std::max(0.0, std::min({px - static_cast<double>(cx) * m_cell, static_cast<double>(cx + 1) * m_cell - px,
                                    py - static_cast<double>(cy) * m_cell, static_cast<double>(cy + 1) * m_cell - py}));
        int32_t nearest = 0, within = 0;
        const CellEnd *nearestEnd = nullptr, *withinEnd = nullptr;
        float best = 0.0f;
        const auto offer = [&](const CellEnd& end) {
            const int32_t k = end.v;
            if (m_placed[(k + 1) / 2])
                return;
            const float d = Distance2D(x, y, end.x, end.y);
            if (d <= kChainNear && (within == 0 || k < within))
            {
                within = k;
                withinEnd = &end;
            }
            if (nearest == 0 || d < best || (d == best && k < nearest))
            {
                nearest = k;
                nearestEnd = &end;
                best = d;
            }
        };
        for (int64_t r = 0;; ++r)
        {
            if ((2 * r + 1) * (2 * r + 1) > 4 * static_cast<int64_t>(m_left) + 64)
                return false;
            if (r == 0)
                Cell(cx, cy, offer);
            for (int64_t c = cx - r; c <= cx + r && r > 0; ++c)
            {
                Cell(c, cy - r, offer);
                Cell(c, cy + r, offer);
            }
            for (int64_t row = cy - r + 1; row <= cy + r - 1; ++row)
            {
                Cell(cx - r, row, offer);
                Cell(cx + r, row, offer);
            }
            // Every end outside the rings lies farther than this: p's way out of its own cell,
            // then r cells (rounding of the cells and of the single-precision distances left
            // aside).
            const double beyond = (static_cast<double>(r) * m_cell + margin - 0.001 * m_cell) * (1.0 - 1e-5);
            const bool all = cx - r <= 0 && cy - r <= 0 && cx + r >= m_columns - 1 && cy + r >= m_rows - 1;
            if (within != 0 && (all || beyond > kChainNear))
            {
                next = within;
                ComeInBy(*withinEnd);
                return true;
            }
            if (within == 0 && nearest != 0 && (all || beyond > best))
            {
                next = nearest;
                ComeInBy(*nearestEnd);
                return true;
            }
            if (all)
            {
                next = 0;
                return true;
            }
        }
    }

    const std::vector<float>& m_vx;
    const std::vector<float>& m_vy;
    const std::vector<char>& m_placed;
    int32_t m_left = 0;
    bool m_binned = false;
    double m_x0 = 0.0, m_y0 = 0.0, m_cell = 1.0;
    int64_t m_columns = 1, m_rows = 1;
    void ComeInBy(const CellEnd& end) const
    {
        m_from = end.v % 2 != 0 ? end.v + 1 : end.v - 1;
        m_fromX = end.otherX;
        m_fromY = end.otherY;
    }

    // Where the chain goes on from after the end it came in by (0: none yet).
    mutable int32_t m_from = 0;
    mutable float m_fromX = 0.0f, m_fromY = 0.0f;
    std::vector<CellEnd>& m_ends;
    std::vector<Slot>& m_slots;
};
} // namespace

std::vector<CBdd*> ProfileMembers(CBdd* profile)
{
    return profile ? Members(profile->GetAssoList()) : std::vector<CBdd*>();
}

bool& ProfileProgressOn()
{
    static bool on = false;
    return on;
}

int32_t ProfileMemberDirection(CBdd* entity, CBdd* profile)
{
    if (!entity || !profile)
        return 0;
    CListAsso list;
    list = entity->GetAssoList();
    for (int32_t k = 1; k <= list.GetCount(); ++k)
    {
        const uint8_t kind = list.GetKindAt(k);
        if (IsMemberLink(kind) && list.GetTargetAt(k) == profile)
            return kind == ASSO_PROFIL ? 1 : -1;
    }
    return 0;
}

CBdd* ProfileNextMember(int32_t* index, int32_t* direction, CBdd* profile)
{
    if (!index || !direction || !profile)
        return nullptr;
    CListAsso list;
    list = profile->GetAssoList();
    for (int32_t k = *index + 1; k <= list.GetCount(); ++k)
    {
        if (list.GetKindAt(k) != ASSO_ENT)
            continue;
        CBdd* member = list.GetTargetAt(k);
        *index = k;
        *direction = ProfileMemberDirection(member, profile);
        return member && *direction != 0 ? member : nullptr;
    }
    return nullptr;
}

CBdd* ProfileLastMember(int32_t* direction, CBdd* profile)
{
    if (!direction || !profile)
        return nullptr;
    const std::vector<CBdd*> members = ProfileMembers(profile);
    if (members.empty())
        return nullptr;
    *direction = ProfileMemberDirection(members.back(), profile);
    return members.back() && *direction != 0 ? members.back() : nullptr;
}

namespace
{
// Whether ProfileSetMemberDirection can give the entity a direction in the profile.
bool HoldsMemberLink(CBdd* entity, CBdd* profile)
{
    if (!entity || !profile)
        return false;
    CListAsso& list = entity->GetAssoList();
    for (int32_t k = 1; k <= list.GetCount(); ++k)
        if (IsMemberLink(list.GetKindAt(k)) && list.GetTargetAt(k) == profile)
            return true;
    return false;
}
} // namespace

int32_t ProfileSetMemberDirection(CBdd* entity, uint8_t kind, CBdd* profile)
{
    if (!entity || !profile || !IsMemberLink(kind))
        return 0;
    CListAsso list;
    list = entity->GetAssoList();
    for (int32_t k = 1; k <= list.GetCount(); ++k)
    {
        if (!IsMemberLink(list.GetKindAt(k)) || list.GetTargetAt(k) != profile)
            continue;
        list.SetKindAt(k, kind);
        entity->SetAssoList(list);
        return 1;
    }
    return 0;
}

int32_t IsEven(int32_t n) { return n % 2 == 0 ? 1 : 0; }

int32_t EntitiesTouch(CBdd* a, CBdd* b)
{
    Ends ea, eb;
    if (!EndsOf(a, ea) || !EndsOf(b, eb))
        return 0;
    for (const auto& [ax, ay] : {std::pair{ea.x1, ea.y1}, std::pair{ea.x2, ea.y2}})
        if (Touch(ax, ay, eb.x1, eb.y1) || Touch(ax, ay, eb.x2, eb.y2))
            return 1;
    return 0;
}

int32_t ProfileStartPoint(CBdd* profile, float* x, float* y)
{
    if (!profile || !x || !y)
        return 0;
    const std::vector<CBdd*> members = ProfileMembers(profile);
    Ends a, b;
    if (members.size() < 2 || !EndsOf(members[0], a) || !EndsOf(members[1], b))
        return 0;
    const bool fromStart =
        !Touch(a.x1, a.y1, b.x1, b.y1) && (Touch(a.x2, a.y2, b.x1, b.y1) || Touch(a.x2, a.y2, b.x2, b.y2));
    *x = fromStart ? a.x1 : a.x2;
    *y = fromStart ? a.y1 : a.y2;
    return 1;
}

int32_t NextProfileNumber()
{
    g_highestNumber = 0;
    GestBddParcourtToutBase(TakeProfileNumber);
    return g_highestNumber;
}

CBdd* FindEntityByNumber(int32_t number, CSuperBase* list)
{
    const auto wanted = static_cast<int16_t>(number);
    if (list)
    {
        for (int32_t key = 1; key <= list->GetCount(); ++key)
            if (CBdd* entity = list->GetEntityAt(key); entity && static_cast<int16_t>(entity->GetNumber()) == wanted)
                return entity;
        return nullptr;
    }
    g_wantedNumber = wanted;
    g_found = nullptr;
    GestBddParcourtToutBase(MatchNumber);
    return g_found;
}

int32_t LinkHatchToProfile(CBdd* profile, CBdd* hatch)
{
    if (!profile || !hatch)
        return 0;
    GestBddAddAssociation(hatch, ASSO_HACHURE, profile);
    GestBddAddAssociation(profile, ASSO_ENT, hatch);
    return 1;
}

int32_t OrderProfileMembers(CListAsso& list, CBdd* profile)
{
    if (!profile)
        return 0;
    const std::vector<CBdd*> members = Members(list);
    const auto count = static_cast<int32_t>(members.size());
    if (count == 0)
        return 0;
    // Vertex v (1-based) is the start of member (v + 1) / 2 when odd, its end when even.
    HeldOrderArrays held;
    std::vector<float>& vx = held.Get().vx;
    std::vector<float>& vy = held.Get().vy;
    vx.assign(2 * static_cast<size_t>(count) + 1, 0.0f);
    vy.assign(vx.size(), 0.0f);
    // Whether a member can take a direction (it holds its link to the profile) is read with its
    // ends, while the entity is at hand.
    std::vector<char> linked(static_cast<size_t>(count) + 1, 0);
    for (int32_t m = 1; m <= count; ++m)
    {
        Ends e;
        if (!EndsOf(members[m - 1], e))
            return 0;
        linked[m] = HoldsMemberLink(members[m - 1], profile) ? 1 : 0;
        vx[2 * m - 1] = e.x1;
        vy[2 * m - 1] = e.y1;
        vx[2 * m] = e.x2;
        vy[2 * m] = e.y2;
    }
    const int32_t s = 2 * count;
    auto distance = [&](int32_t i, int32_t j) { return Distance2D(vx[i], vy[i], vx[j], vy[j]); };
    auto nearest = [&](int32_t i) {
        float best = 0.0f;
        bool any = false;
        for (int32_t k = 1; k <= s; ++k)
            if (k != i && (!any || distance(i, k) < best))
            {
                best = distance(i, k);
                any = true;
            }
        return any ? best : 0.0f;
    };
    std::vector<char> visited;
    try
    {
        visited.assign(static_cast<size_t>(count) + 1, 0);
    }
    catch (const std::bad_alloc&)
    {
        return 0;
    }
    FreeEnds freeEnds(held.Get(), visited);
    const bool progress = ProfileProgressOn();
    if (progress)
    {
        ShowStatusProgress(0, count);
        ShowStatusMessage(kOrderPhase);
    }

    // The directions are given once the walk has ended (or stopped), in the members' order: the
    // chain reaches them out of order, far apart in memory. A member listed twice takes its
    // directions in the chain's order, the last one staying.
    std::vector<const CBdd*> sorted(members.begin(), members.end());
    std::sort(sorted.begin(), sorted.end());
    const bool distinct = std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end();
    std::vector<uint8_t> kinds(static_cast<size_t>(count) + 1, 0);
    std::vector<int32_t> chain;
    const auto giveDirections = [&] {
        if (distinct)
        {
            for (int32_t m = 1; m <= count; ++m)
                if (kinds[m] != 0)
                    ProfileSetMemberDirection(members[m - 1], kinds[m], profile);
            return;
        }
        for (const int32_t m : chain)
            ProfileSetMemberDirection(members[m - 1], kinds[m], profile);
    };

    // The first member starts at its freer end.
    int32_t p = s >= 2 && nearest(2) > nearest(1) ? 2 : 1;
    // The chain's members, listed once the walk has come to its end.
    std::vector<CBdd*> ordered;
    ordered.reserve(static_cast<size_t>(count));
    for (int32_t placed = 0; placed < count;)
    {
        const bool atEnd = IsEven(p) != 0;
        const int32_t m = atEnd ? p / 2 : (p + 1) / 2;
        p = atEnd ? p - 1 : p + 1;
        CBdd* member = members[m - 1];
        if (!member || visited[m] || !linked[m])
        {
            giveDirections();
            return 0;
        }
        visited[m] = 1;
        kinds[m] = atEnd ? ASSO_PROFIL_INVSENS : ASSO_PROFIL;
        if (!distinct)
            chain.push_back(m);
        ordered.push_back(member);
        ++placed;
        if (progress)
            ShowStatusProgress(placed, -1);
        if (placed == count)
            break;
        freeEnds.Take();
        const int32_t next = freeEnds.Next(p);
        if (next == 0)
        {
            giveDirections();
            return 0;
        }
        p = next;
    }
    giveDirections();
    list.RemoveAll();
    for (CBdd* member : ordered)
        list.Add(ASSO_ENT, member);
    return 1;
}

int32_t ProfileOrientMembers(CBdd* profile, int32_t* closed, float x0, float y0)
{
    if (!profile || !closed)
        return 0;
    float cx = x0, cy = y0;
    *closed = 1;
    for (CBdd* member : ProfileMembers(profile))
    {
        if (!member)
            return 0;
        if (member->GetType() == des99::kTypeSegment)
        {
            // A segment carries no direction of its own.
            const float angle = member->GetAngle();
            member->SetAngle(NormalizeAngle180(angle < 0.0f ? angle + 360.0f : angle));
        }
        else if (auto* arc = dynamic_cast<CBddArc*>(member); arc && arc->GetSweepAngle() < 0.0f)
        {
            // Every arc runs counter-clockwise.
            float start = arc->GetAngle();
            if (start < 0.0f)
                start += 360.0f;
            const float sweep = arc->GetSweepAngle();
            arc->SetAngle(NormalizeAngle360(start + sweep));
            arc->SetSweepAngle(-sweep);
        }
        Ends e;
        if (!EndsOf(member, e))
            return 0;
        bool forward = true;
        if (Touch(e.x1, e.y1, cx, cy))
            forward = true;
        else if (Touch(e.x2, e.y2, cx, cy))
            forward = false;
        else
        {
            forward = Distance2D(e.x1, e.y1, cx, cy) < Distance2D(e.x2, e.y2, cx, cy);
            *closed = 0;
        }
        if (!ProfileSetMemberDirection(member, forward ? ASSO_PROFIL : ASSO_PROFIL_INVSENS, profile))
            return 0;
        cx = forward ? e.x2 : e.x1;
        cy = forward ? e.y2 : e.y1;
    }
    if (!Touch(cx, cy, x0, y0))
        *closed = 0;
    return 1;
}

int32_t WalkContourAroundPoint(CVertex* vertices, float x0, float y0, int32_t* index, float x1, float y1, CListe* list,
                               float tolerance)
{
    if (!vertices || !list)
        return 0;
    float px = x0, py = y0, cx = x1, cy = y1;
    // Every step adds an entity the next steps pass over, so the walk ends.
    for (;;)
    {
        float ox = 0.0f, oy = 0.0f;
        const int32_t pair = vertices->FindConnected(1, px, py, cx, cy, &ox, &oy, tolerance, list);
        CBdd* entity = pair > 0 ? vertices->GetEntityAt(2 * pair - 1) : nullptr;
        if (!entity)
        {
            ShowStatusMessage(LanguageLibrary::GetText(kContourBroken));
            return 1;
        }
        if (index)
            *index = pair;
        list->AddReference(entity);
        if (Distance2D(ox, oy, x0, y0) < tolerance)
            return 1;
        px = cx;
        py = cy;
        cx = ox;
        cy = oy;
    }
}
