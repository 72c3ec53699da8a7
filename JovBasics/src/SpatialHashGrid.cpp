#include <JovBasics/SpatialHashGrid.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace JovBasics
{
namespace
{
// Cells per side of the extent at most, and the clamp of cell indices: coordinates far outside
// the extent (or a tiny cell) land in the border cells, which keeps queries correct.
constexpr double kMaxCellsPerSide = 4096.0;
} // namespace

SpatialHashGrid::SpatialHashGrid(const Bbox_2& extent, const double& minCell, const double& typicalSize)
    : _x0(std::isfinite(extent.xmin()) ? extent.xmin() : 0.0), _y0(std::isfinite(extent.ymin()) ? extent.ymin() : 0.0)
{
    const double span = std::max(extent.xmax() - extent.xmin(), extent.ymax() - extent.ymin());
    double cell = std::isfinite(span) ? span / kMaxCellsPerSide : 1.0;
    if (std::isfinite(minCell))
        cell = std::max(cell, minCell);
    if (std::isfinite(typicalSize))
        cell = std::max(cell, typicalSize);
    _cell = cell > 0.0 && std::isfinite(cell) ? cell : 1.0;
    _perCell = 1.0 / _cell;
    if (std::isfinite(span) && span >= 0.0)
    {
        _nx = Cell(extent.xmax(), _x0) + 1;
        _ny = Cell(extent.ymax(), _y0) + 1;
    }
}

void SpatialHashGrid::Insert(const std::size_t& item, const Bbox_2& box)
{
    std::int64_t x0, x1, y0, y1;
    Cells(box, x0, x1, y0, y1);
    const std::size_t filings = static_cast<std::size_t>(x1 - x0 + 1) * static_cast<std::size_t>(y1 - y0 + 1);
    if (item >= kEnd || _entries.size() + filings >= kEnd)
        throw std::length_error("SpatialHashGrid: too many items");
    const Link filed = static_cast<Link>(item);
    for (std::int64_t x = x0; x <= x1; ++x)
        for (std::int64_t y = y0; y <= y1; ++y)
        {
            if (!_dense.empty())
            {
                Link& head = _dense[static_cast<std::size_t>(x * _ny + y)];
                _entries.push_back({filed, head});
                head = static_cast<Link>(_entries.size() - 1);
                continue;
            }
            // At most half full, so that probes stay short.
            if (2 * (_cellsFiled + 1) > _slots.size())
                Grow();
            const std::uint64_t key = Key(x, y);
            Slot& slot = _slots[SlotOf(key)];
            if (slot.key != key)
            {
                slot = {key, kEnd};
                ++_cellsFiled;
            }
            _entries.push_back({filed, slot.head});
            slot.head = static_cast<Link>(_entries.size() - 1);
        }
}

void SpatialHashGrid::Reserve(const std::size_t& filings)
{
    _entries.reserve(filings);
    // A dense table when it costs no more than a few words per filing; only before any filing,
    // as the cells would be those of the other table.
    if (_entries.empty() && _dense.empty() && _cellsFiled == 0 && _nx > 0 && _ny > 0 && _nx <= kMaxIndex &&
        _ny <= kMaxIndex && static_cast<double>(_nx) * static_cast<double>(_ny) <= 4.0 * static_cast<double>(filings))
    {
        _dense.assign(static_cast<std::size_t>(_nx * _ny), kEnd);
        return;
    }
    // Items of a drawing share many cells (the ends meeting at a node, a segment's neighbours):
    // room for half as many cells as filings, the table at most half full; more cells grow it.
    std::size_t slots = 64;
    while (slots < filings)
        slots *= 2;
    if (slots > _slots.size())
        Grow(slots);
}

void SpatialHashGrid::LayOutCells()
{
    std::vector<Entry> laid;
    laid.reserve(_entries.capacity());
    const auto layOut = [&](Link& head) {
        if (head == kEnd)
            return;
        const Link first = static_cast<Link>(laid.size());
        for (Link e = head; e != kEnd; e = _entries[e].next)
            laid.push_back({_entries[e].item, static_cast<Link>(laid.size() + 1)});
        laid.back().next = kEnd;
        head = first;
    };
    for (Link& head : _dense)
        layOut(head);
    for (Slot& slot : _slots)
        if (slot.key != kNoKey)
            layOut(slot.head);
    _entries.swap(laid);
}

void SpatialHashGrid::Grow(const std::size_t& minSlots)
{
    std::vector<Slot> old(std::max<std::size_t>({64, 2 * _slots.size(), minSlots}), Slot{kNoKey, kEnd});
    old.swap(_slots);
    for (const Slot& slot : old)
        if (slot.key != kNoKey)
            _slots[SlotOf(slot.key)] = slot;
}
} // namespace JovBasics
