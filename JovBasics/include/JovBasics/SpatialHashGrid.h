#pragma once

#include <JovBasics/JovKernel.h>

#include <algorithm>
#include <cmath>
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
    const double& CellSize() const { return _cell; }
    // Entries filed so far (an item per cell).
    std::size_t Filings() const { return _entries.size(); }
    // Lays each cell's entries out one after another, in the order a walk meets them: a walk
    // then reads along memory instead of jumping to every entry. Nothing a query finds changes.
    void LayOutCells();
    // Room for about this many filings (an item per cell its box touches), so that filing a
    // whole graph neither rehashes the cells nor moves the entries again and again.
    void Reserve(const std::size_t& filings);

    template <class F>
    void ForEachIn(const Bbox_2& box, F&& f) const
    {
        Walk(
            box, [](const std::size_t&) { return false; }, f);
    }

    // The items greater than after whose cells box touches, latest filed first, for a grid
    // filed in increasing item order (so each cell's chain runs from the greatest item down and
    // the walk stops at the first item not greater than after).
    template <class F>
    void ForEachAfter(const Bbox_2& box, const std::size_t& after, F&& f) const
    {
        Walk(
            box, [&after](const std::size_t& item) { return item <= after; }, f);
    }

private:
    // Any mapping that keeps the order of coordinates files and finds alike, so the cell is
    // worked out with a product and a truncation instead of a division and a floor call.
    std::int64_t Cell(const double& v, const double& origin) const
    {
        const double c = (v - origin) * _perCell;
        if (!(c == c))
            return 0;
        const double clamped = std::clamp(c, -double(kMaxIndex), double(kMaxIndex));
        const std::int64_t truncated = static_cast<std::int64_t>(clamped);
        return static_cast<double>(truncated) > clamped ? truncated - 1 : truncated;
    }
    static constexpr std::int64_t kMaxIndex = std::int64_t(1) << 30;

    // The cells box touches; a dense table's border cells also hold what lies beyond them.
    void Cells(const Bbox_2& box, std::int64_t& x0, std::int64_t& x1, std::int64_t& y0, std::int64_t& y1) const
    {
        if (!_dense.empty())
        {
            x0 = DenseCell(box.xmin(), _x0, _nx), x1 = DenseCell(box.xmax(), _x0, _nx);
            y0 = DenseCell(box.ymin(), _y0, _ny), y1 = DenseCell(box.ymax(), _y0, _ny);
            return;
        }
        x0 = Cell(box.xmin(), _x0), x1 = Cell(box.xmax(), _x0);
        y0 = Cell(box.ymin(), _y0), y1 = Cell(box.ymax(), _y0);
    }
    // Cell clamped to the dense table's n cells, in fewer steps: below the first cell (or NaN)
    // is the first, from the last on is the last, and in between truncation is the floor.
    std::int64_t DenseCell(const double& v, const double& origin, const std::int64_t& n) const
    {
        const double c = (v - origin) * _perCell;
        if (!(c > 0.0))
            return 0;
        if (c >= static_cast<double>(n - 1))
            return n - 1;
        return static_cast<std::int64_t>(c);
    }

    // Each cell's chain that box touches, up to the first item at which stop holds.
    template <class Stop, class F>
    void Walk(const Bbox_2& box, Stop&& stop, F&& f) const
    {
        std::int64_t x0, x1, y0, y1;
        Cells(box, x0, x1, y0, y1);
        for (std::int64_t x = x0; x <= x1; ++x)
            for (std::int64_t y = y0; y <= y1; ++y)
                for (Link e = _dense.empty() ? Head(Key(x, y)) : _dense[static_cast<std::size_t>(x * _ny + y)];
                     e != kEnd;)
                {
                    const Entry entry = _entries[e];
                    const std::size_t item = entry.item;
                    if (stop(item))
                        break;
                    f(item);
                    e = entry.next;
                }
    }
    static std::uint64_t Key(const std::int64_t& x, const std::int64_t& y)
    {
        return (static_cast<std::uint64_t>(x + kMaxIndex) << 32) ^ static_cast<std::uint64_t>(y + kMaxIndex);
    }

    // Items and links of 32 bits: a sheet's grid is read at random, and half the size is half
    // the memory fetched and the pages touched. Insert refuses what does not fit.
    using Link = std::uint32_t;
    struct Entry
    {
        Link item;
        Link next;
    };
    static constexpr Link kEnd = ~Link(0);
    // A key no cell has (Key stays below it).
    static constexpr std::uint64_t kNoKey = ~std::uint64_t(0);
    struct Slot
    {
        std::uint64_t key;
        Link head;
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
    Link Head(const std::uint64_t& key) const
    {
        if (_slots.empty())
            return kEnd;
        const Slot& slot = _slots[SlotOf(key)];
        return slot.key == key ? slot.head : kEnd;
    }
    // Doubles the table of heads (at least to minSlots) and files every cell again.
    void Grow(const std::size_t& minSlots = 0);

    double _cell;
    double _perCell;
    double _x0;
    double _y0;
    // Cells across and up the extent (0 when too many to count).
    std::int64_t _nx = 0;
    std::int64_t _ny = 0;
    // When the extent has not many more cells than items, the latest entry of each cell, row by
    // row: cells near one another lie near one another in memory, which a drawing filed and
    // searched stroke by stroke rewards. Else the table of slots below.
    std::vector<Link> _dense;
    // The latest entry of each cell; every entry names the one filed before it in its cell.
    // Cells are kept in a flat table rather than a node-based map: filing a cell allocates
    // nothing, and a query reads one array.
    std::vector<Slot> _slots;
    std::size_t _cellsFiled = 0;
    std::vector<Entry> _entries;
};
} // namespace JovBasics
