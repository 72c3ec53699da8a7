/*
 * Keeps a doubly linked list of entities, each with a key, a value and a number, plus a cursor
 * that most calls move. A bounded list is sorted by key and drops its farthest entries when full;
 * an unbounded one keeps the order of arrival. A hash index with open addressing leads from an
 * entity to its first unmarked entry. Removal takes two steps: MarkForRemoval takes an entry out
 * of the index at once, and Compact later deletes the marked entries and renumbers the rest.
 */
#include <Database/CListSelect.h>

#include <Framework/NearestStartWalk.h>

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace
{
// The size of a huge page, and the least index laid on them.
constexpr std::size_t kHugePage = std::size_t{2} << 20;

// Rounds up to whole huge pages, so 3 MiB becomes 4 MiB. aligned_alloc wants a size that is a
// multiple of the alignment.
std::size_t HugePagesFor(std::size_t bytes) { return (bytes + kHugePage - 1) / kHugePage * kHugePage; }
} // namespace

CListSelect::IndexSlot* CListSelect::SlotAllocator::allocate(std::size_t n)
{
    const std::size_t bytes = n * sizeof(IndexSlot);
    if (bytes < kHugePage)
        return static_cast<IndexSlot*>(::operator new(bytes));
    void* slots = std::aligned_alloc(kHugePage, HugePagesFor(bytes));
    if (slots == nullptr)
        throw std::bad_alloc();
    // Only advice: without huge pages the index works all the same.
    ::madvise(slots, HugePagesFor(bytes), MADV_HUGEPAGE);
    return static_cast<IndexSlot*>(slots);
}

void CListSelect::SlotAllocator::deallocate(IndexSlot* slots, std::size_t n) noexcept
{
    // This must be the same threshold as in allocate: it alone tells which of the two allocators
    // the block came from.
    if (n * sizeof(IndexSlot) < kHugePage)
        ::operator delete(slots);
    else
        std::free(slots);
}

CListSelect::CListSelect(int32_t capacity) : m_bounded(1), m_capacity(std::max(capacity, 1)) {}

CListSelect::~CListSelect() { RemoveAll(); }

// The element is counted here, before it is linked, and its number is the new count. In a sorted
// list the numbers therefore follow arrival, not position, until Renumber or Compact runs.
CListSelectELT* CListSelect::NewElement(CBdd* entity, int32_t key, int32_t value)
{
    auto* element = new CListSelectELT;
    element->entity = entity;
    element->key = key;
    element->value = value;
    element->number = ++m_count;
    return element;
}

// A null neighbour means the end of the list, so the head or the tail moves to the new element.
// Both null is the first element of an empty list.
void CListSelect::LinkBetween(CListSelectELT* element, CListSelectELT* before, CListSelectELT* after)
{
    element->previous = before;
    element->next = after;
    if (before)
        before->next = element;
    else
        m_head = element;
    if (after)
        after->previous = element;
    else
        m_tail = element;
}

// wasEmpty must be read before the element is linked. RemoveAll leaves the old largest key in
// place, so the first key of a refilled list has to replace it rather than be compared with it.
void CListSelect::RaiseLargestKey(int32_t key, bool wasEmpty)
{
    m_largestKey = wasEmpty ? key : std::max(m_largestKey, key);
}

void CListSelect::Insert(CBdd* entity, int32_t key, int32_t value)
{
    if (!m_bounded)
    {
        const bool wasEmpty = m_head == nullptr;
        CListSelectELT* element = NewElement(entity, key, value);
        LinkBetween(element, m_tail, nullptr);
        RaiseLargestKey(key, wasEmpty);
        Index(element);
        m_current = element;
        UpdateFlags();
        return;
    }

    if (m_count >= m_capacity)
    {
        // An equal key is refused too, so the entry that came first stays. With capacity 3 and
        // keys 10, 20, 30, a new 30 is dropped, while 15 removes the 30 and leaves 10, 15, 20.
        if (key >= m_largestKey)
            return; // not nearer than the farthest kept
        // A capacity lowered since the list filled is met again here.
        while (m_count >= m_capacity && m_tail)
            DeleteTail();
    }

    CListSelectELT* element = NewElement(entity, key, value);
    if (!m_head)
    {
        LinkBetween(element, nullptr, nullptr);
        m_largestKey = key;
    }
    else
    {
        for (CListSelectELT* e = m_head; e; e = e->next)
        {
            // The tail is handled first because the last test of the loop reads e->next. Equal
            // keys keep their order of arrival: 20 put into 10, 20, 30 goes after the 20 already
            // there.
            if (e == m_tail)
            {
                if (key < e->key)
                    LinkBetween(element, e->previous, e);
                else
                    LinkBetween(element, e, nullptr);
                break;
            }
            if (key < e->key)
            {
                LinkBetween(element, e->previous, e);
                break;
            }
            if (key < e->next->key)
            {
                LinkBetween(element, e, e->next);
                break;
            }
        }
        m_largestKey = std::max(m_largestKey, key);
    }
    Index(element);
    m_current = element;
    UpdateFlags();
}

// The list must not be empty. If the cursor stood on the tail it falls back to the new last entry.
void CListSelect::DeleteTail()
{
    CListSelectELT* tail = m_tail;
    m_tail = tail->previous;
    if (m_tail)
        m_tail->next = nullptr;
    else
        m_head = nullptr;
    if (m_current == tail)
        m_current = m_tail;
    // The index entry has to go before the element is deleted, as Unindex reads the element's
    // entity and links.
    Unindex(tail);
    delete tail;
    --m_count;
    if (m_tail)
        m_largestKey = m_tail->key;
}

// Goes to the end with key 0 and value 1, without a look at the capacity, the sort order or the
// largest key.
void CListSelect::Append(CBdd* entity)
{
    CListSelectELT* element = NewElement(entity, 0, 1);
    LinkBetween(element, m_tail, nullptr);
    Index(element);
    m_current = element;
    UpdateFlags();
}

void CListSelect::RemoveAll()
{
    if (!m_head)
        return;
    while (m_head)
    {
        CListSelectELT* next = m_head->next;
        delete m_head;
        m_head = next;
    }
    m_tail = m_current = nullptr;
    m_count = 0;
    m_hasNext = m_hasPrev = m_hasCurrent = 0;
    // Clearing keeps the vector's memory, which Rehash takes up again when the list is refilled.
    m_slots.clear();
    m_indexed = 0;
}

void CListSelect::MarkForRemoval(int32_t number)
{
    // Only the entry asked for: with no such number the cursor entry is another one.
    if (SetPosition(number))
        MarkForRemoval(m_current);
}

// The entry stays linked and counted until Compact, but a search by entity no longer finds it.
void CListSelect::MarkForRemoval(CListSelectELT* element)
{
    if (!element)
        return;
    if (!element->marked)
    {
        // Unindex does nothing for a marked element, so it has to run before the mark is set.
        Unindex(element);
        element->marked = 1;
    }
    m_current = element;
    UpdateFlags();
}

// Marked entries left the index when they were marked, so only links and numbers are mended here.
// Of entries 1, 2 and 3 with 2 marked, the last becomes 2. Pointers to marked entries are dead
// afterwards, and the cursor goes to the head.
void CListSelect::Compact()
{
    int32_t number = 0;
    CListSelectELT* e = m_head;
    while (e)
    {
        CListSelectELT* next = e->next;
        if (e->marked)
        {
            if (e->previous)
                e->previous->next = next;
            else
                m_head = next;
            if (next)
                next->previous = e->previous;
            else
                m_tail = e->previous;
            delete e;
        }
        else
            e->number = ++number;
        e = next;
    }
    m_count = number;
    m_current = m_head;
}

// Numbers follow list order from 1, with marked entries included. A sorted list needs this before
// its entries are reached by position.
void CListSelect::Renumber()
{
    int32_t number = 0;
    for (CListSelectELT* e = m_head; e; e = e->next)
        e->number = ++number;
    m_count = number;
}

CListSelectELT* CListSelect::FindElement(const CBdd* entity) const
{
    const IndexSlot* slot = Lookup(entity);
    return slot ? slot->first : nullptr;
}

int32_t CListSelect::Find(const CBdd* entity, int32_t* number) const
{
    const CListSelectELT* element = FindElement(entity);
    if (!element)
        return 0;
    if (number)
        *number = element->number;
    return 1;
}

std::size_t CListSelect::Home(const CBdd* entity) const
{
    // Fibonacci hashing: the top bits of the product spread aligned addresses evenly.
    const uint64_t h = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(entity)) * 0x9E3779B97F4A7C15ull;
    // m_slotBits must be at least 1, as a shift by 64 is undefined. With 4 bits the top four of
    // the product give a slot from 0 to 15.
    return static_cast<std::size_t>(h >> (64 - m_slotBits));
}

// A slot with unmarked at 0 is free and ends the probe. The loop has no other end for an unknown
// entity, which is why Index never lets the table fill beyond half.
CListSelect::IndexSlot* CListSelect::Lookup(const CBdd* entity) const
{
    if (m_slots.empty())
        return nullptr;
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t i = Home(entity);; i = (i + 1) & mask)
    {
        IndexSlot& slot = m_slots[i];
        if (slot.unmarked == 0)
            return nullptr;
        if (slot.entity == entity)
            return &slot;
    }
}

void CListSelect::GrowIndex() { Rehash(m_slots.empty() ? 4 : m_slotBits + 1); }

// Gives the same list as an Insert per entity. An unbounded list gains by sizing the index once
// beforehand instead of rehashing at each doubling.
void CListSelect::InsertUnlisted(const std::vector<CBdd*>& entities, int32_t value)
{
    if (m_bounded)
    {
        for (CBdd* entity : entities)
            Insert(entity, 0, value);
        return;
    }
    if (entities.empty())
        return;
    // The bits GrowIndex would reach while the entries are indexed one by one.
    int32_t bits = m_slots.empty() ? 4 : m_slotBits;
    // For 100 entities and an empty index, 200 slots are wanted at least: 128 is too few, so bits
    // ends at 8 for 256 slots.
    while ((m_indexed + entities.size()) * 2 > (std::size_t{1} << bits))
        ++bits;
    if (m_slots.empty() || bits > m_slotBits)
        Rehash(bits);
    constexpr std::size_t kAhead = 32;
    for (std::size_t k = 0; k < entities.size(); ++k)
    {
        // Loads the slot that the entity 32 places ahead will need. The address stays right
        // because the index was sized before the loop and does not grow in it.
        if (k + kAhead < entities.size())
            __builtin_prefetch(&m_slots[Home(entities[k + kAhead])], 1);
        const bool wasEmpty = m_head == nullptr;
        CListSelectELT* element = NewElement(entities[k], 0, value);
        LinkBetween(element, m_tail, nullptr);
        RaiseLargestKey(0, wasEmpty);
        Index(element);
        m_current = element;
    }
    UpdateFlags();
}

void CListSelect::Rehash(int32_t bits)
{
    // Set before anything is placed, since Home takes the slot from the new number of bits.
    m_slotBits = bits;
    // An empty index keeps its memory (an emptied list keeps it), which is there already.
    if (m_indexed == 0)
    {
        m_slots.assign(std::size_t{1} << m_slotBits, IndexSlot{});
        return;
    }
    SlotVector old(std::size_t{1} << m_slotBits);
    old.swap(m_slots);
    const std::size_t mask = m_slots.size() - 1;
    for (const IndexSlot& slot : old)
    {
        if (slot.unmarked == 0)
            continue;
        // No comparison of entities is needed: each one holds a single slot in the old table, so
        // the first free slot will do.
        std::size_t i = Home(slot.entity);
        while (m_slots[i].unmarked != 0)
            i = (i + 1) & mask;
        m_slots[i] = slot;
    }
}

void CListSelect::Index(CListSelectELT* element)
{
    // Keeps the table at most half full: 16 slots take 8 entities and the ninth doubles them. An
    // empty table meets the test as well and gets its first 16.
    if ((m_indexed + 1) * 2 > m_slots.size())
        GrowIndex();
    // One probe finds the entity's slot or the free one it gets.
    const std::size_t mask = m_slots.size() - 1;
    std::size_t i = Home(element->entity);
    for (; m_slots[i].unmarked != 0; i = (i + 1) & mask)
    {
        if (m_slots[i].entity == element->entity)
        {
            // An entity listed more than once shares one slot, which counts its unmarked entries.
            // Arrival at the end of an unbounded list cannot change which entry is first.
            ++m_slots[i].unmarked;
            // Sorted, a new entry may go before the first: of the two, the one met from the head.
            if (m_bounded)
                for (CListSelectELT* e = m_head; e; e = e->next)
                    if (e == element || e == m_slots[i].first)
                    {
                        m_slots[i].first = e;
                        break;
                    }
            return;
        }
    }
    m_slots[i] = IndexSlot{element->entity, element, 1};
    ++m_indexed;
}

void CListSelect::Unindex(CListSelectELT* element)
{
    if (element->marked)
        return;
    IndexSlot* slot = Lookup(element->entity);
    if (!slot)
        return;
    // Other unmarked entries of the entity remain, so the slot is kept and only its first entry
    // may need to change.
    if (--slot->unmarked > 0)
    {
        // The first is the one nearest the head, so the next unmarked one lies after it.
        if (slot->first == element)
        {
            CListSelectELT* e = element->next;
            while (e && (e->entity != element->entity || e->marked))
                e = e->next;
            slot->first = e;
        }
        return;
    }
    // Free the slot and shift back the entries of the probe run behind it, so that lookups
    // need no tombstones.
    --m_indexed;
    const std::size_t mask = m_slots.size() - 1;
    std::size_t hole = static_cast<std::size_t>(slot - m_slots.data());
    for (std::size_t j = (hole + 1) & mask; m_slots[j].unmarked != 0; j = (j + 1) & mask)
    {
        const std::size_t home = Home(m_slots[j].entity);
        // The entry may move into the hole when its home does not lie in (hole, j].
        const bool homeBetween = hole < j ? (home > hole && home <= j) : (home > hole || home <= j);
        // With the hole at 2 and j at 4, a home of 3 stays, as its probe never crosses the hole,
        // and a home of 1 moves. Across the end, with the hole at 15 and j at 1, a home of 0 stays
        // and 14 moves.
        if (!homeBetween)
        {
            m_slots[hole] = m_slots[j];
            hole = j;
        }
    }
    // The hole has moved along with the shifts, so the slot to free here need not be the one that
    // was looked up.
    m_slots[hole] = IndexSlot{};
}

// A number that is not found leaves the cursor in place, so the result is then the entity already
// current, not null. GetEntityAt and GetValueAt behave alike.
CBdd* CListSelect::GetAt(int32_t number)
{
    SetPosition(number);
    return GetCurrent();
}

CBdd* CListSelect::GetEntityAt(int32_t number)
{
    SetPosition(number);
    return m_current ? m_current->entity : nullptr;
}

int32_t CListSelect::GetValueAt(int32_t number)
{
    SetPosition(number);
    return m_current ? m_current->value : 0;
}

int32_t CListSelect::GetCurrentIndex() const { return m_current ? m_current->number : 0; }

CBdd* CListSelect::GetCurrent() const { return m_current ? m_current->entity : nullptr; }

// At the last entry the cursor stays and the same entity comes back, so a loop must end on
// m_hasNext and not on null.
CBdd* CListSelect::Next()
{
    if (m_current && m_current->next)
        m_current = m_current->next;
    UpdateFlags();
    return GetCurrent();
}

CBdd* CListSelect::Prev()
{
    if (m_current && m_current->previous)
        m_current = m_current->previous;
    UpdateFlags();
    return GetCurrent();
}

CBdd* CListSelect::MoveNextOrStay() { return m_hasNext ? Next() : GetCurrent(); }

CBdd* CListSelect::MovePrevOrStay() { return m_hasPrev ? Prev() : GetCurrent(); }

// Returns the entity the cursor leaves: going from A to B gives A, read back through the previous
// link.
CBdd* CListSelect::GetAndMoveNext(int32_t /*ignored*/)
{
    Next();
    return m_current && m_current->previous ? m_current->previous->entity : GetCurrent();
}

CBdd* CListSelect::GetAndMovePrev(int32_t /*ignored*/)
{
    Prev();
    return m_current && m_current->next ? m_current->next->entity : GetCurrent();
}

CBdd* CListSelect::First()
{
    if (m_head)
        SetPosition(m_head->number);
    return GetCurrent();
}

CBdd* CListSelect::Last()
{
    SetPosition(m_count);
    return GetCurrent();
}

// Returns 0 and keeps the cursor when no entry has the number. The search may start from the head,
// the cursor or the tail, which relies on numbers that rise along the list.
int32_t CListSelect::SetPosition(int32_t number)
{
    m_lastPositionSteps = 0;
    if (!m_head)
        return 0;
    CListSelectELT* const e =
        FindFromNearestStart<CListSelectELT, &CListSelectELT::number, &CListSelectELT::next, &CListSelectELT::previous>(
            m_head, m_current ? m_current : m_head, m_tail, number, m_lastPositionSteps);
    if (!e)
        return 0;
    m_current = e;
    UpdateFlags();
    return 1;
}

void CListSelect::UpdateFlags()
{
    m_hasCurrent = m_current != nullptr;
    m_hasNext = m_current && m_current->next;
    m_hasPrev = m_current && m_current->previous;
}
