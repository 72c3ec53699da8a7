#include <Geometry/PointGrid.h>

#include <algorithm>
#include <cmath>

namespace
{
// Columns and rows stay far from where a double stops telling one cell from the next, and their
// product within 64 bits.
constexpr double kMostCells = 1073741824.0; // 2^30 a side
} // namespace

void PointGrid::Place(double x0, double y0, double x1, double y1)
{
    const double width = x1 - x0;
    const double height = y1 - y0;
    if (!(std::isfinite(width) && std::isfinite(height) && width >= 0.0 && height >= 0.0 && std::isfinite(x0) &&
          std::isfinite(y0) && std::isfinite(m_cell) && m_cell > 0.0))
    {
        m_width = m_height = -1.0; // holds nothing
        m_cell = 1.0;
        return;
    }
    m_cell = std::max({m_cell, width / kMostCells, height / kMostCells});
    m_x0 = x0;
    m_y0 = y0;
    m_width = width;
    m_height = height;
    m_columns = std::max<int64_t>(1, static_cast<int64_t>(std::ceil(width / m_cell)));
    m_rows = std::max<int64_t>(1, static_cast<int64_t>(std::ceil(height / m_cell)));
}

PointGrid::PointGrid(double x0, double y0, double x1, double y1, double cell, std::size_t maxCells)
{
    const double width = x1 - x0;
    const double height = y1 - y0;
    const double cells = static_cast<double>(std::max<std::size_t>(maxCells, 1));
    // At most about maxCells: the side grows until the box holds no more.
    const double least = std::max(std::sqrt(width * height / cells), std::max(width, height) / cells);
    m_cell = std::isfinite(cell) && cell > 0.0 ? std::max(cell, least) : least;
    if (!(m_cell > 0.0))
        m_cell = 1.0;
    Place(x0, y0, x1, y1);
    m_cells.resize(static_cast<std::size_t>(m_columns * m_rows));
}

bool PointGrid::Span(double x, double y, int64_t& column, int64_t& row) const
{
    const double cx = std::floor((x - m_x0) / m_cell);
    const double cy = std::floor((y - m_y0) / m_cell);
    if (!std::isfinite(cx) || !std::isfinite(cy) || m_width < 0.0)
        return false;
    column = static_cast<int64_t>(std::clamp(cx, -1.0, static_cast<double>(m_columns)));
    row = static_cast<int64_t>(std::clamp(cy, -1.0, static_cast<double>(m_rows)));
    return true;
}

bool PointGrid::CellOf(double x, double y, int64_t& column, int64_t& row) const
{
    const double dx = x - m_x0;
    const double dy = y - m_y0;
    if (!(dx >= 0.0 && dx <= m_width) || !(dy >= 0.0 && dy <= m_height))
        return false;
    // A point on the far edge of the box belongs to the last cell.
    column = std::min(static_cast<int64_t>(std::floor(dx / m_cell)), m_columns - 1);
    row = std::min(static_cast<int64_t>(std::floor(dy / m_cell)), m_rows - 1);
    return true;
}

bool PointGrid::Insert(uint32_t id, double x, double y)
{
    int64_t column, row;
    if (!CellOf(x, y, column, row))
        return false;
    Ids& ids = m_cells[static_cast<std::size_t>(row * m_columns + column)];
    if (ids.count == ids.room)
    {
        const uint32_t room = ids.room == 0 ? 2 : 2 * ids.room;
        const std::size_t first = m_ids.size();
        m_ids.resize(first + room);
        std::copy_n(m_ids.begin() + static_cast<std::ptrdiff_t>(ids.first), ids.count,
                    m_ids.begin() + static_cast<std::ptrdiff_t>(first));
        ids.first = first;
        ids.room = room;
    }
    m_ids[ids.first + ids.count++] = id;
    return true;
}

void PointGrid::Remove(uint32_t id, double x, double y)
{
    int64_t column, row;
    if (!CellOf(x, y, column, row))
        return;
    Ids& ids = m_cells[static_cast<std::size_t>(row * m_columns + column)];
    const auto begin = m_ids.begin() + static_cast<std::ptrdiff_t>(ids.first);
    const auto end = begin + ids.count;
    const auto at = std::find(begin, end, id);
    if (at == end)
        return;
    *at = *(end - 1);
    --ids.count;
}
