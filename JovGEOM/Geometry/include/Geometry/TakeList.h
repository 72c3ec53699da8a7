#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <Geometry/RadixSort.h>
#include <type_traits>
#include <utility>
#include <vector>

// Entries (value, id) kept in ascending order and taken out one by one or by runs of values, as
// an ordered set of the pairs gives them, in flat arrays: sorted once, each entry taken is
// skipped by links to the next one left. The ids are 0 .. idCount - 1, each added at most once.
template <class Key>
class TakeList
{
public:
    explicit TakeList(std::size_t idCount) : m_at(idCount, kNone), m_left(idCount, 0) {}

    void Add(Key value, int32_t id)
    {
        m_idsAscending = m_idsAscending && (m_entries.empty() || m_entries.back().second < id);
        m_entries.emplace_back(value, id);
    }
    // After the last Add, before any other call. The values are to be ordered (no NaN).
    void Seal()
    {
        if constexpr (std::is_same_v<Key, float> || std::is_same_v<Key, double>)
        {
            if (m_idsAscending && m_entries.size() >= (std::is_same_v<Key, float> ? kRadixFrom : kDoubleRadixFrom))
                SortByValueKeepingOrder();
            else
                std::sort(m_entries.begin(), m_entries.end());
        }
        else
            std::sort(m_entries.begin(), m_entries.end());
        m_next.resize(m_entries.size() + 1);
        for (std::size_t p = 0; p < m_next.size(); ++p)
            m_next[p] = p;
        for (std::size_t p = 0; p < m_entries.size(); ++p)
        {
            const auto id = static_cast<std::size_t>(m_entries[p].second);
            m_at[id] = p;
            m_left[id] = 1;
        }
    }

    // By id alone: a caller walking the ids in order reads these in order.
    bool Contains(int32_t id) const { return m_left[static_cast<std::size_t>(id)] != 0; }
    // false when it was not there.
    bool Take(int32_t id)
    {
        if (!Contains(id))
            return false;
        const std::size_t p = m_at[static_cast<std::size_t>(id)];
        m_next[p] = p + 1;
        m_left[static_cast<std::size_t>(id)] = 0;
        return true;
    }
    // Takes every entry left whose value v is within [from, to] (v >= from as a Key, v <= to as
    // a double), and gives their ids in ascending order of id.
    std::vector<int32_t> TakeRange(Key from, double to)
    {
        std::vector<int32_t> ids;
        TakeRange(from, to, [&](int32_t id, std::size_t) { ids.push_back(id); });
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    // The same run, each entry given to taken(id, place) in ascending order of value, where place
    // is its rank in the sealed list (the order of IdAt): a caller that keeps its data by place
    // reads it in order.
    template <class Taken>
    void TakeRange(Key from, double to, Taken taken)
    {
        const auto first =
            std::lower_bound(m_entries.begin(), m_entries.end(), std::pair<Key, int32_t>{from, INT32_MIN});
        for (std::size_t p = Left(static_cast<std::size_t>(first - m_entries.begin()));
             p < m_entries.size() && m_entries[p].first <= to; p = Left(p + 1))
        {
            taken(m_entries[p].second, p);
            m_next[p] = p + 1;
            m_left[static_cast<std::size_t>(m_entries[p].second)] = 0;
        }
    }
    // TakeRange(from, to) with ids in ascending order, for a run around the entry of id (taken or
    // not), whose value lies in [from, to]: found from that entry's place rather than by a search
    // of the whole list.
    std::vector<int32_t> TakeAround(int32_t id, Key from, double to)
    {
        std::vector<int32_t> ids;
        std::size_t first = m_at[static_cast<std::size_t>(id)];
        while (first > 0 && !(m_entries[first - 1].first < from))
            --first;
        for (std::size_t p = Left(first); p < m_entries.size() && m_entries[p].first <= to; p = Left(p + 1))
        {
            ids.push_back(m_entries[p].second);
            m_next[p] = p + 1;
            m_left[static_cast<std::size_t>(m_entries[p].second)] = 0;
        }
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    std::size_t Size() const { return m_entries.size(); }
    int32_t IdAt(std::size_t place) const { return m_entries[place].second; }

private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    // From here a list added by ascending id is sorted by passes over its values' bits: on a
    // sheet's million segments, sorting by comparisons took a sixth of a second. Doubles from a
    // few dozen on (a group's offsets across its direction, sorted for each of thousands of groups).
    static constexpr std::size_t kRadixFrom = 4096;
    static constexpr std::size_t kDoubleRadixFrom = 64;

    // The order std::sort gives the pairs when the ids were added ascending: by value, the two
    // zeros alike, ties in the order added (a stable sort by the value's bits made monotonic).
    // Each item is the value's bits made monotonic above, the place added below: the passes read
    // the key's bytes alone and carry the place along.
    void SortByValueKeepingOrder()
    {
        using Bits = std::conditional_t<std::is_same_v<Key, float>, uint32_t, uint64_t>;
        struct Item
        {
            Bits key;
            uint32_t place;
        };
        constexpr Bits kSign = Bits(1) << (8 * sizeof(Bits) - 1);
        std::vector<Item> items(m_entries.size()), scratch;
        for (std::size_t k = 0; k < items.size(); ++k)
        {
            const Key v = m_entries[k].first == Key(0) ? Key(0) : m_entries[k].first;
            Bits bits;
            std::memcpy(&bits, &v, sizeof bits);
            items[k] = {(bits & kSign) != 0 ? Bits(~bits) : Bits(bits | kSign), static_cast<uint32_t>(k)};
        }
        RadixSortStable(items, scratch, static_cast<int>(sizeof(Bits)),
                        [](const Item& item, int b) { return static_cast<uint8_t>(item.key >> (8 * b)); });
        std::vector<std::pair<Key, int32_t>> sorted(items.size());
        for (std::size_t k = 0; k < items.size(); ++k)
            sorted[k] = m_entries[items[k].place];
        m_entries.swap(sorted);
    }

    // The first place from p on whose entry is left (the end when none), the links walked
    // pointed straight there.
    std::size_t Left(std::size_t p)
    {
        std::size_t r = p;
        while (m_next[r] != r)
            r = m_next[r];
        while (m_next[p] != p)
        {
            const std::size_t q = m_next[p];
            m_next[p] = r;
            p = q;
        }
        return r;
    }

    std::vector<std::pair<Key, int32_t>> m_entries;
    std::vector<std::size_t> m_next; // m_next[p] == p: entry p is left; one more for the end
    std::vector<std::size_t> m_at;   // the place of each id's entry, kNone when never added
    std::vector<uint8_t> m_left;     // by id: 1 while its entry is left
    bool m_idsAscending = true;
};
