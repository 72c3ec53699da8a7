#pragma once

#include <Database/CListSelectELT.h>
#include <Framework/CObject.h>

#include <cstdint>
#include <cstddef>
#include <vector>

class CBdd;

// The list in which a selection collects entities, without owning them. Unbounded, entries come
// in order of insertion; bounded, it keeps at most its capacity of entries ordered by increasing
// key (a key equal to others goes after them), refusing a key not below the largest when full and
// otherwise displacing the tail. Numbers are given at insertion (the count after it), so in a
// sorted list they are in list order only after Renumber or Compact. Removal marks first and
// deletes on Compact.
class CListSelect : public CObject
{
public:
    // Unbounded.
    CListSelect() = default;
    // Bounded and sorted, keeping at most capacity (at least 1) entries.
    explicit CListSelect(int32_t capacity);
    CListSelect(const CListSelect&) = delete;
    CListSelect& operator=(const CListSelect&) = delete;
    ~CListSelect() override;

    void Insert(CBdd* entity, int32_t key, int32_t value);
    void Insert(CBdd* entity, int32_t key) { Insert(entity, key, 1); }
    // At the tail with key 0 and value 1 whatever the mode; numbered count, made current.
    void Append(CBdd* entity);
    void RemoveAll();
    // The cursor goes to the entry numbered so, which is marked for removal.
    void MarkForRemoval(int32_t number);
    // The same for an entry known by its address; it becomes the cursor.
    void MarkForRemoval(CListSelectELT* element);
    // Deletes the marked entries, numbers the others 1, 2, ... in list order; the cursor goes
    // to the head (the flags are left as they were).
    void Compact();
    void Renumber();
    // 1 and the number of the first unmarked entry from the head that refers to entity; else 0.
    int32_t Find(const CBdd* entity, int32_t* number) const;
    // That entry itself; null when there is none.
    CListSelectELT* FindElement(const CBdd* entity) const;

    // Insert(entity, 0, value) of each entity in turn, for entities none of which is listed, each
    // given once: nothing is looked for, the index is sized once and its slots fetched ahead (a
    // whole drawing's entries land all over a large index).
    void InsertUnlisted(const std::vector<CBdd*>& entities, int32_t value);

    void SetCapacity(int32_t capacity) { m_capacity = capacity; }
    int32_t GetCapacity() const { return m_capacity; }
    int32_t IsBounded() const { return m_bounded; }
    int32_t GetCount() const { return m_count; }
    int32_t GetLargestKey() const { return m_largestKey; }

    // SetPosition, then the entity under the cursor (null without one).
    CBdd* GetAt(int32_t number);
    CBdd* GetEntityAt(int32_t number);
    // SetPosition, then the cursor entry's value; 0 without a cursor entry.
    int32_t GetValueAt(int32_t number);

    virtual int32_t GetCurrentIndex() const;
    virtual CBdd* GetAndMoveNext(int32_t ignored);
    virtual CBdd* MoveNextOrStay();
    virtual CBdd* GetAndMovePrev(int32_t ignored);
    virtual CBdd* MovePrevOrStay();
    virtual CBdd* First();
    virtual CBdd* Last();
    virtual CBdd* GetCurrent() const;
    virtual CBdd* Next();
    virtual CBdd* Prev();
    // Finds the entry numbered so from the nearest of head, cursor and tail: 1 and it becomes
    // the cursor; 0 and the cursor stays.
    virtual int32_t SetPosition(int32_t number);
    virtual int32_t HasCurrent() const { return m_hasCurrent; }
    virtual int32_t HasNext() const { return m_hasNext; }
    virtual int32_t HasPrev() const { return m_hasPrev; }
    virtual void UpdateFlags();

protected:
    // Entries passed by the last SetPosition (instrumentation of the nearest-start search).
    int32_t LastPositionSteps() const { return m_lastPositionSteps; }

private:
    // The unmarked entries of one entity: the first from the head and how many there are (0: a
    // free slot). The slots form an open-addressing table, which makes Find constant-time without
    // an allocation per entity, so toggling a whole drawing through a list, bounded or not, stays
    // linear.
    struct IndexSlot
    {
        const CBdd* entity = nullptr;
        CListSelectELT* first = nullptr;
        int32_t unmarked = 0;
    };

    CListSelectELT* NewElement(CBdd* entity, int32_t key, int32_t value);
    void LinkBetween(CListSelectELT* element, CListSelectELT* before, CListSelectELT* after);
    void DeleteTail();
    void Index(CListSelectELT* element);
    void Unindex(CListSelectELT* element);
    std::size_t Home(const CBdd* entity) const;
    IndexSlot* Lookup(const CBdd* entity) const;
    void GrowIndex();
    // The index rebuilt with 2^bits slots.
    void Rehash(int32_t bits);
    void RaiseLargestKey(int32_t key, bool wasEmpty);

    int32_t m_bounded = 0;
    CListSelectELT* m_head = nullptr;
    CListSelectELT* m_tail = nullptr;
    CListSelectELT* m_current = nullptr;
    int32_t m_count = 0;
    int32_t m_capacity = 1;
    int32_t m_largestKey = 0;
    int32_t m_hasNext = 0;
    int32_t m_hasPrev = 0;
    int32_t m_hasCurrent = 0;
    int32_t m_lastPositionSteps = 0;
    // A power of two of slots, at most half of them used.
    // A large index lies on huge pages where the system gives them: entries spread over a whole
    // drawing's index would miss the page tables' cache at nearly each one.
    struct SlotAllocator
    {
        using value_type = IndexSlot;
        template <class U>
        struct rebind
        {
            using other = SlotAllocator;
        };
        IndexSlot* allocate(std::size_t n);
        void deallocate(IndexSlot* slots, std::size_t n) noexcept;
        bool operator==(const SlotAllocator&) const { return true; }
        bool operator!=(const SlotAllocator&) const { return false; }
    };
    using SlotVector = std::vector<IndexSlot, SlotAllocator>;
    mutable SlotVector m_slots;
    std::size_t m_indexed = 0;
    int32_t m_slotBits = 0;
};
