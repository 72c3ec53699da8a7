#pragma once

#include <JovBasics/JovKernel.h>

#include <cstdint>
#include <vector>

namespace JovBasics
{
// Item indices filed in square cells by their boxes, for neighbourhood queries in the graph
// passes. An item is filed in every cell its box touches, so a query may report it more than
// once, and in no particular order; callers keep their own order and filter. A cell's items are
// a chain through one list, so filing allocates nothing per cell beyond its entry in the map.
class SpatialHashGrid
{
public:
    // The cell is at least minCell (so a query box grown by minCell finds every item within
    // that distance) and at least typicalSize, and the extent spans a bounded number of cells.
    SpatialHashGrid(const Bbox_2& extent, const double& minCell, const double& typicalSize);

    void Insert(const std::size_t& item, const Bbox_2& box);

    template <class F>
    void ForEachIn(const Bbox_2& box, F&& f) const
    {
        const std::int64_t x0 = Cell(box.xmin(), _x0), x1 = Cell(box.xmax(), _x0);
        const std::int64_t y0 = Cell(box.ymin(), _y0), y1 = Cell(box.ymax(), _y0);
        for (std::int64_t x = x0; x <= x1; ++x)
            for (std::int64_t y = y0; y <= y1; ++y)
            {
                for (std::size_t e = Head(Key(x, y)); e != kEnd;)
                {
                    const Entry entry = _entries[e];
                    f(entry.item);
                    e = entry.next;
                }
            }
    }

private:
    std::int64_t Cell(const double& v, const double& origin) const;
    static std::uint64_t Key(const std::int64_t& x, const std::int64_t& y);

    struct Entry
    {
        std::size_t item;
        std::size_t next;
    };
    static constexpr std::size_t kEnd = static_cast<std::size_t>(-1);
    // A key no cell has (Key stays below it).
    static constexpr std::uint64_t kNoKey = ~std::uint64_t(0);
    struct Slot
    {
        std::uint64_t key;
        std::size_t head;
    };
    // The slot of key in the open-addressed table of heads (linear probing): the key's own, or
    // the free one where it would go.
    std::size_t SlotOf(const std::uint64_t& key) const
    {
        const std::size_t mask = _slots.size() - 1;
        std::uint64_t h = key * 0x9E3779B97F4A7C15ull;
        std::size_t i = static_cast<std::size_t>(h ^ (h >> 32)) & mask;
        while (_slots[i].key != key && _slots[i].key != kNoKey)
            i = (i + 1) & mask;
        return i;
    }
    std::size_t Head(const std::uint64_t& key) const
    {
        if (_slots.empty())
            return kEnd;
        const Slot& slot = _slots[SlotOf(key)];
        return slot.key == key ? slot.head : kEnd;
    }
    void Grow();

    double _cell;
    double _x0;
    double _y0;
    // The latest entry of each cell; every entry names the one filed before it in its cell.
    // Cells are kept in a flat table rather than a node-based map: filing a cell allocates
    // nothing, and a query reads one array.
    std::vector<Slot> _slots;
    std::size_t _cellsFiled = 0;
    std::vector<Entry> _entries;
};
} // namespace JovBasics
