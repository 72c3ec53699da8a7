#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace JovEntities
{
// An ordered list of distinct pointers (not owned) whose look-ups and removals cost the same
// whatever its length, the order of the others kept: a bulk delete stays linear. A removed
// item leaves a hole in place; the holes close when the whole list is read, or once they
// outnumber the items, so that neither reading nor memory pays more than the removals did.
template <class T>
class JovStableList
{
public:
    // In order, without holes; valid until the next change of the list.
    const std::vector<T*>& Items() const
    {
        Compact();
        return _items;
    }
    bool Empty() const { return _positions.empty(); }
    std::size_t Size() const { return _positions.size(); }
    bool Contains(const T* item) const { return _positions.count(item) != 0; }
    // The first item; the list must not be empty.
    T* Front() const
    {
        while (_items[_first] == nullptr)
            ++_first;
        return _items[_first];
    }

    // Appended; false (and nothing changed) for null or an item already listed.
    bool Add(T* item)
    {
        if (item == nullptr || !_positions.emplace(item, _items.size()).second)
            return false;
        _items.push_back(item);
        return true;
    }
    // False for an item not listed.
    bool Remove(const T* item)
    {
        const auto it = _positions.find(item);
        if (it == _positions.end())
            return false;
        _items[it->second] = nullptr;
        _positions.erase(it);
        if (_positions.empty())
            Clear();
        else if (_items.size() > 2 * _positions.size())
            Compact();
        return true;
    }
    void Clear()
    {
        _items.clear();
        _positions.clear();
        _first = 0;
    }

private:
    void Compact() const
    {
        if (_items.size() == _positions.size())
            return;
        std::size_t kept = 0;
        for (std::size_t i = _first; i < _items.size(); ++i)
            if (T* item = _items[i])
            {
                _positions[item] = kept;
                _items[kept++] = item;
            }
        _items.resize(kept);
        _first = 0;
    }

    // Holes are null; none before _first.
    mutable std::vector<T*> _items;
    mutable std::unordered_map<const T*, std::size_t> _positions;
    mutable std::size_t _first = 0;
};
} // namespace JovEntities
