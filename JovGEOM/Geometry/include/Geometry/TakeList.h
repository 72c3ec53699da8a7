#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// Entries (value, id) kept in ascending order and taken out one by one or by runs of values, as
// an ordered set of the pairs gives them, in flat arrays: sorted once, each entry taken is
// skipped by links to the next one left. The ids are 0 .. idCount - 1, each added at most once.
template <class Key>
class TakeList
{
public:
    explicit TakeList(std::size_t idCount) : m_at(idCount, kNone) {}

    void Add(Key value, int32_t id) { m_entries.emplace_back(value, id); }
    // After the last Add, before any other call. The values are to be ordered (no NaN).
    void Seal()
    {
        std::sort(m_entries.begin(), m_entries.end());
        m_next.resize(m_entries.size() + 1);
        for (std::size_t p = 0; p < m_next.size(); ++p)
            m_next[p] = p;
        for (std::size_t p = 0; p < m_entries.size(); ++p)
            m_at[static_cast<std::size_t>(m_entries[p].second)] = p;
    }

    bool Contains(int32_t id) const
    {
        const std::size_t p = m_at[static_cast<std::size_t>(id)];
        return p != kNone && m_next[p] == p;
    }
    // false when it was not there.
    bool Take(int32_t id)
    {
        if (!Contains(id))
            return false;
        const std::size_t p = m_at[static_cast<std::size_t>(id)];
        m_next[p] = p + 1;
        return true;
    }
    // Takes every entry left whose value v is within [from, to] (v >= from as a Key, v <= to as
    // a double), and gives their ids in ascending order of id.
    std::vector<int32_t> TakeRange(Key from, double to)
    {
        std::vector<int32_t> ids;
        const auto first =
            std::lower_bound(m_entries.begin(), m_entries.end(), std::pair<Key, int32_t>{from, INT32_MIN});
        for (std::size_t p = Left(static_cast<std::size_t>(first - m_entries.begin()));
             p < m_entries.size() && m_entries[p].first <= to; p = Left(p + 1))
        {
            ids.push_back(m_entries[p].second);
            m_next[p] = p + 1;
        }
        std::sort(ids.begin(), ids.end());
        return ids;
    }

private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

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
};
