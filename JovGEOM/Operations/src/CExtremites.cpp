/*
 * Keeps the end points of drawing entities in order of distance from a current point and answers
 * which end is nearest, which coincide and where the same entity's other end lies. Insert queues
 * ends in m_pending, and Settle merges them into m_slots before a method reads the slots. A
 * removal may leave a hole, a slot whose m_held flag is 0, so the index callers see counts held
 * ends only; SlotOf and IndexOfSlot translate between the two. The nested search class refers to
 * both vectors directly, so code that moves slots while it exists must reset m_index.
 */
#include <Operations/CExtremites.h>

#include <Database/CBdd.h>
#include <Database/CSuperBase.h>
#include <Geometry/MathFunctions.h>
#include <Database/CListe.h>
#include <Compound/SingularPoints.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <stdexcept>
#include <unordered_map>

float CExtr::Distance(const CJovPoint& point) const { return Distance2D(GetX(), GetY(), point.GetX(), point.GetY()); }

// Tests a square, not a circle: with tolerance 0.1, ends 0.09 apart on both axes are near although
// their distance is about 0.127. The comparison is strict, so a tolerance of 0 accepts nothing,
// not even equal points.
bool CExtr::IsNear(const CExtr& other, float tolerance) const
{
    return std::fabs(GetX() - other.GetX()) < tolerance && std::fabs(GetY() - other.GetY()) < tolerance;
}

// Coordinates are compared exactly and the mark counts too. FindPartner searches with this
// operator, so the end given to it has to carry the same number, mark and coordinates as the held
// one.
bool CExtr::operator==(const CExtr& other) const
{
    return m_number == other.m_number && m_mark == other.m_mark && GetX() == other.GetX() && GetY() == other.GetY();
}

namespace
{
// Below this many ends a plain scan answers as fast as the tree.
constexpr int32_t kTreeThreshold = 64;
// Nodes with at most this many points are not split further; Visit scans them one by one.
constexpr int32_t kLeafSize = 8;
constexpr double kCoincidence = 0.1;

bool Live(const CBdd* entity) { return entity && !entity->IsErased() && !entity->IsHidden(); }
} // namespace

// The search structures over the slots: a Fenwick tree counting the held slots (index <-> slot),
// a kd-tree over the held finite points with held counts per node, and the slots of each number.
class CExtremites::Index
{
public:
    // Holds references to both vectors, not copies: they must outlive the object and keep their
    // slots in place. An end with a non-finite coordinate still counts for ranks and numbers but
    // stays out of the tree, and its m_leafOf entry remains -1.
    Index(const std::vector<CExtr>& slots, const std::vector<uint8_t>& held)
        : m_slots(slots), m_held(held), m_fenwick(slots.size() + 1, 0), m_leafOf(slots.size(), -1)
    {
        const int32_t n = static_cast<int32_t>(slots.size());
        for (int32_t s = 0; s < n; ++s)
        {
            if (!held[s])
                continue;
            AddCount(s, 1);
            m_byNumber[slots[s].GetNumber()].push_back(s);
            if (std::isfinite(slots[s].GetX()) && std::isfinite(slots[s].GetY()))
                m_order.push_back(s);
        }
        if (!m_order.empty())
            Build(0, static_cast<int32_t>(m_order.size()), -1);
    }

    // Call it once per slot, after its m_held flag is cleared: a second call would lower the
    // counts again. The walk from the leaf to the root lets Visit skip subtrees that have become
    // empty; for a slot outside the tree the walk ends at once.
    void Remove(int32_t slot)
    {
        AddCount(slot, -1);
        for (int32_t node = m_leafOf[slot]; node >= 0; node = m_nodes[node].parent)
            --m_nodes[node].held;
    }

    // Held slots before slot.
    int32_t Rank(int32_t slot) const
    {
        // Adds up Fenwick blocks, dropping the lowest set bit each time. With four slots and slot
        // 1 removed, Rank(3) adds entry 3 (slot 2, count 1) and entry 2 (slots 0 and 1, count 1),
        // giving 2.
        int32_t sum = 0;
        for (int32_t i = slot; i > 0; i -= i & -i)
            sum += m_fenwick[i];
        return sum;
    }

    // The slot of the held end at index (0-based).
    int32_t Select(int32_t index) const
    {
        // The inverse of Rank, by binary descent over the Fenwick tree. With four slots and slot 1
        // removed, Select(1) looks for the second held end: entry 4 counts 3, too many; entry 2
        // counts 1 and is passed; entry 3 covers the remaining one, so the answer is slot 2. The
        // index must be below the held count, otherwise the result lies past the last slot.
        int32_t position = 0;
        int32_t remaining = index + 1;
        int32_t step = 1;
        // Starts from the largest power of two not above the number of slots, the widest block the
        // descent can skip.
        while (step * 2 <= static_cast<int32_t>(m_fenwick.size()) - 1)
            step *= 2;
        for (; step > 0; step /= 2)
        {
            const int32_t next = position + step;
            if (next < static_cast<int32_t>(m_fenwick.size()) && m_fenwick[next] < remaining)
            {
                position = next;
                remaining -= m_fenwick[next];
            }
        }
        return position;
    }

    // The held slot nearest to the point: the smallest distance below FLT_MAX, the lowest slot
    // (the first in order) among equal ones; -1 when none.
    int32_t Nearest(const CJovPoint& point) const
    {
        Best best;
        if (!m_nodes.empty())
            Visit(0, point, best);
        return best.slot;
    }

    const std::vector<int32_t>* SlotsOf(int32_t number) const
    {
        const auto it = m_byNumber.find(number);
        return it == m_byNumber.end() ? nullptr : &it->second;
    }

private:
    // A node covers the range lo to hi (hi excluded) of m_order. The box is not shrunk when ends
    // are removed; it then still encloses the held ones, so its distance remains a valid lower
    // bound. A left of -1 marks a leaf.
    struct Node
    {
        float minX, minY, maxX, maxY;
        int32_t lo, hi;
        int32_t left = -1, right = -1, parent = -1;
        int32_t held = 0;
    };
    struct Best
    {
        float distance = FLT_MAX;
        int32_t slot = -1;
    };

    void AddCount(int32_t slot, int32_t delta)
    {
        // Fenwick entries are numbered from 1, hence slot + 1. For the unsigned i, i & (~i + 1) is
        // its lowest set bit.
        for (std::size_t i = static_cast<std::size_t>(slot) + 1; i < m_fenwick.size(); i += i & (~i + 1))
            m_fenwick[i] += delta;
    }

    // Builds the subtree over a non-empty range and returns its id. The node is filled in a local
    // variable and stored by id at the end, because the recursive calls append to m_nodes and may
    // move its storage, which would invalidate a reference.
    int32_t Build(int32_t lo, int32_t hi, int32_t parent)
    {
        const int32_t id = static_cast<int32_t>(m_nodes.size());
        m_nodes.push_back(Node{});
        Node node;
        node.lo = lo;
        node.hi = hi;
        node.parent = parent;
        node.held = hi - lo;
        node.minX = node.maxX = m_slots[m_order[lo]].GetX();
        node.minY = node.maxY = m_slots[m_order[lo]].GetY();
        for (int32_t i = lo; i < hi; ++i)
        {
            const CExtr& e = m_slots[m_order[i]];
            node.minX = std::min(node.minX, e.GetX());
            node.maxX = std::max(node.maxX, e.GetX());
            node.minY = std::min(node.minY, e.GetY());
            node.maxY = std::max(node.maxY, e.GetY());
        }
        if (hi - lo <= kLeafSize)
        {
            for (int32_t i = lo; i < hi; ++i)
                m_leafOf[m_order[i]] = id;
            m_nodes[id] = node;
            return id;
        }
        const bool alongX = node.maxX - node.minX >= node.maxY - node.minY;
        const int32_t mid = lo + (hi - lo) / 2;
        // Splits by count at the median of the longer side, so nine points become four and five.
        // Both halves are non-empty even when all points coincide, which ends the recursion.
        // Non-finite coordinates were kept out because a NaN would break the ordering nth_element
        // requires.
        std::nth_element(m_order.begin() + lo, m_order.begin() + mid, m_order.begin() + hi, [&](int32_t a, int32_t b) {
            return alongX ? m_slots[a].GetX() < m_slots[b].GetX() : m_slots[a].GetY() < m_slots[b].GetY();
        });
        node.left = Build(lo, mid, id);
        node.right = Build(mid, hi, id);
        m_nodes[id] = node;
        return id;
    }

    // A lower bound of the distance from the point to the node's box, in double precision.
    static double BoxDistance(const Node& node, const CJovPoint& p)
    {
        // Zero when the point lies within the box's span on that axis, else the gap to the nearer
        // side: for a span of 10 to 20 and a point at 4 the three values are 6, 0 and -16, giving
        // 6.
        const double dx = std::max({double{node.minX} - p.GetX(), 0.0, double{p.GetX()} - node.maxX});
        const double dy = std::max({double{node.minY} - p.GetY(), 0.0, double{p.GetY()} - node.maxY});
        return std::sqrt(dx * dx + dy * dy);
    }

    void Visit(int32_t id, const CJovPoint& p, Best& best) const
    {
        const Node& node = m_nodes[id];
        if (node.held == 0)
            return;
        // The single-precision distance may round below the exact one: a margin keeps every box
        // that could hold an end as near as the best.
        if (BoxDistance(node, p) > double{best.distance} * (1.0 + 1e-6))
            return;
        if (node.left < 0)
        {
            for (int32_t i = node.lo; i < node.hi; ++i)
            {
                const int32_t slot = m_order[i];
                if (!m_held[slot])
                    continue;
                const float d = m_slots[slot].Distance(p);
                // Tree order is not slot order, so equal distances are settled by the lower slot;
                // this gives the same end as the plain scan in FindNearest. The test on best.slot
                // keeps a distance of exactly FLT_MAX from being accepted.
                if (d < best.distance || (d == best.distance && best.slot >= 0 && slot < best.slot))
                {
                    best.distance = d;
                    best.slot = slot;
                }
            }
            return;
        }
        // The nearer child goes first so that the best distance drops early and more of the other
        // child is skipped. The order does not affect the answer.
        const double dl = BoxDistance(m_nodes[node.left], p);
        const double dr = BoxDistance(m_nodes[node.right], p);
        if (dl <= dr)
        {
            Visit(node.left, p, best);
            Visit(node.right, p, best);
        }
        else
        {
            Visit(node.right, p, best);
            Visit(node.left, p, best);
        }
    }

    const std::vector<CExtr>& m_slots;
    const std::vector<uint8_t>& m_held;
    std::vector<int32_t> m_fenwick;
    std::vector<int32_t> m_leafOf;
    std::vector<int32_t> m_order;
    std::vector<Node> m_nodes;
    std::unordered_map<int32_t, std::vector<int32_t>> m_byNumber;
};

CExtremites::CExtremites() = default;

// Settling other with compaction first means only held ends are copied. The search structures are
// not copied, since they refer to the vectors of other. The current point is not taken over, so
// the order flag is worked out against this object's own point.
CExtremites::CExtremites(const CExtremites& other) : CObject(other)
{
    other.Settle(true);
    m_slots = other.m_slots;
    m_held = other.m_held;
    m_heldCount = other.m_heldCount;
    m_ordered = SortedFor(m_current);
}

CExtremites::CExtremites(const CExtr& end) { Insert(end); }

CExtremites::~CExtremites() { RemoveAll(); }

CExtremites& CExtremites::operator=(const CExtremites& other)
{
    // Without this test RemoveAll would empty the source before it is copied.
    if (&other == this)
        return *this;
    RemoveAll();
    other.Settle(true);
    m_slots = other.m_slots;
    m_held = other.m_held;
    m_heldCount = other.m_heldCount;
    m_current = other.m_current;
    m_ordered = other.m_ordered;
    return *this;
}

// Pending ends count without being merged, so asking for the count does not trigger a sort.
int32_t CExtremites::GetCount() const { return m_heldCount + static_cast<int32_t>(m_pending.size()); }

// Throws for an index out of range. The reference points into m_slots: a later insertion, removal
// or settling can move the ends, so copy the value if it is needed longer.
const CExtr& CExtremites::GetAt(int32_t index) const
{
    if (index < 0 || index >= GetCount())
        throw std::invalid_argument("CExtremites::GetAt: index out of range");
    Settle(false);
    return m_slots[SlotOf(index)];
}

// The current point stays as it was. An empty list counts as ordered for whatever point, so the
// next insertions can be queued again.
void CExtremites::RemoveAll()
{
    m_slots.clear();
    m_held.clear();
    m_heldCount = 0;
    m_pending.clear();
    m_ordered = true;
    m_index.reset();
}

void CExtremites::SetCurrentPoint(const CJovPoint& point)
{
    if (point.GetX() == m_current.GetX() && point.GetY() == m_current.GetY())
        return;
    // Pending ends take their places by the point they were inserted under.
    Settle(false);
    m_current = point;
    // The slots do not move here, so existing search structures remain usable; only the claim that
    // the ends are sorted has to be checked again.
    m_ordered = SortedFor(m_current);
}

bool CExtremites::SortedFor(const CJovPoint& point) const
{
    // Starts below any real distance. Distances 1, 3, 3 count as ordered and 1, 3, 2 do not; the
    // negated comparison also makes a NaN distance answer false.
    float previous = -1.0f;
    for (std::size_t s = 0; s < m_slots.size(); ++s)
    {
        if (!m_held[s])
            continue;
        const float d = m_slots[s].Distance(point);
        if (!(previous <= d))
            return false;
        previous = d;
    }
    return true;
}

// While the ends are ordered, insertion only appends to the queue and a whole batch costs one sort
// in Settle. Otherwise the end goes before the first one that is not nearer than it, and a NaN
// distance puts it at the front.
void CExtremites::Insert(const CExtr& end)
{
    const float d = end.Distance(m_current);
    if (m_ordered && !std::isnan(d))
    {
        m_pending.push_back(end);
        return;
    }
    // Unordered ends (the current point moved under them): the scan from the start, as written.
    Settle(true);
    std::size_t i = 0;
    while (i < m_slots.size() && m_slots[i].Distance(m_current) < d)
        ++i;
    m_slots.insert(m_slots.begin() + static_cast<std::ptrdiff_t>(i), end);
    m_held.insert(m_held.begin() + static_cast<std::ptrdiff_t>(i), 1);
    ++m_heldCount;
    // Later insertions take the scan as well, until the list is emptied or assigned, or a new
    // current point finds the ends in order.
    m_ordered = false;
    m_index.reset();
}

// Const because the merge changes the storage, not the sequence of ends callers see. With compact
// false, holes alone are left in place, which keeps the search structures alive; when ends are
// pending the holes are closed in any case.
void CExtremites::Settle(bool compact) const
{
    const bool holes = m_heldCount != static_cast<int32_t>(m_slots.size());
    if (m_pending.empty() && !(compact && holes))
        return;
    // Inserting one by one into ordered ends puts each before those exactly as far: the result is
    // the stable order by distance of the pending ends, last inserted first, then the held ones.
    std::vector<CExtr> merged;
    merged.reserve(m_pending.size() + static_cast<std::size_t>(m_heldCount));
    // For held distances 1 and 3 and pending ends A then B, both at 3, the merged list starts B,
    // A, 1, 3 and the stable sort gives 1, B, A, 3.
    for (auto it = m_pending.rbegin(); it != m_pending.rend(); ++it)
        merged.push_back(*it);
    for (std::size_t s = 0; s < m_slots.size(); ++s)
        if (m_held[s])
            merged.push_back(m_slots[s]);
    // With nothing pending the call only closes holes and must not sort: the ends may be unordered
    // for the current point, and their sequence has to be kept.
    if (!m_pending.empty())
    {
        std::vector<std::pair<float, int32_t>> keys(merged.size());
        for (std::size_t i = 0; i < merged.size(); ++i)
            keys[i] = {merged[i].Distance(m_current), static_cast<int32_t>(i)};
        std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<CExtr> sorted;
        sorted.reserve(merged.size());
        for (const auto& key : keys)
            sorted.push_back(merged[static_cast<std::size_t>(key.second)]);
        merged.swap(sorted);
    }
    m_slots.swap(merged);
    m_held.assign(m_slots.size(), 1);
    m_heldCount = static_cast<int32_t>(m_slots.size());
    m_pending.clear();
    m_index.reset();
}

// Built at first use from the slots as they stand. Callers settle first, since pending ends would
// be missing from it.
CExtremites::Index& CExtremites::Search() const
{
    if (!m_index)
        m_index = std::make_unique<Index>(m_slots, m_held);
    return *m_index;
}

// Without holes index and slot are the same number, so the search structures are not built just
// for the translation. The caller has checked the range.
int32_t CExtremites::SlotOf(int32_t index) const
{
    if (m_heldCount == static_cast<int32_t>(m_slots.size()))
        return index;
    return Search().Select(index);
}

int32_t CExtremites::IndexOfSlot(int32_t slot) const
{
    if (m_heldCount == static_cast<int32_t>(m_slots.size()))
        return slot;
    return Search().Rank(slot);
}

// Takes out every held end with the number, normally both ends of one entity, and answers whether
// there was one. Numbers below 1 are refused. Removal does not disturb the order of the remaining
// ends, so m_ordered stays.
bool CExtremites::RemoveByNumber(int32_t number)
{
    if (number < 1)
        return false;
    Settle(false);
    bool removed = false;
    // Existing search structures are kept up to date by leaving holes; closing them would mean a
    // rebuild after each removal when nearest searches and removals alternate. The slot lists are
    // not shortened, hence the test of m_held.
    if (m_index)
    {
        if (const std::vector<int32_t>* slots = m_index->SlotsOf(number))
            for (int32_t s : *slots)
                if (m_held[s])
                {
                    m_held[s] = 0;
                    --m_heldCount;
                    m_index->Remove(s);
                    removed = true;
                }
        return removed;
    }
    // Without the search structures the holes are closed at once.
    std::size_t kept = 0;
    // Moves the kept ends forward in place: with numbers 5, 7, 5, 9 and 5 removed, 7 and 9 end up
    // in slots 0 and 1.
    for (std::size_t s = 0; s < m_slots.size(); ++s)
    {
        if (!m_held[s])
            continue;
        if (m_slots[s].GetNumber() == number)
        {
            removed = true;
            continue;
        }
        if (kept != s)
            m_slots[kept] = m_slots[s];
        ++kept;
    }
    m_slots.resize(kept);
    m_held.assign(kept, 1);
    m_heldCount = static_cast<int32_t>(kept);
    return removed;
}

void CExtremites::SetMarkAll(uint8_t mark)
{
    Settle(false);
    // Marks removed slots too, which has no effect on callers. The search structures do not use
    // marks and stay valid.
    for (CExtr& end : m_slots)
        end.SetMark(mark);
}

void CExtremites::SetMarkAt(int32_t index, uint8_t mark)
{
    // An index out of range is ignored here, whereas GetAt throws.
    if (index < 0 || index >= GetCount())
        return;
    Settle(false);
    m_slots[SlotOf(index)].SetMark(mark);
}

// Adds the ends of the live entities whose line type (by 1, values 0 to 12), layer (2, 0 to 15) or
// group (3, 0 to 11) equals value. Returns the number of ends inserted, or -1 for a missing
// argument, a refused value or no matching entity; 0 means that matches exist but all of them went
// to rest.
int32_t CExtremites::CollectEnds(CSuperBase* database, int32_t by, int32_t value, CListe* rest)
{
    if (!database || !rest)
        return -1;
    // Only the low eight bits count, read as signed: 260 is taken as 4, and 200 becomes -56 and is
    // refused.
    const int8_t wanted = static_cast<int8_t>(value);
    const int8_t highest = by == 1 ? 12 : by == 2 ? 15 : by == 3 ? 11 : INT8_MAX;
    if (wanted < 0 || wanted > highest)
        return -1;
    CListe matching;
    const int32_t count = database->GetCount();
    for (int32_t key = 1; key <= count; ++key)
    {
        CBdd* entity = database->GetEntityAt(key);
        if (!Live(entity))
            continue;
        uint8_t attribute = 0;
        switch (by)
        {
        case 1:
            attribute = entity->GetLineType();
            break;
        case 2:
            attribute = entity->GetLayer();
            break;
        case 3:
            attribute = entity->GetGroup();
            break;
        default:
            return -1;
        }
        if (attribute == static_cast<uint8_t>(wanted))
            matching.AddReference(entity);
    }
    if (matching.GetCount() == 0)
        return -1;
    return AddEnds(&matching, rest);
}

// Inserts two ends per live entity and returns how many were inserted; entities without ends go to
// rest instead.
int32_t CExtremites::AddEnds(CSuperBase* list, CListe* rest)
{
    if (!list || !rest)
        return -1;
    int32_t inserted = 0;
    const int32_t count = list->GetCount();
    for (int32_t key = 1; key <= count; ++key)
    {
        CBdd* entity = list->GetEntityAt(key);
        if (!Live(entity))
            continue;
        float x1, y1, x2, y2;
        if (GestBddGetEntityEnds(entity, &x1, &y1, &x2, &y2) == 0)
        {
            rest->AddReference(entity);
            continue;
        }
        // Both ends carry the same number, the entity's minus 2, which is how GetOtherEnd pairs
        // them: entity 10 gives two ends numbered 8. A caller looking for the entity has to add
        // the 2 back.
        Insert(CExtr(entity->GetNumber() - 2, x1, y1));
        Insert(CExtr(entity->GetNumber() - 2, x2, y2));
        inserted += 2;
    }
    return inserted;
}

// Returns the index of the nearest held end and copies it to out; -1, with out unchanged, when the
// list is empty or no distance is below FLT_MAX. Among equally near ends the first in order wins,
// by scan or by tree.
int32_t CExtremites::FindNearest(const CJovPoint& point, CExtr& out) const
{
    Settle(false);
    if (m_heldCount == 0)
        return -1;
    int32_t slot = -1;
    // Once the search structures exist they are used even below the threshold, as the cost of
    // building them is already paid.
    if (m_heldCount < kTreeThreshold && !m_index)
    {
        float best = FLT_MAX;
        for (std::size_t s = 0; s < m_slots.size(); ++s)
        {
            const float d = m_slots[s].Distance(point);
            if (m_held[s] && d < best)
            {
                best = d;
                slot = static_cast<int32_t>(s);
            }
        }
    }
    else
    {
        slot = Search().Nearest(point);
    }
    if (slot < 0)
        return -1;
    out = m_slots[slot];
    return IndexOfSlot(slot);
}

int32_t CExtremites::FindNearest(const CExtr& end, CExtr& out) const { return FindNearest(end.GetPoint(), out); }

// Appends to indices without clearing it and returns how many were added. The index advances over
// held ends only, so the values suit GetAt until the list changes. Offsets of 0.06 on both axes
// (about 0.085) coincide, 0.08 on both (about 0.113) do not.
int32_t CExtremites::FindCoincident(const CJovPoint& point, std::vector<int32_t>& indices) const
{
    Settle(false);
    int32_t found = 0;
    int32_t index = 0;
    for (std::size_t s = 0; s < m_slots.size(); ++s)
    {
        if (!m_held[s])
            continue;
        const double dx = double{m_slots[s].GetX()} - point.GetX();
        const double dy = double{m_slots[s].GetY()} - point.GetY();
        if (std::sqrt(dx * dx + dy * dy) < kCoincidence)
        {
            indices.push_back(index);
            ++found;
        }
        ++index;
    }
    return found;
}

// Among the other held ends with the same number, takes the one closest in index, the lower index
// on a tie: from index 5, candidates at 3 and 7 give 3. Returns its index, or -1 with out
// unchanged.
int32_t CExtremites::GetOtherEnd(int32_t index, CExtr& out) const
{
    if (index < 0 || index >= GetCount())
        return -1;
    Settle(false);
    const int32_t slot = SlotOf(index);
    const int32_t number = m_slots[slot].GetNumber();
    int32_t bestSlot = -1;
    int32_t bestGap = 0;
    int32_t bestIndex = 0;
    auto offer = [&](int32_t s) {
        if (s == slot || !m_held[s] || m_slots[s].GetNumber() != number)
            return;
        const int32_t at = IndexOfSlot(s);
        const int32_t gap = at > index ? at - index : index - at;
        if (bestSlot < 0 || gap < bestGap || (gap == bestGap && at < bestIndex))
        {
            bestSlot = s;
            bestGap = gap;
            bestIndex = at;
        }
    };
    if (m_heldCount >= kTreeThreshold || m_index)
    {
        // The list may still name removed slots; offer passes over them.
        if (const std::vector<int32_t>* slots = Search().SlotsOf(number))
            for (int32_t s : *slots)
                offer(s);
    }
    else
    {
        for (std::size_t s = 0; s < m_slots.size(); ++s)
            offer(static_cast<int32_t>(s));
    }
    if (bestSlot < 0)
        return -1;
    out = m_slots[bestSlot];
    return bestIndex;
}

// Finds the held end equal to the given one and hands its index, not its slot, to GetOtherEnd.
// Returns -1 for a number below 3, an end that is not held, or one without a partner.
int32_t CExtremites::FindPartner(const CExtr& end, CExtr& out) const
{
    if (end.GetNumber() < 3)
        return -1;
    Settle(false);
    int32_t index = 0;
    for (std::size_t s = 0; s < m_slots.size(); ++s)
    {
        if (!m_held[s])
            continue;
        if (m_slots[s] == end)
            return GetOtherEnd(index, out);
        ++index;
    }
    return -1;
}
