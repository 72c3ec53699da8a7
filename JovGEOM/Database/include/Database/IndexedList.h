#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>

// The list protocol of the 2D program's indexed lists (associations, nodes): items indexed
// 1 .. count without gaps, only appended and only emptied whole, with a current item that every
// indexed access and every walk moves, and the three flags the walks report.
//
// A walk from the nearest of head, current node and tail finds index k exactly when
// 1 <= k <= count, so the items are kept in a deque and reached directly: the same answers and
// the same current item, at constant cost. The first item is held in the list itself and the
// others in a deque, which keeps references to items valid while more are appended. The deque is
// made at the second append: most entities carry an empty list or a single association, and an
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

    int32_t GetCount() const { return m_count; }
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
    Item GetCurrent() const { return m_current > 0 ? Peek(m_current) : Item(); }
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
        return m_hasPrev ? Peek(m_current - 1) : GetCurrent();
    }
    Item MoveNextOrStay() { return m_hasNext ? MoveNext() : GetCurrent(); }
    Item GetAndMovePrev(int32_t /*ignored*/)
    {
        MovePrev();
        return m_hasNext ? Peek(m_current + 1) : GetCurrent();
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
        m_first.reset();
        m_rest.reset();
        m_count = 0;
        m_current = 0;
        UpdateFlags();
    }

    // Appends a copy of every item of other, in index order; nothing when other is this list.
    void AppendList(const IndexedList& other)
    {
        if (&other == this)
            return;
        for (int32_t k = 1; k <= other.m_count; ++k)
            AppendItem(other.Peek(k));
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
        if (m_count == 0)
            m_first.emplace(item);
        else
        {
            if (!m_rest)
                m_rest = std::make_unique<std::deque<Item>>();
            m_rest->push_back(item);
        }
        m_current = ++m_count;
        UpdateFlags();
    }
    // The item with index k made current, or null when there is none.
    Item* ItemAt(int32_t k) { return GoTo(k) ? &At(k) : nullptr; }
    const Item& Peek(int32_t k) const { return k == 1 ? *m_first : (*m_rest)[static_cast<std::size_t>(k - 2)]; }
    bool SameItems(const IndexedList& other) const
    {
        if (m_count != other.m_count)
            return false;
        for (int32_t k = 1; k <= m_count; ++k)
            if (!(Peek(k) == other.Peek(k)))
                return false;
        return true;
    }

private:
    Item& At(int32_t k) { return k == 1 ? *m_first : (*m_rest)[static_cast<std::size_t>(k - 2)]; }

    std::optional<Item> m_first;
    // Behind a pointer: a deque held in place would be most of an entity's size.
    std::unique_ptr<std::deque<Item>> m_rest;
    int32_t m_count = 0;
    int32_t m_current = 0;
    int32_t m_hasNext = 0;
    int32_t m_hasPrev = 0;
    int32_t m_valid = 0;
};
