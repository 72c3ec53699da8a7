#pragma once

#include <cstdint>
#include <deque>
#include <optional>

// The list protocol of the 2D program's indexed lists (associations, nodes): items indexed
// 1 .. count without gaps, only appended and only emptied whole, with a current item that every
// indexed access and every walk moves, and the three flags the walks report.
//
// A walk from the nearest of head, current node and tail finds index k exactly when
// 1 <= k <= count, so the items are kept in a deque and reached directly: the same answers and
// the same current item, at constant cost. The deque keeps references to items valid while
// more are appended. It is made at the first append: most entities carry an empty list, and an
// empty deque already holds two blocks, which every copy of a drawing would allocate again.
template <class Item>
class IndexedList
{
public:
    IndexedList() = default;
    // A copy holds copies of the items, its last item current.
    IndexedList(const IndexedList& other) { AppendList(other); }
    // Empties this list, then appends copies; nothing happens for self-assignment.
    IndexedList& operator=(const IndexedList& other)
    {
        if (&other != this)
        {
            RemoveAll();
            AppendList(other);
        }
        return *this;
    }

    int32_t GetCount() const { return m_items ? static_cast<int32_t>(m_items->size()) : 0; }
    // 0 when the list is empty.
    int32_t GetCurrentIndex() const { return m_current; }

    // The item with index k becomes current: 1; no item with that index: 0, nothing changes.
    int32_t GoTo(int32_t k)
    {
        if (k < 1 || k > GetCount())
            return 0;
        m_current = k;
        UpdateFlags();
        return 1;
    }

    // The current item; a default item when the list is empty.
    Item GetCurrent() const { return m_current > 0 ? (*m_items)[m_current - 1] : Item(); }
    Item First()
    {
        GoTo(1);
        return GetCurrent();
    }
    Item Last()
    {
        GoTo(GetCount());
        return GetCurrent();
    }
    Item MoveNext()
    {
        if (m_current > 0 && m_current < GetCount())
            ++m_current;
        UpdateFlags();
        return GetCurrent();
    }
    Item MovePrev()
    {
        if (m_current > 1)
            --m_current;
        UpdateFlags();
        return GetCurrent();
    }
    // MoveNext, then the item before the current one when there is one, else the current item:
    // at the tail the current item stays and its predecessor is answered.
    Item GetAndMoveNext(int32_t /*ignored*/)
    {
        MoveNext();
        return m_hasPrev ? (*m_items)[m_current - 2] : GetCurrent();
    }
    Item MoveNextOrStay() { return m_hasNext ? MoveNext() : GetCurrent(); }
    Item GetAndMovePrev(int32_t /*ignored*/)
    {
        MovePrev();
        return m_hasNext ? (*m_items)[m_current] : GetCurrent();
    }
    Item MovePrevOrStay() { return m_hasPrev ? MovePrev() : GetCurrent(); }

    int32_t IsValid() const { return m_valid; }
    int32_t HasNext() const { return m_hasNext; }
    int32_t HasPrev() const { return m_hasPrev; }
    void UpdateFlags()
    {
        m_valid = m_current > 0 ? 1 : 0;
        m_hasNext = m_current > 0 && m_current < GetCount() ? 1 : 0;
        m_hasPrev = m_current > 1 ? 1 : 0;
    }

    void RemoveAll()
    {
        m_items.reset();
        m_current = 0;
        UpdateFlags();
    }

    // Appends a copy of every item of other, in index order; nothing when other is this list.
    void AppendList(const IndexedList& other)
    {
        if (&other == this)
            return;
        if (other.m_items)
            for (const Item& item : *other.m_items)
                AppendItem(item);
    }
    // Empties the list, then appends a copy of item.
    void SetSingle(const Item& item)
    {
        RemoveAll();
        AppendItem(item);
    }

protected:
    // Appends a copy with index count + 1, which becomes current.
    void AppendItem(const Item& item)
    {
        if (!m_items)
            m_items.emplace();
        m_items->push_back(item);
        m_current = GetCount();
        UpdateFlags();
    }
    // The item with index k made current, or null when there is none.
    Item* ItemAt(int32_t k) { return GoTo(k) ? &(*m_items)[k - 1] : nullptr; }
    const Item& Peek(int32_t k) const { return (*m_items)[k - 1]; }
    bool SameItems(const IndexedList& other) const
    {
        if (GetCount() == 0 || other.GetCount() == 0)
            return GetCount() == other.GetCount();
        return *m_items == *other.m_items;
    }

private:
    std::optional<std::deque<Item>> m_items;
    int32_t m_current = 0;
    int32_t m_hasNext = 0;
    int32_t m_hasPrev = 0;
    int32_t m_valid = 0;
};
