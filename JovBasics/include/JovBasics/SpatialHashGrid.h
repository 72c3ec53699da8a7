#pragma once

#include <JovBasics/JovKernel.h>

#include <cstdint>
#include <unordered_map>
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

    template <class F> void ForEachIn(const Bbox_2& box, F&& f) const
    {
        const std::int64_t x0 = Cell(box.xmin(), _x0), x1 = Cell(box.xmax(), _x0);
        const std::int64_t y0 = Cell(box.ymin(), _y0), y1 = Cell(box.ymax(), _y0);
        for (std::int64_t x = x0; x <= x1; ++x)
            for (std::int64_t y = y0; y <= y1; ++y)
            {
                const auto it = _heads.find(Key(x, y));
                if (it != _heads.end())
                    for (std::size_t e = it->second; e != kEnd;)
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

    double _cell;
    double _x0;
    double _y0;
    // The latest entry of each cell; every entry names the one filed before it in its cell.
    std::unordered_map<std::uint64_t, std::size_t> _heads;
    std::vector<Entry> _entries;
};
} // namespace JovBasics
